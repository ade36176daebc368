// The document templates of the program: one per window kind and one per format a file may be
// opened in. A template takes a file not by its extension but by the format its content shows,
// matched against the name of the template's document class.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "shell/framework/doc_template.h"

class CKVDocManager;

// The texts of the templates' kinds (window title, document name, new-file name, filter name,
// filter extension, type id, type name).
inline constexpr uint32_t kDrawingTemplateStrings = 394;
inline constexpr uint32_t kObjectTableTemplateStrings = 395;
inline constexpr uint32_t kScriptTemplateStrings = 396;
inline constexpr uint32_t kEditGroupTemplateStrings = 397;
// The seven texts of one of the ids above, separated by line feeds; empty for another id.
std::u16string DocumentTemplateStrings(uint32_t id);

// The document class that reads files of the format flag; null for a format no template opens
// (libraries, workspaces, scripts, palettes, unknown files).
const char* DocumentClassForFormat(int32_t formatFlag);
// The format flag of the file, detected from its content through the format registry; an
// earlier detection pending for this open is taken (and consumed) instead.
int32_t DetectFileFormatForOpen(const std::filesystem::path& path);
// A format the caller detected before asking the manager to open the file; only the first
// template asked takes it, the others detect again.
void SetPendingOpenFormat(int32_t formatFlag);

class CKalvenDocumentTemplate : public CKVDocTemplate {
 public:
  using CKVDocTemplate::CKVDocTemplate;

  // 5 when this template's document has the file open already, 4 when its document class reads
  // the file's format, 0 otherwise.
  Confidence MatchDocType(const std::filesystem::path& path, CBaseDocument*& match) override;
  // A template file opened becomes a new untitled drawing.
  CBaseDocument* OpenDocumentFile(const std::filesystem::path* path, bool makeVisible) override;
};

// The windows of the program that the templates make: each factory makes the frame of a
// document with its views attached. A factory that is not given leaves its templates out.
struct KVDocumentWindowFactories {
  CKVDocTemplate::FrameFactory drawing;      // page frame with the drawing view
  CKVDocTemplate::FrameFactory editGroup;    // group-editing window
  CKVDocTemplate::FrameFactory objectTable;  // object-table window
  CKVDocTemplate::FrameFactory script;       // script editor window
};

// Registers the program's templates with the manager, in the order in which they are asked; the
// drawing template comes first, so File New always makes a drawing. Formats whose document
// kinds are not built yet get no template: their files are refused like any unknown file. The
// program's file host (messages as message boxes, the login to protected documents) is installed
// with them.
void RegisterDocumentTemplates(CKVDocManager& manager, const KVDocumentWindowFactories& factories);
