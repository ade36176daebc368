// Pages exported as enhanced metafiles: the record's range drawn through the metafile recording
// port at 600 dots per inch and written by our own metafile writer, whatever extension the file
// has. The picture keeps the physical size a raster export at the screen's resolution would have.
#pragma once

#include <string>

#include "formats/export/image_export_options.h"

class CKVDocument;
class CKVView;

inline constexpr int kMetafileDotsPerInch = 600;

// True once the file holds the metafile; any failure tells the user why.
bool ExportMetafile(CKVDocument& document, const KVImageSizeRecord& record, const std::u16string& path,
                    CKVView* view);
