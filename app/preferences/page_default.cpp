/*
 * Edits how a new drawing starts: from a template file, or from units, snap distance and page
 * size. The radio buttons decide which fields are enabled, and the enabled state in turn decides
 * how strictly a field is read: an enabled one may refuse, a disabled one falls back quietly.
 * Reading gathers all fields into a Values before anything is stored. Leaving the page, applying
 * and OK share that one reading, so they agree on what is acceptable, and a refused field leaves
 * the record untouched.
 */
#include "app/preferences/page_default.h"

#include <QComboBox>

#include "app/preferences/setting_text_check.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/length_fields.h"
#include "formats/formats_context.h"
#include "model/base/length_units.h"
#include "model/base/number_text.h"
#include "model/base/preferences.h"
#include "shell/files/file_dialog_filters.h"
#include "shell/files/import_file_dialog.h"
#include "shell/settings/preferences_registry.h"

namespace {

constexpr int32_t kUnitListCount = 12;  // the length units, yards to pixels
// A page side needs some length: below a tenth of a millimetre is a typo.
constexpr double kMinPageSide = 1.0;

// The two custom size fields have a second use: while a pre-defined paper is chosen they show that
// paper's size, disabled.
KVDialogTemplate DefaultPageTemplate() {
  return {.id = kPageDefaultTemplateId,
          .caption = u"Default",
          .cx = 252,
          .cy = 218,
          .items = {
              {KVItemKind::kRadioButton, kDefaultUseTemplateRadio, u"Start using template file", 7, 7, 200, 10},
              {KVItemKind::kRadioButton, kDefaultUseSettingsRadio, u"Start using default settings", 7, 40, 200, 10},
              {KVItemKind::kEdit, kDefaultTemplateEdit, u"", 19, 20, 170, 12},
              {KVItemKind::kPushButton, kDefaultBrowseButton, u"Browse...", 195, 19, 50, 14},
              {KVItemKind::kStatic, -1, u"Units of measure:", 19, 58, 72, 8},
              {KVItemKind::kDropList, kDefaultUnitList, u"", 95, 56, 150, 120},
              {KVItemKind::kStatic, -1, u"Display angles in:", 19, 75, 72, 8},
              {KVItemKind::kDropList, kDefaultAngleList, u"", 95, 73, 150, 40},
              {KVItemKind::kStatic, -1, u"Snap sensitivity:", 19, 92, 72, 8},
              {KVItemKind::kEdit, kDefaultSnapEdit, u"", 95, 90, 40, 12},
              {KVItemKind::kStatic, -1, u"pixels", 140, 92, 30, 8},
              {KVItemKind::kStatic, -1, u"Page size:", 19, 110, 72, 8},
              {KVItemKind::kRadioButton, kDefaultPredefinedRadio, u"Pre-defined:", 29, 124, 62, 10},
              {KVItemKind::kRadioButton, kDefaultCustomRadio, u"Custom:", 29, 142, 62, 10},
              {KVItemKind::kDropList, kDefaultPaperList, u"", 95, 122, 150, 120},
              {KVItemKind::kEdit, kDefaultCustomWidthEdit, u"", 95, 140, 65, 12},
              {KVItemKind::kStatic, -1, u"X", 166, 142, 8, 8},
              {KVItemKind::kEdit, kDefaultCustomHeightEdit, u"", 178, 140, 67, 12},
          }};
}

std::u16string PaperEntry(const KVPredefinedPageSize& paper) {
  return std::u16string(paper.name) + u": " + paper.width + u" x " + paper.height;
}

std::u16string LengthText(double value, int32_t unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  return text;
}

// The page always shows radians or degrees; any other stored angle unit counts as radians.
int32_t KnownAngleUnit(int32_t unit) { return unit == kUnitDegrees ? kUnitDegrees : kUnitRadians; }

}  // namespace

CPageDefault::CPageDefault(CKVPreferences& settings)
    : CKVPropertyPage(DefaultPageTemplate()), m_settings(settings) {}

CPageDefault::~CPageDefault() = default;

