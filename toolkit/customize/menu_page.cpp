/*
 * Lets the user edit several menus through the one menu bar of the frame, and one context menu in
 * a popup. OnInitDialog finds the bar, remembers its menu and lists the others; each change of
 * entry stores the bar's state under the menu being left and then builds the chosen one; OnDestroy
 * stores the last and rebuilds the first. The states live in the context's menuStates, keyed by
 * menu pointer, so m_shownMenu must name the menu that is really in the bar whenever it is stored.
 * Storing has to come before CreateFromMenu, which replaces the bar's content.
 */
#include "toolkit/customize/menu_page.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/ui_host.h"
#include "toolkit/bars/tool_bar_shared.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The shift by one keeps a kind with resource id 0 apart from the default entry: id 0 is held as 1
// and id 128 as 129, and the readers subtract 1 again.
constexpr int kDefaultMenuEntry = 0;  // item data of "Default Menu"; a kind's is its id + 1
constexpr char16_t kDefaultMenuText[] = u"Default Menu";
constexpr char16_t kDefaultMenuDescription[] = u"Default application menu. Appears when no documents are open.";
constexpr char16_t kCannotCustomize[] = u"Can't customize menues!";

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// Yes/No with the question icon; true for Yes.
bool AskResetMenu(const std::u16string& name) {
  const std::u16string text = u"All your changes will be lost! Do you really want to reset the menu '" + name + u"'?";
  return kvplatform::GetUiHost().ShowAppMessage(text, kvplatform::kMessageYesNo | 0x20, u"") == kvplatform::kAnswerYes;
}

// The result points into the caller's vector, so the vector must be kept in a local while the
// result is used; passing DocumentKinds() directly would leave it dangling.
const KVSDocumentMenu* FindKind(const std::vector<KVSDocumentMenu>& kinds, uint32_t resourceId) {
  for (const KVSDocumentMenu& kind : kinds) {
    if (kind.resourceId == resourceId) return &kind;
  }
  return nullptr;
}

// Asked afresh on each call, so the list follows the source; without a source it is empty and the
// page offers just the default menu.
std::vector<KVSDocumentMenu> DocumentKinds() {
  const CKVSDocumentMenuSource* source = ToolkitContext().documentMenus;
  return source != nullptr ? source->DocumentMenus() : std::vector<KVSDocumentMenu>{};
}

}  // namespace

