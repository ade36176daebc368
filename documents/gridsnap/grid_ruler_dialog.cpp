/*
 * Shows the document's ruler origins, grid origins and grid spacing in a modal dialog and writes
 * the edited ones back. Typing sets two masks: m_changes records which groups Apply has to read,
 * and m_typedFields records which edits still owe a check when they lose the focus. ReadField is
 * the one way from text to a length, shared by CheckField on leaving an edit and by Apply. Apply
 * collects the values first and writes second, the grid straight into the file state and the ruler
 * origin through the undo history.
 */
#include "documents/gridsnap/grid_ruler_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <iterator>
#include <string>
#include <tuple>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/length_fields.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "platform/ui_host.h"

namespace {

// The density names in the order of their values 0 to 3.
constexpr int32_t kSpacingKindTexts[] = {347, 346, 348, 349};
constexpr int32_t kGridSpacingMessage = 459;
constexpr int32_t kGridOriginMessage = 460;
constexpr int32_t kRulerOriginMessage = 461;
constexpr int32_t kNotALengthMessage = 462;

// An edit's position here is both its bit in m_typedFields and its slot in Apply's values. It is
// also the order in which Apply reads, so with two bad fields the earlier one here is reported.
constexpr int32_t kLengthEdits[] = {kRulerOriginXEdit, kRulerOriginYEdit, kGridOriginXEdit,
                                    kGridOriginYEdit,  kGridFixedXEdit,   kGridFixedYEdit};

// The fields show a length as a short number of the document's unit with its name ("25.4 mm"),
// and read a number with a length unit named in any case and with blanks anywhere; any other
// name, pixels and points included, leaves the number in the document's unit.
constexpr int kGridDigits = 5;
constexpr KVLengthReading kGridReading{
    .form = KVLengthReading::Form::kLeadingNumber, .lastNamedUnit = kUnitMiles, .looseName = true};

std::u16string GridLengthText(double value, int unit, bool appendUnitName) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, appendUnitName, kGridDigits);
  return text;
}

bool IsRulerOrigin(int32_t id) { return id == kRulerOriginXEdit || id == kRulerOriginYEdit; }
bool IsGridOrigin(int32_t id) { return id == kGridOriginXEdit || id == kGridOriginYEdit; }

// Both axes of a group share one flag, so typing in one ruler origin makes Apply read the other as
// well.
uint32_t ChangeOfField(int32_t id) {
  if (IsRulerOrigin(id)) return kRulerOriginEdited;
  return IsGridOrigin(id) ? kGridOriginEdited : kGridSpacingEdited;
}

// The edit's place in kLengthEdits.
size_t FieldIndex(int32_t id) {
  // kRulerOriginXEdit gives 0 and kGridFixedYEdit gives 5. The search stops at the last entry, so
  // an id that is not in the list also gives 5; pass the ids of the list.
  size_t i = 0;
  while (i + 1 < std::size(kLengthEdits) && kLengthEdits[i] != id) ++i;
  return i;
}

// kGridOriginXEdit stands at index 2, so its bit is 4.
uint32_t FieldBit(int32_t id) { return 1u << FieldIndex(id); }

// The value is in model units, whatever unit was typed. A zero passes as a grid origin but not as
// a spacing, and a NaN fails the comparisons and is refused.
bool WithinLimits(int32_t id, double value) {
  if (IsRulerOrigin(id)) return value >= -kGridLengthLimit && value <= kGridLengthLimit;
  if (IsGridOrigin(id)) return value >= 0.0 && value <= kGridLengthLimit;
  return value > 0.0 && value <= kGridLengthLimit;
}

// The search goes on behind the inserted text, so a replacement that contains the token is not
// replaced again.
void Replace(std::u16string& text, std::u16string_view token, const std::u16string& by) {
  for (size_t at = text.find(token); at != std::u16string::npos; at = text.find(token, at + by.size())) {
    text.replace(at, token.size(), by);
  }
}

// The field's limits in the unit the document shows lengths in.
std::u16string LimitMessage(int32_t id, int unit) {
  const int32_t textId = IsRulerOrigin(id) ? kRulerOriginMessage : IsGridOrigin(id) ? kGridOriginMessage : kGridSpacingMessage;
  std::u16string message = GetAppString(textId);
  // The number goes in without its unit name because the name has a placeholder of its own, filled
  // next.
  Replace(message, u"%1.5g", GridLengthText(kGridLengthLimit, unit, false));
  Replace(message, u"%s", GetLengthUnit(unit).short_name);
  return message;
}

