/*
 * Decides which document class opens a file and registers the templates that make those documents
 * and their windows. An open runs from a format flag, either pending or detected, through the
 * class table to a class name, which each template compares with its own. After the open,
 * documents that must not simply be saved over their source are adjusted according to their class.
 * The pending format and the mark that the format finder is installed live in DocumentsContext,
 * shared by all templates.
 */
#include "documents/files/kalven_document_template.h"

#include <cstring>
#include <memory>
#include <string>

#include "documents/documents_context.h"
#include "documents/files/document_file_host.h"
#include "documents/kalven_doc.h"
#include "documents/kalven_doc_graphic.h"
#include "documents/kalven_doc_kinds.h"
#include "documents/kalven_doc_text.h"
#include "documents/kalven_doc_xml.h"
#include "documents/printing/script_printing.h"
#include "formats/formats_context.h"
#include "formats/registry/format_info.h"
#include "formats/registry/format_registry.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "shell/framework/doc_manager.h"
#include "storage/file_header.h"

namespace {

struct KVFormatDocumentClass {
  int32_t formatFlag;
  const char* className;
};

// Each class name here must be spelled as in RegisterDocumentTemplates, because the two are
// matched by name; a row without such a template leaves its files unopened. Two flags may share a
// class, as the native and version 1 templates do.
constexpr KVFormatDocumentClass kFormatDocumentClasses[] = {
    {static_cast<int32_t>(kFormatNativeDocument), "CKalvenDoc"},
    {static_cast<int32_t>(kFormatNativeTemplate), "CKalvenDocTemplate"},
    {static_cast<int32_t>(kFormatVersion1Document), "CKalvenDoc1x"},
    {static_cast<int32_t>(kFormatVersion1Template), "CKalvenDocTemplate"},
    {static_cast<int32_t>(kFormatRaster), "CKalvenDocRaster"},
    {static_cast<int32_t>(kFormatMetafile), "CKalvenDocMF"},
    {static_cast<int32_t>(kFormatPict), "CKalvenDocPICT"},
    {static_cast<int32_t>(kFormatDxf), "CKalvenDocDxf"},
    {static_cast<int32_t>(kFormatNativeXml), "CKalvenDocXml"},
    {static_cast<int32_t>(kFormatOutlineText), "CKalvenDocOutline"},
    {static_cast<int32_t>(kFormatPowerPoint), "CKalvenDocPPT"},
    {static_cast<int32_t>(kFormatVisioXml), "CKalvenDocVisioXml"},
};

// The registry is built before the finder that searches it is installed. The flag in the context
// makes later calls return at once.
void InstallRegistryFormatFinder() {
  if (DocumentsContext().formatFinderInstalled) return;
  BuildFormatRegistry();
  SetDocumentFormatFinder(FindFormatFlagByPath);
  DocumentsContext().formatFinderInstalled = true;
}

// The frame factory comes by const reference because many templates share one; the document
// factory belongs to this template alone and is moved in.
std::unique_ptr<CKVDocTemplate> MakeTemplate(uint32_t strings, const char* className,
                                             CKVDocTemplate::DocumentFactory makeDocument,
                                             const CKVDocTemplate::FrameFactory& makeFrame) {
  return std::make_unique<CKalvenDocumentTemplate>(strings, DocumentTemplateStrings(strings), className,
                                                   std::move(makeDocument), makeFrame);
}

}  // namespace

// The texts are told apart by position alone, so an empty one must keep its line feed. The drawing
// string starts with a line feed because its window title is empty; then follow "Kalven" as
// document name, "Kalvenstrom" as new-file name, the filter name, ".kvd", the type id and the type
// name.
std::u16string DocumentTemplateStrings(uint32_t id) {
  switch (id) {
    case kDrawingTemplateStrings:
      return u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document";
    case kObjectTableTemplateStrings:
      return u"\nKalven\nKalvenstrom Object Table\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\n"
             u"Kalvenstrom Document";
    case kScriptTemplateStrings:
      return u"\nKalven\nKalvenstrom Basic\nKalvenstrom Basic Files (*.kvb)\n.kvb\nKalvenstromBasic.Document\n"
             u"Kalvenstrom  Basic Document";
    case kEditGroupTemplateStrings:
      return u"\nKalven\nKalvenstrom Edit Group\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\n"
             u"Kalvenstrom Document";
    default:
      return {};
  }
}

const char* DocumentClassForFormat(int32_t formatFlag) {
  for (const KVFormatDocumentClass& row : kFormatDocumentClasses) {
    // Compares the whole flag, not shared bits, so a mask combining several formats finds no row
    // of its own.
    if (row.formatFlag == formatFlag) return row.className;
  }
  return nullptr;
}

// Zero means that nothing is pending, so passing 0 withdraws an earlier choice.
void SetPendingOpenFormat(int32_t formatFlag) { DocumentsContext().pendingOpenFormat = formatFlag; }

