/*
 * Shows the view options, two text sizes and five colours, and writes them back in OnOK. The sizes
 * are checked in OnKillActive and held in members until OnOK, while check boxes are read from
 * their items at the end. Each colour lives in its button's m_color from OnInitDialog on:
 * ChooseColor changes it there, and OnOK copies it to the record. Several arrays are matched by
 * position alone, namely kViewColors with the button ids and m_colorButtons, and kViewNumbers with
 * the indexes used in OnKillActive.
 */
#include "app/preferences/page_view.h"

#include <QAbstractButton>
#include <optional>
#include <vector>

#include "app/preferences/pref_page_fields.h"
#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/color/color.h"
#include "model/base/preferences.h"
#include "sheets/objsheet/item_placement.h"
#include "shell/toolbars/push_color_button.h"

namespace {

// Given an id so that EnableAutoZoomSize can disable the words along with the number.
constexpr int32_t kViewAutoZoomLabel = 1177;

// Point sizes of text: 0 turns the threshold off, and no font is drawn above 999 points.
constexpr int32_t kMaxTextPoints = 999;

constexpr KVPrefCheckBox kViewCheckBoxes[] = {
    {kViewAutoScroll, &CKVPreferences::m_autoScroll},
    {kViewDocking, &CKVPreferences::m_dockingWindows},
    {kViewWysiwygFonts, &CKVPreferences::m_trueSizeFonts},
    {kViewMarkLinks, &CKVPreferences::m_markTextLinks},
    {kViewSmartTools, &CKVPreferences::m_smartToolSwitching},
    {kViewAutoZoom, &CKVPreferences::m_autoZoom},
    {kViewStartupDialog, &CKVPreferences::m_startupDialog},
    {kViewLibraryTips, &CKVPreferences::m_libraryTips},
    {kViewShapeTips, &CKVPreferences::m_shapeTips},
    {kViewControlTips, &CKVPreferences::m_controlTips},
};

// OnKillActive takes the results by position, 0 for the zoom size and 1 for the greeking size, so
// reordering these rows would swap the two settings.
constexpr KVPrefNumberField kViewNumbers[] = {
    {kViewAutoZoomPoints, kViewAutoZoomArrows, &CKVPreferences::m_autoZoomSize, 0, kMaxTextPoints,
     u"The text size to zoom under must be a whole number of points from 0 to 999."},
    {kViewGreekPoints, kViewGreekArrows, &CKVPreferences::m_greekingSize, 0, kMaxTextPoints,
     u"The text size to greek under must be a whole number of points from 0 to 999."},
};

// Entry i belongs to the button with id kViewPageForeColor + i: entry 0 is 1216, the page
// foreground, and entry 4 is 1220, the library text. The length has to match m_colorButtons, whose
// size bounds the loops that index this table.
constexpr COLORREF CKVPreferences::*kViewColors[] = {
    &CKVPreferences::m_pageColor,        &CKVPreferences::m_pageBackground, &CKVPreferences::m_gridColor,
    &CKVPreferences::m_libraryBackground, &CKVPreferences::m_libraryText,
};

// The five untitled push buttons are placeholders that give the colour buttons their position and
// size; OnInitDialog puts a CPushColorButton in place of each.
KVDialogTemplate ViewPageTemplate() {
  using K = KVItemKind;
  return {kPageViewTemplateId,
          u"View",
          252,
          218,
          {
              {K::kCheckBox, kViewAutoScroll, u"Enable autoscrolling", 7, 7, 128, 10},
              {K::kCheckBox, kViewDocking, u"Enable floating windows docking", 7, 21, 128, 10},
              {K::kCheckBox, kViewWysiwygFonts, u"WYSIWYG font list", 7, 35, 128, 10},
              {K::kCheckBox, kViewMarkLinks, u"Mark hyperlinks in text", 7, 49, 128, 10},
              {K::kCheckBox, kViewSmartTools, u"Smart tool switching", 7, 63, 128, 10},
              {K::kGroupBox, -1, u"Colors", 140, 4, 105, 80},
              {K::kStatic, -1, u"Page foreground", 145, 17, 68, 8},
              {K::kPushButton, kViewPageForeColor, u"", 214, 15, 26, 12},
              {K::kStatic, -1, u"Page background", 145, 30, 68, 8},
              {K::kPushButton, kViewPageForeColor + 1, u"", 214, 28, 26, 12},
              {K::kStatic, -1, u"Grid", 145, 43, 68, 8},
              {K::kPushButton, kViewPageForeColor + 2, u"", 214, 41, 26, 12},
              {K::kStatic, -1, u"Library background", 145, 56, 68, 8},
              {K::kPushButton, kViewPageForeColor + 3, u"", 214, 54, 26, 12},
              {K::kStatic, -1, u"Library text", 145, 69, 68, 8},
              {K::kPushButton, kViewLibraryTextColor, u"", 214, 67, 26, 12},
              {K::kCheckBox, kViewAutoZoom, u"Automatically zoom under", 7, 93, 108, 10},
              {K::kEdit, kViewAutoZoomPoints, u"", 116, 92, 26, 12},
              {K::kUpDown, kViewAutoZoomArrows, u"", 142, 92, 10, 12},
              {K::kStatic, kViewAutoZoomLabel, u"points when editing text", 155, 94, 90, 8},
              {K::kStatic, -1, u"Greek text under", 18, 110, 96, 8},
              {K::kEdit, kViewGreekPoints, u"", 116, 108, 26, 12},
              {K::kUpDown, kViewGreekArrows, u"", 142, 108, 10, 12},
              {K::kStatic, -1, u"points", 155, 110, 60, 8},
              {K::kGroupBox, -1, u"Show", 7, 128, 238, 46},
              {K::kCheckBox, kViewStartupDialog, u"Template Gallery dialog at startup", 13, 141, 126, 10},
              {K::kCheckBox, kViewLibraryTips, u"Library window screen tips", 141, 141, 102, 10},
              {K::kCheckBox, kViewShapeTips, u"Shape screen tips", 13, 157, 126, 10},
              {K::kCheckBox, kViewControlTips, u"Control handle screen tips", 141, 157, 102, 10},
          }};
}

}  // namespace

