/*
 * Sets up and tears down the common part of a drawable, makes its text block on demand, and gives
 * checked access to its row lists. The constructors share one set of defaults, and Initialize
 * later takes the active layer again. Text format requests go through GetTextBlock, so they may
 * create the block. Name, description and layer are written through one recording helper that
 * takes the undo history. Layer questions are answered by the document, and each has its own
 * answer for a paint without one.
 */
#include "model/drawables/paint/paint.h"

#include "model/base/app_strings.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/document_services.h"
#include "model/base/number_text.h"
#include "model/text/text_block.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/recorded_cell.h"
#include "storage/bin_arch.h"

CKVPaint::CKVPaint(CKVPaintOwner* container, int32_t id)
    : CKVSubIdObj(id), CKVPlaceObject(container), CKVScriptLevel(kDrawable) {
  SetDefaults();
}

CKVPaint::CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin)
    : CKVSubIdObj(id), CKVPlaceObject(container, pin), CKVScriptLevel(kDrawable) {
  SetDefaults();
}

CKVPaint::CKVPaint(CKVPaintOwner* container, int32_t id, KV_DPOINT pin, double width,
                   double height)
    : CKVSubIdObj(id), CKVPlaceObject(container, pin, width, height), CKVScriptLevel(kDrawable) {
  SetDefaults();
}

// Rows and the text block are released by Clear, which every owner runs first.
CKVPaint::~CKVPaint() = default;

// Runs in the constructor bodies, after the base classes have received the container, since the
// starting layer is read from the container's document.
void CKVPaint::SetDefaults() {
  m_showObjHandles.SetBool(true);
  m_showCtrlHandles.SetBool(true);
  m_showAlignBox.SetBool(true);
  m_showText.SetBool(true);
  m_dblClick.SetByte(1);
  m_actionDblClick.SetByte(255);  // -1: no action row
  CKVPaintOwner* owner = GetParentOwner();
  CKVDocumentServices* document = owner != nullptr ? owner->GetDocument() : nullptr;
  // Without an owner or a document the layer is 0, which IsOnVisibleLayer treats as visible.
  m_layer.SetInt(document != nullptr ? document->GetActiveLayerId() : 0);
  // The sub-id comes from the container when the paint enters it.
}

void CKVPaint::Initialize() {
  CKVPlaceObject::Initialize();
  // The active layer may differ from the one found at construction; without a document the layer
  // set there stays.
  if (CKVDocumentServices* document = GetDocument()) m_layer.SetInt(document->GetActiveLayerId());
}

// The text block is cleared with the same detach flag before it is destroyed, and the rows go
// last.
void CKVPaint::Clear(bool detach) {
  CKVPlaceObject::Clear(detach);
  ReleaseTextBlock(detach);
  ClearRows();
}

// The lists own their rows, so this destroys them and any row pointer handed out earlier becomes
// invalid.
void CKVPaint::ClearRows() {
  m_connections.clear();
  m_controls.clear();
  m_variables.clear();
  m_actions.clear();
  m_customProps.clear();
}

std::u16string CKVPaint::GetDefaultName() const {
  return GetAppString(kAppStringObjId) + FormatDecimalText(m_id);
}

void CKVPaint::OnReparented() {
  CKVPaintOwner* owner = GetParentOwner();
  // Only a paint whose sub-id is still 0 asks for one; a paint that already has a sub-id keeps it
  // under the new owner.
  if (m_subId == 0 && owner != nullptr) m_subId = owner->NewSubId();
}

// Passes the request up to the parent owner; 0 means there was no parent to give an id.
int32_t CKVPaint::NewObjectId() {
  CKVPaintOwner* parent = GetParentOwner();
  return parent != nullptr ? parent->NewObjectId() : 0;
}

bool CKVPaint::IsSelfOrTextBlock(const CKVObject* object) const {
  if (object == nullptr) return false;
  // Both sides are converted to CKVObject before comparing, because with several base classes the
  // same object can have different addresses. The text block is only compared, never created.
  return object == static_cast<const CKVObject*>(this) ||
         (m_text != nullptr && object == static_cast<const CKVObject*>(m_text.get()));
}

// If creation yields null, nothing is remembered and the next call tries again.
CKVText* CKVPaint::GetTextBlock() {
  if (!m_text) m_text = CreateTextBlock(this);
  return m_text.get();
}

// Creates the text block as a side effect, even when the paint had no text before. The three
// requests below work the same way.
bool CKVPaint::ApplyCharFormat(const KVTextFormatRequest& request) {
  CKVText* text = GetTextBlock();
  if (text == nullptr) return false;
  text->ApplyCharFormat(request);
  return true;
}

