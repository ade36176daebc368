// The program's command line: document names, print requests, the DDE start switch, the
// unregistration switch, "--reset-settings" and "--no-start-dialog".
#pragma once

#include <string>
#include <vector>

enum class KVShellCommand {
  FileNothing = -1,
  FileNew = 0,
  FileOpen = 1,
  FilePrint = 2,
  FilePrintTo = 3,
  FileDDE = 4,
  AppUnregister = 5,
};

class CKVCommandLineInfo {
 public:
  bool m_showSplash = true;
  KVShellCommand m_shellCommand = KVShellCommand::FileNew;
  std::u16string m_fileName;
  std::u16string m_printerName;
  std::u16string m_driverName;
  std::u16string m_portName;
  std::vector<std::u16string> m_filesToOpen;
  // Settings go back to the program's defaults before they are read (as holding Ctrl at start).
  bool m_resetSettings = false;
  // No start dialog at an empty start this run, whatever the settings say.
  bool m_noStartDialog = false;
};

// The switch that resets the settings; written with two dashes, as Linux programs spell long options.
inline constexpr std::u16string_view kResetSettingsSwitch = u"--reset-settings";
// The switch that keeps the start dialog away, for scripted starts that drive the editor.
inline constexpr std::u16string_view kNoStartDialogSwitch = u"--no-start-dialog";

// `arguments` are the process arguments after the program name.
CKVCommandLineInfo ParseCommandLine(const std::vector<std::u16string>& arguments);
