// What the main frame and the windows in it ask of the program that runs them: the bars and panels
// it puts on the frame, its turn in the command routing, the save of everything changed on closing,
// and the status bar. The program's application object answers it; the frame reaches it through
// GetFrameHost (active_window.h), null while no such object runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/shell_command.h"

class CBaseDocument;
class CKalvenStatusBar;
class CKVMetaDC;
class CKVSCmdUI;
class CKVSettingsWriteReporter;
class CKVSToolBar;
class CKVSToolbarMenuButton;
class CMainFrame;

// The help files the installation holds, found once at start-up.
struct KVHelpFiles {
  bool manual = false;
  bool help = false;
  bool basicReference = false;
  bool xmlHelp = false;
};

class CKVFrameHost {
 public:
  virtual ~CKVFrameHost() = default;

  // ---- the frame's bars and panels, made once the frame exists ----
  virtual bool CreateStatusBar(CMainFrame& frame) = 0;
  virtual bool CreateOutputBar(CMainFrame& frame) = 0;
  virtual bool CreateToolBars(CMainFrame& frame) = 0;
  virtual void EnableUserToolBars(CMainFrame& frame) = 0;
  virtual void CreatePanels(CMainFrame& frame) = 0;
  virtual std::vector<CKVSToolBar*> GetUserToolBars() const = 0;
  // Puts the program's own controls back on the bar of that resource; false when one could not be.
  virtual bool ResetToolbar(uint32_t resourceId) = 0;
  // After the toolkit reset a menu; 1 when a frame took it again.
  virtual int ResetMenu(uint32_t menuId) = 0;
  // Draws a row of the tool bars' style menus; false when the row is none of theirs.
  virtual bool DrawStyleMenuItem(CKVMetaDC& port, CKVSToolbarMenuButton& item) = 0;
  virtual void OnMainFrameDestroyed(CMainFrame& frame) = 0;

  // ---- commands, opening and closing ----
  // The program's turn in the routing: `ui` null for the command itself, else its update.
  virtual bool OnCmdMsg(uint32_t id, CKVSCmdUI* ui) = 0;
  virtual void OnStartMessage(KVStartMessage message) = 0;
  virtual CBaseDocument* OpenDocumentFile(const std::u16string& path, bool reportFailure) = 0;
  virtual bool SaveAllModified() = 0;
  virtual bool SaveFloatingDialogs() = 0;
  virtual CKVSettingsWriteReporter& GetSettingsReporter() = 0;

  // ---- the status bar and the installation ----
  virtual CKalvenStatusBar* GetStatusBar() const = 0;
  virtual void SetStatusPaneTexts(const std::u16string* text0, const std::u16string* text1 = nullptr,
                                  const std::u16string* text2 = nullptr, const std::u16string* text3 = nullptr) = 0;
  virtual const KVHelpFiles& GetHelpFiles() const = 0;
};
