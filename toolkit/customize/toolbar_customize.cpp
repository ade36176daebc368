/*
 * Collects an application's menu commands into named categories of draggable buttons and presents
 * them on a tabbed, modeless dialog. The constructor fills the collection first and builds the
 * tabs afterwards, so the page factories find the commands ready. Create makes the dialog the one
 * open sheet, turns on customise mode for the bars and disables the frame's other child widgets. A
 * page is initialised when its tab is first seen. EndSheet tells those pages to finish and gives
 * the frame back, once, whether the sheet is closed or simply destroyed.
 */
#include "toolkit/customize/toolbar_customize.h"

#include <algorithm>

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"
#include "toolkit/customize/commands_page.h"
#include "toolkit/customize/menu_page.h"
#include "toolkit/customize/options_page.h"
#include "toolkit/customize/toolbars_page.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr char16_t kAllCommands[] = u"All Commands";
constexpr char16_t kNewMenu[] = u"New Menu";

// The QPointer clears itself when the sheet is destroyed, so callers get null rather than a stale
// pointer.
QPointer<CKVSToolbarCustomize>& OpenSheet() {
  static QPointer<CKVSToolbarCustomize> sheet;
  return sheet;
}

// One slot per standard page, kept for the life of the process and read by every sheet as it is
// built.
KVSCustomizePageFactory& StandardFactory(KVSStandardPage which) {
  static KVSCustomizePageFactory factories[2];
  return factories[which == KVSStandardPage::kKeyboard ? 0 : 1];
}

// Recent files, system commands, ids past 0xFEFF, OLE verbs: never offered for customising.
bool IsRefusedCommand(uint32_t command) {
  // Buttons that only open a menu carry kNoCommand. They must pass before the range tests, or
  // submenus could not be collected.
  if (command == kNoCommand) return false;
  if ((command >= 0xE110 && command <= 0xE11F) || (command >= 0xF000 && command <= 0xF1EF) || command > 0xFEFF ||
      (command >= 0xE210 && command <= 0xE21F))
    return true;
  const auto& forbidden = ToolkitContext().bars.forbiddenCommands;
  return std::find(forbidden.begin(), forbidden.end(), command) != forbidden.end();
}

// Strips spaces and tabs from both ends. For " \tOpen " the first kept index is 2 and the last is
// 5, so substr(2, 4) gives "Open". Text of nothing but blanks gives an empty string.
std::u16string TrimmedMenuText(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  const size_t last = text.find_last_not_of(u" \t");
  return text.substr(first, last - first + 1);
}

// A menu text as a list shows it: no mnemonic marks, no key text after the tab.
std::u16string CollectionText(const std::u16string& text) {
  // Without a tab, find returns npos and substr keeps the whole text. "&Save\tCtrl+S" becomes
  // "&Save" here and "Save" after the next line.
  std::u16string cleaned = text.substr(0, text.find(u'\t'));
  cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), u'&'), cleaned.end());
  return cleaned;
}

// Fallback name for a button without text: the part of the command's string after the first line
// break, so "Opens a file\nOpen" gives "Open". No toolkit frame or no line break gives an empty
// string, and AddButton then refuses the button.
std::u16string CommandResourceName(QWidget* frame, uint32_t command) {
  CKVSFrameWnd* target = FindToolkitFrame(frame);
  if (target == nullptr) return {};
  const std::u16string text = target->LoadCommandString(command);
  const size_t lineBreak = text.find(u'\n');
  return lineBreak == std::u16string::npos ? std::u16string() : TrimmedMenuText(text.substr(lineBreak + 1));
}

}  // namespace

// Walks up all the parents because the tab widget puts its pages inside a container of its own, so
// the sheet is not the page's direct parent.
CKVSToolbarCustomize* CKVSCustomizeSheetPage::Sheet() const {
  for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* sheet = dynamic_cast<CKVSToolbarCustomize*>(up)) return sheet;
  }
  return nullptr;
}

// Takes effect for sheets constructed afterwards, since BuildPages reads the slots once from the
// constructor.
void SetStandardPageFactory(KVSStandardPage which, KVSCustomizePageFactory factory) {
  StandardFactory(which) = std::move(factory);
}

