/*
 * Turns the argument list into a CKVCommandLineInfo in one pass from left to right. Each argument
 * is tried as a long switch, then as a flag, and otherwise taken as plain text, whose meaning
 * depends on what came before it. The command stays FileNew until a flag changes it or the last
 * argument settles it as FileOpen.
 */
#include "shell/command_line.h"

#include <cstddef>

namespace {

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? a[i] + 32 : a[i];
    char16_t y = b[i] >= u'A' && b[i] <= u'Z' ? b[i] + 32 : b[i];
    if (x != y) return false;
  }
  return true;
}

// The shell command a flag names, or FileNothing when it names none.
KVShellCommand FlagCommand(std::u16string_view flag) {
  // These flags match in exact case, unlike the unregister ones: "-P" names no command.
  if (flag == u"pt") return KVShellCommand::FilePrintTo;
  if (flag == u"p") return KVShellCommand::FilePrint;
  if (EqualsIgnoringAsciiCase(flag, u"Unregister") || EqualsIgnoringAsciiCase(flag, u"Unregserver")) {
    return KVShellCommand::AppUnregister;
  }
  if (flag == u"dde") return KVShellCommand::FileDDE;
  return KVShellCommand::FileNothing;
}

// "-" always starts a flag; "/" only before a known flag, since it also starts every absolute path.
bool IsFlagArgument(std::u16string_view argument) {
  if (argument.empty()) return false;
  // An unknown flag such as "-x" still counts as one, so it is dropped by ParseCommandFlag and not
  // taken for a document name.
  if (argument[0] == u'-') return true;
  return argument[0] == u'/' && FlagCommand(argument.substr(1)) != KVShellCommand::FileNothing;
}

void ParseCommandFlag(CKVCommandLineInfo& info, std::u16string_view flag) {
  KVShellCommand command = FlagCommand(flag);
  // The last known flag wins; an unknown one leaves the command as it was.
  if (command != KVShellCommand::FileNothing) info.m_shellCommand = command;
}

void ParsePlainArgument(CKVCommandLineInfo& info, const std::u16string& argument) {
  if (info.m_fileName.empty()) {
    info.m_fileName = argument;
    return;
  }
  // Further plain arguments count only once "pt" has been seen. "-pt a b c d" gives file a,
  // printer b, driver c and port d; a fifth is ignored.
  if (info.m_shellCommand != KVShellCommand::FilePrintTo) return;
  for (std::u16string* field : {&info.m_printerName, &info.m_driverName, &info.m_portName}) {
    if (field->empty()) {
      *field = argument;
      return;
    }
  }
}

}  // namespace

CKVCommandLineInfo ParseCommandLine(const std::vector<std::u16string>& arguments) {
  CKVCommandLineInfo info;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::u16string& argument = arguments[i];
    // Both long switches must be tested before the flags, because their leading dash would make
    // IsFlagArgument claim them and they would be lost.
    if (argument == kResetSettingsSwitch) {
      info.m_resetSettings = true;
    } else if (argument == kNoStartDialogSwitch) {
      info.m_noStartDialog = true;
    } else if (IsFlagArgument(argument)) {
      ParseCommandFlag(info, std::u16string_view(argument).substr(1));
    } else {
      ParsePlainArgument(info, argument);
    }
    // The choice waits for the last argument because a flag may follow the name: "a -p" must print
    // a, not open it.
    if (i + 1 == arguments.size() && info.m_shellCommand == KVShellCommand::FileNew && !info.m_fileName.empty()) {
      info.m_shellCommand = KVShellCommand::FileOpen;
    }
    if (info.m_shellCommand == KVShellCommand::FileOpen && !info.m_fileName.empty()) {
      info.m_filesToOpen.push_back(info.m_fileName);
    }
  }
  return info;
}
