/*
 * Builds the sheet from the pages its mask asks for and passes their values on. The constructor
 * adds the pages and keeps plain pointers to them, null for those left out. OK checks the active
 * page and closes; Apply Now sends the whole sheet to the drawing view and then resets the pages,
 * unless an owner has claimed the values through KeepValuesForOwner.
 */
#include "sheets/textsheet/text_dlg_sheet.h"

#include <iterator>
#include <memory>
#include <utility>

#include "dialogs/base/dialog_ids.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/paragraph_page.h"
#include "sheets/textsheet/tab_stops_page.h"
#include "sheets/textsheet/text_block_page.h"
#include "shell/frame/active_window.h"
#include "shell/frame/frame_view.h"
#include "shell/panelvalues/panel_channels.h"
#include "shell/panelvalues/panel_ids.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The pages' help topics by their place in the sheet (their template ids).
constexpr int32_t kTextHelpByIndex[] = {18900, 18901, 18902, 505};

// The plain pointer is taken before the move, which leaves the unique_ptr empty. Ownership goes to
// the sheet, so the result must not be deleted.
template <class Page>
Page* AddPageIf(CKVPropertySheet& sheet, int32_t pageMask, int32_t bit) {
  if ((pageMask & bit) == 0) return nullptr;
  auto page = std::make_unique<Page>();
  Page* added = page.get();
  sheet.AddPage(std::move(page));
  return added;
}

// The cast also gives null when there is no active view at all, so both cases answer false.
bool TextSheetHasDrawingView() {
  auto* view = dynamic_cast<CKVFrameView*>(GetActiveFrameView());
  return view != nullptr && view->IsDrawingView();
}

}  // namespace

CKVTextDlgSheet::CKVTextDlgSheet(std::u16string caption, QWidget* parent, int32_t startPage, int32_t pageMask)
    : CKVPropertySheet(std::move(caption), parent, startPage) {
  // The order of these calls sets the page indexes. With the paragraph page left out, the text
  // block page has index 1 instead of 2, and startPage must count that way.
  m_fontPage = AddPageIf<CKVFontPage>(*this, pageMask, kTextSheetFontPage);
  m_paragraphPage = AddPageIf<CKVParagraphPage>(*this, pageMask, kTextSheetParagraphPage);
  m_textBlockPage = AddPageIf<CKVTextBlockPage>(*this, pageMask, kTextSheetTextBlockPage);
  m_tabPage = AddPageIf<CTabPage>(*this, pageMask, kTextSheetTabsPage);
}

CKVTextDlgSheet::~CKVTextDlgSheet() {
  // Hidden while whole: the focus leaving an edited field still reaches its page and this sheet.
  hide();
}

bool CKVTextDlgSheet::HasAllPages() const {
  return m_fontPage != nullptr && m_paragraphPage != nullptr && m_textBlockPage != nullptr && m_tabPage != nullptr;
}

// Besides hiding the button, the flag makes ApplyPages refuse, so values cannot reach the view by
// that route either.
void CKVTextDlgSheet::KeepValuesForOwner() {
  m_keptForOwner = true;
  HideApplyButton();
}

void CKVTextDlgSheet::OnOK() {
  // A refusal by the active page leaves the sheet open for the user to correct the field.
  if (CKVPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return;
  EndDialog(kIdOk);
}

bool CKVTextDlgSheet::ApplyPages() {
  if (m_keptForOwner || !TextSheetHasDrawingView()) return false;
  // Sent, not posted: the view has applied the values before the pages forget their changes.
  SendControlCommand(kCommandBeginDialogAction, 0);
  // The record carries a pointer to this sheet, whose pages must still hold their values and flags
  // while the view reads them.
  SendCommandWithData(kTextSheetRecordId, KVPanelRecord(this));
  SendControlCommand(kCommandEndDialogAction, 0);
  if (m_textBlockPage != nullptr) m_textBlockPage->AfterApply();
  if (m_fontPage != nullptr) m_fontPage->AfterApply();
  if (m_paragraphPage != nullptr) m_paragraphPage->AfterApply();
  if (m_tabPage != nullptr) m_tabPage->AfterApply();
  // Comes after the pages have been reset, so the sheet sees their new state.
  PageModifiedChanged();
  return true;
}

int32_t CKVTextDlgSheet::GetHelpId() const {
  const int32_t index = GetActiveIndex();
  if (index >= 0 && index < static_cast<int32_t>(std::size(kTextHelpByIndex))) return kTextHelpByIndex[index];
  return CKVPropertySheet::GetHelpId();
}
