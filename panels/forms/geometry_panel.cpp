/*
 * Builds the panel's controls once, then keeps them in step with the object that each update
 * delivers. UpdateControls asks for the update, and SetControlValue reads the object's cells into
 * m_values, rewrites the fields whose text changed and greys those that may not be edited. Edits
 * go the other way: a field on Enter, the spin and the slider each become a geometry value for
 * SendGeometryCommand, and the object is not written to here. No pointer to it is kept, so a mode
 * change or Escape between updates shows m_values again.
 */
#include "panels/forms/geometry_panel.h"

#include <QComboBox>
#include <QSlider>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/up_down_widget.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/shapes/shape.h"
#include "platform/ui_host.h"
#include "shell/app_messages.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"

KV_REGISTER_PANEL_FORM(kGeometryPanelId, CDockGeometryDlg);

namespace {

// For the labels whose text stays as the template gives it, so that no code has to find them.
constexpr int32_t kGeometryUnnamedItem = -1;

KVDialogTemplate GeometryTemplate() {
  KVDialogTemplate form;
  form.id = kGeometryPanelId;
  form.caption = u"Geometry";
  form.cx = 140;
  form.cy = 108;
  auto id = [](uint32_t value) { return static_cast<int32_t>(value); };
  form.items = {
      {KVItemKind::kDropList, id(kGeometryModeListId), u"", 5, 4, 110, 60},
      {KVItemKind::kStatic, id(kGeometryColumn1HeaderId), u"X", 44, 20, 40, 8},
      {KVItemKind::kStatic, id(kGeometryColumn2HeaderId), u"Y", 90, 20, 36, 8},
      {KVItemKind::kStatic, id(kGeometryRow1LabelId), u"Width :", 5, 32, 37, 8},
      {KVItemKind::kEdit, id(kGeometryRow1Column1Id), u"", 44, 30, 44, 12},
      {KVItemKind::kEdit, id(kGeometryRow1Column2Id), u"", 90, 30, 36, 12},
      {KVItemKind::kStatic, id(kGeometryPercent1Id), u"%", 128, 32, 8, 8},
      {KVItemKind::kStatic, id(kGeometryRow2LabelId), u"Height :", 5, 47, 37, 8},
      {KVItemKind::kEdit, id(kGeometryRow2Column1Id), u"", 44, 45, 44, 12},
      {KVItemKind::kEdit, id(kGeometryRow2Column2Id), u"", 90, 45, 36, 12},
      {KVItemKind::kStatic, id(kGeometryPercent2Id), u"%", 128, 47, 8, 8},
      {KVItemKind::kStatic, kGeometryUnnamedItem, u"Angle :", 5, 64, 37, 8},
      {KVItemKind::kEdit, id(kGeometryAngleId), u"", 44, 62, 44, 12},
      {KVItemKind::kUpDown, id(kGeometryAngleSpinId), u"", 89, 62, 9, 12},
      {KVItemKind::kStatic, kGeometryUnnamedItem, u"Spline Smoothness", 5, 80, 70, 8},
      {KVItemKind::kStatic, id(kGeometrySmoothnessLabelId), u"100 %", 90, 80, 36, 8},
      {KVItemKind::kSlider, id(kGeometrySmoothnessSliderId), u"", 5, 90, 125, 14},
  };
  return form;
}

// The longest length a field is expected to show whole: three places before the point (a page's
// size in millimetres), four after it, and a unit.
constexpr const char16_t* kGeometryWidestLength = u"888.8888 mm";

// Under a font whose digits run wider than the template allowed for, the fields of a column
// widen until a length shows whole, and what stands right of them moves along.
void WidenGeometryColumns(QWidget& panel) {
  const QString widest = QString::fromUtf16(kGeometryWidestLength);
  // The left column goes first: widening it moves the right one, whose edge is read only when its
  // own turn comes. The field in row 1 stands for its column, as both rows share the same left
  // edge and width.
  for (uint32_t fieldId : {kGeometryRow1Column1Id, kGeometryRow1Column2Id}) {
    const QWidget* field = FindDialogItem(&panel, static_cast<int32_t>(fieldId));
    if (field == nullptr) continue;
    WidenDialogAt(panel, field->geometry().right(), ItemWidthForText(*field, widest) - field->width());
  }
}

// In the order of KVGeometryField. The fields, their shown texts and the enable flags are all
// indexed by that enum, and FieldOf turns a position in this table back into it, so a change of
// order here has to be made there too.
constexpr uint32_t kGeometryFieldIds[] = {kGeometryRow1Column1Id, kGeometryRow2Column1Id, kGeometryRow1Column2Id,
                                  kGeometryRow2Column2Id, kGeometryAngleId};

size_t GeometryIndex(KVGeometryField field) { return static_cast<size_t>(field); }
// Fit for Values::cells only from Width to EndY, the ten kinds it holds. The angle has its own
// member beside them, and the smoothness is not kept there at all.
size_t GeometryIndex(KVGeometryKind kind) { return static_cast<size_t>(kind); }

// A cell the user may type a new size into: no formula of the user's own (the generated scale
// formula is the program's), not guarded.
bool IsGeometrySizeCellFree(const CKVProperty& cell) {
  // A plain value passes, and so does a cell whose formula is a link formula; a formula of another
  // sort, or a locked value, does not.
  return !(cell.HasFormula() && !cell.HasLinkFormula()) && !cell.IsValueLocked();
}

// The spin keeps its position here and reports each step as a distance from it.
constexpr int16_t kGeometrySpinRest = 0;

}  // namespace