void ShowGridLength(QWidget* page, int32_t id, double value, int unit) {
  CKVControl(page, id).SetText(GridLengthText(value, unit, true));
}

void SelectAllOf(QWidget* page, int32_t id) {
  CKVEditControl edit(page, id);
  edit.SetFocus();
  edit.SetSel(0, -1);
}

KVDialogTemplate GridRulerTemplate() {
  using K = KVItemKind;
  // Apply, not OK, is the default button. The two spacing edits sit beside their lists and are
  // enabled by ShowSpacingKind.
  return {.id = kGridRulerDialogId,
          .caption = u"Grid & Rulers",
          .cx = 246,
          .cy = 150,
          .items = {
              {K::kGroupBox, -1, u"Rulers Origins", 7, 7, 112, 48},
              {K::kStatic, -1, u"Horizontal:", 14, 21, 40, 8},
              {K::kEdit, kRulerOriginXEdit, u"", 56, 19, 56, 12},
              {K::kStatic, -1, u"Vertical:", 14, 37, 40, 8},
              {K::kEdit, kRulerOriginYEdit, u"", 56, 35, 56, 12},
              {K::kGroupBox, -1, u"Grid Origins", 127, 7, 112, 48},
              {K::kStatic, -1, u"Horizontal:", 134, 21, 40, 8},
              {K::kEdit, kGridOriginXEdit, u"", 176, 19, 56, 12},
              {K::kStatic, -1, u"Vertical:", 134, 37, 40, 8},
              {K::kEdit, kGridOriginYEdit, u"", 176, 35, 56, 12},
              {K::kGroupBox, -1, u"Grid Spacing", 7, 61, 232, 48},
              {K::kStatic, -1, u"Horizontal:", 14, 75, 40, 8},
              {K::kDropList, kGridSpacingXList, u"", 56, 73, 80, 60},
              {K::kEdit, kGridFixedXEdit, u"", 142, 73, 90, 12},
              {K::kStatic, -1, u"Vertical:", 14, 91, 40, 8},
              {K::kDropList, kGridSpacingYList, u"", 56, 89, 80, 60},
              {K::kEdit, kGridFixedYEdit, u"", 142, 89, 90, 12},
              {K::kPushButton, kIdOk, u"OK", 79, 125, 50, 14},
              {K::kPushButton, kIdCancel, u"Cancel", 133, 125, 50, 14},
              {K::kDefPushButton, kGridApplyButton, u"Apply", 189, 125, 50, 14},
              {K::kHelpButton, kIdHelpButton, u"", 7, 125, 14, 14},
          }};
}

}  // namespace

CKVRulerDlg::CKVRulerDlg(CKVDocument* document, QWidget* parent)
    : CKVDialog(GridRulerTemplate(), parent), m_document(document) {}

// Without a document the fields still need a unit to read typed text in, hence the fixed fallback.
int CKVRulerDlg::DocumentUnit() const {
  return m_document != nullptr ? m_document->GetDocProps().GetUnit() : kUnitMillimeters;
}

// Needs a document: callers test m_document, or return early, before they come here. An id outside
// the cases gives the vertical spacing.
double CKVRulerDlg::DocumentValue(int32_t id) const {
  const KVDocumentFileState& state = m_document->GetFileState();
  switch (id) {
    case kRulerOriginXEdit: return state.rulerOriginX;
    case kRulerOriginYEdit: return state.rulerOriginY;
    case kGridOriginXEdit: return state.gridOriginX;
    case kGridOriginYEdit: return state.gridOriginY;
    case kGridFixedXEdit: return state.gridSpacingX;
    default: return state.gridSpacingY;
  }
}

