/*
 * Edits the document's units, scale, undo depth, snap sensitivity and shadow offset. Units and
 * scale go into the sheet's working properties as soon as the user picks them, and the scale texts
 * are rebuilt or copied to match. The remaining numbers stay in their edit fields until
 * ValidateValues reads them into members. ApplyToDocument then writes both groups to the document,
 * so a successful validation has to come before it.
 */
#include "documents/properties/setting_page.h"

#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "documents/kalven_doc.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/base/number_text.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"

namespace {

// Rows of the unit list are unit numbers from 0 up to this one, so a selected row is used as a
// unit without translation.
constexpr int32_t kHighestListedUnit = kUnitPixels;
// ValidateValues narrows the accepted number to int16_t, which this limit keeps from overflowing.
constexpr int32_t kSnapMaximum = 32767;  // the document keeps it in a short

// The position is the number of the scale table, so the order must match the tables in
// CKVDocProps. A name too few would leave a null pointer at the end.
constexpr const char16_t* kFamilyNames[CKVDocProps::kScaleTableCount] = {
    u"Metric", u"Civil Engineering", u"Mechanical Engineering", u"Architectural"};

KVDialogTemplate SettingPageTemplate() {
  using K = KVItemKind;
  return {kSettingPageTemplateId,
          u"Settings",
          280,
          200,
          {
              {K::kStatic, -1, u"Units of measure:", 7, 9, 70, 8},
              {K::kDropList, kSettingUnitList, u"", 80, 7, 120, 100},
              {K::kStatic, -1, u"Display angles in:", 7, 25, 70, 8},
              {K::kDropList, kSettingAngleList, u"", 80, 23, 120, 60},
              {K::kGroupBox, -1, u"Drawing Scale", 7, 40, 266, 74},
              {K::kRadioButton, kSettingNoScaleRadio, u"No scale (1:1)", 14, 52, 100, 10},
              {K::kRadioButton, kSettingPredefinedRadio, u"Pre-defined scale:", 14, 66, 80, 10},
              {K::kRadioButton, kSettingCustomRadio, u"Custom scale:", 14, 96, 80, 10},
              {K::kDropList, kSettingFamilyList, u"", 96, 64, 100, 80},
              {K::kDropList, kSettingScaleList, u"", 96, 79, 100, 120},
              {K::kEdit, kSettingPageTextEdit, u"", 96, 94, 60, 13},
              {K::kStatic, 1029, u"=", 160, 96, 8, 8},
              {K::kEdit, kSettingDrawingTextEdit, u"", 170, 94, 60, 13},
              {K::kStatic, -1, u"Undo depth:", 7, 124, 70, 8},
              {K::kEdit, kSettingUndoDepthEdit, u"", 80, 122, 40, 13},
              {K::kStatic, -1, u"Snap sensitivity:", 7, 142, 70, 8},
              {K::kEdit, kSettingSnapEdit, u"", 80, 140, 40, 13},
              {K::kStatic, -1, u"pixels", 124, 142, 30, 8},
              {K::kGroupBox, -1, u"Shape Shadow Offset", 160, 118, 113, 44},
              {K::kStatic, -1, u"Right:", 166, 131, 30, 8},
              {K::kEdit, kSettingShadowRightEdit, u"", 200, 129, 66, 13},
              {K::kStatic, -1, u"Down:", 166, 146, 30, 8},
              {K::kEdit, kSettingShadowDownEdit, u"", 200, 144, 66, 13},
          }};
}

}  // namespace

CSettingPage::CSettingPage() : CDocPropPage(SettingPageTemplate()) {}

CSettingPage::~CSettingPage() = default;

CKVDocProps& CSettingPage::Props() const { return GetDocSheet()->GetWorkingProps(); }

// The scale family is selected before its rows are listed, and the handlers are connected last,
// when the items already show the current values.
bool CSettingPage::OnInitDialog() {
  CDocPropPage::OnInitDialog();
  CKVDocProps& props = Props();
  CKVComboBoxControl units(this, kSettingUnitList);
  units.ResetContent();
  for (int32_t unit = 0; unit <= kHighestListedUnit; ++unit) units.AddString(GetLengthUnit(unit).long_name);
  units.SetCurSel(props.GetUnit());
  CKVComboBoxControl angles(this, kSettingAngleList);
  angles.ResetContent();
  angles.AddString(GetLengthUnit(kUnitRadians).long_name);
  angles.AddString(GetLengthUnit(kUnitDegrees).long_name);
  // Any setting other than radians is shown as degrees.
  angles.SetCurSel(props.GetUnitSetting() == kUnitRadians ? 0 : 1);

  const int32_t kind = props.GetScaleKind();
  CKVControl(this, kSettingNoScaleRadio).SetCheck(kind == CKVDocProps::kNoScale ? 1 : 0);
  CKVControl(this, kSettingPredefinedRadio).SetCheck(kind == CKVDocProps::kPredefinedScale ? 1 : 0);
  CKVControl(this, kSettingCustomRadio).SetCheck(kind == CKVDocProps::kCustomScale ? 1 : 0);
  CKVComboBoxControl families(this, kSettingFamilyList);
  families.ResetContent();
  for (const char16_t* name : kFamilyNames) families.AddString(name);
  families.SetCurSel(props.GetScaleTable());
  FillScaleList();
  // Shows the stored texts as they are; opening the page does not rebuild them.
  ShowScaleTexts();
  EnableScaleItems();

  // These values come from the model and not from the working properties, so until they are
  // validated a change exists only in the edit fields.
  CKVDocument& model = GetDocSheet()->GetModel();
  CKVControl(this, kSettingUndoDepthEdit).SetText(FormatDecimalText(model.GetHistory().GetUndoLimit()));
  CKVControl(this, kSettingSnapEdit).SetText(FormatDecimalText(model.GetSnapSensitivity()));
  const KV_DPOINT shadow = model.GetShadowOffset();
  ShowLength(this, kSettingShadowRightEdit, shadow.x, props.GetUnit());
  ShowLength(this, kSettingShadowDownEdit, shadow.y, props.GetUnit());
  ConnectItems();
  return true;
}