CDockGeometryDlg::CDockGeometryDlg(uint32_t id, QWidget* owner) : CDlgForm(id, owner) {}

CDockGeometryDlg::~CDockGeometryDlg() = default;

// The items are created and widened first, then the wrappers that address them by id, then the
// start values and the signal handlers. m_modeList doubles as the sign that the controls exist:
// SetControlValue and ShowValues do nothing while it is null.
bool CDockGeometryDlg::OnInitDialog() {
  CreateDialogItems(*this, GeometryTemplate());
  WidenGeometryColumns(*this);
  m_modeList = std::make_unique<CKVComboBoxControl>(this, kGeometryModeListId);
  for (size_t i = 0; i < m_fields.size(); ++i) m_fields[i] = std::make_unique<CKVEditControl>(this, kGeometryFieldIds[i]);
  m_angleSpin = std::make_unique<CKVSpinButtonControl>(this, kGeometryAngleSpinId);
  m_rowLabels[0] = std::make_unique<CKVStaticTextControl>(this, kGeometryRow1LabelId);
  m_rowLabels[1] = std::make_unique<CKVStaticTextControl>(this, kGeometryRow2LabelId);
  m_columnHeaders[0] = std::make_unique<CKVStaticTextControl>(this, kGeometryColumn1HeaderId);
  m_columnHeaders[1] = std::make_unique<CKVStaticTextControl>(this, kGeometryColumn2HeaderId);
  m_percentSigns[0] = std::make_unique<CKVStaticTextControl>(this, kGeometryPercent1Id);
  m_percentSigns[1] = std::make_unique<CKVStaticTextControl>(this, kGeometryPercent2Id);
  m_smoothnessLabel = std::make_unique<CKVStaticTextControl>(this, kGeometrySmoothnessLabelId);
  m_smoothnessSlider = std::make_unique<CKVSliderControl>(this, kGeometrySmoothnessSliderId);

  m_values = Values{};
  m_smoothness = 0;
  m_unit = 0;
  m_shown = {};
  if (m_modeList->GetCount() == 0) {
    // End points is missing on purpose: UpdateEndPointsEntry adds it while a one-dimensional
    // object is shown. Dimensions has to come first, because entry 0 is what the panel selects at
    // start and falls back to.
    for (KVGeometryMode mode : {KVGeometryMode::kDimensions, KVGeometryMode::kPosition}) {
      const int32_t entry = m_modeList->AddString(GeometryModeName(mode));
      // The mode travels with its entry, so the handler below can read it back without knowing the
      // list's order.
      m_modeList->SetItemData(entry, static_cast<intptr_t>(mode));
    }
  }
  m_modeList->SetCurSel(0);
  m_smoothnessSlider->SetRange(0, 100);
  // The spin steps the angle itself: it is not the angle field's buddy, which would write its
  // position into the field.
  m_angleSpin->SetRange(-30000, 30000);
  m_angleSpin->SetPos(kGeometrySpinRest);

  if (auto* list = qobject_cast<QComboBox*>(m_modeList->GetItemWindow())) {
    // Qt emits activated for a choice by the user and not for one made in code, so the SetCurSel
    // inside SelectMode does not call back here.
    connect(list, &QComboBox::activated, this, [this](int entry) {
      SelectMode(static_cast<KVGeometryMode>(m_modeList->GetItemData(entry)));
    });
  }
  if (auto* slider = qobject_cast<QSlider*>(m_smoothnessSlider->GetItemWindow())) {
    connect(slider, &QSlider::valueChanged, this, [this](int position) {
      // valueChanged also fires when the panel moves the slider to show the document's value.
      // Without this test that value would be sent back as if the user had chosen it.
      if (!m_showing) OnHScroll(kGeometrySmoothnessSliderId, position);
    });
  }
  if (auto* spin = dynamic_cast<KVUpDownWidget*>(m_angleSpin->GetItemWindow())) {
    spin->onPositionChanged = [this](int16_t position) {
      // Back to rest before the step is handled, so that the next report is again a distance from
      // 0: position 1 means one step up, -1 one step down. Left where it was, the second click
      // would report 2 and count as two steps.
      m_angleSpin->SetPos(kGeometrySpinRest);
      OnSpin(position - kGeometrySpinRest);
    };
  }
  m_mode = KVGeometryMode::kDimensions;
  ShowModeTexts();
  ShowValues(true);
  return true;
}