bool CKVRulerDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  for (const int32_t list : {kGridSpacingXList, kGridSpacingYList}) {
    CKVComboBoxControl combo(this, list);
    combo.ResetContent();
    for (const int32_t text : kSpacingKindTexts) combo.AddString(GetAppString(text));
    // No row is selected until the document's density is known; with a null document it stays so.
    combo.SetCurSel(-1);
    if (auto* box = qobject_cast<QComboBox*>(FindDialogItem(this, list))) {
      const bool horizontal = list == kGridSpacingXList;
      // Qt sends activated for a choice by the user and not for SetCurSel, so filling the lists
      // below does not run this.
      QObject::connect(box, &QComboBox::activated, this, [this, horizontal] {
        ShowSpacingKind(horizontal);
        m_changes |= kGridSpacingEdited;
      });
    }
  }
  for (const int32_t id : kLengthEdits) {
    OnEditTyped(this, id, [this, id] {
      m_changes |= ChangeOfField(id);
      m_typedFields |= FieldBit(id);
    });
    if (auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(this, id))) {
      // Qt sends editingFinished on Enter as well as on losing the focus, so CheckField has to
      // tell for itself whether there is anything new to check.
      QObject::connect(edit, &QLineEdit::editingFinished, this, [this, id] { CheckField(id); });
    }
  }
  if (m_document != nullptr) {
    const KVDocumentFileState& state = m_document->GetFileState();
    // The densities are selected before ShowSpacingKind runs, since it takes the kind from the
    // list and not from the document.
    CKVComboBoxControl(this, kGridSpacingXList).SetCurSel(state.gridDensityX);
    CKVComboBoxControl(this, kGridSpacingYList).SetCurSel(state.gridDensityY);
    ShowSpacingKind(true);
    ShowSpacingKind(false);
    for (const int32_t id : {kGridOriginXEdit, kGridOriginYEdit, kRulerOriginXEdit, kRulerOriginYEdit}) {
      ShowGridLength(this, id, DocumentValue(id), DocumentUnit());
    }
  }
  // Cleared last, so that nothing set while the controls were being filled counts as the user's
  // edit.
  m_changes = 0;
  m_typedFields = 0;
  return true;
}

// Keeps a spacing edit in step with its list. A named density disables the edit; the fixed kind
// enables it and puts the document's spacing in it. Text typed there earlier is replaced, so its
// bit is dropped too and it is not checked on leaving.
void CKVRulerDlg::ShowSpacingKind(bool horizontal) {
  const int32_t edit = horizontal ? kGridFixedXEdit : kGridFixedYEdit;
  const int32_t kind = CKVComboBoxControl(this, horizontal ? kGridSpacingXList : kGridSpacingYList).GetCurSel();
  CKVEditControl field(this, edit);
  if (m_document == nullptr || kind != kGridFixedSpacing) {
    field.Disable();
    return;
  }
  field.Enable();
  ShowGridLength(this, edit, DocumentValue(edit), DocumentUnit());
  m_typedFields &= ~FieldBit(edit);
}

// The bit goes before the message is shown, because the message box takes the focus from the edit:
// that brings editingFinished and CheckField, which returns at once on a cleared bit. Nothing is
// written to the document here.
std::optional<double> CKVRulerDlg::ReadField(int32_t id) {
  // One message for one typing: leaving the field afterwards does not tell it again.
  m_typedFields &= ~FieldBit(id);
  std::u16string text;
  CKVEditControl(this, id).GetText(text);
  const std::optional<double> value = ParseTypedLength(text, DocumentUnit(), kGridReading);
  if (value && WithinLimits(id, *value)) return value;
  // A length outside the limits gets the message with the limits; text that gives no length gets
  // the general one.
  kvplatform::GetUiHost().ShowAppMessage(value ? LimitMessage(id, DocumentUnit()) : GetAppString(kNotALengthMessage),
                                         kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation, {});
  SelectAllOf(this, id);
  return std::nullopt;
}

CKVRulerDlg::~CKVRulerDlg() {
  // The lambdas were connected with this dialog as their context, so disconnect(this) finds them.
  // It has to happen in this body, while the members they use still exist.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->disconnect(this);
}

void CKVRulerDlg::CheckField(int32_t id) {
  // Only text the user typed; the message box taking the focus checks nothing twice. The focus
  // going to Cancel is the user leaving, not entering a value.
  if ((m_typedFields & FieldBit(id)) == 0 || QApplication::focusWidget() == GetDlgItem(kIdCancel)) return;
  const std::optional<double> value = ReadField(id);
  // Without a document there is no value to put back, and DocumentValue must not be called; the
  // refused text stays selected.
  if (!value && m_document == nullptr) return;
  // An accepted value is shown again in the document's unit: "1 in" in a millimetre document
  // becomes "25.4 mm". The document is unchanged until Apply, which reads this shown text.
  ShowGridLength(this, id, value ? *value : DocumentValue(id), DocumentUnit());
  // The document's value back in place of the refused text, ready to be typed over.
  if (!value) SelectAllOf(this, id);
}

