// A document file read into a model of its own, without a window, in whichever format the editor
// opens it: the format is found from the file's content as File Open finds it, and each format is
// read by the reader its document kind uses. Programs that draw or print saved files take their
// documents from here, so that they open what the editor opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

class CKVDocument;

// Why a picture file did not open, after the file's name.
inline constexpr char16_t kNotAPictureCause[] = u"The file is not a picture this program can read.";

// Puts the picture file of the kind (a format flag: raster, metafile or PICT) in the middle of the
// model's first page, above everything. False when the file does not load as a picture.
bool PlacePictureFileOnFirstPage(CKVDocument& model, const std::filesystem::path& path, int32_t kind);

// The drawing the file holds: a native or version-1 drawing or template, a native XML document,
// a Visio XML drawing, a DXF drawing, a PowerPoint presentation, or a picture on a new page. Null when it cannot be read; the reader's
// message has gone to the document files' host.
std::unique_ptr<CKVDocument> OpenDocumentModelFile(const std::filesystem::path& path);