void CDockGeometryDlg::UpdateControls() {
  // Cleared before the update and set only by SetControlValue once it holds a real object. The
  // result of UpdateControl alone does not tell whether an object came with the value.
  m_objectGiven = false;
  if (!UpdateControl(GetDialogId())) SetControlValue(GetDialogId(), KVPanelValue());
  // Greyed for want of an object, the panel shows what it showed at start rather than the
  // values of an object that may since have changed or gone.
  if (!m_objectGiven) {
    // m_unit keeps its last value, so the zeros appear in the unit of the document shown before.
    m_values = Values{};
    ShowValues(false);
  }
}

void CDockGeometryDlg::SetControlValue(uint32_t id, const KVPanelValue& value) {
  // A value can arrive before OnInitDialog has made the controls, and then there is nothing to
  // show it in.
  if (id != GetDialogId() || m_modeList == nullptr) return;
  CKVPaint* const* object = value.Get<CKVPaint*>();
  if (object == nullptr || *object == nullptr) return;
  CKVPaint& paint = **object;
  m_objectGiven = true;
  // Has to come before the fields are filled and greyed: it may switch m_mode from End points to
  // Dimensions, and both ShowValues and UpdateEnableStates go by m_mode.
  UpdateEndPointsEntry(paint.IsOneDimensional());
  UpdateSmoothness(paint);
  bool unitChanged = false;
  // An object whose document is of another class, or that has none, leaves the last unit in force.
  if (auto* document = dynamic_cast<CKVDocument*>(paint.GetDocument())) {
    const int32_t unit = document->GetDocProps().GetUnit();
    unitChanged = unit != m_unit;
    m_unit = unit;
  }
  ReadObject(paint);
  // A new unit rewrites all the fields, even one whose text is the same as before. Otherwise only
  // changed texts are written.
  ShowValues(unitChanged);
  UpdateEnableStates(paint);
}

// m_hasEndPointsEntry records whether the entry is in the list, so that going from one line to the
// next neither adds it twice nor searches the list again.
void CDockGeometryDlg::UpdateEndPointsEntry(bool oneDimensional) {
  const auto endPoints = static_cast<intptr_t>(KVGeometryMode::kEndPoints);
  if (oneDimensional) {
    if (!m_hasEndPointsEntry) {
      const int32_t entry = m_modeList->AddString(GeometryModeName(KVGeometryMode::kEndPoints));
      m_modeList->SetItemData(entry, endPoints);
      m_hasEndPointsEntry = true;
    }
    return;
  }
  if (!m_hasEndPointsEntry) return;
  // From the end, because deleting an entry moves the ones behind it up by one and a forward loop
  // would step over the next.
  for (int32_t entry = m_modeList->GetCount() - 1; entry >= 0; --entry) {
    if (m_modeList->GetItemData(entry) == endPoints) m_modeList->DeleteString(entry);
  }
  m_hasEndPointsEntry = false;
  // The mode in use has just lost its entry, so the panel returns to Dimensions. The values shown
  // at this point are still those last read; SetControlValue reads the new object right after.
  if (m_mode == KVGeometryMode::kEndPoints) {
    m_modeList->SetCurSel(0);
    m_mode = KVGeometryMode::kDimensions;
    ShowModeTexts();
    ShowValues(true);
  }
}

