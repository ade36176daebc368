// The top-level window of one pop-up menu: it holds a pop-up menu bar, places itself beside its
// owner on the screen, draws its frame, routes keys, and closes itself and its parent menus in
// order. Pop-ups opened from one another form a chain through their parent buttons. A menu
// taller than the screen's work area scrolls; a menu may cast a shadow on the application's
// window, open with an animation, and be torn off into a floating tool bar. Menus play no
// sounds: the platform layer has none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "model/base/draw/device_types.h"

class CKVMetaDC;
class CKVSMenu;
class CKVSPopupMenuBar;
class CKVSToolBar;
class CKVSToolbarMenuButton;
class QTimer;

// Menu animations, as the options keep them.
inline constexpr int kMenuAnimationNone = 0;
inline constexpr int kMenuAnimationUnfold = 1;
inline constexpr int kMenuAnimationSlide = 2;
inline constexpr int kMenuAnimationFade = 3;
inline constexpr int kMenuAnimationStepMs = 30;
inline constexpr int kMenuShadowDepth = 7;
inline constexpr int kMenuScrollStepMs = 80;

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
  // The window the menu was opened for (a bar, a frame, or the bar of the parent pop-up).
  QWidget* Owner() const { return m_owner; }
  void RecalcLayout();

  // Scrolling of a menu taller than the work area.
  bool IsScrolling() const { return m_scrolling; }
  QRect ScrollUpRect() const { return m_scrollUpRect; }
  QRect ScrollDownRect() const { return m_scrollDownRect; }
  // Moves the first visible row by `rows` (clamped) and lays the rows out again.
  void ScrollRows(int rows);
  // Scrolls so the row is wholly in view.
  void EnsureRowVisible(int index);
  // The bar's visible part in this window's coordinates.
  QRect BarArea() const;

  // Shadow and animation.
  int ShadowDepth() const { return m_shadowDepth; }
  bool IsAnimationDone() const { return m_animationDone; }
  QSize AnimatedSize() const { return QSize(m_animWidth, m_animHeight); }
  int FadePercent() const { return m_fadePercent; }

  // Tear-off: the strip at the top of a menu that may become a floating tool bar.
  QRect TearOffRect() const { return m_tearOffRect; }
  // Makes the menu a floating tool bar at the screen point (or floats the one made before).
  CKVSToolBar* TearOff(QPoint screenPoint);
  // A tool bar of the frame with the menu's rows; null without a menu.
  virtual std::unique_ptr<CKVSToolBar> CreateTearOffBar(QWidget* frame, uint32_t barId, const std::u16string& title);

  bool m_closeParentOnDestroy = true;
  QPointer<QObject> m_messageTarget;
  CKVSToolbarMenuButton* m_parentButton = nullptr;  // not owned; cleared when it goes
  int m_x = 0;
  int m_y = 0;
  int m_initialX = 0;
  int m_initialY = 0;
  bool m_closing = false;
  // The menu whose kept (customised) rows a pop-up without a parent button shows; not owned.
  const CKVSMenu* m_stateKey = nullptr;
  // Called once as the window goes (the customisation page's context-menu editing).
  std::function<void()> m_onClosed;

 protected:
  // The bar the rows go in, a child of this window; null fails the pop-up.
  virtual CKVSPopupMenuBar* CreateMenuBar();
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool FillBar();
  void InsertRecentFiles();
  void AddShowAllRow();
  // Frame, scroll buttons, tear-off strip of the menu (without the shadow) through a port.
  void DrawFrame(CKVMetaDC& port);
  // The finished menu (frame and rows) as an image of the window's size.
  QImage RenderMenu();
  // The application's window under the pop-up, before the pop-up shows; false outside it.
  bool CaptureUnderneath();
  void CheckShadow();
  void DrawShadow(QImage& image);
  void StartAnimation();
  void AnimationStep();
  void ScrollStep();
  void PlaceBar();
  CKVSToolbarMenuButton* ParentButtonOnBar() const;

  CKVSPopupMenuBar* m_menuBar = nullptr;  // owned through the QObject tree
  std::unique_ptr<CKVSMenu> m_menu;
  QPointer<QWidget> m_owner;
  QPointer<CKVSPopupMenu> m_parentPopup;
  int m_width = 0;
  int m_height = 0;
  int m_barHeight = 0;  // all rows, as the last layout measured them
  bool m_unfoldRight = true;
  bool m_unfoldDown = true;
  bool m_scrolling = false;
  QRect m_scrollUpRect;
  QRect m_scrollDownRect;
  int m_scrollDirection = 0;
  int m_scrollButtonHeight = 13;
  int m_shadowDepth = 0;
  QImage m_underneath;  // the application's pixels under the window, for the shadow and the fade
  QImage m_shadowStrips;  // the shaded copy, made on the first painting
  int m_animation = kMenuAnimationNone;
  bool m_animationDone = true;
  int m_animWidth = 0;
  int m_animHeight = 0;
  int m_fadePercent = 0;
  QElapsedTimer m_animationClock;
  QTimer* m_animationTimer = nullptr;  // owned through the QObject tree
  QTimer* m_scrollTimer = nullptr;     // owned through the QObject tree
  QRect m_tearOffRect;
  bool m_tearOffHot = false;
  bool m_tearOffDragging = false;
  bool m_recentFilesInserted = false;
};
