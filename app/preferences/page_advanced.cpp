/*
 * Shows and edits the script switches and the script editor's face and size. Showing the page
 * fills the items from the record, and picks in the lists then repaint the sample without touching
 * the record. The size is held in m_fontSize: a pick sets it at once, a typed one only when
 * leaving the page checks it. OnOK then writes the check boxes, the face and that size, so the
 * leaving check has to come first.
 */
#include "app/preferences/page_advanced.h"

#include <QComboBox>
#include <QFont>
#include <QPlainTextEdit>
#include <QVariant>
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "app/preferences/pref_page_fields.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/base/length_fields.h"
#include "model/base/app_strings.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/preferences.h"
#include "shell/toolbars/font_name_combo.h"

namespace {

constexpr int32_t kAppStringFontSample = 210;
constexpr int32_t kAppStringFontSizeNotValid = 294;
// A size's position here is also its position in the list, which the selection code relies on.
constexpr int32_t kScriptFontSizes[] = {8, 9, 10, 12, 14, 16, 18};
constexpr int32_t kMaxScriptFontSize = 999;

// One table serves both showing and reading, so a check box cannot be shown from one field and
// written to another.
constexpr KVPrefCheckBox kAdvancedCheckBoxes[] = {
    {kAdvancedAutoRun, &CKVPreferences::m_autoRunScripts},
    {kAdvancedEditScripts, &CKVPreferences::m_scriptEditor},
};

// Size 12 gives "Point 12". ReadFontSize compares against the same text, so entries and reading
// stay in step.
std::u16string SizeEntryText(int32_t size) { return u"Point " + QString::number(size).toStdU16String(); }

KVDialogTemplate AdvancedPageTemplate() {
  using K = KVItemKind;
  return {kPageAdvancedTemplateId,
          u"Advanced",
          252,
          218,
          {
              {K::kGroupBox, -1, u"Kalvenstrom Basic", 7, 7, 238, 44},
              {K::kCheckBox, kAdvancedAutoRun, u"Allow to run Kalvenstrom Basic scripts automatically", 13, 20, 226, 10},
              {K::kCheckBox, kAdvancedEditScripts, u"Allow editing Kalvenstrom Basic scripts", 13, 34, 226, 10},
              {K::kGroupBox, -1, u"KVBasic Editor Window", 7, 58, 238, 152},
              {K::kStatic, -1, u"Font:", 13, 72, 30, 8},
              {K::kDropList, kAdvancedFontList, u"", 44, 70, 110, 120},
              {K::kStatic, -1, u"Size:", 160, 72, 22, 8},
              {K::kDropDown, kAdvancedSizeList, u"", 184, 70, 55, 100},
              {K::kStatic, kAdvancedSamplePlace, u"", 13, 90, 226, 114},
          }};
}

}  // namespace

CPageAdvanced::CPageAdvanced(CKVPreferences& settings) : CKVPropertyPage(AdvancedPageTemplate()), m_settings(settings) {}

CPageAdvanced::~CPageAdvanced() = default;

// The sample must exist before ShowSample and EnableEditorItems run, and the check boxes must be
// set before EnableEditorItems asks for their state.
bool CPageAdvanced::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  m_sample = new QPlainTextEdit(this);
  SetDialogItemId(*m_sample, kAdvancedSample);
  // The template's static item only marks the sample's place. The fallback repeats that item's
  // numbers, so a change to the layout belongs in both.
  if (QWidget* place = GetDlgItem(kAdvancedSamplePlace)) {
    m_sample->setGeometry(place->geometry());
    place->hide();
  } else {
    m_sample->setGeometry(DialogUnitsToPixels(*this, 13, 90, 226, 114));
  }
  m_sample->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  m_sample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_sample->setPlainText(QString::fromStdU16String(GetAppString(kAppStringFontSample)));

  ShowPrefCheckBoxes(this, kAdvancedCheckBoxes, m_settings);
  FillFontList();
  FillSizeList();
  m_fontSize = m_settings.m_scriptFontSize;
  ShowSample();
  EnableEditorItems();

  if (QComboBox* faces = qobject_cast<QComboBox*>(GetDlgItem(kAdvancedFontList))) {
    QObject::connect(faces, &QComboBox::activated, this, [this] {
      ShowSample();
      SetModified(true);
    });
  }
  if (QComboBox* sizes = qobject_cast<QComboBox*>(GetDlgItem(kAdvancedSizeList))) {
    QObject::connect(sizes, &QComboBox::activated, this, [this](int index) {
      // The index is checked because only listed positions have a size in the table; any other
      // leaves m_fontSize as it was.
      if (index >= 0 && index < static_cast<int>(std::size(kScriptFontSizes))) m_fontSize = kScriptFontSizes[index];
      ShowSample();
      SetModified(true);
    });
  }
  return true;
}