// A null document counts as applied, so OK can still close the dialog. m_changes is not cleared on
// success: a second Apply reads the same groups again, and equal values then neither mark the
// document nor move objects.
bool CKVRulerDlg::Apply() {
  if (m_document == nullptr) return true;
  // Everything is read before anything is written: a refused field leaves the document as it was.
  std::optional<double> values[std::size(kLengthEdits)];
  // -1 means that the axis has no density to write, because its list was not read or has no
  // selection.
  int32_t kinds[2] = {-1, -1};
  for (uint32_t i = 0; i < std::size(kLengthEdits); ++i) {
    const int32_t id = kLengthEdits[i];
    if ((m_changes & ChangeOfField(id)) == 0) continue;
    // Choosing a density on one axis flags the whole group, so both lists are read; the untouched
    // one gives back the value it already had.
    if (ChangeOfField(id) == kGridSpacingEdited) {
      const bool horizontal = id == kGridFixedXEdit;
      int32_t& kind = kinds[horizontal ? 0 : 1];
      kind = CKVComboBoxControl(this, horizontal ? kGridSpacingXList : kGridSpacingYList).GetCurSel();
      // With a named density the length is not read, and the document keeps its old fixed spacing
      // for later.
      if (kind != kGridFixedSpacing) continue;
    }
    values[i] = ReadField(id);
    // ReadField has already shown the message and selected the text.
    if (!values[i]) return false;
  }
  // An empty slot means that the field was not read and the document's value stays.
  auto read = [&values](int32_t id) -> const std::optional<double>& { return values[FieldIndex(id)]; };
  KVDocumentFileState& state = m_document->GetFileState();
  // The grid's part of the state, compared before and after so that applying equal values does not
  // mark the drawing as modified. The ruler origin is left out because it is written as a user
  // action below.
  const auto gridOf = [](const KVDocumentFileState& s) {
    return std::tuple(s.gridDensityX, s.gridDensityY, s.gridSpacingX, s.gridSpacingY, s.gridOriginX, s.gridOriginY);
  };
  const auto before = gridOf(state);
  if (kinds[0] >= 0) state.gridDensityX = kinds[0];
  if (kinds[1] >= 0) state.gridDensityY = kinds[1];
  if (read(kGridFixedXEdit)) state.gridSpacingX = *read(kGridFixedXEdit);
  if (read(kGridFixedYEdit)) state.gridSpacingY = *read(kGridFixedYEdit);
  if (read(kGridOriginXEdit)) state.gridOriginX = *read(kGridOriginXEdit);
  if (read(kGridOriginYEdit)) state.gridOriginY = *read(kGridOriginYEdit);
  // The grid is written past the undo history, yet it is saved with the drawing: closing must
  // still ask to keep it.
  if (gridOf(state) != before) m_document->SetModified(true);
  if (read(kRulerOriginXEdit) && read(kRulerOriginYEdit)) {
    // Taken before the new origin is set, since the shift is the difference of the two: from (0,
    // 0) to (10, 5) the objects move by 10 and 5.
    const KV_DPOINT old = m_document->GetRulerZeroPoint();
    const KV_DPOINT now{*read(kRulerOriginXEdit), *read(kRulerOriginYEdit)};
    // An unchanged origin opens no user action, so Undo gets no empty step.
    if (now.x != old.x || now.y != old.y) {
      // The objects keep their place on the page; Undo takes back the origin and the moves.
      m_document->BeginUserAction(true);
      m_document->SetRulerZeroPoint(now, true);
      m_document->ShiftAllObjects(now.x - old.x, now.y - old.y, true);
      m_document->EndUserAction(true);
    }
  }
  m_document->RedrawViews();
  return true;
}

void CKVRulerDlg::OnCommand(int32_t id) {
  // Apply leaves the dialog open whether it succeeds or not, so its result is not needed here.
  if (id == kGridApplyButton) {
    Apply();
    return;
  }
  CKVDialog::OnCommand(id);
}

void CKVRulerDlg::OnCancel() {
  // Closing takes the focus from the edit: what was typed there goes without a word.
  m_typedFields = 0;
  CKVDialog::OnCancel();
}

void CKVRulerDlg::OnOK() {
  // After a refusal the dialog stays open with the refused text selected.
  if (!Apply()) return;
  EndDialog(kIdOk);
}
