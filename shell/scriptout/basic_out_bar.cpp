/*
 * Fills the bar in two steps: the constructor only sets a minimum size, and CreateOutputList later
 * makes the tab strip with the list in it. Until then added lines are dropped, while an error-line
 * handler is kept and given to the list once it exists.
 */
#include "shell/scriptout/basic_out_bar.h"

#include <QFontDatabase>

#include "toolkit/docking/tab_wnd.h"

namespace {
constexpr int kTabStripStyle = 0;
constexpr int kTabStripPlacement = 2;
}  // namespace

CBasicOutBar::CBasicOutBar(QWidget* parent) : CKVSSizingControlBar(parent) {
  SetMinimumSize({120, 60});
}

bool CBasicOutBar::CreateOutputList() {
  if (m_list) return true;
  auto* tabs = new CKVSTabWnd(this);
  if (!tabs->Create(kTabStripStyle, kTabStripPlacement)) {
    delete tabs;
    return false;
  }
  auto* list = new COutputList(tabs);
  list->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  list->SetErrorLineHandler(m_onErrorLine);
  if (!tabs->AddTab(list, u"Output", -1)) {
    // The list was made as a child of the tab strip, so it goes with it.
    delete tabs;
    return false;
  }
  m_tabs = tabs;
  m_list = list;
  SetContent(tabs);
  UpdateExtent();
  return true;
}

void CBasicOutBar::AddLine(const std::u16string& text, std::optional<KVScriptErrorPlace> place) {
  if (m_list) m_list->AddLine(text, place);
}

void CBasicOutBar::Clear() {
  if (m_list) m_list->ClearLines();
}

void CBasicOutBar::UpdateExtent() {
  if (m_list) m_list->UpdateExtent();
}

void CBasicOutBar::SetErrorLineHandler(COutputList::ErrorLineHandler handler) {
  m_onErrorLine = std::move(handler);
  if (m_list) m_list->SetErrorLineHandler(m_onErrorLine);
}

// With a handler set, merely asking runs it; false then keeps the caller from hiding the bar too.
bool CBasicOutBar::CanHide() const {
  if (!m_onHide) return true;
  m_onHide();
  return false;
}

void CBasicOutBar::resizeEvent(QResizeEvent* event) {
  CKVSSizingControlBar::resizeEvent(event);
  UpdateExtent();
}
