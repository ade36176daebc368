// The menu bar of a toolkit frame: a tool bar whose top-level items are menu buttons, built
// from the frame's menu, with keyboard menu mode (arrows, Enter, Escape, mnemonics).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "toolkit/bars/tool_bar.h"

class CKVSMenu;

class CKVSMenuBar : public CKVSToolBar {
 public:
  explicit CKVSMenuBar(QWidget* frame);
  ~CKVSMenuBar() override;

  // Shows a menu: one menu button per sub-menu, a plain button per command. The buttons of the
  // menu shown before are kept, so customisations of each menu survive a switch between them.
  void CreateFromMenu(const CKVSMenu* menu, bool isDefault, bool force = false);
  const CKVSMenu* CurrentMenu() const { return m_currentMenu; }
  void SetDefaultMenuResId(uint32_t id) { m_defaultMenuResId = id; }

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  QPointer<QWidget> m_frameWnd;
  const CKVSMenu* m_currentMenu = nullptr;  // not owned
  std::unique_ptr<CKVSMenu> m_defaultMenu;
  uint32_t m_defaultMenuResId = 0;
  bool m_inMenuMode = false;
  // The customised buttons of every menu shown so far (the menu-state store), by menu.
  std::map<const CKVSMenu*, std::vector<std::unique_ptr<CKVSToolbarButton>>> m_menuStates;
};
