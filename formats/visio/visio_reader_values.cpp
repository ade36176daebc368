// The values of a drawing's cells into the model's cells, and the units they convert by.
#include <optional>

#include "formats/visio/visio_units.h"
#include "formats/visio/visio_xml_serializer.h"
#include "model/cells/property.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/text/text_block.h"

// Sets a cell from its text when there is one, then ties it to its owner. A null text leaves the
// value alone but the formula steps still run; the result is false then, and true only when
// SetVisioCellValue reports the value as set. The formula text is not used here, only the flag for
// a standard one.
bool CVisioXmlSerializer::SetCellValue(CKVProperty* cell, const std::u16string* text,
                                       KVPropertyId id, const std::u16string* /*formula*/,
                                       bool standardFormula) {
  if (cell == nullptr) return false;
  bool set = false;
  if (text != nullptr) {
    set = SetVisioCellValue(cell, text, id, GetHeights());
    // Runs whatever SetVisioCellValue returned, so a text that could not be read still counts as
    // given.
    ForgetPendingStyleCell(cell);
  }
  if (standardFormula) {
    CKVSIOwner* owner = m_object;
    // Without a current object the cell is taken to belong to the layer owner.
    if (owner == nullptr) owner = GetLayerOwner();
    if (owner != nullptr) owner->MakeRelativeFormula(cell, id, false, nullptr);
  }
  // The value just read stands until the formula is next recalculated.
  if (cell->HasFormula()) cell->MarkEvaluated();
  return set;
}

// Reads the heights afresh on each call, so a Height cell set just before already counts for the
// next Y value. A height that has no source here keeps the default of KVVisioHeights.
KVVisioHeights CVisioXmlSerializer::GetHeights() {
  KVVisioHeights heights;
  // The cast also fails for a null container, which leads to the page as parent.
  if (auto* group = dynamic_cast<CKVGroup*>(m_container)) {
    heights.parent = group->GetHeightCell().GetValue();
  } else if (m_document != nullptr) {
    const double scale = m_document->GetDrawingScale();
    // A page height of 22 at a drawing scale of 2 gives a parent height of 11; a scale of 0
    // divides by 1 instead.
    heights.parent = m_document->GetPageHeight() / (scale != 0.0 ? scale : 1.0);
  }
  if (m_object != nullptr) {
    heights.local = m_object->GetHeightCell().GetValue();
    heights.shape = heights.local;
    CKVText* text = m_object->FindTextBlock();
    heights.text = text != nullptr ? text->GetHeightCell().GetValue() : 0.0;
  } else if (m_document != nullptr) {
    // With no current object the page is the local frame, and its height is taken without the
    // drawing scale.
    heights.local = m_document->GetPageHeight();
  }
  return heights;
}

namespace {

double Convert(const std::optional<double>& reference, double y, bool toModel) {
  return VisioYToModel(y, reference, toModel);
}

}  // namespace

double CVisioXmlSerializer::LengthToModelAlias(double x, bool toModel) {
  return LengthToModel(x, toModel);
}

double CVisioXmlSerializer::ParentYToModel(double y, bool toModel) {
  return Convert(GetHeights().parent, y, toModel);
}

// Scales only, with no turn against a height as the Y conversions need. At 100 units per inch, 2
// becomes 200 toward the model and 200 becomes 2 on the way back.
double CVisioXmlSerializer::LengthToModel(double x, bool toModel) {
  return toModel ? x * m_unitsPerInch : x / m_unitsPerInch;
}

double CVisioXmlSerializer::LocalYToModel(double y, bool toModel) {
  return Convert(GetHeights().local, y, toModel);
}

double CVisioXmlSerializer::ShapeYToModel(double y, bool toModel) {
  return Convert(GetHeights().shape, y, toModel);
}

double CVisioXmlSerializer::TextYToModel(double y, bool toModel) {
  return Convert(GetHeights().text, y, toModel);
}

double CVisioXmlSerializer::AngleToModel(double angle) { return VisioAngleToModel(angle); }