void CPageAdvanced::FillFontList() {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kAdvancedFontList));
  if (combo == nullptr) return;
  const KVInstalledFontList& installed = InstalledFontList();
  for (int32_t i = 0; i < installed.GetCount(); ++i) {
    const std::u16string& face = installed.GetAt(i).GetFace();
    combo->addItem(QString::fromStdU16String(face), QString::fromStdU16String(face));
  }
  // The search goes by the entry's data, the bare face name, since the text of a missing face is
  // marked and would not match.
  int found = combo->findData(QString::fromStdU16String(m_settings.m_scriptFont));
  if (found < 0 && !m_settings.m_scriptFont.empty()) {
    // A face this computer lacks stays the choice, marked, until the user picks another.
    combo->insertItem(0, QString::fromStdU16String(FontComboItemText(m_settings.m_scriptFont, nullptr)),
                      QString::fromStdU16String(m_settings.m_scriptFont));
    found = 0;
  }
  // An empty face in the record leaves found at -1, which clears the selection; ChosenFace then
  // answers with the record's face.
  combo->setCurrentIndex(found);
}

void CPageAdvanced::FillSizeList() {
  CKVEditComboBoxControl sizes(this, kAdvancedSizeList);
  for (int32_t size : kScriptFontSizes) sizes.AddString(SizeEntryText(size));
  const int32_t size = m_settings.m_scriptFontSize;
  // A size that is not found gives the table's length: 12 gives 3 and selects the fourth entry, 11
  // gives 7 and goes to the typed text.
  const int listed = static_cast<int>(std::find(std::begin(kScriptFontSizes), std::end(kScriptFontSizes), size) -
                                      std::begin(kScriptFontSizes));
  if (listed < static_cast<int>(std::size(kScriptFontSizes))) {
    sizes.SetCurSel(listed);
  } else {
    // A size not in the list shows as its number, so OK keeps it.
    sizes.SetCurSel(-1);
    sizes.SetEditText(QString::number(size).toStdU16String());
  }
}

std::u16string CPageAdvanced::ChosenFace() const {
  auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kAdvancedFontList));
  if (combo == nullptr || combo->currentIndex() < 0) return m_settings.m_scriptFont;
  return combo->currentData().toString().toStdU16String();
}

std::optional<int32_t> CPageAdvanced::ReadFontSize() {
  CKVEditComboBoxControl sizes(this, kAdvancedSizeList);
  std::u16string text;
  sizes.GetEditText(text);
  // Listed entries are matched first because "Point 12" is not a plain number. A typed "11"
  // matches none and is read as a number from 1 to 999.
  for (int32_t size : kScriptFontSizes) {
    if (text == SizeEntryText(size)) return size;
  }
  return ReadTypedInteger(this, kAdvancedSizeList, 1, kMaxScriptFontSize, GetAppString(kAppStringFontSizeNotValid));
}

void CPageAdvanced::ShowSample() {
  if (m_sample == nullptr) return;
  QFont font(QString::fromStdU16String(ChosenFace()));
  // A font's point size must be above zero, so an m_fontSize not yet set gives way to the record's
  // size.
  font.setPointSize(m_fontSize > 0 ? m_fontSize : m_settings.m_scriptFontSize);
  font.setBold(false);
  m_sample->setFont(font);
}

void CPageAdvanced::EnableEditorItems() {
  // The state comes from the check box as it stands now, not from the record, which changes only
  // in OnOK.
  const bool editing = CKVControl(this, kAdvancedEditScripts).GetCheck() != 0;
  EnablePrefItems(this, {kAdvancedFontList, kAdvancedSizeList, kAdvancedSample}, editing);
}

void CPageAdvanced::OnCommand(int32_t id) {
  if (id == kAdvancedEditScripts) EnableEditorItems();
  SetModified(true);
}

bool CPageAdvanced::OnKillActive() {
  if (!IsInitialised()) return true;
  // The size matters only while scripts may be edited; a disabled list keeps the record's.
  const QWidget* sizes = GetDlgItem(kAdvancedSizeList);
  if (sizes == nullptr || !sizes->isEnabled()) {
    m_fontSize = m_settings.m_scriptFontSize;
    return true;
  }
  const std::optional<int32_t> size = ReadFontSize();
  // A refusal leaves m_fontSize at its last accepted value.
  if (!size) return false;
  m_fontSize = *size;
  return true;
}

void CPageAdvanced::OnOK() {
  if (!IsInitialised()) return;
  ReadPrefCheckBoxes(this, kAdvancedCheckBoxes, m_settings);
  m_settings.m_scriptFont = ChosenFace();
  // The size field is not read again here; m_fontSize holds what OnKillActive accepted.
  m_settings.m_scriptFontSize = m_fontSize;
}
