/*
 * Keeps a list of pages in step with a tab strip and shows one page at a time. Pages may be added
 * before Create, which then builds the strip and places them, or afterwards, when they are placed
 * at once. A switch comes from a tab click through OnTabChanged or from code through
 * SetActivePage; both ask the shown page for leave first, then lay out and call ShowPage.
 * Accelerators take another path: a filter on the application catches key presses inside the sheet
 * and posts their commands, and OnCommand offers a command to the shown page before the parent.
 */
#include "toolkit/controls/property_sheet_ctrl.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

#include "toolkit/virtual_keys.h"

CPropertySheetCtrl::CPropertySheetCtrl(std::u16string caption, QWidget* parent, int firstPage)
    : QWidget(parent), m_caption(std::move(caption)), m_firstPage(firstPage) {}

CPropertySheetCtrl::~CPropertySheetCtrl() {
  // The application object may already be gone when the sheet is destroyed, and then there is no
  // filter to remove.
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeEventFilter(this);
}

bool CPropertySheetCtrl::AddPage(QWidget* page, const std::u16string& tabText) {
  if (page == nullptr) return false;
  m_pages.push_back(Page{page, tabText});
  // The sheet owns its pages from here on, shown or not.
  page->setParent(m_created ? m_tabControl : this);
  page->hide();
  // Without a tab strip the page only waits in m_pages; Create adds its tab and sets its position.
  if (!m_created) return true;
  page->move(kSheetEdge, m_tabBar->sizeHint().height() + kSheetEdge);
  // Adding the first tab to an empty strip makes Qt emit currentChanged, which shows the page
  // through OnTabChanged, so the page must already be in m_pages.
  m_tabBar->addTab(QString::fromStdU16String(tabText));
  Resize();
  return true;
}

bool CPropertySheetCtrl::Create() {
  if (m_created) return false;
  m_tabControl = new QWidget(this);
  m_tabBar = new QTabBar(m_tabControl);
  m_tabBar->setDrawBase(true);
  m_created = true;
  {
    const QSignalBlocker quiet(m_tabBar);
    for (const Page& page : m_pages) m_tabBar->addTab(QString::fromStdU16String(page.tabText));
  }
  const int pageTop = m_tabBar->sizeHint().height() + kSheetEdge;
  for (const Page& page : m_pages) {
    // A page deleted elsewhere leaves a null entry. The entry keeps its place, so page indexes and
    // tab indexes still agree.
    if (page.widget == nullptr) continue;
    page.widget->setParent(m_tabControl);
    page.widget->move(kSheetEdge, pageTop);
    page.widget->hide();
  }
  connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) { OnTabChanged(index); });
  // An index out of range falls back to 0: with three pages, a first page of 5 opens page 0.
  const int first = m_firstPage >= 0 && m_firstPage < GetPageCount() ? m_firstPage : 0;
  if (!m_pages.empty()) {
    // Setting index 0 on a strip already at 0 emits nothing, so ShowPage is called directly; the
    // blocker stops other indexes from showing the page twice.
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->setCurrentIndex(first);
    ShowPage(first);
  }
  m_tabControl->show();
  return OnInitDialog();
}

bool CPropertySheetCtrl::OnInitDialog() {
  // Tab moves through the pages' items as through the dialog's own: Qt's focus chain already
  // runs through child windows.
  Resize();
  return true;
}

QWidget* CPropertySheetCtrl::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<size_t>(index)].widget;
}

bool CPropertySheetCtrl::LeaveActivePage() {
  auto* hooks = dynamic_cast<CKVSSheetPageHooks*>(GetPage(m_active));
  return hooks == nullptr || hooks->OnKillActive();
}

bool CPropertySheetCtrl::SetActivePage(int index) {
  if (!m_created || index < 0 || index >= GetPageCount()) return false;
  if (index == m_active) return true;
  // The shown page is asked before the strip moves, so a refusal leaves both tab and page as they
  // were.
  if (!LeaveActivePage()) return false;
  {
    const QSignalBlocker quiet(m_tabBar);
    m_tabBar->setCurrentIndex(index);
  }
  Resize();
  ShowPage(index);
  return true;
}