void CDockGeometryDlg::UpdateSmoothness(CKVPaint& object) {
  CKVDocumentServices* document = object.GetDocument();
  if (document == nullptr) return;
  const int32_t smoothness = document->GetSplineSmoothing();
  if (smoothness != m_smoothness) {
    m_smoothness = smoothness;
    // Raised around SetPos, whose valueChanged the slider's handler would otherwise send to the
    // view as an edit.
    m_showing = true;
    m_smoothnessLabel->SetText(QString::asprintf("%d%%", smoothness).toStdU16String());
    m_smoothnessSlider->SetPos(smoothness);
    m_showing = false;
  }
  // Only the spline the document is drawing right now takes a new smoothness.
  const CKVCreateSplineInfo spline = GetSplineCreationInfo(document);
  CKVShape* shape = object.AsShape();
  // The object has to be the very one under construction, not merely a spline, and its shape has
  // to be a single spline. In any other case the slider and its label are greyed but still show
  // the document's smoothness.
  const bool tracked = shape != nullptr && spline.object == &object && shape->IsSingleSpline();
  for (QWidget* item : {m_smoothnessLabel->GetItemWindow(), m_smoothnessSlider->GetItemWindow()}) {
    if (item != nullptr && item->isEnabled() != tracked) item->setEnabled(tracked);
  }
}

void CDockGeometryDlg::ReadObject(CKVPaint& object) {
  auto& cells = m_values.cells;
  cells[GeometryIndex(KVGeometryKind::kWidth)] = object.GetWidthCell().GetDouble();
  cells[GeometryIndex(KVGeometryKind::kHeight)] = object.GetHeightCell().GetDouble();
  cells[GeometryIndex(KVGeometryKind::kPinX)] = object.GetPinXCell().GetDouble();
  cells[GeometryIndex(KVGeometryKind::kPinY)] = object.GetPinYCell().GetDouble();
  cells[GeometryIndex(KVGeometryKind::kLocPinX)] = object.GetLocPinXCell().GetDouble();
  cells[GeometryIndex(KVGeometryKind::kLocPinY)] = object.GetLocPinYCell().GetDouble();
  const CKVEndPoints* ends = object.GetEndPoints();
  // An object without end points stores zeros, so the ends of a line shown earlier do not linger
  // in m_values.
  cells[GeometryIndex(KVGeometryKind::kBeginX)] = ends != nullptr ? ends->beginX.GetDouble() : 0.0;
  cells[GeometryIndex(KVGeometryKind::kBeginY)] = ends != nullptr ? ends->beginY.GetDouble() : 0.0;
  cells[GeometryIndex(KVGeometryKind::kEndX)] = ends != nullptr ? ends->endX.GetDouble() : 0.0;
  cells[GeometryIndex(KVGeometryKind::kEndY)] = ends != nullptr ? ends->endY.GetDouble() : 0.0;
  m_values.angle = object.GetAngleCell().GetDouble();
}