// The controls are wrapped first, since the helpers called below work through them. Both lists
// must be filled and selected before ShowPaperSize, which reads the chosen unit and paper, and the
// radio buttons must be set before ApplyEnabling.
bool CPageDefault::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_templateEdit = std::make_unique<CKVEditControl>(this, kDefaultTemplateEdit);
  m_snapEdit = std::make_unique<CKVEditControl>(this, kDefaultSnapEdit);
  m_widthEdit = std::make_unique<CKVEditControl>(this, kDefaultCustomWidthEdit);
  m_heightEdit = std::make_unique<CKVEditControl>(this, kDefaultCustomHeightEdit);
  m_unitList = std::make_unique<CKVComboBoxControl>(this, kDefaultUnitList);
  m_angleList = std::make_unique<CKVComboBoxControl>(this, kDefaultAngleList);
  m_paperList = std::make_unique<CKVComboBoxControl>(this, kDefaultPaperList);

  Check(m_settings.m_useTemplate != 0 ? kDefaultUseTemplateRadio : kDefaultUseSettingsRadio, true);
  m_templateEdit->SetText(m_settings.m_templateFile);
  for (int32_t unit = 0; unit < kUnitListCount; ++unit) {
    // Units are added from 0 upwards, so an entry's position equals its unit number and the stored
    // unit can be used directly as the selection below.
    m_unitList->SetItemData(m_unitList->AddString(GetLengthUnit(unit).long_name), unit);
  }
  // A stored unit or paper outside the lists (a damaged setting) shows the first start's choice.
  const bool knownUnit = m_settings.m_measureUnit >= 0 && m_settings.m_measureUnit < kUnitListCount;
  m_unitList->SetCurSel(knownUnit ? m_settings.m_measureUnit : CKVPreferences().m_measureUnit);
  for (const int32_t unit : {kUnitRadians, kUnitDegrees}) {
    // Here the position is not the unit number: radians stand at 0 and degrees at 1. The unit
    // therefore has to be read back from the entry's data.
    m_angleList->SetItemData(m_angleList->AddString(GetLengthUnit(unit).long_name), unit);
  }
  m_angleList->SetCurSel(KnownAngleUnit(m_settings.m_angleUnit) == kUnitRadians ? 0 : 1);
  m_snapEdit->SetText(FormatDecimalText(m_settings.m_snapSensitivity));
  for (int32_t index = 0; index < kPredefinedPageSizeCount; ++index) {
    m_paperList->SetItemData(m_paperList->AddString(PaperEntry(*GetPredefinedPageSize(index))), index);
  }
  const bool knownPaper = GetPredefinedPageSize(m_settings.m_predefinedPageSize) != nullptr;
  m_paperList->SetCurSel(knownPaper ? m_settings.m_predefinedPageSize : CKVPreferences::kPageSizeA4);
  // Kind 0 is a pre-defined paper and kind 3 a custom size, the same two values ReadFields
  // produces.
  if (m_settings.m_pageSizeKind == 0) {
    Check(kDefaultPredefinedRadio, true);
    ShowPaperSize();
  } else if (m_settings.m_pageSizeKind == 3) {
    Check(kDefaultCustomRadio, true);
    m_widthEdit->SetText(m_settings.m_customPageWidth);
    m_heightEdit->SetText(m_settings.m_customPageHeight);
  }
  ApplyEnabling();

  // A paper or unit chosen while the paper list rules shows that paper's size in the new terms.
  for (const int32_t id : {kDefaultUnitList, kDefaultPaperList}) {
    connect(qobject_cast<QComboBox*>(GetDlgItem(id)), &QComboBox::activated, this, [this] {
      if (IsChecked(kDefaultPredefinedRadio)) ShowPaperSize();
      SetModified();
    });
  }
  connect(qobject_cast<QComboBox*>(GetDlgItem(kDefaultAngleList)), &QComboBox::activated, this, [this] { SetModified(); });
  return true;
}

// The cast is there because the control wrapper takes a page that is not const; nothing is changed
// through it.
bool CPageDefault::IsChecked(int32_t id) const { return CKVControl(const_cast<CPageDefault*>(this), id).GetCheck() == 1; }

void CPageDefault::Check(int32_t id, bool checked) { CKVControl(this, id).SetCheck(checked ? 1 : 0); }

int32_t CPageDefault::SelectedUnit() const {
  const int32_t entry = m_unitList->GetCurSel();
  // With no entry selected the record's unit stands in, so callers always get a unit to format or
  // read lengths with.
  return entry >= 0 ? static_cast<int32_t>(m_unitList->GetItemData(entry)) : m_settings.m_measureUnit;
}

