// A toolkit push button that drops down a menu (below it, or to its right) instead of clicking:
// the command chosen in the menu is kept, and the parent hears of the choice as a click of the
// button. A menu dismissed without a choice tells nobody.
#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>

#include "toolkit/controls/kvs_button.h"

class CKVSMenu;
class CKVSPopupMenu;

// The menu button's arrows in the toolkit's glyph strip; the next glyph is each one's grey form.
inline constexpr int kGlyphMenuButtonDown = 24;
inline constexpr int kGlyphMenuButtonRight = 26;

class CKVSMenuButton : public CKVSButton {
 public:
  explicit CKVSMenuButton(QWidget* parent = nullptr);
  ~CKVSMenuButton() override;

  // The menu the button drops down (the button keeps its own copy); null for none.
  void SetMenu(std::unique_ptr<CKVSMenu> menu);
  void SetOpenRight(bool right);
  void SetStayPushed(bool stay) { m_stayPushed = stay; }
  // The command chosen when the menu last closed, 0 when it closed without a choice.
  uint32_t GetLastChosenCommand() const { return m_lastCommand; }
  bool IsOpen() const { return m_open; }
  CKVSPopupMenu* OpenPopup() const { return m_popup; }

  SIZE SizeToContent(SIZE* size = nullptr) override;
  // Drops the menu down; nothing without a menu or while it is open.
  virtual void OnShowMenu();

 protected:
  void OnDraw(CKVMetaDC& port, const RECT& rect, unsigned itemState) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnMenuClosed();

  bool m_openRight = false;
  std::unique_ptr<CKVSMenu> m_menu;
  uint32_t m_lastCommand = 0;
  bool m_stayPushed = false;
  bool m_open = false;
  QPointer<CKVSPopupMenu> m_popup;
  // Where the open menu posts its command: the choice is read when the menu closes instead.
  QObject* m_commandSink;  // owned through the QObject tree
};