void CDockGeometryDlg::UpdateEnableStates(CKVPaint& object) {
  const bool oneDimensional = object.IsOneDimensional();
  // All false at the start, so a case that breaks out early leaves its length fields greyed.
  std::array<bool, 5> enabled{};
  switch (m_mode) {
    case KVGeometryMode::kPosition: {
      // A pin field needs its cell free and the move lock of its axis off. A local pin field does
      // not ask for the move lock, but needs both the pin cell and the local pin cell of its axis
      // free, and is greyed for a one-dimensional object.
      const bool pinX = !object.GetPinXCell().IsValueLocked();
      const bool pinY = !object.GetPinYCell().IsValueLocked();
      enabled[GeometryIndex(KVGeometryField::kRow1Column1)] = pinX && !object.IsLocked(CKVPlaceObject::kLockMoveX);
      enabled[GeometryIndex(KVGeometryField::kRow1Column2)] = pinY && !object.IsLocked(CKVPlaceObject::kLockMoveY);
      enabled[GeometryIndex(KVGeometryField::kRow2Column1)] =
          !oneDimensional && pinX && !object.GetLocPinXCell().IsValueLocked();
      enabled[GeometryIndex(KVGeometryField::kRow2Column2)] =
          !oneDimensional && pinY && !object.GetLocPinYCell().IsValueLocked();
      break;
    }
    case KVGeometryMode::kEndPoints: {
      const CKVEndPoints* ends = object.GetEndPoints();
      // Without end points there are no cells to ask for locks, so all four fields stay greyed.
      if (!oneDimensional || ends == nullptr) break;
      const bool begin = !object.IsLocked(CKVPlaceObject::kLockBegin);
      const bool end = !object.IsLocked(CKVPlaceObject::kLockEnd);
      enabled[GeometryIndex(KVGeometryField::kRow1Column1)] = begin && !ends->beginX.IsValueLocked();
      enabled[GeometryIndex(KVGeometryField::kRow1Column2)] = begin && !ends->beginY.IsValueLocked();
      enabled[GeometryIndex(KVGeometryField::kRow2Column1)] = end && !ends->endX.IsValueLocked();
      enabled[GeometryIndex(KVGeometryField::kRow2Column2)] = end && !ends->endY.IsValueLocked();
      break;
    }
    case KVGeometryMode::kNone:
    case KVGeometryMode::kDimensions: {
      const bool width = IsGeometrySizeCellFree(object.GetWidthCell()) && !object.IsLocked(CKVPlaceObject::kLockWidth);
      const bool height = IsGeometrySizeCellFree(object.GetHeightCell()) && !object.IsLocked(CKVPlaceObject::kLockHeight);
      // The size and its percentage set the same cell, so they share one answer: a locked width
      // greys both fields of row 1 and leaves row 2 alone.
      enabled[GeometryIndex(KVGeometryField::kRow1Column1)] = enabled[GeometryIndex(KVGeometryField::kRow1Column2)] = width;
      enabled[GeometryIndex(KVGeometryField::kRow2Column1)] = enabled[GeometryIndex(KVGeometryField::kRow2Column2)] = height;
      break;
    }
  }
  enabled[GeometryIndex(KVGeometryField::kAngle)] = object.CanRotate();
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (QWidget* item = m_fields[i]->GetItemWindow(); item != nullptr && item->isEnabled() != enabled[i]) {
      item->setEnabled(enabled[i]);
    }
  }
  // The spin follows the angle field, which is the last entry of the flags.
  if (QWidget* spin = m_angleSpin->GetItemWindow(); spin != nullptr && spin->isEnabled() != enabled.back()) {
    spin->setEnabled(enabled.back());
  }
}

void CDockGeometryDlg::SelectMode(KVGeometryMode mode) {
  // Besides the list, other code can call this, so a mode that has no entry at the moment is
  // refused and nothing changes: kNone, and End points unless a one-dimensional object is shown.
  if (mode != KVGeometryMode::kDimensions && mode != KVGeometryMode::kPosition &&
      !(mode == KVGeometryMode::kEndPoints && m_hasEndPointsEntry)) {
    return;
  }
  // Brings the list in line when the call did not come from it; after a choice in the list this
  // selects the same entry again.
  for (int32_t entry = 0; entry < m_modeList->GetCount(); ++entry) {
    if (m_modeList->GetItemData(entry) == static_cast<intptr_t>(mode)) m_modeList->SetCurSel(entry);
  }
  m_mode = mode;
  ShowModeTexts();
  ShowValues(true);
}

void CDockGeometryDlg::ShowModeTexts() {
  const KVGeometryModeTexts texts = GeometryModeTexts(m_mode);
  m_rowLabels[0]->SetText(texts.row1);
  m_rowLabels[1]->SetText(texts.row2);
  m_columnHeaders[0]->SetText(texts.column1);
  m_columnHeaders[1]->SetText(texts.column2);
  m_percentSigns[0]->SetText(texts.percent1);
  m_percentSigns[1]->SetText(texts.percent2);
}

std::u16string CDockGeometryDlg::FieldText(KVGeometryField field) const {
  if (field == KVGeometryField::kAngle) return FormatGeometryAngle(m_values.angle);
  // The stored size is itself the reference, so its percentage is 100 whatever the size. After 150
  // has been applied, the enlarged size is the new 100.
  if (IsGeometryPercentField(field, m_mode)) return u"100";
  return FormatGeometryLength(m_values.cells[GeometryIndex(GeometryFieldKind(field, m_mode))], m_unit);
}

void CDockGeometryDlg::ShowValues(bool force) {
  if (m_modeList == nullptr) return;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const std::u16string text = FieldText(static_cast<KVGeometryField>(i));
    // Compared with the text last written and not with what the control holds now. An update that
    // changes nothing therefore leaves alone what the user is typing, and a field is overwritten
    // only when its value has a new text or the caller forces it.
    if (!force && text == m_shown[i]) continue;
    m_shown[i] = text;
    m_fields[i]->SetText(text);
  }
}

CKVEditControl* CDockGeometryDlg::FieldControl(KVGeometryField field) const { return m_fields[GeometryIndex(field)].get(); }

