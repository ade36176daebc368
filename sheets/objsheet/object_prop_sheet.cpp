/*
 * Builds a property sheet of up to five pages from a bit mask and decides when its values may be
 * confirmed or sent. The constructor hands each chosen page to the base sheet and keeps a borrowed
 * pointer, null for a page left out, which ApplyPages later walks. Sending needs an active drawing
 * view, looked up afresh at each check because it can go away while the sheet is open. After
 * KeepValuesForOwner, OK works without that view and ApplyPages sends nothing.
 */
#include "sheets/objsheet/object_prop_sheet.h"

#include <QAbstractButton>
#include <iterator>
#include <memory>

#include "dialogs/base/dialog_ids.h"
#include "sheets/objsheet/behaviour_page.h"
#include "sheets/objsheet/dbl_click_page.h"
#include "sheets/objsheet/fill_page.h"
#include "sheets/objsheet/info_page.h"
#include "sheets/objsheet/line_page.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_channels.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The pages' help topics by their place in the sheet (their template ids).
constexpr int32_t kHelpByIndex[] = {486, 490, 487, 488, 493};

template <class Page>
Page* AddOwnedPage(CKVPropertySheet& sheet, Page* page) {
  // The sheet takes ownership here, so the returned pointer is only borrowed and must not be
  // deleted by the caller.
  if (page != nullptr) sheet.AddPage(std::unique_ptr<Page>(page));
  return page;
}

bool HasActiveDrawingView() {
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  return view != nullptr && view->IsDrawingView();
}

}  // namespace

CKVObjectPropDlgSheet::CKVObjectPropDlgSheet(std::u16string caption, QWidget* parent, int32_t firstPage, int32_t pageMask)
    : CKVPropertySheet(std::move(caption), parent, firstPage) {
  // A mask of 0 has no page-excluding bit, so every page is made below and only the groups need
  // this case. With 0x88881 the line page alone is made, showing group 1: bits 0x80, 0x800, 0x8000
  // and 0x80000 leave out the others.
  const bool every = pageMask == 0;
  const int32_t lineGroups = every ? kSheetLineGroups : pageMask & kSheetLineGroups;
  const int32_t fillGroups = every ? kSheetFillGroups : pageMask & kSheetFillGroups;
  // Made in member order, added in the sheet's order.
  std::unique_ptr<CKVBihaviorPage> behaviour;
  std::unique_ptr<CKVLinePage> line;
  std::unique_ptr<CKVFillPage> fill;
  std::unique_ptr<CKVInfoPage> info;
  std::unique_ptr<CKVDblClickPage> dblClick;
  if ((pageMask & kSheetNoBehaviourPage) == 0) behaviour = std::make_unique<CKVBihaviorPage>();
  if ((pageMask & kSheetNoLinePage) == 0) line = std::make_unique<CKVLinePage>(lineGroups);
  if ((pageMask & kSheetNoFillPage) == 0) fill = std::make_unique<CKVFillPage>(fillGroups);
  if ((pageMask & kSheetNoInfoPage) == 0) info = std::make_unique<CKVInfoPage>();
  if ((pageMask & kSheetNoDblClickPage) == 0) dblClick = std::make_unique<CKVDblClickPage>();
  m_linePage = AddOwnedPage(*this, line.release());
  m_fillPage = AddOwnedPage(*this, fill.release());
  m_behaviourPage = AddOwnedPage(*this, behaviour.release());
  m_infoPage = AddOwnedPage(*this, info.release());
  m_dblClickPage = AddOwnedPage(*this, dblClick.release());
}

CKVObjectPropDlgSheet::~CKVObjectPropDlgSheet() = default;

void CKVObjectPropDlgSheet::KeepValuesForOwner() {
  m_keptForOwner = true;
  HideApplyButton();
}

bool CKVObjectPropDlgSheet::CanApply() const { return m_keptForOwner || HasActiveDrawingView(); }

void CKVObjectPropDlgSheet::EnableConfirmButtons() {
  // This method only disables; OnInitDialog turns OK on first.
  if (CanApply()) return;
  if (QWidget* ok = GetDlgItem(kIdOk)) ok->setEnabled(false);
  if (QAbstractButton* apply = GetApplyButton()) apply->setEnabled(false);
}

bool CKVObjectPropDlgSheet::OnInitDialog() {
  if (QWidget* ok = GetDlgItem(kIdOk)) ok->setEnabled(true);
  const bool shown = CKVPropertySheet::OnInitDialog();
  // Runs after the base class has set up the dialog, so that this check has the last word on both
  // buttons.
  EnableConfirmButtons();
  return shown;
}

void CKVObjectPropDlgSheet::PageModifiedChanged() {
  CKVPropertySheet::PageModifiedChanged();
  // Repeated after the base class has handled the change, so that a modified page cannot leave
  // Apply enabled without a view.
  EnableConfirmButtons();
}

void CKVObjectPropDlgSheet::OnOK() {
  if (!CanApply()) {
    // The view went away while the sheet was open: keep the user's changes on screen.
    EnableConfirmButtons();
    return;
  }
  // A page that refuses to be left keeps the sheet open.
  if (CKVPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return;
  EndDialog(kIdOk);
}

bool CKVObjectPropDlgSheet::ApplyPages() {
  // A sheet kept for its owner stops here even when a view is active.
  if (m_keptForOwner || !HasActiveDrawingView()) {
    EnableConfirmButtons();
    return false;
  }
  // The view is checked before this command, and nothing returns between it and the end command,
  // so the two stay paired.
  SendControlCommand(kCommandBeginDialogAction, 0);
  if (m_linePage != nullptr) m_linePage->Apply();
  if (m_fillPage != nullptr) m_fillPage->Apply();
  if (m_behaviourPage != nullptr) m_behaviourPage->Apply();
  if (m_infoPage != nullptr) m_infoPage->Apply();
  if (m_dblClickPage != nullptr) m_dblClickPage->Apply();
  SendControlCommand(kCommandEndDialogAction, 0);
  // What was sent counts as unchanged, so the next Apply or OK sends only newer changes.
  for (int32_t index = 0; index < GetPageCount(); ++index) GetPage(index)->SetModified(false);
  return true;
}

int32_t CKVObjectPropDlgSheet::GetHelpId() const {
  const int32_t index = GetActiveIndex();
  if (index >= 0 && index < static_cast<int32_t>(std::size(kHelpByIndex))) return kHelpByIndex[index];
  return CKVPropertySheet::GetHelpId();
}
