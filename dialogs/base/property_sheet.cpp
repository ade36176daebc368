#include "dialogs/base/property_sheet.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/help_icon.h"
#include "model/base/app_strings.h"

CKVPropertyPage::CKVPropertyPage(KVDialogTemplate pageTemplate) : m_template(std::move(pageTemplate)) {}

CKVPropertyPage::~CKVPropertyPage() = default;

void CKVPropertyPage::MakeItems() {
  CreateDialogItems(*this, m_template);
  // A page first shown while the sheet is open: children made under a visible parent stay
  // hidden until shown.
  for (QWidget* item : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!item->testAttribute(Qt::WA_WState_ExplicitShowHide)) item->show();
  }
  setMinimumSize(size());
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    const int32_t id = GetDialogItemId(button);
    QObject::connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
  }
  m_initialised = true;
}

void CKVPropertyPage::RemoveItems() {
  const QObjectList items = children();
  for (QObject* child : items) {
    if (child->isWidgetType() || qobject_cast<QButtonGroup*>(child) != nullptr) {
      std::unique_ptr<QObject> removed(child);
    }
  }
  m_initialised = false;
  m_modified = false;
}

bool CKVPropertyPage::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CKVPropertyPage::DoDataExchange(KVDataExchange& exchange) { (void)exchange; }

bool CKVPropertyPage::UpdateData(bool saveAndValidate) {
  KVDataExchange exchange(*this, saveAndValidate);
  DoDataExchange(exchange);
  return !exchange.Failed();
}

bool CKVPropertyPage::OnApply() {
  OnOK();
  return true;
}

void CKVPropertyPage::OnCommand(int32_t id) { (void)id; }

void CKVPropertyPage::SetModified(bool modified) {
  m_modified = modified;
  if (m_sheet != nullptr) m_sheet->PageModifiedChanged();
}

QWidget* CKVPropertyPage::GetDlgItem(int32_t id) const { return FindDialogItem(this, id); }

CKVPropertySheet::CKVPropertySheet(std::u16string caption, QWidget* parent, int32_t firstPage)
    : CKVDialogWindow(parent), m_caption(std::move(caption)), m_firstPage(firstPage) {
  MakeWindow();
}

CKVPropertySheet::CKVPropertySheet(int32_t captionId, QWidget* parent, int32_t firstPage)
    : CKVPropertySheet(GetAppString(captionId), parent, firstPage) {}

CKVPropertySheet::~CKVPropertySheet() = default;

void CKVPropertySheet::MakeWindow() {
  setWindowTitle(QString::fromStdU16String(m_caption));
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabBar(this);
  m_stack = new QStackedWidget(this);
  layout->addWidget(m_tabs);
  layout->addWidget(m_stack, 1);
  QObject::connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { OnTabChanged(index); });

  auto* buttons = new QHBoxLayout();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* apply = new QPushButton(QStringLiteral("&Apply"), this);
  // A square button at the left edge, on the row of OK.
  auto* help = new QToolButton(this);
  help->setFixedSize(ok->sizeHint().height(), ok->sizeHint().height());
  ok->setDefault(true);
  SetDialogItemId(*ok, kIdOk);
  SetDialogItemId(*cancel, kIdCancel);
  SetDialogItemId(*apply, kIdApplyNow);
  SetDialogItemId(*help, kIdHelpButton);
  buttons->addWidget(help);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(apply);
  layout->addLayout(buttons);
  QObject::connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
  QObject::connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
  QObject::connect(apply, &QPushButton::clicked, this, [this] { OnApplyNow(); });
  QObject::connect(help, &QToolButton::clicked, this, [this] { ShowContextHelp(); });
  m_applyButton = apply;
  m_helpButton = help;

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  f1->setContext(Qt::WindowShortcut);
  QObject::connect(f1, &QShortcut::activated, this, [this] { ShowContextHelp(); });
}

CKVPropertyPage* CKVPropertySheet::AddPage(std::unique_ptr<CKVPropertyPage> page) {
  CKVPropertyPage* added = page.get();
  added->m_sheet = this;
  m_stack->addWidget(page.release());  // the stack owns its pages
  m_pages.push_back(added);
  const bool reverting = m_revertingTab;
  m_revertingTab = true;  // adding the first tab makes it current: that is no page change
  m_tabs->addTab(QString::fromStdU16String(added->GetCaption()));
  m_revertingTab = reverting;
  return added;
}

CKVPropertyPage* CKVPropertySheet::GetPage(int32_t index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CKVPropertySheet::ShowPage(int32_t index) {
  CKVPropertyPage* page = GetPage(index);
  if (page == nullptr) return;
  m_active = index;
  m_stack->setCurrentWidget(page);
  if (m_tabs->currentIndex() != index) {
    m_revertingTab = true;
    m_tabs->setCurrentIndex(index);
    m_revertingTab = false;
  }
  if (!page->IsInitialised()) {
    page->MakeItems();
    page->OnInitDialog();
    // Items made while the sheet is on screen stay hidden unless shown; those the page hid
    // itself stay hidden.
    for (QWidget* item : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!item->testAttribute(Qt::WA_WState_ExplicitShowHide)) item->show();
    }
  }
  page->OnSetActive();
}

bool CKVPropertySheet::SetActivePage(int32_t index) {
  if (GetPage(index) == nullptr) return false;
  if (index == m_active) return true;
  if (CKVPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return false;
  ShowPage(index);
  return true;
}

void CKVPropertySheet::OnTabChanged(int index) {
  if (m_revertingTab) return;
  if (SetActivePage(index)) return;
  // The page refused: the tab goes back to it.
  m_revertingTab = true;
  m_tabs->setCurrentIndex(m_active);
  m_revertingTab = false;
}

bool CKVPropertySheet::PrepareModal() {
  ClearEnd();
  for (CKVPropertyPage* page : m_pages) {
    if (page->IsInitialised()) page->RemoveItems();
  }
  m_active = -1;
  return OnInitDialog();
}

bool CKVPropertySheet::OnInitDialog() {
  if (m_applyButton) {
    m_applyButton->setVisible(!m_hideApply);
    m_applyButton->setEnabled(false);
  }
  if (m_helpButton) m_helpButton->setIcon(HelpButtonIcon());
  if (!m_pages.empty()) ShowPage(m_firstPage >= 0 && m_firstPage < GetPageCount() ? m_firstPage : 0);
  return true;
}

bool CKVPropertySheet::ApplyPages() {
  for (int32_t index = 0; index < GetPageCount(); ++index) {
    CKVPropertyPage* page = m_pages[static_cast<size_t>(index)];
    if (!page->IsInitialised()) continue;
    if (!page->OnApply()) {
      if (index != m_active) ShowPage(index);
      return false;
    }
    page->m_modified = false;
  }
  PageModifiedChanged();
  return true;
}

bool CKVPropertySheet::OnApplyNow() {
  if (CKVPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return false;
  return ApplyPages();
}

void CKVPropertySheet::OnOK() {
  if (CKVPropertyPage* active = GetActivePage(); active != nullptr && !active->OnKillActive()) return;
  if (!ApplyPages()) return;
  EndDialog(kIdOk);
}

void CKVPropertySheet::OnCancel() {
  for (CKVPropertyPage* page : m_pages) {
    if (page->IsInitialised()) page->OnCancel();
  }
  EndDialog(kIdCancel);
}

void CKVPropertySheet::PageModifiedChanged() {
  if (!m_applyButton) return;
  bool anyModified = false;
  for (CKVPropertyPage* page : m_pages) anyModified = anyModified || page->IsModified();
  m_applyButton->setEnabled(anyModified);
}
