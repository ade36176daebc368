// The toolkit's frames: a top-level window with a frame bar manager, a docking site around its
// client area, an optional menu bar, and its bar layout and placement loaded when it is made and
// saved when it closes. CKVSToolkitFrame is the single-document frame (its classic name is the
// toolkit's frame interface here); CKVSMDIFrameWnd puts a multiple-document client in the middle
// and CKVSMDIChildWnd is one document window in it. The in-place editing frame has no place on
// this platform (no embedding in other programs).
#pragma once

#include <cstdint>
#include <memory>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "toolkit/command_window.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/workspace/workspace.h"

class CKVSDockSite;
class CKVSDockState;
class CKVSFrameBarManager;
class CKVSMenu;

// Every side a bar may dock on.
inline constexpr uint32_t kDockAnySide = 0xF000;

class CKVSToolkitFrame : public QWidget, public CKVSFrameWnd, public CKVSCommandTarget {
 public:
  explicit CKVSToolkitFrame(QWidget* parent = nullptr);
  ~CKVSToolkitFrame() override;

  // Applies the stored placement, builds the menu bar from the menu (none when null), lets the
  // frame make its own bars, and loads the bar layout through the current workspace. The report
  // names what kept its defaults. False when the frame could not make its bars.
  bool LoadFrame(uint32_t resourceId, const CKVSMenu* menu);
  uint32_t ResourceId() const { return m_resourceId; }

  CKVSFrameBarManager& BarManager() { return *m_barManager; }
  CKVSDockSite& DockSite() { return *m_dockSite; }
  CKVSMenuBar* MenuBar() const { return m_menuBar; }
  // The bar's id finds it again when a layout is applied.
  void AddControlBar(QWidget* bar, uint32_t id);

  // Saves the bar layout and the placement as closing does; the report says what failed.
  KVSBarStateReport SaveFrameState();
  const KVSBarStateReport& LastLoadReport() const { return m_loadReport; }
  const KVSBarStateReport& LastSaveReport() const { return m_saveReport; }

  // Closing could not save the layout or a customisation: the program tells the user (the
  // toolkit has no message boxes of its own). The default only logs it.
  virtual void OnSaveStateFailed(const KVSBarStateReport& report);

  // Asks, and on Yes reloads the bar state with the workspace's reset flag set: the bars return
  // to their resource buttons, the user's bars go and the bars lie as the frame first made them.
  bool OnResetAllToDefault() override;

  // Commands: refused while the bars are being customised, else the frame's own handling.
  bool OnCommand(uint32_t id, uint32_t code) override;
  virtual bool OnFrameCommand(uint32_t id, uint32_t code) { return (void)id, (void)code, false; }

  // The frame makes its own bars here: after the menu bar, before the saved layout is applied to
  // them. False ends the loading.
  virtual bool OnCreateBars() { return true; }
  // The frame's own layout beyond the bars (the panels), saved in the bars' write; false when a
  // value was refused.
  virtual bool OnSaveFrameLayout() { return true; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The client area between the dock bars; the MDI frame puts its client there.
  void SetClient(QWidget* client);

 private:
  void ApplyStoredPlacement();

  std::unique_ptr<CKVSFrameBarManager> m_barManager;
  CKVSDockSite* m_dockSite;  // owned through the QObject tree
  QPointer<CKVSMenuBar> m_menuBar;
  uint32_t m_resourceId = 0;
  // The dock layout as OnCreateBars left it, before any stored layout was applied.
  std::unique_ptr<CKVSDockState> m_firstLayout;
  KVSBarStateReport m_loadReport;
  KVSBarStateReport m_saveReport;
};

// The multiple-document client: the documents' windows inside the frame's client area.
class CKVSMDIClient : public QMdiArea {
 public:
  // A window that goes hands the front to the one active before it, as the user left them.
  explicit CKVSMDIClient(QWidget* parent = nullptr) : QMdiArea(parent) {
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
  }
};

class CKVSMDIChildWnd;

class CKVSMDIFrameWnd : public CKVSToolkitFrame {
 public:
  explicit CKVSMDIFrameWnd(QWidget* parent = nullptr);
  ~CKVSMDIFrameWnd() override;

  CKVSMDIClient* Client() const { return m_client; }
  // Opens a document window around the content.
  CKVSMDIChildWnd* AddChild(QWidget* content, const QString& title);
  // Adds the window to the client, not shown yet, and gives it its rectangle for when it is
  // restored, cascaded from the windows open before it, unless it was sized already. A window
  // first shown maximised would otherwise come back at its smallest size.
  void AddChildWindow(QMdiSubWindow* child);
  CKVSMDIChildWnd* ActiveChild() const;
  // System commands (from the window buttons and the system menu) go to the active window; the
  // Window menu's cascade and tiles arrange the windows, and its list activates one.
  bool OnCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;
  // The Window menu gets the list of open windows, numbered, the active one checked.
  bool OnShowPopupMenu(CKVSPopupMenu* popup) override;
  // The menu bar follows the active window: its document kind's menu, and its buttons while it
  // is maximised.
  void UpdateMenuBarForActiveChild();
  // The active window was maximised, restored or minimised by the user.
  void OnActiveChildStateChanged();
  // The windows are shown maximised: each comes to the front maximised.
  bool AreChildrenMaximised() const { return m_childrenMaximised; }

 private:
  CKVSMDIClient* m_client;  // owned through the QObject tree
  // The active window was last seen maximised: the windows are shown maximised.
  bool m_childrenMaximised = false;
};

class CKVSMDIChildWnd : public QMdiSubWindow {
 public:
  explicit CKVSMDIChildWnd(CKVSMDIFrameWnd* frame);
  ~CKVSMDIChildWnd() override;
  // The toolkit frame that holds the child; null once it is gone.
  CKVSMDIFrameWnd* Frame() const { return m_frame; }
  // The window's system menu: restore, move, size, minimise, maximise, close and next window.
  const CKVSMenu* SystemMenu() const { return m_systemMenu.get(); }
  CKVSMenu* SystemMenu() { return m_systemMenu.get(); }
  // Runs a system command on the window; false for a command it does not know.
  bool OnSysCommand(uint32_t command);
  // The frame is going: the window stops telling it of its state.
  void DetachFrame() { m_frame = nullptr; }
  // Maximised as the user knows it: while the windows are maximised, one behind the active
  // window is kept restored by the client but comes to the front maximised.
  bool IsShownMaximised() const;

 private:
  QPointer<CKVSMDIFrameWnd> m_frame;
  std::unique_ptr<CKVSMenu> m_systemMenu;
};

// Any window: maximised, or a document window behind a maximised one.
bool IsShownMaximised(const QWidget& window);
