/*
 * Finds a paint's basic cells, makes its text block on first need, and changes names, descriptions
 * and layers with undo. The setters of paints and service objects share one helper, so both record
 * the same command types. Clearing and cell lookup handle the paint's own part first, then hand
 * over to the placed-object base.
 */
#include "model/paint.h"

#include "model/command.h"
#include "model/command_history.h"
#include "storage/bin_arch.h"

namespace {

// Records the cell's old value as a value command, then stores the new one. An unchanged value
// records nothing.
template <class Cell, class T>
void SetRecordedCell(CKVObject* target, CKVCommandHistory* history, int32_t type, Cell& cell,
                     const T& value) {
  if (cell.GetValue() == value) return;
  if (history) {
    // The record must be made before SetValue, while the cell still holds the old value: a change
    // from layer 3 to 5 records 3. It keeps the cell's address, so the cell must stay in place as
    // long as the command may use it.
    history->AddCommand(
        MakeRecordCommand(type, target, KVCellValueRecord<T>{&cell, cell.GetValue()}));
  }
  cell.SetValue(value);
}

}  // namespace

CKVPaint::CKVPaint(CKVPaintOwner* container, int32_t id)
    : CKVSubIdObj(id), CKVPlaceObject(container) {}

CKVPaint::~CKVPaint() = default;

void CKVPaint::Serialize(CKVBinArch& archive) { CKVSubIdObj::Serialize(archive); }

void CKVPaint::Clear(bool detach) {
  // Tests the pointer instead of calling GetTextBlock, which would create a block just to clear
  // it.
  if (m_text) m_text->Clear(detach);
  CKVPlaceObject::Clear(detach);
}

CKVProperty* CKVPaint::GetPropertyCell(KVPropertyId id, int32_t row, int32_t section,
                                       const std::u16string* styleName) {
  switch (id) {
    case kPropLayer: return &m_layer;
    case kPropObjName: return &m_name;
    case kPropObjDescription: return &m_description;
    default: return CKVPlaceObject::GetPropertyCell(id, row, section, styleName);
  }
}

// Ids come from the parent owner, so a paint without one answers 0.
int32_t CKVPaint::NewObjectId() {
  CKVPaintOwner* parent = GetParentOwner();
  return parent != nullptr ? parent->NewObjectId() : 0;
}

CKVText* CKVPaint::GetTextBlock() {
  if (!m_text) m_text = std::make_unique<CKVText>(this);
  return m_text.get();
}

void CKVPaint::SetName(CKVCommandHistory* history, const std::u16string& name) {
  SetRecordedCell(this, history, kCmdObjName, m_name, name);
}

void CKVPaint::SetDescription(CKVCommandHistory* history, const std::u16string& description) {
  SetRecordedCell(this, history, kCmdObjDescription, m_description, description);
}

void CKVPaint::SetLayer(CKVCommandHistory* history, int32_t layerId) {
  SetRecordedCell(this, history, kCmdPaintLayer, m_layer, layerId);
}

void CKVServiceObj::SetName(CKVCommandHistory* history, const std::u16string& name) {
  SetRecordedCell(this, history, kCmdObjName, m_name, name);
}

void CKVServiceObj::SetDescription(CKVCommandHistory* history,
                                   const std::u16string& description) {
  SetRecordedCell(this, history, kCmdObjDescription, m_description, description);
}

void CKVServiceObj::SetLayer(CKVCommandHistory* history, int32_t layerId) {
  SetRecordedCell(this, history, kCmdPaintLayer, m_layer, layerId);
}
