// The program's one main window: the toolkit's MDI frame with the menu bar, the accelerators, the
// status bar, the output bar and the tool bars the application makes on it, the autosave timer,
// and the hub that takes the start messages, routes commands to the active view and then to the
// application, and keeps the docked bars' layout across minimising.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QPointer>

#include "shell/frame/app_bars.h"
#include "shell/shell_command.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/docking/dock_state.h"
#include "toolkit/frames/toolkit_frame.h"

class CBaseFrame;
class CKVSMenu;
class QTimer;

// The menu bar's control id and the autosave timer's id.
inline constexpr uint32_t kMainMenuBarId = 59398;
inline constexpr int kAutoBackupTimerId = 115;
// From here up the commands are the window system's (moving, sizing, the window list).
inline constexpr uint32_t kFirstSystemCommand = 0xF000;
inline constexpr const char16_t* kMainFrameTitle = u"Kalvenstrom Wirelattice";

// The last size type the frame saw, as the dock-layout bookkeeping names them.
enum class KVFrameSizeType { Normal = 0, Minimized = 1, Maximized = 2 };

class CMainFrame : public CKVSMDIFrameWnd {
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Loads the frame with its menu (393); false when the application is missing or a bar that the
  // frame cannot do without could not be made.
  bool Create();

  // Opens a document window in the client area; drawing windows open maximised.
  void AddDocumentFrame(CBaseFrame* frame);
  // The main window's title follows the active document window.
  void OnUpdateFrameTitle(bool addToTitle);

  CKalvenStatusBar* GetStatusBar() const { return m_statusBar; }
  void SetStatusBar(CKalvenStatusBar* bar) { m_statusBar = bar; }
  // (Re)starts the autosave timer from the preferences; none when autosave is off.
  void StartAutoBackupTimer();
  // The running autosave timer's period in milliseconds; 0 when none runs.
  int AutoBackupPeriod() const;
  KVFrameSizeType LastSizeType() const { return m_lastSizeType; }
  const CKVSMenu* FrameMenu() const { return m_menu.get(); }

  // The start messages the command line posts; each arrives after the current event.
  void PostStartMessage(KVStartMessage message);
  static int StartMessageEventType(KVStartMessage message);

  // The status-bar prompt of a command: the first line of its string, or the active shape's user
  // action for the shape menu's "<User Action N>" rows.
  std::u16string GetMessageString(uint32_t id) const;

  // ---- the toolkit's requests ----
  void OnToolbarContextMenu(CKVSToolBar* bar, int screenX, int screenY) override;
  void OnResetToolbar(uint32_t resourceId) override;
  int OnDrawMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& button) override;
  int OnResetMenu(uint32_t menuId) override;
  bool OnShowPopupMenu(CKVSPopupMenu* popup) override;
  void SetMessageString(uint32_t id) override;
  std::u16string LoadCommandString(uint32_t id) override;

  // ---- commands: the active view first, then the frame, then the application ----
  // The active view first, then the window arrangement, then the application; a command nobody
  // carries out is reported as not available yet.
  bool OnFrameCommand(uint32_t id, uint32_t code) override;
  bool OnUpdateCommand(CKVSCmdUI& ui) override;

  // The tool-bar list menu (2511's pop-up) with the user tool-bar slots named or removed.
  std::unique_ptr<CKVSMenu> BuildToolbarPopup() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  bool OnCreateBars() override;
  // The panel containers' layout goes with the bars'.
  bool OnSaveFrameLayout() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Files dropped from the desktop open as if named on the command line.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  void OnSaveStateFailed(const KVSBarStateReport& report) override;

 private:
  void OnSizeTypeChanged(KVFrameSizeType type);
  bool TranslateAccelerator(QObject* watched, QEvent* event);
  bool BelongsToFrame(QObject* object) const;

  std::unique_ptr<CKVSMenu> m_menu;
  CKVSDockState m_savedDockState;
  bool m_hasSavedDockState = false;
  QTimer* m_autoBackupTimer = nullptr;  // owned through the QObject tree; null when none runs
  KVFrameSizeType m_lastSizeType = KVFrameSizeType::Maximized;
  QPointer<CKalvenStatusBar> m_statusBar;
};