bool CKVPaint::ApplyRangeFormat(const KVTextFormatRequest& request) {
  CKVText* text = GetTextBlock();
  if (text == nullptr) return false;
  text->ApplyRangeFormat(request);
  return true;
}

bool CKVPaint::ApplyTextBlockFormat(const KVTextFormatRequest& request) {
  CKVText* text = GetTextBlock();
  if (text == nullptr) return false;
  text->ApplyTextBlockFormat(request);
  return true;
}

bool CKVPaint::ApplyTabRequest(const KVTextFormatRequest& request) {
  CKVText* text = GetTextBlock();
  if (text == nullptr) return false;
  text->ApplyTabRequest(request);
  return true;
}

// After this the paint has no text block until GetTextBlock makes a new one.
void CKVPaint::ReleaseTextBlock(bool detach) {
  if (!m_text) return;
  m_text->Clear(detach);
  m_text.reset();
}

namespace {

// The list keeps ownership of the row returned. Index -1 becomes 4294967295 in the comparison and
// so yields null.
template <class Row>
Row* RowAt(const std::vector<std::unique_ptr<Row>>& rows, int32_t index) {
  // Compared unsigned, so a negative index is out of range too.
  if (static_cast<uint32_t>(index) >= rows.size()) return nullptr;
  return rows[static_cast<size_t>(index)].get();
}

}  // namespace

CKVConnectionRow* CKVPaint::GetConnectionPoint(int32_t index) const { return RowAt(m_connections, index); }
CKVControlRow* CKVPaint::GetControl(int32_t index) const { return RowAt(m_controls, index); }
CKVVariableRow* CKVPaint::GetVariable(int32_t index) const { return RowAt(m_variables, index); }
CKVActionRow* CKVPaint::GetAction(int32_t index) const { return RowAt(m_actions, index); }
CKVCustomProp* CKVPaint::GetCustomProp(int32_t index) const { return RowAt(m_customProps, index); }

// Takes ownership and ignores a null row, so the list gains no empty entries. Like the other
// append methods it records no undo.
void CKVPaint::AppendControl(std::unique_ptr<CKVControlRow> row) {
  if (row) m_controls.push_back(std::move(row));
}
void CKVPaint::AppendVariable(std::unique_ptr<CKVVariableRow> row) {
  if (row) m_variables.push_back(std::move(row));
}
void CKVPaint::AppendAction(std::unique_ptr<CKVActionRow> row) {
  if (row) m_actions.push_back(std::move(row));
}
void CKVPaint::AppendCustomProp(std::unique_ptr<CKVCustomProp> row) {
  if (row) m_customProps.push_back(std::move(row));
}

void CKVPaint::SetName(CKVCommandHistory* history, const std::u16string& name) {
  SetRecordedCell(this, history, kCmdObjName, m_name, name);
}

void CKVPaint::SetDescription(CKVCommandHistory* history, const std::u16string& description) {
  SetRecordedCell(this, history, kCmdObjDescription, m_description, description);
}

void CKVPaint::SetLayer(CKVCommandHistory* history, int32_t layerId) {
  // A locked layer cell is left before anything is recorded; SetName and SetDescription make no
  // such test.
  if (m_layer.IsValueLocked()) return;
  SetRecordedCell(this, history, kCmdPaintLayer, m_layer, layerId);
}

// Passes no history, so the change cannot be undone through one. An unknown layer id, or a paint
// without a document, leaves the layer alone.
void CKVPaint::SetLayerIfPresent(int32_t layerId) {
  CKVDocumentServices* document = GetDocument();
  if (document != nullptr && document->HasLayer(layerId)) SetLayer(nullptr, layerId);
}

bool CKVPaint::IsOnVisibleLayer() {
  CKVDocumentServices* document = GetDocument();
  // Layer 0 is answered here without asking the document, so such a paint counts as visible.
  if (document == nullptr || m_layer.GetInt() == 0) return true;
  return document->IsLayerVisible(m_layer.GetInt());
}

// A paint without a document is never on a locked layer.
bool CKVPaint::IsOnLockedLayer() {
  CKVDocumentServices* document = GetDocument();
  return document != nullptr && document->IsLayerLocked(m_layer.GetInt());
}

// Here a missing document means false, the opposite of IsOnVisibleLayer, and layer 0 is passed to
// the document like any other id.
bool CKVPaint::IsOnPrintableLayer() {
  CKVDocumentServices* document = GetDocument();
  return document != nullptr && document->IsLayerPrintable(m_layer.GetInt());
}

