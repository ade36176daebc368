/*
 * Turns outline text into shapes and connectors on one page of a document. The bytes are parsed
 * into items, LayOutOutline places the first tree, and only then is the model changed: a rectangle
 * per place, then a connector per join, between BeginUserAction and EndUserAction. The shapes come
 * first because each connector takes its end points from, and is glued to, two shapes already in
 * place. The file variant reads the bytes and hands them to the text variant.
 */
#include "formats/text/outline_import.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "formats/text/outline_layout.h"
#include "formats/text/outline_reader.h"
#include "model/cells/hyperlink.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

constexpr int32_t kOutlinePageId = 1;

CKVShape* MakeOutlineShape(CKVDocument& document, CKVPage& page, const OutlineItem& item,
                           const OutlineShapePlace& place, OutlineShapeSize size) {
  // Drawn at the origin for its size alone; the pin move at the end brings it to its place.
  CKVShape* shape = page.DrawRect({0, 0}, {static_cast<double>(size.width), static_cast<double>(size.height)});
  if (shape == nullptr) return nullptr;
  if (!item.link.empty()) {
    KVHyperlinkDesc link;
    link.kind = kLinkAddress;
    link.text = item.link;
    // An id of 0 means there is no link to set; the shape then goes without one and the import
    // carries on.
    const int32_t linkId = document.GetHyperlinkBook().AddLink(link);
    if (linkId != 0) shape->SetHyperlink(linkId, nullptr);
  }
  if (!item.description.empty()) shape->SetDescription(nullptr, item.description);
  if (!item.text.empty()) {
    shape->GetTextBlock()->SetText(item.text.data(), static_cast<int32_t>(item.text.size()), nullptr);
  }
  // Moved as a drag moves it, so that what depends on the pin follows.
  const KV_DPOINT pin = shape->GetWorldPin();
  shape->BeginMovePin(nullptr);
  // The move is relative, so the pin's present position is subtracted: a pin at (200, 50) bound
  // for (500, 300) moves by (300, 250).
  shape->MovePinBy({place.x - pin.x, place.y - pin.y}, true);
  shape->EndMovePin();
  return shape;
}

// Takes half the width and height in the shape's own coordinates, (200, 50) for a 400 by 100
// shape, and lets LocalToWorld convert that point in place.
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
  // Opened after the last early return, so the action is always ended below and a refused outline
  // leaves the document unchanged.
  document.BeginUserAction(false);
  // Each placed item keeps its own shape, so the joins below never take another item's.
  std::vector<CKVShape*> shapeOf(items.size(), nullptr);
  bool made = true;
  for (const OutlineShapePlace& place : layout.places) {
    shapeOf[place.item] = MakeOutlineShape(document, *page, items[place.item], place, size);
    if (shapeOf[place.item] == nullptr) {
      // Leaves the loop, not the function: the action must still be ended.
      made = false;
      break;
    }
  }
  // After a failed shape some entries of shapeOf are null, so `made` keeps the joins from running
  // at all.
  for (size_t i = 0; made && i < layout.joins.size(); ++i) {
    // Glued to the two shapes themselves rather than to whatever lies under the centres; the
    // glue formulas are all evaluated together when the action ends.
    CKVShape* parent = shapeOf[layout.joins[i].parent];
    CKVShape* child = shapeOf[layout.joins[i].child];
    const int32_t id = page->NewMemberId();
    // An id of 0 counts as a failed connector and ends the import like a null one.
    CKVConnector* connector = id == 0                    ? nullptr
                              : options.smartConnect ? CreateSmartConnector(page, id)
                                                        : CreateConnector(page, id);
    if (connector == nullptr) {
      made = false;
      break;
    }
    const KV_DPOINT from = OutlineShapeCentre(*parent);
    const KV_DPOINT to = OutlineShapeCentre(*child);
    connector->SetBeginPoint(from.x, from.y, nullptr);
    connector->SetEndPoint(to.x, to.y, nullptr);
    connector->GlueEndsToShapes(parent, child);
  }
  document.EndUserAction(true);
  return made;
}

bool ImportOutlineFile(const std::filesystem::path& path, CKVDocument& document, const OutlineImportOptions& options,
                       std::u16string& cause) {
  // Binary, so line ends arrive unaltered; the outline reader handles CR, LF and CR LF itself.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    cause = kvplatform::Utf8ToUtf16String(std::strerror(errno));
    return false;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    cause = kvplatform::Utf8ToUtf16String(std::strerror(EIO));
    return false;
  }
  if (!ImportOutlineText(bytes, document, options)) {
    cause = kOutlineNothingToImportText;
    return false;
  }
  return true;
}
