#include "formats/text/outline_import.h"

#include <vector>

#include "formats/text/outline_layout.h"
#include "formats/text/outline_reader.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

constexpr int32_t kOutlinePageId = 1;

CKVShape* MakeOutlineShape(CKVDocument& document, CKVPage& page, const OutlineItem& item,
                           const OutlineShapePlace& place, OutlineShapeSize size) {
  CKVShape* shape = page.DrawRect({0, 0}, {static_cast<double>(size.width), static_cast<double>(size.height)});
  if (shape == nullptr) return nullptr;
  if (!item.link.empty()) {
    KVHyperlinkDesc link;
    link.kind = kLinkAddress;
    link.text = item.link;
    const int32_t linkId = document.GetHyperlinkBook().AddLink(link);
    if (linkId != 0) shape->SetHyperlink(linkId, nullptr);
  }
  if (!item.description.empty()) shape->SetDescription(nullptr, item.description);
  if (!item.text.empty()) {
    shape->GetTextBlock()->SetText(item.text.data(), static_cast<int32_t>(item.text.size()), nullptr);
  }
  shape->GetPinXCell().SetDouble(place.x);
  shape->GetPinYCell().SetDouble(place.y);
  return shape;
}

KV_DPOINT OutlineShapeCentre(CKVShape& shape) {
  KV_DPOINT centre{shape.GetWidthCell().GetDouble() / 2, shape.GetHeightCell().GetDouble() / 2};
  shape.LocalToWorld(centre);
  return centre;
}

}  // namespace

bool ImportOutlineText(std::string_view bytes, CKVDocument& document, const OutlineImportOptions& options) {
  const std::vector<OutlineItem> items = ReadOutlineItems(bytes);
  const OutlineShapeSize size;
  OutlineLayout layout;
  if (!LayOutOutline(items, options, size, layout)) return false;
  CKVPage* page = document.FindPageById(kOutlinePageId);
  if (page == nullptr) return false;
  document.BeginUserAction(false);
  // Each placed item keeps its own shape, so the joins below never take another item's.
  std::vector<CKVShape*> shapeOf(items.size(), nullptr);
  bool made = true;
  for (const OutlineShapePlace& place : layout.places) {
    shapeOf[place.item] = MakeOutlineShape(document, *page, items[place.item], place, size);
    if (shapeOf[place.item] == nullptr) {
      made = false;
      break;
    }
  }
  if (made) {
    for (const OutlineJoin& join : layout.joins) {
      const KV_DPOINT from = OutlineShapeCentre(*shapeOf[join.parent]);
      const KV_DPOINT to = OutlineShapeCentre(*shapeOf[join.child]);
      if (options.smartConnection) {
        page->DrawSmartConnector(from, to);
      } else {
        page->DrawConnector(from, to);
      }
    }
  }
  document.EndUserAction(true);
  return made;
}
