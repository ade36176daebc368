// The Help menu's commands: the help, the manual, the XML reference, the about box and the web
// pages. The application routes them here; the help viewer made here also serves the dialogs'
// context help.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "shell/help/help_files.h"

class CKalvenstromApp;
class CKVSCmdUI;

class CKVHelpCommands {
 public:
  // Installs the help viewer for the dialogs' context help; the destructor takes it away.
  CKVHelpCommands(CKalvenstromApp& app, std::u16string helpFolder);
  ~CKVHelpCommands();
  CKVHelpCommands(const CKVHelpCommands&) = delete;
  CKVHelpCommands& operator=(const CKVHelpCommands&) = delete;

  static bool HandlesCommand(uint32_t id);
  void OnUpdateCommand(uint32_t id, CKVSCmdUI& ui) const;
  void OnCommand(uint32_t id);
  KVAppHelpViewer& Viewer() { return m_viewer; }

 private:
  CKalvenstromApp& m_app;
  KVAppHelpViewer m_viewer;
};