void CPropertySheetCtrl::OnTabChanged(int index) {
  if (m_revertingTab) return;
  if (!LeaveActivePage()) {
    // By now the strip has already moved to the new tab. Setting it back emits currentChanged
    // again, and the flag keeps that nested call from asking the page a second time.
    m_revertingTab = true;
    m_tabBar->setCurrentIndex(m_active);
    m_revertingTab = false;
    return;
  }
  Resize();
  ShowPage(index);
}

void CPropertySheetCtrl::ShowPage(int index) {
  QWidget* previous = GetPage(m_active);
  // m_active changes before OnSetActive runs, so a hook that asks for the active index gets the
  // new page. The hook's result is not used.
  m_active = index;
  QWidget* page = GetPage(index);
  if (previous != nullptr && previous != page) previous->hide();
  if (page == nullptr) return;
  if (auto* hooks = dynamic_cast<CKVSSheetPageHooks*>(page)) hooks->OnSetActive();
  page->show();
  page->raise();
}

void CPropertySheetCtrl::Resize() {
  if (!m_created) return;
  m_tabControl->setGeometry(0, 0, width(), height());
  m_tabBar->setGeometry(0, 0, width(), m_tabBar->sizeHint().height());
  for (const Page& page : m_pages) {
    if (page.widget == nullptr) continue;
    // Pages start at x = kSheetEdge, so a sheet 200 wide gives them 200 - 3 * 2 = 194. The bound
    // of 0 keeps a very small sheet from asking for a negative size.
    const int pageWidth = std::max(0, width() - 3 * kSheetEdge);
    const int pageHeight = std::max(0, height() - page.widget->y() - kSheetEdge);
    page.widget->resize(pageWidth, pageHeight);
  }
}

void CPropertySheetCtrl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Resize();
}

void CPropertySheetCtrl::SetAccelerators(std::vector<KVSAccel> table) {
  if (table.size() > kMaxAccelRecords) table.resize(kMaxAccelRecords);
  m_accelerators = std::move(table);
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  // The old filter comes off first, so an empty table leaves none installed. Records beyond
  // kMaxAccelRecords have been dropped.
  application->removeEventFilter(this);
  if (!m_accelerators.empty()) application->installEventFilter(this);
}

bool CPropertySheetCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || m_accelerators.empty()) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The filter sees events of the whole application, so key presses outside the sheet must pass
  // through untouched.
  if (widget == nullptr || (widget != this && !isAncestorOf(widget))) return false;
  const std::optional<KVSAccel> key = AccelOfKeyEvent(*static_cast<QKeyEvent*>(event));
  if (!key) return false;
  for (const KVSAccel& record : m_accelerators) {
    // kAccelVirtKey is added to the record before comparing, so a record stored without it still
    // matches; the other flags must be equal. The first match wins and the key press goes no
    // further.
    if (record.key == key->key && (record.flags | kAccelVirtKey) == key->flags) {
      PostCommand(this, record.command);
      return true;
    }
  }
  return false;
}

bool CPropertySheetCtrl::event(QEvent* event) {
  if (DeliverCommandEvent(*this, event)) return true;
  return QWidget::event(event);
}

bool CPropertySheetCtrl::OnCommand(uint32_t id, uint32_t code) {
  // The shown page answers first, then the dialog the sheet sits in.
  if (auto* page = dynamic_cast<CKVSCommandTarget*>(GetPage(m_active))) {
    if (page->OnCommand(id, code)) return true;
  }
  auto* owner = dynamic_cast<CKVSCommandTarget*>(parentWidget());
  return owner != nullptr && owner->OnCommand(id, code);
}

void CPropertySheetCtrl::DestroyWindow() {
  hide();
  for (Page& page : m_pages) {
    if (page.widget != nullptr) page.widget->hide();
  }
  PostNcDestroy();
}

void CPropertySheetCtrl::PostNcDestroy() {
  // deleteLater waits for the event loop, so a call still running in the sheet can finish first.
  if (m_autoDelete) deleteLater();
}