CPageView::CPageView(CKVPreferences& settings) : CKVPropertyPage(ViewPageTemplate()), m_settings(settings) {}

CPageView::~CPageView() = default;

bool CPageView::OnInitDialog() {
  CKVPropertyPage::OnInitDialog();
  ShowPrefCheckBoxes(this, kViewCheckBoxes, m_settings);
  ShowPrefNumbers(this, kViewNumbers, m_settings);
  // Starting values for OnOK, in case OnKillActive has not stored checked ones by then.
  m_autoZoomSize = m_settings.m_autoZoomSize;
  m_greekingSize = m_settings.m_greekingSize;
  // Depends on the auto zoom box already showing the record's flag.
  EnableAutoZoomSize();
  for (size_t i = 0; i < m_colorButtons.size(); ++i) {
    // The page is the Qt parent and deletes the button; m_colorButtons merely observes it and
    // turns null when it goes.
    auto* button = new CPushColorButton(this);
    button->m_color = m_settings.*kViewColors[i];
    PutInPlaceOfItem(*this, kViewPageForeColor + static_cast<int32_t>(i), *button);
    // With the page as context object, the connection ends when the page is destroyed. The
    // captured pointer is the sender itself, so it is valid whenever the signal arrives.
    QObject::connect(button, &QAbstractButton::clicked, this, [this, button] { ChooseColor(*button); });
    m_colorButtons[i] = button;
  }
  return true;
}

void CPageView::EnableAutoZoomSize() {
  EnablePrefItems(this, {kViewAutoZoomPoints, kViewAutoZoomArrows, kViewAutoZoomLabel},
                  CKVControl(this, kViewAutoZoom).GetCheck() != 0);
}

// Only the auto zoom box governs other items, so it alone needs the enabling redone.
void CPageView::OnCommand(int32_t id) {
  if (id == kViewAutoZoom) EnableAutoZoomSize();
  SetModified(true);
}

void CPageView::ChooseColor(CPushColorButton& button) {
  // DoModal runs its own event loop, in which the button could be destroyed. The guarded pointer
  // then reads null and the function returns without touching it, which the plain reference could
  // not reveal.
  QPointer<CPushColorButton> chosenFor(&button);
  CKVColorDlg dialog(KV_COLOR::FromRgb(button.m_color), this);
  if (dialog.DoModal() != kIdOk || chosenFor == nullptr) return;
  // The page's colours are screen colours: no palette entry, no "no colour".
  chosenFor->m_color = KV_COLOR(dialog.GetColor().GetWord() & ~KV_COLOR::kNone).ToRGB(dialog.GetPickerColorTable());
  // Assigning m_color is a plain field write, so the repaint has to be asked for.
  chosenFor->update();
  SetModified(true);
}

// For example, 1218 gives index 2, the grid button, while 1215 gives -1 and 1221 gives 5, both
// answered with null. The index stays signed until it has been tested, as a negative one would
// turn into a huge size_t.
CPushColorButton* CPageView::GetColorButton(int32_t id) const {
  const int32_t index = id - kViewPageForeColor;
  if (index < 0 || index >= static_cast<int32_t>(m_colorButtons.size())) return nullptr;
  return m_colorButtons[static_cast<size_t>(index)].data();
}

bool CPageView::OnKillActive() {
  if (!IsInitialised()) return true;
  // A size whose edit is disabled still yields a value, the record's own, so a successful read has
  // two entries and the fixed indexes below hold with auto zoom off.
  const std::optional<std::vector<int32_t>> sizes = ReadPrefNumbers(this, kViewNumbers, m_settings);
  // On a refusal both members keep their earlier values, even if the first size was fine.
  if (!sizes) return false;
  m_autoZoomSize = (*sizes)[0];
  m_greekingSize = (*sizes)[1];
  return true;
}

void CPageView::OnOK() {
  if (!IsInitialised()) return;
  ReadPrefCheckBoxes(this, kViewCheckBoxes, m_settings);
  // Takes the checked numbers rather than the edits' text, which could no longer be refused here.
  m_settings.m_autoZoomSize = m_autoZoomSize;
  m_settings.m_greekingSize = m_greekingSize;
  for (size_t i = 0; i < m_colorButtons.size(); ++i) {
    // A button that no longer exists leaves its colour in the record unchanged.
    if (m_colorButtons[i] != nullptr) m_settings.*kViewColors[i] = m_colorButtons[i]->m_color;
  }
}