CKVSToolbarCustomize::CKVSToolbarCustomize(QWidget* frame, bool menusAsCategories, uint32_t options,
                                           std::vector<KVSCustomizePageFactory> extraPages)
    : QDialog(frame), m_frame(frame), m_menusAsCategories(menusAsCategories), m_options(options),
      m_allCommandsName(kAllCommands) {
  setWindowTitle(QStringLiteral("Customize"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  // Context help is a title-bar button only with its option.
  if ((options & kCustomizeContextHelp) == 0) setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  m_tabs = new QTabWidget(this);
  layout->addWidget(m_tabs);
  auto* buttons = new QHBoxLayout;
  m_help = new QPushButton(QStringLiteral("?"), this);
  m_help->setAutoDefault(false);
  buttons->addWidget(m_help);
  buttons->addStretch(1);
  m_close = new QPushButton(QStringLiteral("Close"), this);
  m_close->setDefault(true);
  buttons->addWidget(m_close);
  layout->addLayout(buttons);
  if ((options & kCustomizeNoHelp) != 0) {
    m_help->hide();
    m_help->setEnabled(false);
  }
  connect(m_close, &QPushButton::clicked, this, &QWidget::close);
  connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { InitPage(index); });
  // Must come before BuildPages, which hands this sheet to the factories.
  if (m_menusAsCategories) AddApplicationMenus();
  // Users drag this one to make new, empty menus on their bars.
  const std::u16string newMenu(kNewMenu);
  // A null menu makes the button an empty one. Its category, "New Menu", holds a button of the
  // same name.
  CKVSToolbarMenuButton menuButton(0, nullptr, -1, &newMenu, false);
  AddButton(newMenu, menuButton);
  BuildPages(std::move(extraPages));
}

CKVSToolbarCustomize::~CKVSToolbarCustomize() {
  // Covers a sheet destroyed without a close event, for example together with its parent frame.
  // After a normal close m_ended makes this call do nothing. The pages are still alive here,
  // because the QWidget base destructor deletes them later.
  EndSheet();
  if (OpenSheet() == this) OpenSheet() = nullptr;
}

CKVSToolbarCustomize* CKVSToolbarCustomize::Current() { return OpenSheet(); }

// The resulting tab order is Commands, Toolbars, Keyboard, Menu, Mouse, the extra pages, Options,
// with the optional ones left out when absent.
void CKVSToolbarCustomize::BuildPages(std::vector<KVSCustomizePageFactory> extraPages) {
  // The extra pages are made before the standard ones but added after them, so while their
  // factories run CommandsPage() and the other page getters still return null.
  std::vector<QWidget*> extras;
  for (KVSCustomizePageFactory& make : extraPages) {
    if (QWidget* page = make ? make(*this) : nullptr) extras.push_back(page);
  }
  m_commandsPage = new CKVSCustomizePage;
  m_commandsPage->SetAllCommandsName(m_allCommandsName);
  AddPage(m_commandsPage);
  m_toolbarsPage = new CKVSToolbarsPage(m_frame);
  AddPage(m_toolbarsPage);
  if (const KVSCustomizePageFactory& keyboard = StandardFactory(KVSStandardPage::kKeyboard)) {
    if (QWidget* page = keyboard(*this)) AddPage(page);
  }
  auto* toolkitFrame = dynamic_cast<CKVSToolkitFrame*>(m_frame.data());
  const bool hasMenuBar = toolkitFrame != nullptr && toolkitFrame->MenuBar() != nullptr;
  if (ToolkitContext().contextMenuManager != nullptr || hasMenuBar) {
    m_menuPage = new CKVSMenuPage(m_frame, m_menusAsCategories, m_options);
    AddPage(m_menuPage);
  }
  if (const KVSCustomizePageFactory& mouse = StandardFactory(KVSStandardPage::kMouse)) {
    if (QWidget* page = mouse(*this)) AddPage(page);
  }
  for (QWidget* page : extras) AddPage(page);
  // m_optionsPage stays null until here, which lets AddPage append all the earlier pages in call
  // order.
  m_optionsPage = new CKVSOptionsPage(hasMenuBar, m_options);
  AddPage(m_optionsPage);
}

// Document menus go first, then the menu bar's default menu. This order matters because categories
// are listed in the order they are first filled. Nothing is nested at this level, so top entries
// name categories and do not become buttons themselves.
void CKVSToolbarCustomize::AddApplicationMenus() {
  if (const CKVSDocumentMenuSource* kinds = ToolkitContext().documentMenus) {
    for (const KVSDocumentMenu& kind : kinds->DocumentMenus()) AddMenuCommands(kind.menu, false, nullptr);
  }
  auto* toolkitFrame = dynamic_cast<CKVSToolkitFrame*>(m_frame.data());
  if (toolkitFrame != nullptr && toolkitFrame->MenuBar() != nullptr)
    AddMenuCommands(toolkitFrame->MenuBar()->DefaultMenu(), false, nullptr);
}

// Once Options exists, a later page is put in front of it: with five tabs and Options at index 4,
// the new page takes index 4 and Options moves to 5.
void CKVSToolbarCustomize::AddPage(QWidget* page) {
  if (page == nullptr) return;
  // Options is the last page while the standard pages are being added.
  int at = m_tabs->count();
  if (m_optionsPage != nullptr && page != m_optionsPage) {
    const int options = m_tabs->indexOf(m_optionsPage);
    if (options >= 0) at = options;
  }
  // The title is read once here, so a page must have set its window title before it is added.
  m_tabs->insertTab(at, page, page->windowTitle());
}

int CKVSToolbarCustomize::PageCount() const { return m_tabs->count(); }

QWidget* CKVSToolbarCustomize::Page(int index) const { return m_tabs->widget(index); }

void CKVSToolbarCustomize::SetActivePage(int index) { m_tabs->setCurrentIndex(index); }

QWidget* CKVSToolbarCustomize::ActivePage() const { return m_tabs->currentWidget(); }

// Gives each page its OnInitDialog once. The first tab becomes current while the sheet is still
// hidden, and that call is ignored; showEvent makes up for it.
void CKVSToolbarCustomize::InitPage(int index) {
  QWidget* page = m_tabs->widget(index);
  if (page == nullptr || !isVisible()) return;
  for (const QPointer<QWidget>& done : m_initialised) {
    if (done == page) return;
  }
  // Recorded before the page's own code runs, so a tab change made from inside OnInitDialog cannot
  // initialise the page twice. EndSheet uses the same list to decide which pages get OnDestroy.
  m_initialised.emplace_back(page);
  if (auto* sheetPage = dynamic_cast<CKVSCustomizeSheetPage*>(page)) {
    sheetPage->OnInitDialog();
  } else if (page == m_menuPage) {
    m_menuPage->OnInitDialog();
  }
}

// A false result leaves the object alive, because the delete-on-close attribute works only through
// a close.
bool CKVSToolbarCustomize::Create() {
  if (m_frame == nullptr || (OpenSheet() != nullptr && OpenSheet() != this)) return false;
  // Registered before the mode changes, so code called by SetCustomizeMode already finds this
  // sheet through Current().
  OpenSheet() = this;
  SetCustomizeMode(true);
  show();
  return true;
}

void CKVSToolbarCustomize::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  InitPage(m_tabs->currentIndex());
}

