// Scripts from `KVBasicScript` elements. A document read from a file does not run code unasked:
// the text is stored as the level's source and nothing is compiled or started here; whether it
// ever runs is the application's trust decision when the document opens.
#include <string>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/xml_arch.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "script/program.h"
#include "script/script_level.h"

namespace {

// False when the level has no program to hold a source.
bool StoreXmlScript(CKVScriptLevel* level, std::string_view text) {
  CBProgram* program = level != nullptr ? level->GetProgram() : nullptr;
  if (program == nullptr) return false;
  program->MainModule().SetText(text.data(), static_cast<int32_t>(text.size()));
  return true;
}

// Program sizes of an object's script: on a page, or without one.
constexpr uint32_t kXmlPagedScriptBuckets = 4;
constexpr uint32_t kXmlPagelessScriptBuckets = 1;

// An object's program hangs under its page's, else its document's, else the application's.
void EnsureXmlObjectProgram(CKVPaint& paint) {
  if (paint.GetProgram() != nullptr) return;
  CKVPage* page = paint.GetRoutingIndex();
  CBProgram* parent = nullptr;
  if (page != nullptr) {
    parent = page->GetProgram();
    if (parent == nullptr) {
      if (CKVDocument* document = DocumentOf(page->GetDocument())) parent = document->GetProgram();
    }
  } else if (CKVScriptLevel* application = GetApplicationLevel()) {
    parent = application->GetProgram();
  }
  const uint32_t buckets = page != nullptr ? kXmlPagedScriptBuckets : kXmlPagelessScriptBuckets;
  paint.CreateProgram(parent, buckets, buckets);
}

}  // namespace

void CKVXmlArch::ReadDocumentScript(std::string_view text) {
  if (!StoreXmlScript(m_read->document, text)) AddWarning("The document's script could not be kept.");
}

void CKVXmlArch::ReadPageScript(std::string_view text) {
  if (!StoreXmlScript(m_read->cursor.page, text)) AddWarning("The page's script could not be kept.");
}

void CKVXmlArch::ReadShapeScript(std::string_view text) {
  if (m_read->cursor.object != nullptr) EnsureXmlObjectProgram(*m_read->cursor.object);
  if (!StoreXmlScript(m_read->cursor.object, text)) AddWarning("The object's script could not be kept.");
}
