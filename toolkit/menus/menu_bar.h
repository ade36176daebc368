// The menu bar of a toolkit frame: a tool bar whose top-level items are menu buttons, built
// from the frame's menu, with keyboard menu mode (arrows, Enter, Escape, mnemonics). It shows the
// menu of the active document kind, puts a maximised document window's system-menu and window
// buttons on itself, and saves, loads and resets the customised copy of every menu it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>

#include "toolkit/bars/tool_bar.h"

class CKVSMDIChildWnd;
class CKVSMenu;
class CKVSMenuPage;

class CKVSMenuBar : public CKVSToolBar {
 public:
  explicit CKVSMenuBar(QWidget* frame);
  ~CKVSMenuBar() override;

  // Shows a menu: one menu button per sub-menu, a plain button per command, or the menu's kept
  // buttons. The buttons of the menu shown before are kept, so customisations of each menu
  // survive a switch between them. `force` builds the menu from itself again.
  void CreateFromMenu(const CKVSMenu* menu, bool isDefault, bool force = false);
  const CKVSMenu* CurrentMenu() const { return m_currentMenu; }
  const CKVSMenu* DefaultMenu() const { return m_defaultMenu.get(); }
  void SetDefaultMenuResId(uint32_t id) { m_defaultMenuResId = id; }
  uint32_t DefaultMenuResId() const { return m_defaultMenuResId; }
  // Rebuilds one menu from itself, forgetting its customisation, and tells the frame.
  void ResetMenu(const CKVSMenu* menu, uint32_t resourceId);

  // The maximised document window's system-menu button (first) and its minimise, restore and
  // close buttons (last); null removes them. The buttons act on that window.
  void SetMdiChildButtons(CKVSMDIChildWnd* child, bool recalcLayout = true);
  // Puts them back after an operation that took them off.
  void RestoreMdiChildButtons();
  CKVSMDIChildWnd* MdiChild() const;
  int CaptionButtonCount() const { return m_captionButtonCount; }
  // True for the buttons that belong to the document window, not to the menu.
  bool IsWindowButton(int index) const;
  void PlaceButtons() override;
  bool OnSendCommand(CKVSToolbarButton& button) override;

  // Every menu shown so far (the frame's and each document kind's) under "<section>KVSMenuBar-<id>",
  // the resource id, 0 for the frame's menu. A menu without a saved copy is built from itself; a
  // damaged copy is left out. Each answers false when something was left out, named in
  // StateProblems().
  bool SaveState(const std::u16string& section, int index) override;
  bool LoadState(const std::u16string& section, int index) override;
  // Every menu back to its resource state.
  void ResetToResourceState();
  const std::vector<std::u16string>& StateProblems() const { return m_stateProblems; }
  void SetMenuPage(CKVSMenuPage* page) { m_menuPage = page; }

  int GetRowHeight() const override;
  int GetColumnWidth() const override;
  SIZE CalcLayout(uint32_t mode, int length = -1) override;
  // Keyboard menu mode; true when the key was taken.
  bool OnMenuModeKey(int key);
  // Enters keyboard menu mode: the bar takes the focus and its first item becomes hot.
  void EnterMenuMode();
  bool IsInMenuMode() const { return m_inMenuMode; }
  void LeaveMenuMode();
  void Deactivate() override;
  // A menu opened with the mouse takes the keys from the window that had them: they go back to
  // that window when the menu closes without a command, unless another window took them since.
  void ReturnFocusAfterMouseMenu();
  // A command chosen from the menu runs where it runs today: nothing is given back.
  void ForgetFocusBeforeMouseMenu() { m_focusBeforeMouseMenu = nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // A hook for frames that keep their own copy of the default menu.
  virtual void SetDefaultMenu(const CKVSMenu* menu) { (void)menu; }

 private:
  // The buttons from the menu itself.
  void FillFromMenu(const CKVSMenu* menu);
  // The kept buttons of the menu, else the menu itself.
  void ShowMenuButtons(const CKVSMenu* menu);
  // Takes the window's buttons off; answers the window they were for.
  CKVSMDIChildWnd* RemoveMdiChildButtons();
  bool SaveMenuRecord(const std::u16string& key, const CKVSMenu* menu, const std::u16string& name);
  // 1 loaded, 0 nothing saved, -1 damaged.
  int LoadMenuRecord(const std::u16string& key, const CKVSMenu* menu);

  QPointer<QWidget> m_frameWnd;
  const CKVSMenu* m_currentMenu = nullptr;  // not owned
  std::unique_ptr<CKVSMenu> m_defaultMenu;
  uint32_t m_defaultMenuResId = 0;
  bool m_inMenuMode = false;
  // Qt gives the bar the focus before the bar hears of the click, and names neither the click nor
  // the window that lost the focus: both are noted as the focus arrives.
  QPointer<QWidget> m_focusBeforeBar;
  bool m_focusTakenByClick = false;
  QPointer<QWidget> m_focusBeforeMouseMenu;
  // The window whose buttons are shown, watched as a plain object: while it is torn down it is no
  // longer a document window, and a typed pointer to it could not even be compared safely.
  QPointer<QObject> m_mdiChild;
  CKVSMDIChildWnd* m_mdiChildWindow = nullptr;  // the same window, valid while m_mdiChild is set
  QMetaObject::Connection m_childWatch;
  bool m_mdiButtonsShown = false;
  const CKVSMenu* m_childSystemMenu = nullptr;  // not owned: the window's own
  QIcon m_childIcon;
  int m_captionButtonCount = 0;
  int m_savedCaptionButtonCount = 0;
  std::vector<std::u16string> m_stateProblems;
  CKVSMenuPage* m_menuPage = nullptr;  // not owned; set while the page is open
};