void CKVSToolbarCustomize::keyPressEvent(QKeyEvent* event) {
  // Escape closes the sheet as Close does; Enter in a page's field does not.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // Close is the default button, so QDialog would click it if Enter were passed on.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

void CKVSToolbarCustomize::closeEvent(QCloseEvent* event) {
  // Runs ahead of the base class so that the pages finish and the frame is usable again before the
  // dialog goes away.
  EndSheet();
  QDialog::closeEvent(event);
}

// Reached from both closeEvent and the destructor. Pages finish first, then the mode ends, and the
// sheet is unregistered last, so page code and the frame's OnToolbarCustomize(false) can still use
// Current(). Pages whose tab was never opened get no OnDestroy.
void CKVSToolbarCustomize::EndSheet() {
  if (m_ended) return;
  m_ended = true;
  for (const QPointer<QWidget>& page : m_initialised) {
    if (auto* sheetPage = dynamic_cast<CKVSCustomizeSheetPage*>(page.data())) {
      sheetPage->OnDestroy();
    } else if (page != nullptr && page == m_menuPage) {
      m_menuPage->OnDestroy();
    }
  }
  SetCustomizeMode(false);
  if (OpenSheet() == this) OpenSheet() = nullptr;
}

void CKVSToolbarCustomize::SetCustomizeMode(bool on) {
  if (m_modeOn == on) return;
  m_modeOn = on;
  if (on) {
    // Only the bars stay usable: the documents, the status bar and the rest wait for the sheet.
    if (m_frame != nullptr) {
      for (QObject* child : m_frame->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // The sheet is itself a child of the frame, and the window test keeps it from disabling
        // itself. Widgets that were already disabled are skipped and not recorded, so leaving the
        // mode does not enable them by mistake.
        if (widget == nullptr || widget->isWindow() || !widget->isEnabled()) continue;
        if (dynamic_cast<CKVSToolDockBar*>(widget) != nullptr || dynamic_cast<CKVSToolBar*>(widget) != nullptr)
          continue;
        widget->setEnabled(false);
        m_disabled.emplace_back(widget);
      }
    }
  } else {
    for (const QPointer<QWidget>& widget : m_disabled) {
      // A recorded widget may have been deleted while the sheet was open; its QPointer is then
      // null.
      if (widget != nullptr) widget->setEnabled(true);
    }
    m_disabled.clear();
  }
  CKVSToolBar::EnableCustomizeMode(on);
  if (CKVSFrameWnd* frame = FindToolkitFrame(m_frame)) frame->OnToolbarCustomize(on);
}

void CKVSToolbarCustomize::EnableUserDefinedToolbars(bool enable) { m_toolbarsPage->EnableUserDefinedToolbars(enable); }

// Refuses forbidden commands, buttons for which no name can be found and commands the category
// already has. The collection stores its own copy, so the caller's button may be a temporary.
bool CKVSToolbarCustomize::AddButton(const std::u16string& category, const CKVSToolbarButton& button, int index) {
  if (IsRefusedCommand(button.m_commandId)) return false;
  const std::u16string uncleaned = TrimmedMenuText(button.m_text);
  std::u16string text = CollectionText(uncleaned);
  if (text.empty()) text = CommandResourceName(m_frame, button.m_commandId);
  if (text.empty()) return false;
  auto found = m_categories.find(category);
  if (found != m_categories.end()) {
    for (const std::unique_ptr<CKVSToolbarButton>& listed : found->second) {
      // Menu buttons all share kNoCommand, so they are told apart by text; other buttons are
      // compared by command id.
      const bool same = button.m_commandId == kNoCommand ? listed->m_text == uncleaned
                                                         : listed->m_commandId == button.m_commandId;
      if (!same) continue;
      if (listed->m_text.empty()) listed->m_text = uncleaned;
      return false;
    }
  } else {
    found = m_categories.emplace(category, ButtonList{}).first;
    // "All Commands" is kept out of the order list because the fill methods append it themselves
    // as the last row.
    if (category != m_allCommandsName) m_categoryOrder.push_back(category);
  }
  std::unique_ptr<CKVSToolbarButton> copy = button.CreateEmpty();
  copy->CopyFrom(button);
  copy->m_text = text;
  copy->m_fromCollection = true;
  ButtonList& list = found->second;
  if (index < 0 || index >= static_cast<int>(list.size())) {
    list.push_back(std::move(copy));
  } else {
    list.insert(list.begin() + index, std::move(copy));
  }
  // The nested call has "All Commands" as its category, so it goes no deeper. Its result is
  // ignored: a command found in two menus is refused there the second time but still belongs to
  // both categories.
  if (category != m_allCommandsName) AddButton(m_allCommandsName, button, -1);
  return true;
}

// Walks a menu tree recursively. With "File" holding "Open" and a submenu "Send", the first call
// only takes the name "File" from the top entry. The nested call adds "Open" and a menu button
// "Send" to "File", and the commands inside "Send" also land in "File". Categories therefore come
// from the top level alone.
void CKVSToolbarCustomize::AddMenuCommands(const CKVSMenu* menu, bool nested, const std::u16string* category) {
  if (menu == nullptr) return;
  for (const CKVSMenuItem& item : menu->items) {
    if (item.separator) continue;
    std::u16string text = item.text;
    // Key text after a tab stays in the button's text here; AddButton cuts it off.
    text.erase(std::remove(text.begin(), text.end(), u'&'), text.end());
    if (item.subMenu != nullptr) {
      const std::u16string subCategory = category != nullptr ? *category : CollectionText(text);
      // Without menu categories the tree is flattened: the null category sends every command to
      // "All Commands".
      if (!m_menusAsCategories) {
        AddMenuCommands(item.subMenu.get(), true, nullptr);
        continue;
      }
      if (nested) {
        const CKVSToolbarMenuButton menuButton(kNoCommand, item.subMenu.get(), -1, &text, false);
        AddButton(subCategory, menuButton);
      }
      AddMenuCommands(item.subMenu.get(), true, &subCategory);
      continue;
    }
    if (item.id == 0) continue;
    // Ids beside the window list's (the open windows) change with the windows: not offered.
    if (nested && item.id >= 0xE130 && item.id <= 0xE13F) continue;
    const CKVSToolbarButton button(item.id, -1, &text, false, false);
    AddButton(category != nullptr ? *category : m_allCommandsName, button);
  }
}

void CKVSToolbarCustomize::FillCategoriesListBox(QListWidget& list) const {
  list.clear();
  for (const std::u16string& name : m_categoryOrder) {
    // Passing the list to the item's constructor already adds the row.
    auto* row = new QListWidgetItem(QString::fromStdU16String(name), &list);
    row->setData(Qt::UserRole, QString::fromStdU16String(name));
  }
  auto* all = new QListWidgetItem(QString::fromStdU16String(m_allCommandsName), &list);
  all->setData(Qt::UserRole, QString::fromStdU16String(m_allCommandsName));
}

void CKVSToolbarCustomize::FillCategoriesComboBox(QComboBox& combo) const {
  combo.clear();
  for (const std::u16string& name : m_categoryOrder)
    combo.addItem(QString::fromStdU16String(name), QString::fromStdU16String(name));
  // addItem stores its second argument under Qt::UserRole, the same role the list box version
  // uses.
  combo.addItem(QString::fromStdU16String(m_allCommandsName), QString::fromStdU16String(m_allCommandsName));
}

void CKVSToolbarCustomize::FillAllCommandsList(QListWidget& list) const {
  list.clear();
  const ButtonList* all = CategoryButtons(m_allCommandsName);
  if (all == nullptr) return;
  for (const std::unique_ptr<CKVSToolbarButton>& button : *all) {
    auto* row = new QListWidgetItem(QString::fromStdU16String(button->m_text), &list);
    // Ids are unique in this list apart from kNoCommand, which several submenu rows may share.
    row->setData(Qt::UserRole, static_cast<qulonglong>(button->m_commandId));
  }
}

// The string belongs to the collected button. Buttons are held by unique_ptr, so the pointer
// survives later additions to the list.
const std::u16string* CKVSToolbarCustomize::GetCommandName(uint32_t command) const {
  const ButtonList* all = CategoryButtons(m_allCommandsName);
  if (all == nullptr) return nullptr;
  for (const std::unique_ptr<CKVSToolbarButton>& button : *all) {
    if (button->m_commandId == command) return &button->m_text;
  }
  return nullptr;
}

// References into a std::map stay valid when other categories are added, but the list itself may
// still grow.
const CKVSToolbarCustomize::ButtonList* CKVSToolbarCustomize::CategoryButtons(const std::u16string& name) const {
  const auto found = m_categories.find(name);
  return found != m_categories.end() ? &found->second : nullptr;
}

void CKVSToolbarCustomize::OnToolbarShown(CKVSToolBar* bar, bool shown) {
  // The page pointer is null while the extra pages' factories run.
  if (m_toolbarsPage != nullptr) m_toolbarsPage->ShowToolbarCheck(bar, shown);
}