void CSettingPage::ConnectItems() {
  // Only what the user picks: the lists the page fills itself say nothing.
  const auto onPicked = [this](int32_t id, auto handler) {
    if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(id))) connect(combo, &QComboBox::activated, this, handler);
  };
  onPicked(kSettingUnitList, [this] { OnUnitChanged(); });
  // Mirrors the order in which OnInitDialog adds the two rows: 0 is radians, 1 is degrees.
  onPicked(kSettingAngleList, [this](int index) { Props().SetUnitSetting(index != 0 ? kUnitDegrees : kUnitRadians); });
  onPicked(kSettingFamilyList, [this] { OnFamilyChanged(); });
  onPicked(kSettingScaleList, [this](int index) {
    // The new row must be stored first, since CopyPredefinedRow reads the table and index back
    // from the properties.
    Props().SetScaleRatio(Props().GetScaleTable(), index);
    CopyPredefinedRow();
  });
  for (const int32_t id : {kSettingPageTextEdit, kSettingDrawingTextEdit}) {
    if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id))) {
      // Leaving either field stores both texts, because the properties take them as a pair.
      connect(edit, &QLineEdit::editingFinished, this, [this] { ReadScaleTexts(); });
    }
  }
}

// Each scale kind treats the texts differently: no scale rebuilds them, a predefined scale copies
// its row, and a custom scale keeps them, so the user starts from what the fields already show.
void CSettingPage::OnCommand(int32_t id) {
  CKVDocProps& props = Props();
  switch (id) {
    case kSettingNoScaleRadio:
      props.SetScaleKind(CKVDocProps::kNoScale);
      RecomputeScaleTexts();
      break;
    case kSettingPredefinedRadio:
      props.SetScaleKind(CKVDocProps::kPredefinedScale);
      CopyPredefinedRow();
      break;
    case kSettingCustomRadio:
      props.SetScaleKind(CKVDocProps::kCustomScale);
      break;
    default:
      return;
  }
  EnableScaleItems();
}

// Reads the kind back from the working properties, so it has to run after SetScaleKind. With no
// scale, all four items are disabled.
void CSettingPage::EnableScaleItems() {
  const int32_t kind = Props().GetScaleKind();
  CKVControl(this, kSettingFamilyList).SetEnabled(kind == CKVDocProps::kPredefinedScale);
  CKVControl(this, kSettingScaleList).SetEnabled(kind == CKVDocProps::kPredefinedScale);
  CKVControl(this, kSettingPageTextEdit).SetEnabled(kind == CKVDocProps::kCustomScale);
  CKVControl(this, kSettingDrawingTextEdit).SetEnabled(kind == CKVDocProps::kCustomScale);
}

// Lists the rows in table order, so a list position is also the scale index. The stored index has
// to belong to the stored table, or the selection at the end has no matching row.
void CSettingPage::FillScaleList() {
  CKVComboBoxControl rows(this, kSettingScaleList);
  rows.ResetContent();
  const int32_t table = Props().GetScaleTable();
  for (int32_t row = 0; row < CKVDocProps::GetScaleRowCount(table); ++row) {
    rows.AddString(CKVDocProps::FormatScaleRow(table, row));
  }
  rows.SetCurSel(Props().GetScaleIndex());
}

void CSettingPage::ShowScaleTexts() {
  CKVControl(this, kSettingPageTextEdit).SetText(Props().GetScalePageText());
  CKVControl(this, kSettingDrawingTextEdit).SetText(Props().GetScaleDrawingText());
}

void CSettingPage::CopyPredefinedRow() {
  CKVDocProps& props = Props();
  std::u16string page = CKVDocProps::GetScalePageText(props.GetScaleTable(), props.GetScaleIndex());
  std::u16string drawing = CKVDocProps::GetScaleDrawingText(props.GetScaleTable(), props.GetScaleIndex());
  // Table 0 is the metric one. Both sides get the same suffix, so the ratio holds: rows of 1 and
  // 100 with a unit called cm become "1 cm" and "100 cm".
  if (props.GetScaleTable() == 0) {
    const std::u16string unit = std::u16string(u" ") + GetLengthUnit(props.GetUnit()).short_name;
    page += unit;
    drawing += unit;
  }
  props.SetScaleTexts(std::move(page), std::move(drawing));
  ShowScaleTexts();
}