// Overwrites both size fields with the chosen paper's size, converted from the paper's own unit to
// the selected one. An index without a paper leaves the fields as they are.
void CPageDefault::ShowPaperSize() {
  const KVPredefinedPageSize* paper = GetPredefinedPageSize(m_paperList->GetCurSel());
  if (paper == nullptr) return;
  // Each paper text carries its own unit.
  const int32_t unit = SelectedUnit();
  m_widthEdit->SetText(LengthText(ParseLengthWithUnits(paper->width, kUnitMillimeters), unit));
  m_heightEdit->SetText(LengthText(ParseLengthWithUnits(paper->height, kUnitMillimeters), unit));
}

// Works in two levels. Starting from settings with a pre-defined paper enables the paper list but
// not the custom fields; starting from a template disables both, whichever size radio is checked.
// The radio states must be up to date before the call.
void CPageDefault::ApplyEnabling() {
  const bool fromTemplate = IsChecked(kDefaultUseTemplateRadio);
  const bool fromSettings = IsChecked(kDefaultUseSettingsRadio);
  const bool predefined = IsChecked(kDefaultPredefinedRadio);
  const bool custom = IsChecked(kDefaultCustomRadio);
  const auto enable = [this](int32_t id, bool on) {
    if (QWidget* item = GetDlgItem(id)) item->setEnabled(on);
  };
  enable(kDefaultTemplateEdit, fromTemplate);
  enable(kDefaultBrowseButton, fromTemplate);
  for (const int32_t id : {kDefaultUnitList, kDefaultAngleList, kDefaultSnapEdit, kDefaultPredefinedRadio,
                           kDefaultCustomRadio}) {
    enable(id, fromSettings);
  }
  enable(kDefaultPaperList, fromSettings && predefined);
  enable(kDefaultCustomWidthEdit, fromSettings && custom);
  enable(kDefaultCustomHeightEdit, fromSettings && custom);
}

void CPageDefault::OnCommand(int32_t id) {
  switch (id) {
    case kDefaultUseTemplateRadio:
    case kDefaultUseSettingsRadio:
    // Switching to a custom size does not clear the fields, so the paper size last shown there is
    // the starting point for typing.
    case kDefaultCustomRadio:
      ApplyEnabling();
      SetModified();
      return;
    case kDefaultPredefinedRadio:
      // Going back to a pre-defined paper replaces a typed custom size with the paper's.
      ShowPaperSize();
      ApplyEnabling();
      SetModified();
      return;
    case kDefaultBrowseButton:
      // Browsing marks the page modified itself, and only after a file was picked.
      BrowseTemplate();
      return;
    default:
      return;
  }
}

void CPageDefault::BrowseTemplate() {
  // The registry is built before the dialog, which is given it to work with.
  BuildFormatRegistry();
  CImportFileDialog dialog(FormatsContext().registry, kFormatNativeTemplate | kFormatVersion1Template | kFileDialogAllFiles,
                           kFormatNativeTemplate, false, u"Browse", true, "kvt", this);
  std::u16string current;
  m_templateEdit->GetText(current);
  // The dialog opens in the folder of the path now in the field; without a folder in that path no
  // starting folder is set.
  const std::u16string folder = FolderOfPath(current);
  if (!folder.empty()) SetFileDialogInitialDir(dialog, folder);
  if (dialog.DoModal() != kIdOk || dialog.GetPathName().empty()) return;
  m_templateEdit->SetText(dialog.GetPathName());
  SetModified();
}

// Reads one side of the page into text, which the caller has preset to the record's value. Only a
// custom size the user can edit now may be refused. Otherwise the answer is true, and text changes
// only if the field holds a usable length.
bool CPageDefault::ReadCustomLength(int32_t id, int32_t unit, bool checked, std::u16string& text) const {
  auto* page = const_cast<CPageDefault*>(this);
  QWidget* item = GetDlgItem(id);
  if (item == nullptr) return true;
  if (checked && item->isEnabled()) {
    const std::optional<double> value = ReadTypedField(page, id, unit, kMinPageSide);
    if (!value) return false;
    // Stored with its unit, so a later change of the unit cannot change the size.
    text = LengthText(*value, unit);
    return true;
  }
  // Not the user's to change now: a text that reads is kept as shown, any other keeps the record's.
  std::u16string shown;
  CKVControl(page, id).GetText(shown);
  // Nothing is reported here: a text that does not parse, or a length of 0.5, below the smallest
  // side of 1.0, simply leaves the preset text in place.
  if (const std::optional<double> value = ParseTypedLength(shown, unit); value && *value >= kMinPageSide) {
    text = LengthText(*value, unit);
  }
  return true;
}