CKVSMenuPage::CKVSMenuPage(QWidget* frame, bool scanKinds, uint32_t sheetOptions, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_scanKinds(scanKinds), m_sheetOptions(sheetOptions) {
  setWindowTitle(QStringLiteral("Menu"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Application Frame Menus"), this), 0, 0, 1, 3);
  grid->addWidget(new QLabel(QStringLiteral("&Show Menus for:"), this), 1, 0);
  m_owners = new QComboBox(this);
  grid->addWidget(m_owners, 1, 1);
  m_reset = new QPushButton(QStringLiteral("&Reset"), this);
  grid->addWidget(m_reset, 1, 2);
  m_icon = new QLabel(this);
  grid->addWidget(m_icon, 2, 0);
  m_description = new QLabel(QStringLiteral("<.....>"), this);
  grid->addWidget(m_description, 2, 1, 1, 2);
  m_animationLabel = new QLabel(QStringLiteral("&Menu animations:"), this);
  grid->addWidget(m_animationLabel, 3, 0);
  m_animation = new QComboBox(this);
  m_animation->addItems({QStringLiteral("None"), QStringLiteral("Unfold"), QStringLiteral("Slide"), QStringLiteral("Fade")});
  grid->addWidget(m_animation, 3, 1);
  m_shadows = new QCheckBox(QStringLiteral("Menu s&hadows"), this);
  grid->addWidget(m_shadows, 3, 2);
  m_contextLabel = new QLabel(QStringLiteral("Select &context menu:"), this);
  grid->addWidget(m_contextLabel, 4, 0);
  m_contextMenus = new QComboBox(this);
  grid->addWidget(m_contextMenus, 4, 1);
  m_contextReset = new QPushButton(QStringLiteral("R&eset"), this);
  m_contextReset->setEnabled(false);
  grid->addWidget(m_contextReset, 4, 2);
  m_contextHint = new QLabel(QStringLiteral("Hint: select the context menu, change the page to \"Commands\" and drag the "
                                            "toolbar buttons into the menu window."),
                             this);
  grid->addWidget(m_contextHint, 5, 0, 1, 3);
  // The context-menu controls stay hidden: nothing in the program shows them.
  for (QWidget* hidden : {static_cast<QWidget*>(m_contextLabel), static_cast<QWidget*>(m_contextMenus),
                          static_cast<QWidget*>(m_contextReset), static_cast<QWidget*>(m_contextHint)}) {
    hidden->hide();
  }
  const KVSToolBarShared& shared = ToolkitContext().bars;
  // The clamp matches the four entries above. A stored 7 selects index 3, "Fade", and OnDestroy
  // then writes back 3.
  m_animation->setCurrentIndex(std::clamp(shared.menuAnimation, 0, 3));
  m_shadows->setChecked(shared.menuShadows);
  // The animation and shadow controls have no handler: their values are read once, in OnDestroy.
  connect(m_owners, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeMenuOwner(); });
  connect(m_reset, &QPushButton::clicked, this, [this] { OnResetFrameMenu(); });
  connect(m_contextMenus, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeContextMenu(); });
  connect(m_contextReset, &QPushButton::clicked, this, [this] { OnResetContextMenu(); });
}

// The child widgets still exist here, as QWidget deletes them in its own destructor, so OnDestroy
// can read the combo box and the check box. If it was called earlier, m_destroyed makes this call
// do nothing.
CKVSMenuPage::~CKVSMenuPage() { OnDestroy(); }

// Turns a list entry back into its menu. The kind is looked up again by resource id, so one that
// has since gone from the source gives null, as does an index of -1.
const CKVSMenu* CKVSMenuPage::MenuOfEntry(int index) const {
  if (index < 0 || m_menuBar == nullptr) return nullptr;
  const int data = m_owners->itemData(index).toInt();
  if (data == kDefaultMenuEntry) return m_menuBar->DefaultMenu();
  const std::vector<KVSDocumentMenu> kinds = DocumentKinds();
  const KVSDocumentMenu* kind = FindKind(kinds, static_cast<uint32_t>(data - 1));
  return kind != nullptr ? kind->menu : nullptr;
}

void CKVSMenuPage::OnInitDialog() {
  if (m_menuBar == nullptr) {
    for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
      auto* menuBar = dynamic_cast<CKVSMenuBar*>(bar);
      // Without a frame the first menu bar found is taken; otherwise it must lie in the same
      // top-level window as the frame.
      if (menuBar != nullptr && (m_frame == nullptr || menuBar->window() == m_frame->window())) {
        m_menuBar = menuBar;
        break;
      }
    }
  }
  // Adding the first item to an empty combo box makes it current and emits the change signal. The
  // handler would then switch the menu before the list is complete, so it is blocked and called
  // once by hand below.
  const QSignalBlocker blockOwners(m_owners);
  if (m_menuBar != nullptr) {
    // The bar holds this page's pointer from here on; OnDestroy takes it back.
    m_menuBar->SetMenuPage(this);
    m_menuToRestore = m_menuBar->CurrentMenu();
    m_menuBar->SetHotButton(-1);
    ToolkitContext().menuStates.SaveState(m_menuToRestore, *m_menuBar);
    int selected = -1;
    if (m_scanKinds) {
      std::vector<uint32_t> listed;
      for (const KVSDocumentMenu& kind : DocumentKinds()) {
        // Kinds that share a resource id share one entry, under the name of the first: ids 128,
        // 128 and 130 give two entries. Kinds without a menu are left out.
        if (kind.menu == nullptr || std::find(listed.begin(), listed.end(), kind.resourceId) != listed.end()) continue;
        listed.push_back(kind.resourceId);
        m_owners->addItem(Text(kind.name), static_cast<int>(kind.resourceId) + 1);
        if (kind.menu == m_menuToRestore) selected = m_owners->count() - 1;
      }
    }
    m_owners->addItem(Text(kDefaultMenuText), kDefaultMenuEntry);
    // No listed kind owns the menu in the bar, so the default entry is selected, which is the last
    // one because it was just added.
    if (selected < 0) {
      m_defaultMenuShown = true;
      selected = m_owners->count() - 1;
    }
    // Set before the handler runs, because the handler stores the bar under m_shownMenu before it
    // builds the selected menu.
    m_shownMenu = m_menuToRestore;
    m_owners->setCurrentIndex(selected);
    OnSelChangeMenuOwner();
  } else {
    m_owners->setEnabled(false);
    m_reset->setEnabled(false);
    m_description->setText(Text(kCannotCustomize));
  }
  const QSignalBlocker blockContext(m_contextMenus);
  // The row of dashes stands for "no context menu". OnSelChangeContextMenu takes any index below 1
  // that way, so this row has to stay on top after the sort.
  m_contextMenus->addItem(QString(91, QLatin1Char('-')));
  m_contextMenus->setCurrentIndex(0);
  if (CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager) {
    for (const std::u16string& name : manager->GetMenuNames()) m_contextMenus->addItem(Text(name));
    m_contextMenus->model()->sort(0);
    // More than one row means at least one name besides the dashes.
    const bool any = m_contextMenus->count() > 1;
    m_contextLabel->setEnabled(any);
    m_contextMenus->setEnabled(any);
  }
  // Hiding a control does not drop its value: OnDestroy writes the animation and shadows back
  // either way.
  m_shadows->setVisible((m_sheetOptions & kMenuPageShowShadows) != 0);
  m_animationLabel->setVisible((m_sheetOptions & kMenuPageShowAnimations) != 0);
  m_animation->setVisible((m_sheetOptions & kMenuPageShowAnimations) != 0);
}

