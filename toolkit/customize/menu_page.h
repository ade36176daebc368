// The "Menu" page of the customisation sheet: puts the menu of a chosen document kind (or the
// frame's default menu) into the menu bar for editing, resets one menu to its resource state,
// chooses the menu animation and shadows, and opens a named context menu for editing. Closing
// the page puts back the menu the bar showed before, keeping the edits made meanwhile.
#pragma once

#include <cstdint>
#include <string>

#include <QPointer>
#include <QWidget>

class CKVSMenu;
class CKVSMenuBar;
class CKVSPopupMenu;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// Option bits of the sheet that show the shadow and animation choices.
inline constexpr uint32_t kMenuPageShowShadows = 0x1;
inline constexpr uint32_t kMenuPageShowAnimations = 0x8;

class CKVSMenuPage : public QWidget {
 public:
  // `frame` is the window whose menu bar is edited; `scanKinds` lists the document kinds.
  CKVSMenuPage(QWidget* frame, bool scanKinds, uint32_t sheetOptions = kMenuPageShowShadows | kMenuPageShowAnimations,
               QWidget* parent = nullptr);
  ~CKVSMenuPage() override;

  // The page's start: the lists filled, the shown menu selected.
  void OnInitDialog();
  void OnSelChangeMenuOwner();
  // Asks first; true when the menu was reset.
  bool OnResetFrameMenu();
  void OnSelChangeContextMenu();
  bool OnResetContextMenu();
  void OnContextMenuClosed();
  // Selects the entry of the menu (the menu bar calls it after a reset); false when none shows it.
  bool SelectMenu(const CKVSMenu* menu, bool keepShown);
  // Stores the options and puts the menu shown before back into the bar.
  void OnDestroy();

  QComboBox* MenuOwnerList() const { return m_owners; }
  QComboBox* ContextMenuList() const { return m_contextMenus; }
  QComboBox* AnimationList() const { return m_animation; }
  QCheckBox* ShadowsCheck() const { return m_shadows; }
  QPushButton* ResetButton() const { return m_reset; }
  QLabel* Description() const { return m_description; }
  CKVSMenuBar* MenuBar() const { return m_menuBar; }
  CKVSPopupMenu* OpenContextMenu() const { return m_contextMenu; }

 private:
  void SaveContextMenuState();
  const CKVSMenu* MenuOfEntry(int index) const;

  QPointer<QWidget> m_frame;
  QPointer<CKVSMenuBar> m_menuBar;
  bool m_scanKinds;
  uint32_t m_sheetOptions;
  bool m_destroyed = false;
  const CKVSMenu* m_menuToRestore = nullptr;  // not owned
  const CKVSMenu* m_shownMenu = nullptr;      // not owned
  bool m_defaultMenuShown = false;
  QPointer<CKVSPopupMenu> m_contextMenu;
  uint32_t m_contextMenuId = 0;
  int m_contextMenuX = 100;
  int m_contextMenuY = 100;

  QComboBox* m_owners;        // owned through the QObject tree
  QLabel* m_icon;
  QLabel* m_description;
  QPushButton* m_reset;
  QLabel* m_animationLabel;
  QComboBox* m_animation;
  QCheckBox* m_shadows;
  QLabel* m_contextLabel;
  QComboBox* m_contextMenus;
  QPushButton* m_contextReset;
  QLabel* m_contextHint;
};