void CSettingPage::RecomputeScaleTexts() {
  CKVDocProps& props = Props();
  // The current texts go in as the starting point, so whatever BuildScaleTexts leaves alone is
  // stored back unchanged.
  std::u16string page = props.GetScalePageText();
  std::u16string drawing = props.GetScaleDrawingText();
  props.BuildScaleTexts(page, drawing);
  props.SetScaleTexts(std::move(page), std::move(drawing));
  ShowScaleTexts();
}

void CSettingPage::OnUnitChanged() {
  const int32_t unit = CKVComboBoxControl(this, kSettingUnitList).GetCurSel();
  // An empty selection is reported as a negative row and must not be stored as a unit.
  if (unit < 0 || unit > kHighestListedUnit) return;
  Props().SetUnit(unit);
  // Follows SetUnit, so that the texts are built with the new unit in place.
  RecomputeScaleTexts();
}

void CSettingPage::OnFamilyChanged() {
  CKVDocProps& props = Props();
  const int32_t family = CKVComboBoxControl(this, kSettingFamilyList).GetCurSel();
  if (family < 0 || family >= CKVDocProps::kScaleTableCount) return;
  // Starts at row 0, because the old index may not exist in the new table. FillScaleList then
  // reads both values back.
  props.SetScaleRatio(family, 0);
  FillScaleList();
  // Civil and architectural rows are read in feet and inches.
  props.SetUnit(props.GetScaleTableUnit(family));
  // Selecting by code does not emit activated, so OnUnitChanged does not run and the texts are set
  // once, by CopyPredefinedRow. That call comes last because metric rows need the new unit.
  CKVComboBoxControl(this, kSettingUnitList).SetCurSel(props.GetUnit());
  CopyPredefinedRow();
}

// Stores the texts as typed, without checking that they are lengths.
void CSettingPage::ReadScaleTexts() {
  std::u16string page;
  std::u16string drawing;
  CKVControl(this, kSettingPageTextEdit).GetText(page);
  CKVControl(this, kSettingDrawingTextEdit).GetText(drawing);
  Props().SetScaleTexts(std::move(page), std::move(drawing));
}

// Everything is read into locals first and the members are set together at the end, so a refused
// field leaves the values of the last successful check in place. OnKillActive uses the same check,
// which is how a bad number keeps the user on the page.
bool CSettingPage::ValidateValues() {
  // In the order of the page, so the first field the user would look at is the one focused.
  const std::optional<int32_t> depth = ReadTypedInteger(this, kSettingUndoDepthEdit, kMinUndoDepth, kMaxUndoDepth,
                                                        GetAppString(kUndoDepthRangeMessage));
  if (!depth) return false;
  const std::optional<int32_t> snap = ReadTypedInteger(this, kSettingSnapEdit, 0, kSnapMaximum);
  if (!snap) return false;
  const int32_t unit = Props().GetUnit();
  const std::optional<double> right = ReadTypedField(this, kSettingShadowRightEdit, unit);
  if (!right) return false;
  const std::optional<double> down = ReadTypedField(this, kSettingShadowDownEdit, unit);
  if (!down) return false;
  // Reads the custom texts directly, as a field that still has the focus may not have reported the
  // end of its editing yet.
  if (Props().GetScaleKind() == CKVDocProps::kCustomScale) ReadScaleTexts();
  m_undoDepth = *depth;
  m_snapSensitivity = static_cast<int16_t>(*snap);
  m_shadowX = *right;
  m_shadowY = *down;
  return true;
}

void CSettingPage::ApplyToDocument(CKalvenDoc& document) {
  // On a page that was never opened the members still hold their initial zeros, and writing them
  // would set an undo depth of 0, below the accepted minimum of 1.
  if (!IsInitialised()) return;
  CKVDocument& model = document.Model();
  const CKVDocProps& props = Props();
  model.SetUnit(props.GetUnit(), true);
  model.SetUnitSetting(props.GetUnitSetting(), true);
  // A predefined scale is handed over as table and row, the other kinds as a pair of texts.
  if (props.GetScaleKind() == CKVDocProps::kPredefinedScale) {
    model.SetScaleRatio(props.GetScaleTable(), props.GetScaleIndex(), true);
  } else {
    model.SetScaleTexts(props.GetScalePageText(), props.GetScaleDrawingText(), true);
    // The texts make a custom scale; "No scale" stays what the user chose.
    if (props.GetScaleKind() == CKVDocProps::kNoScale) model.GetDocProps().SetScaleKind(CKVDocProps::kNoScale);
  }
  // Done for every kind, so a predefined scale too leaves the document with the texts this page
  // showed.
  model.GetDocProps().SetScaleTexts(props.GetScalePageText(), props.GetScaleDrawingText());
  model.SetUndoLimit(m_undoDepth);
  model.SetSnapSensitivity(m_snapSensitivity, true);
  model.SetShadowOffset(m_shadowX, m_shadowY, true);
}