int32_t DetectFileFormatForOpen(const std::filesystem::path& path) {
  const int32_t pending = DocumentsContext().pendingOpenFormat;
  // Cleared before either return, so the choice cannot carry over to a later detection. When one
  // was pending it is returned without looking at the path.
  DocumentsContext().pendingOpenFormat = 0;
  if (pending != 0) return pending;
  // The finder has to be in place before detection asks for a format by path.
  InstallRegistryFormatFinder();
  return DetectDocumentFormat(path.u16string());
}

CKVDocTemplate::Confidence CKalvenDocumentTemplate::MatchDocType(const std::filesystem::path& path,
                                                                 CBaseDocument*& match) {
  // The base class is asked first only to learn whether the file is already open; its other
  // answers are replaced by the comparison of formats below.
  const Confidence open = CKVDocTemplate::MatchDocType(path, match);
  if (open == kYesAlreadyOpen) return open;
  // Drops whatever the base call may have left, so the caller sees a document only with the
  // already-open answer.
  match = nullptr;
  // A format chosen before the open holds for every template asked, not only for the first.
  const int32_t pending = DocumentsContext().pendingOpenFormat;
  // Reads the pending format without consuming it; DetectFileFormatForOpen would clear it. With
  // nothing pending, each template asked detects the file again.
  const char* className = DocumentClassForFormat(pending != 0 ? pending : DetectFileFormatForOpen(path));
  // For a DXF file the class is "CKalvenDocDxf": the template of that name answers
  // kYesAttemptNative and the others kNoAttempt. A format without a class gets kNoAttempt from
  // every template.
  return className != nullptr && GetDocumentClassName() == className ? kYesAttemptNative : kNoAttempt;
}

CBaseDocument* CKalvenDocumentTemplate::OpenDocumentFile(const std::filesystem::path* path, bool makeVisible) {
  CBaseDocument* document = CKVDocTemplate::OpenDocumentFile(path, makeVisible);
  // A null path means a new document, which none of these branches touches. A failed open gives a
  // null document; every cast then yields null and null is returned. The first matching branch
  // wins, so the damage check is reached only by drawings that none of the earlier classes
  // claimed.
  if (auto* fromTemplate = dynamic_cast<CKalvenDocTemplate*>(document); fromTemplate != nullptr && path != nullptr) {
    fromTemplate->MakeUntitled();
  } else if (auto* picture = dynamic_cast<CKalvenDocGraphic*>(document); picture != nullptr && path != nullptr) {
    picture->ForgetPictureFile();
  } else if (auto* xml = dynamic_cast<CKalvenDocXml*>(document); xml != nullptr && path != nullptr) {
    xml->KeepAsUnsaved(*path);
  } else if (auto* drawing = dynamic_cast<CKalvenDoc*>(document);
             drawing != nullptr && path != nullptr && drawing->Model().GetFileState().damaged) {
    // What could be read of a damaged file: the file still holds the rest.
    drawing->KeepAsUnsaved(*path);
  }
  return document;
}

void RegisterDocumentTemplates(CKVDocManager& manager, const KVDocumentWindowFactories& factories) {
  // Host and script printing are installed whichever window factories are given.
  InstallKalvenFileHost();
  InstallScriptPrinting();
  // Shared by the four templates whose document is a plain CKalvenDoc; each takes its own copy of
  // the lambda.
  auto drawing = [] { return std::make_unique<CKalvenDoc>(); };
  // All formats open in the same page frame, so one missing factory leaves out all eleven of these
  // templates. A new format needs a row in kFormatDocumentClasses as well as a template here.
  if (factories.drawing) {
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDoc", drawing, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDoc1x",
                                        [] { return std::make_unique<CKalvenDoc1x>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocTemplate",
                                        [] { return std::make_unique<CKalvenDocTemplate>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocRaster",
                                        [] { return std::make_unique<CKalvenDocRaster>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocMF",
                                        [] { return std::make_unique<CKalvenDocMF>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocPICT",
                                        [] { return std::make_unique<CKalvenDocPICT>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocXml",
                                        [] { return std::make_unique<CKalvenDocXml>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocVisioXml",
                                        [] { return std::make_unique<CKalvenDocVisioXml>(); },
                                        factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocDxf",
                                        [] { return std::make_unique<CKalvenDocDxf>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocPPT",
                                        [] { return std::make_unique<CKalvenDocPPT>(); }, factories.drawing));
    manager.AddDocTemplate(MakeTemplate(kDrawingTemplateStrings, "CKalvenDocOutline",
                                        [] { return std::make_unique<CKalvenDocOutline>(); }, factories.drawing));
  }
  // This and the next two kinds reuse the class name "CKalvenDoc" and differ from the drawing
  // template in strings and frame. By format alone they match a native drawing file as strongly as
  // the drawing template does, so keep them registered after it.
  if (factories.editGroup) {
    manager.AddDocTemplate(MakeTemplate(kEditGroupTemplateStrings, "CKalvenDoc", drawing, factories.editGroup));
  }
  if (factories.objectTable) {
    manager.AddDocTemplate(MakeTemplate(kObjectTableTemplateStrings, "CKalvenDoc", drawing, factories.objectTable));
  }
  if (factories.script) {
    manager.AddDocTemplate(MakeTemplate(kScriptTemplateStrings, "CKalvenDoc", drawing, factories.script));
  }
}
