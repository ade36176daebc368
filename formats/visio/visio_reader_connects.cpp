// Connects: a page's connectors glued to the shapes and points they name.
#include "formats/visio/visio_connects.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/sax/xml_param_cell.h"
#include "model/document/containers/containers.h"

namespace {

std::u16string ConnectText(const CNewParamCell& cell, std::u16string_view name) {
  const std::u16string* value = cell.GetAttribute(name);
  return value != nullptr ? *value : std::u16string();
}

// The fallback of -1 covers both an absent attribute and a text that is no number. Callers take
// anything below zero as "not given", so shape id 0 still counts as named.
int32_t ConnectNumber(const CNewParamCell& cell, std::u16string_view name) {
  return ParseVisioInt(ConnectText(cell, name), -1);
}

}  // namespace

// True means reading may go on, not that a glue was made. A missing cell and a connect left out
// with a warning both return true.
bool CVisioXmlSerializer::ReadConnect(CNewXmlArch& archive, std::u16string_view name) {
  const CNewParamCell* cell = archive.GetCell(name);
  if (cell == nullptr) return true;
  const int32_t fromSheet = ConnectNumber(*cell, u"FromSheet");
  const int32_t toSheet = ConnectNumber(*cell, u"ToSheet");
  if (fromSheet < 0 || toSheet < 0) {
    AddWarning("A connect that names no shape on one of its sides is left out.");
    return true;
  }
  const std::u16string fromCell = ConnectText(*cell, u"FromCell");
  const std::u16string toCell = ConnectText(*cell, u"ToCell");
  const int32_t fromPart = ConnectNumber(*cell, u"FromPart");
  const int32_t toPart = ConnectNumber(*cell, u"ToPart");
  // Each side may name its part by cell text or by number, and one of the two is enough. A
  // FromPart of -1 with a FromCell of "BeginX" goes on; -1 with an empty text is left out.
  if ((fromPart < 0 && fromCell.empty()) || (toPart < 0 && toCell.empty())) {
    AddWarning("A connect that names no part on one of its sides is left out.");
    return true;
  }
  // The result is dropped, so a connect whose shapes can't be found is passed over without a
  // warning here.
  GlueConnect(fromSheet, toSheet, fromCell, fromPart, toCell, toPart);
  return true;
}

// Both shape ids must already be registered, because they are looked up here and not kept for
// later. Nothing is glued unless both ends lead to an object on the current page.
bool CVisioXmlSerializer::GlueConnect(int32_t fromId, int32_t toId, const std::u16string& fromCell,
                                      int32_t fromPart, const std::u16string& toCell,
                                      int32_t toPart) {
  CKVPage* page = GetLayerOwner();
  if (page == nullptr) return false;
  // Shapes the page skipped (deleted, or a repeated id) have no object to glue.
  auto objectOf = [this, page](int32_t shapeId) -> CKVPaint* {
    const int32_t objectId = FindShapeId(-1, shapeId);
    return objectId > 0 ? page->FindPaintById(objectId) : nullptr;
  };
  CKVPaint* from = objectOf(fromId);
  CKVPaint* to = objectOf(toId);
  if (from == nullptr || to == nullptr) return false;
  return GlueVisioConnect(*from, *to, VisioFromPart(fromCell, fromPart),
                          VisioToPart(toCell, toPart), *this);
}