void CKVSMenuPage::OnSelChangeMenuOwner() {
  if (m_menuBar == nullptr) return;
  // The menu being left is stored first, while the bar still shows it. SelectMenu sets m_shownMenu
  // to null to skip this step.
  if (m_shownMenu != nullptr) {
    m_menuBar->SetHotButton(-1);
    ToolkitContext().menuStates.SaveState(m_shownMenu, *m_menuBar);
  }
  const int index = m_owners->currentIndex();
  if (index < 0) {
    m_description->clear();
    m_icon->clear();
    m_shownMenu = nullptr;
    return;
  }
  const int data = m_owners->itemData(index).toInt();
  QIcon icon;
  if (data == kDefaultMenuEntry) {
    m_description->setText(Text(kDefaultMenuDescription));
    icon = m_frame != nullptr ? m_frame->window()->windowIcon() : QIcon();
  } else {
    const std::vector<KVSDocumentMenu> kinds = DocumentKinds();
    const KVSDocumentMenu* kind = FindKind(kinds, static_cast<uint32_t>(data - 1));
    m_description->setText(kind != nullptr ? Text(kind->description) : QString());
  }
  // Document kinds set no icon of their own above, so they get the style's desktop icon, as does
  // the default menu when the window has none.
  if (icon.isNull()) icon = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
  m_icon->setPixmap(icon.pixmap(32, 32));
  const CKVSMenu* menu = MenuOfEntry(index);
  if (menu != nullptr) m_menuBar->CreateFromMenu(menu, false);
  // Follows the lookup even when it gave null. The bar then keeps its old content, but later steps
  // do not store it under a menu.
  m_shownMenu = menu;
}

bool CKVSMenuPage::OnResetFrameMenu() {
  const int index = m_owners->currentIndex();
  if (m_menuBar == nullptr || index < 0) return false;
  if (!AskResetMenu(m_owners->itemText(index).toStdU16String())) return false;
  const int data = m_owners->itemData(index).toInt();
  const CKVSMenu* menu = MenuOfEntry(index);
  // The default menu's resource id comes from the bar, as its entry data is just the marker 0.
  const uint32_t resourceId = data == kDefaultMenuEntry ? m_menuBar->DefaultMenuResId() : static_cast<uint32_t>(data - 1);
  m_menuBar->ResetMenu(menu, resourceId);
  m_menuBar->repaint();
  return true;
}

// Has to run while m_contextMenu still points to the popup, so callers call it before they clear
// the pointer. The position is kept as well, so the next popup opens where this one stood.
void CKVSMenuPage::SaveContextMenuState() {
  if (m_contextMenu == nullptr) return;
  m_contextMenuX = m_contextMenu->x();
  m_contextMenuY = m_contextMenu->y();
  if (m_contextMenu->m_stateKey != nullptr) {
    ToolkitContext().menuStates.SaveState(m_contextMenu->m_stateKey, *m_contextMenu->GetMenuBar());
  }
}

void CKVSMenuPage::OnSelChangeContextMenu() {
  m_contextReset->setEnabled(false);
  CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager;
  if (manager == nullptr) return;
  m_contextMenuId = 0;
  if (m_contextMenu != nullptr) {
    SaveContextMenuState();
    CKVSPopupMenu* open = m_contextMenu;
    m_contextMenu = nullptr;
    // The callback is removed before closing. Otherwise OnContextMenuClosed could run in the
    // middle of this change and set the combo box back to the dashes.
    open->m_onClosed = nullptr;
    open->CloseMenu(false);
  }
  if (m_contextMenus->currentIndex() < 1) return;
  const CKVSMenu* menu = manager->GetMenuByName(m_contextMenus->currentText().toStdU16String(), &m_contextMenuId);
  if (menu == nullptr) {
    kvplatform::GetUiHost().Beep();
    return;
  }
  const CKVSMenu* sub = nullptr;
  // The popup shows the first submenu, not the named menu itself. OnResetContextMenu searches in
  // the same way, so both work on the same submenu; a menu without one opens nothing.
  for (const CKVSMenuItem& item : menu->items) {
    if (item.subMenu != nullptr) {
      sub = item.subMenu.get();
      break;
    }
  }
  if (sub == nullptr) return;
  CKVSPopupMenu* popup = manager->TrackPopupMenu(sub, m_contextMenuX, m_contextMenuY,
                                                 m_frame != nullptr ? m_frame->window() : nullptr, false);
  if (popup == nullptr) {
    kvplatform::GetUiHost().ShowAppMessage(u"Can't create context menu!", kvplatform::kMessageOkOnly, u"");
    return;
  }
  // The popup can outlive the page, so the callback holds a QPointer, which turns null when the
  // page is deleted.
  popup->m_onClosed = [page = QPointer<CKVSMenuPage>(this)] {
    if (page != nullptr) page->OnContextMenuClosed();
  };
  m_contextMenu = popup;
  m_contextReset->setEnabled(true);
}

