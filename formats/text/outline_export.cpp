/*
 * Gathers a page's objects and connector joins into a plain source structure, has the outline
 * writer turn it into text and saves the result. Connectors become pairs of linked ids and
 * everything else becomes an object with its texts. The two start functions supply the id the
 * outline begins from, either the page's first object or the selected one.
 */
#include "formats/text/outline_export.h"

#include "formats/export/export_file.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"
#include "model/placed/glue_index.h"
#include "model/text/text_block.h"

OutlineSource CollectOutlineSource(CKVDocument& document, const CKVPage& page) {
  OutlineSource source;
  CKVGlueIndex& glue = document.GetGlueIndex();
  CKVHyperlinkBook& links = document.GetHyperlinkBook();
  for (const auto& paint : page.Children()) {
    if (paint->AsConnector() != nullptr) {
      // A join holds ids only, taken from the glue index, so the connector's own text and
      // description do not reach the outline.
      source.joins.push_back({paint->GetId(), glue.GetBeginLink(paint->GetId()), glue.GetEndLink(paint->GetId())});
      continue;
    }
    OutlineSourceObject object;
    object.id = paint->GetId();
    // An object without a text block keeps an empty text and is still listed.
    if (const CKVText* text = paint->FindTextBlock()) object.text = text->GetText();
    // Only an address link has a text of its own to write.
    const CKVHyperLink* link = links.FindLink(paint->GetHyperlinkCell().GetInt());
    if (link != nullptr && link->GetKind() == kLinkAddress) object.link = link->GetDesc().text;
    object.description = paint->GetDescriptionCell().GetText();
    source.objects.push_back(std::move(object));
  }
  return source;
}

// 0 means that the page holds no object other than connectors.
int32_t FirstOutlineStart(const CKVPage& page) {
  for (const auto& paint : page.Children()) {
    if (paint->AsConnector() == nullptr) return paint->GetId();
  }
  return 0;
}

const CKVPage* SelectedOutlineStart(CKVDocument& document, int32_t& startId) {
  CKVView* view = document.GetActiveView();
  if (view == nullptr) return nullptr;
  for (const KVSelectionEntry& entry : view->GetSelectionList()) {
    CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
    if (paint == nullptr) continue;
    // The tree is walked through the page's connectors: an object inside a group has none there.
    CKVObject* parent = paint->GetParent();
    const CKVPage* page = parent != nullptr ? parent->AsPage() : nullptr;
    if (page != nullptr) startId = paint->GetId();
    // The first drawable in the selection decides alone. If it sits inside a group the result is
    // null, `startId` stays untouched and later entries are not tried.
    return page;
  }
  return nullptr;
}

bool ExportOutlineFile(CKVDocument& document, const CKVPage& page, int32_t startId,
                       const OutlineExportOptions& options, const std::u16string& path, std::u16string& error) {
  std::string bytes;
  // The text is complete in memory before the path is used, so a failure in the writer leaves the
  // target file alone.
  if (!WriteOutlineText(CollectOutlineSource(document, page), startId, options, bytes, error)) return false;
  return WriteExportFile(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
}
