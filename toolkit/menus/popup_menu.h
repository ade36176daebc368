// The top-level window of one pop-up menu: it holds a pop-up menu bar, places itself beside its
// owner on the screen, draws its frame, routes keys, and closes itself and its parent menus in
// order. Pop-ups opened from one another form a chain through their parent buttons. Menus play
// no sounds: the platform layer has none.
#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QWidget>

class CKVSMenu;
class CKVSPopupMenuBar;
class CKVSToolbarMenuButton;

class CKVSPopupMenu : public QWidget {
 public:
  CKVSPopupMenu();
  ~CKVSPopupMenu() override;

  // Shows the menu at a screen point beside `owner` (the frame or a bar of it); `ownerIsTarget`
  // makes the owner receive the menu's commands before the frame.
  bool Create(QWidget* owner, int x, int y, std::unique_ptr<CKVSMenu> menu, bool locked,
              bool ownerIsTarget);
  CKVSPopupMenuBar* GetMenuBar() const { return m_menuBar; }
  bool IsExecuting() const;
  // Keys while the menu has the keyboard; true when handled.
  bool OnKeyDown(int key);
  // Starts closing: a sub-menu hands the keyboard back to its parent, a top-level one to nobody.
  void CloseMenu(bool restoreFocus);
  // Closes this pop-up and every pop-up it was opened from.
  void CloseChain();
  // Expands a menu that hides rarely used rows.
  void ShowAllRows();
  // The pop-up whose row opened this one, null for a top-level pop-up.
  CKVSPopupMenu* ParentPopup() const;
  // The window commands go to when no message target is set: the owner's frame window.
  QObject* CommandOwner() const;
  void ForgetParentButton() { m_parentButton = nullptr; }
  void RecalcLayout();

  bool m_closeParentOnDestroy = true;
  QPointer<QObject> m_messageTarget;
  CKVSToolbarMenuButton* m_parentButton = nullptr;  // not owned; cleared when it goes
  int m_x = 0;
  int m_y = 0;
  int m_initialX = 0;
  int m_initialY = 0;
  bool m_closing = false;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool FillBar();

  CKVSPopupMenuBar* m_menuBar = nullptr;  // owned through the QObject tree
  std::unique_ptr<CKVSMenu> m_menu;
  QPointer<QWidget> m_owner;
  QPointer<CKVSPopupMenu> m_parentPopup;
};