std::optional<KVGeometryField> CDockGeometryDlg::FieldOf(uint32_t id) const {
  for (size_t i = 0; i < std::size(kGeometryFieldIds); ++i) {
    if (kGeometryFieldIds[i] == id) return static_cast<KVGeometryField>(i);
  }
  // Any control but the five fields, such as the mode list.
  return std::nullopt;
}

void CDockGeometryDlg::OnEnterKey(uint32_t id) {
  const std::optional<KVGeometryField> field = FieldOf(id);
  if (!field) {
    ReturnFocusToView();
    return;
  }
  // After a refusal the focus stays in the field, where RefuseField has put it for another try.
  if (SendField(*field)) ReturnFocusToView();
}

void CDockGeometryDlg::OnEscapeKey(uint32_t id) {
  (void)id;
  // Forced, because m_shown still equals the old text while the control holds the typed one; an
  // unforced call would skip the field and keep the typing.
  ShowValues(true);
  ReturnFocusToView();
}

bool CDockGeometryDlg::SendField(KVGeometryField field) {
  std::u16string text;
  FieldControl(field)->GetText(text);
  KVGeometryValue record;
  record.kind = GeometryFieldKind(field, m_mode);
  if (field == KVGeometryField::kAngle) {
    const std::optional<double> angle = ReadGeometryAngle(text);
    if (!angle) {
      RefuseField(field, GeometryAngleRefusal());
      return false;
    }
    record.value = *angle;
  } else if (IsGeometryPercentField(field, m_mode)) {
    const std::optional<double> percent = ReadGeometryPercent(text, m_unit);
    if (!percent) {
      RefuseField(field, GeometryPercentRefusal());
      return false;
    }
    // Taken from the size last read: with a stored width of 40, "150%" sends 60 as a width. The
    // view gets a plain size and never learns that a percentage was typed.
    record.value = *percent / 100 * m_values.cells[GeometryIndex(record.kind)];
  } else {
    const std::optional<double> length = ReadGeometryLength(text, m_unit);
    if (!length) {
      RefuseField(field, GeometryLengthRefusal());
      return false;
    }
    record.value = *length;
  }
  SendGeometryCommand(record);
  // The next update shows what the view made of it, even the same value (a percentage is 100
  // again; a locked cell kept its value).
  m_shown[GeometryIndex(field)].clear();
  const size_t angle = GeometryIndex(KVGeometryField::kAngle);
  m_shown[angle] = FieldText(KVGeometryField::kAngle);
  m_fields[angle]->SetText(m_shown[angle]);
  return true;
}

void CDockGeometryDlg::RefuseField(KVGeometryField field, const std::u16string& message) {
  // The application's message box: in the editor a window the user answers, not a line on the
  // console.
  ShowAppMessage(message, kvplatform::kMessageOkOnly | kvplatform::kMessageIconExclamation);
  // The value the field showed stays, selected, so the user can type again.
  CKVEditControl* control = FieldControl(field);
  // Recorded as shown as well as written, so an update that brings the same value does not rewrite
  // the field and disturb the selection made below.
  m_shown[GeometryIndex(field)] = FieldText(field);
  control->SetText(m_shown[GeometryIndex(field)]);
  control->SetFocus();
  control->SetSel(0, -1);
}

void CDockGeometryDlg::OnHScroll(uint32_t scrollBar, int position) {
  if (scrollBar != kGeometrySmoothnessSliderId) return;
  // m_smoothness and the label are not touched here. They follow at the next update, when
  // UpdateSmoothness finds that the document's value differs from the one held.
  SendGeometryCommand({KVGeometryKind::kSplineSmoothness, static_cast<double>(position)});
}

void CDockGeometryDlg::OnSpin(int steps) {
  if (steps == 0) return;
  // The step goes into the held angle at once, so steps that come faster than updates add up: from
  // 10 degrees two single steps send 11 and then 12. It starts from that held angle, not from text
  // typed into the field but not yet entered.
  m_values.angle = StepGeometryAngle(m_values.angle, steps);
  SendGeometryCommand({KVGeometryKind::kAngle, m_values.angle});
  const size_t angle = GeometryIndex(KVGeometryField::kAngle);
  // Kept equal to what the field gets, so an update that brings back this same angle finds nothing
  // to rewrite.
  m_shown[angle] = FieldText(KVGeometryField::kAngle);
  m_fields[angle]->SetText(m_shown[angle]);
}
