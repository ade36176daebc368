// Making, copying and clearing shapes: the factories give every new shape one section with a
// start row and the document's current style; copies take the attributes and clone the sections.
#include <memory>
#include <new>

#include "model/cells/objects/document_services.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/cells/objects/si_owner.h"
#include "model/drawables/rows/start_row.h"

// Shapes come in two grades. CreateShape and CreateShapeWithGeometry pass through OnCreated, which
// styles the shape and gives it a start row, while CreatePlainShape leaves it without sections,
// ready for Clone to fill through Assign. Allocation does not throw, so each factory may return
// null and callers have to check for it.
CKVShape::CKVShape(CKVPaintOwner* container, int32_t id) : CKVArrowDrawPaint(container, id) {}

CKVShape::CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin)
    : CKVArrowDrawPaint(container, id, pin) {}

CKVShape::CKVShape(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width,
                   double height)
    : CKVArrowDrawPaint(container, id, pin, width, height) {}

namespace {

std::unique_ptr<CKVShape> FinishNewShape(std::unique_ptr<CKVShape> shape) {
  // A failed allocation passes through as null, without the setup.
  if (shape) shape->OnCreated();
  return shape;
}

}  // namespace

std::unique_ptr<CKVShape> CKVShape::CreateShape(CKVPaintOwner* parent, int32_t id, KV_DPOINT pin) {
  return FinishNewShape(std::unique_ptr<CKVShape>(new (std::nothrow) CKVShape(parent, id, pin)));
}

std::unique_ptr<CKVShape> CKVShape::CreateShapeWithGeometry(CKVPaintOwner* parent, int32_t id,
                                                            KV_DPOINT pin, double width,
                                                            double height) {
  return FinishNewShape(
      std::unique_ptr<CKVShape>(new (std::nothrow) CKVShape(parent, id, pin, width, height)));
}

std::unique_ptr<CKVShape> CKVShape::CreatePlainShape(CKVPaintOwner* parent, int32_t id) {
  return std::unique_ptr<CKVShape>(new (std::nothrow) CKVShape(parent, id));
}

void CKVShape::OnCreated() {
  if (CKVDocumentServices* document = GetDocument()) {
    // A missing document or current style is no error; the shape then keeps the attributes from
    // its constructor.
    if (const CKVAttributeStyle* style = document->GetCurrentStyle()) ApplyStyle(style, nullptr);
  }
  AddDefaultGeometry();
}

void CKVShape::AddDefaultGeometry() {
  // The start row gives the outline its first point, which the walks over the sections read from
  // row 0.
  AddGeometry()->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr));
}

void CKVShape::ClearGeometries() {
  // Cells must be unregistered before the next step destroys the sections that own them.
  for (auto& section : m_geometry) section->UnregisterCells(nullptr, nullptr);
  m_geometry.clear();
}

// Replaces the attributes first, then drops this shape's own sections and makes deep copies, so
// the two shapes share no rows. A section whose clone fails is left out, and the copy then has
// fewer sections than the source.
void CKVShape::Assign(const CKVShape& source) {
  CKVArrowDrawPaint::Assign(source);
  ClearGeometries();
  for (const auto& section : source.m_geometry) {
    if (std::unique_ptr<CKVGeometry> copy = section->Clone()) m_geometry.push_back(std::move(copy));
  }
}

std::unique_ptr<CKVShape> CKVShape::Clone(CKVPaintOwner* parent, int32_t id) const {
  if (KVFormulaEngine* engine = FormulaEngine()) {
    // The engine is given the old and new ids before Assign copies any cell.
    engine->AddCopiedObject(GetId(), id);
  }
  // A plain shape is used because Assign brings the style and sections; the default start row
  // would only be thrown away.
  std::unique_ptr<CKVShape> copy = CreatePlainShape(parent, id);
  if (copy) copy->Assign(*this);
  return copy;
}

// Takes over more than the line ends: the line, fill and shadow parts come along too. The sections
// are left as they are.
void CKVShape::CopyLineEndCells(const CKVShape& source) {
  GetLinePart().Assign(source.GetLinePart());
  GetFillPart().Assign(source.GetFillPart());
  GetShadowPart().Assign(source.GetShadowPart());
  AssignLineEndCells(source);
}