// Fills values from the items without touching the record. It stops at the first refused field,
// leaving values half filled, so a caller must drop them when the answer is false.
bool CPageDefault::ReadFields(Values& values) const {
  auto* page = const_cast<CPageDefault*>(this);
  values.useTemplate = IsChecked(kDefaultUseTemplateRadio) ? 1 : 0;
  // The length is checked only while the field is enabled, because the user could not shorten a
  // disabled one.
  if (GetDlgItem(kDefaultTemplateEdit)->isEnabled() && !CheckSettingTextLength(*page, kDefaultTemplateEdit)) {
    return false;
  }
  m_templateEdit->GetText(values.templateFile);
  // Too long to keep, and not the user's to mend now.
  if (values.templateFile.size() > kMaxPreferenceTextLength) values.templateFile = m_settings.m_templateFile;
  // The unit has to be settled before the custom sizes are read below, since a number typed there
  // is taken in this unit.
  values.measureUnit = SelectedUnit();
  const int32_t angleEntry = m_angleList->GetCurSel();
  values.angleUnit = KnownAngleUnit(angleEntry >= 0 ? static_cast<int32_t>(m_angleList->GetItemData(angleEntry))
                                                    : m_settings.m_angleUnit);
  // The record's snap distance is the preset; a disabled field is not read at all, so whatever it
  // shows cannot block leaving the page.
  values.snapSensitivity = m_settings.m_snapSensitivity;
  if (GetDlgItem(kDefaultSnapEdit)->isEnabled()) {
    const std::optional<int32_t> snap =
        ReadTypedInteger(page, kDefaultSnapEdit, kMinSnapSensitivity, kMaxSnapSensitivity, kSnapSensitivityMessage);
    if (!snap) return false;
    values.snapSensitivity = *snap;
  }
  values.pageSizeKind = IsChecked(kDefaultPredefinedRadio) ? 0 : 3;
  const int32_t paper = m_paperList->GetCurSel();
  // The position serves as the paper's index because the papers were added in index order.
  values.predefinedPageSize = paper >= 0 ? paper : m_settings.m_predefinedPageSize;
  values.customWidth = m_settings.m_customPageWidth;
  values.customHeight = m_settings.m_customPageHeight;
  const bool custom = IsChecked(kDefaultCustomRadio);
  // A refused width ends the reading, so the height is not looked at until the width is accepted.
  return ReadCustomLength(kDefaultCustomWidthEdit, values.measureUnit, custom, values.customWidth) &&
         ReadCustomLength(kDefaultCustomHeightEdit, values.measureUnit, custom, values.customHeight);
}

bool CPageDefault::OnKillActive() {
  Values values;
  // The values are dropped: leaving the page only asks whether they can be read, and storing waits
  // for OnOK.
  return ReadFields(values);
}

bool CPageDefault::OnApply() {
  if (!IsInitialised()) return true;
  Values values;
  // OnOK returns nothing and so cannot report a refusal. The fields are read here first to give
  // the answer, and OnOK then reads them again to store them.
  if (!ReadFields(values)) return false;
  OnOK();
  return true;
}

void CPageDefault::OnOK() {
  if (!IsInitialised()) return;
  Values values;
  // The record is assigned only after the whole reading succeeded, so it never takes some fields
  // of a refused page and not others.
  if (!ReadFields(values)) return;
  m_settings.m_useTemplate = values.useTemplate;
  m_settings.m_templateFile = values.templateFile;
  m_settings.m_measureUnit = values.measureUnit;
  m_settings.m_angleUnit = values.angleUnit;
  m_settings.m_snapSensitivity = values.snapSensitivity;
  m_settings.m_pageSizeKind = values.pageSizeKind;
  m_settings.m_predefinedPageSize = values.predefinedPageSize;
  m_settings.m_customPageWidth = values.customWidth;
  m_settings.m_customPageHeight = values.customHeight;
}