// Reached when the popup closes by itself, not when the page closes it, since the page removes the
// callback first.
void CKVSMenuPage::OnContextMenuClosed() {
  if (m_contextMenu != nullptr) {
    SaveContextMenuState();
    m_contextMenu = nullptr;
    // Without the block, going back to the dashes would run OnSelChangeContextMenu.
    const QSignalBlocker block(m_contextMenus);
    m_contextMenus->setCurrentIndex(0);
    m_contextReset->setEnabled(false);
  }
  m_contextMenuId = 0;
}

bool CKVSMenuPage::OnResetContextMenu() {
  CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager;
  if (manager == nullptr) return false;
  const std::u16string name = m_contextMenus->currentText().toStdU16String();
  if (!AskResetMenu(name)) return false;
  uint32_t id = 0;
  const CKVSMenu* menu = manager->GetMenuByName(name, &id);
  if (menu == nullptr) {
    kvplatform::GetUiHost().Beep();
    return false;
  }
  for (const CKVSMenuItem& item : menu->items) {
    if (item.subMenu != nullptr) {
      // Forgetting comes first, and the popup is then closed without SaveContextMenuState, which
      // would store the edited state again. With m_contextMenu null, the call of
      // OnSelChangeContextMenu below does not store it either and opens the menu anew.
      ToolkitContext().menuStates.Forget(item.subMenu.get());
      break;
    }
  }
  if (m_contextMenu != nullptr) {
    CKVSPopupMenu* open = m_contextMenu;
    m_contextMenu = nullptr;
    open->m_onClosed = nullptr;
    open->CloseMenu(false);
  }
  OnSelChangeContextMenu();
  return true;
}

bool CKVSMenuPage::SelectMenu(const CKVSMenu* menu, bool keepShown) {
  int found = -1;
  for (int i = 0; i < m_owners->count() && found < 0; ++i) {
    if (MenuOfEntry(i) == menu) found = i;
  }
  if (found < 0 || m_menuBar == nullptr) return false;
  // Without keepShown the bar's present content is not stored under the menu shown so far. This
  // comes after the search, so a call that returns false leaves the page as it was.
  if (!keepShown) m_shownMenu = nullptr;
  m_menuToRestore = m_menuBar->CurrentMenu();
  // Blocked and then called by hand, so the handler runs exactly once. setCurrentIndex alone emits
  // nothing when the entry is already selected, and the bar would not be rebuilt.
  const QSignalBlocker block(m_owners);
  m_owners->setCurrentIndex(found);
  OnSelChangeMenuOwner();
  return true;
}

void CKVSMenuPage::OnDestroy() {
  if (m_destroyed) return;
  m_destroyed = true;
  KVSToolBarShared& shared = ToolkitContext().bars;
  shared.menuAnimation = m_animation->currentIndex();
  if (m_menuBar != nullptr) {
    // The bar lets go of the page before it is rebuilt. If the page opened on menu A and now shows
    // B, the state of B is stored below and then A is built again.
    m_menuBar->SetMenuPage(nullptr);
    if (m_shownMenu != nullptr) {
      m_menuBar->SetHotButton(-1);
      ToolkitContext().menuStates.SaveState(m_shownMenu, *m_menuBar);
    }
    if (m_menuToRestore != nullptr) m_menuBar->CreateFromMenu(m_menuToRestore, false);
  }
  if (m_contextMenu != nullptr) {
    // Unlike a reset, closing the page keeps the popup's edits, so they are stored before it
    // closes.
    SaveContextMenuState();
    CKVSPopupMenu* open = m_contextMenu;
    m_contextMenu = nullptr;
    open->m_onClosed = nullptr;
    open->CloseMenu(false);
  }
  shared.menuShadows = m_shadows->isChecked();
}
