// Every command-line case, from the arguments to what the program does with them: one row each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base/preferences.h"
#include "shell/command_line.h"
#include "shell/shell_command.h"

namespace {

std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// Records what the command line asked of the application, in order.
class RecordingShellHost final : public CKVShellCommandHost {
 public:
  std::vector<std::string> unopenable;  // paths whose opening fails
  bool unregisterWorks = true;
  int restoredAutosaves = 0;
  bool hasStartDialog = true;
  std::vector<std::string> events;

  void PostStartMessage(KVStartMessage message) override {
    events.push_back(message == KVStartMessage::StartEmptyApplication ? "post empty" : "post open");
  }
  void SetStartShowCommand(KVStartShow show) override {
    events.push_back(show == KVStartShow::Hidden ? "show hidden" : "show normal");
  }
  bool OpenDocumentFile(const std::u16string& path) override {
    events.push_back("open " + Narrow(path));
    for (const std::string& failing : unopenable) {
      if (failing == Narrow(path)) return false;
    }
    return true;
  }
  bool PrintDirectly(const CKVCommandLineInfo& info) override {
    events.push_back("print " + Narrow(info.m_fileName) + " @ " + Narrow(info.m_printerName) + "|" +
                     Narrow(info.m_driverName) + "|" + Narrow(info.m_portName));
    return true;
  }
  bool UnregisterApplication() override {
    events.push_back("unregister");
    return unregisterWorks;
  }
  void ShowMessage(const std::u16string& text) override { events.push_back("message " + Narrow(text)); }
  void PostQuit() override { events.push_back("quit"); }
  int OfferRestoreAutosaved() override {
    events.push_back("offer restore");
    return restoredAutosaves;
  }
  void RunCommand(int32_t commandId) override { events.push_back("command " + std::to_string(commandId)); }
  bool HasStartDialog() const override { return hasStartDialog; }
};

constexpr const char* kUnregisteredText =
    "message System registry entries have been removed and the INI file (if any) was deleted.";
constexpr const char* kNotUnregisteredText =
    "message Not all of the system registry entries (or INI file) were removed.";

struct CommandLineCase {
  const char* name;
  std::vector<std::u16string> arguments;
  KVShellCommand command;
  std::u16string fileName;
  std::vector<std::u16string> printTarget;  // printer, driver, port when set
  std::vector<std::u16string> filesToOpen;
  bool resetSettings;
  std::vector<std::string> events;  // what acting on it asks of the application
  bool keepRunning = true;
  int exitStatus = 0;
  std::string error = "";
  std::vector<std::string> unopenable = {};
  bool unregisterWorks = true;
};

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesAndActs) {
  const CommandLineCase& c = GetParam();
  CKVCommandLineInfo info = ParseCommandLine(c.arguments);
  EXPECT_EQ(info.m_shellCommand, c.command);
  EXPECT_EQ(info.m_fileName, c.fileName);
  std::vector<std::u16string> target = {info.m_printerName, info.m_driverName, info.m_portName};
  EXPECT_EQ(target, c.printTarget.empty() ? std::vector<std::u16string>(3) : c.printTarget);
  EXPECT_EQ(info.m_filesToOpen, c.filesToOpen);
  EXPECT_EQ(info.m_resetSettings, c.resetSettings);
  EXPECT_TRUE(info.m_showSplash);

  RecordingShellHost host;
  host.unopenable = c.unopenable;
  host.unregisterWorks = c.unregisterWorks;
  KVShellCommandResult result = ProcessShellCommand(info, host);
  EXPECT_EQ(host.events, c.events);
  EXPECT_EQ(result.keepRunning, c.keepRunning);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  EXPECT_EQ(Narrow(result.error), c.error);
}

using SC = KVShellCommand;
const std::vector<std::u16string> kNoFiles;

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        CommandLineCase{"NoArguments", {}, SC::FileNew, u"", {}, kNoFiles, false, {"post empty"}},
        CommandLineCase{"OneDocument", {u"a.kvd"}, SC::FileOpen, u"a.kvd", {}, {u"a.kvd"}, false, {"post open"}},
        CommandLineCase{"TwoDocumentsOpenOnlyTheFirst", {u"a.kvd", u"b.kvd"}, SC::FileOpen, u"a.kvd", {},
                        {u"a.kvd"}, false, {"post open"}},
        CommandLineCase{"AbsolutePathIsADocumentNotAFlag", {u"/home/u/a.kvd"}, SC::FileOpen, u"/home/u/a.kvd", {},
                        {u"/home/u/a.kvd"}, false, {"post open"}},
        CommandLineCase{"PrintHiddenDirectlyAndEnd", {u"/p", u"a.kvd"}, SC::FilePrint, u"a.kvd", {}, kNoFiles,
                        false, {"show hidden", "open a.kvd", "print a.kvd @ ||"}, false, 0, ""},
        CommandLineCase{"PrintFlagAfterTheDocument", {u"a.kvd", u"-p"}, SC::FilePrint, u"a.kvd", {}, kNoFiles,
                        false, {"show hidden", "open a.kvd", "print a.kvd @ ||"}, false, 0, ""},
        CommandLineCase{"PrintOfAFileThatDoesNotOpenFailsNamingIt", {u"-p", u"gone.kvd"}, SC::FilePrint,
                        u"gone.kvd", {}, kNoFiles, false, {"show hidden", "open gone.kvd"}, false, 1,
                        "Can't open file: gone.kvd", {"gone.kvd"}},
        CommandLineCase{"PrintWithoutADocumentFails", {u"-p"}, SC::FilePrint, u"", {}, kNoFiles, false,
                        {"show hidden"}, false, 1, "Nothing to print: the print request names no document."},
        CommandLineCase{"PrintToPrinterDriverPort", {u"/pt", u"a.kvd", u"Office", u"drv", u"lp0", u"extra"},
                        SC::FilePrintTo, u"a.kvd", {u"Office", u"drv", u"lp0"}, kNoFiles, false,
                        {"show hidden", "open a.kvd", "print a.kvd @ Office|drv|lp0"}, false, 0, ""},
        CommandLineCase{"PrintFlagsAreCaseSensitive", {u"-P", u"-PT", u"a.kvd"}, SC::FileOpen, u"a.kvd", {},
                        {u"a.kvd"}, false, {"post open"}},
        CommandLineCase{"DdeShowsTheWindowAndWaits", {u"-dde"}, SC::FileDDE, u"", {}, kNoFiles, false,
                        {"show normal"}},
        CommandLineCase{"UnregserverRemovesAndQuits", {u"-Unregserver"}, SC::AppUnregister, u"", {}, kNoFiles,
                        false, {"unregister", kUnregisteredText, "quit"}},
        CommandLineCase{"UnregisterInAnyCaseReportsAFailure", {u"/UNREGISTER"}, SC::AppUnregister, u"", {},
                        kNoFiles, false, {"unregister", kNotUnregisteredText, "quit"}, true, 0, "", {}, false},
        CommandLineCase{"EmbeddingAndAutomationAreIgnored", {u"-Embedding", u"-Automation"}, SC::FileNew, u"", {},
                        kNoFiles, false, {"post empty"}},
        CommandLineCase{"UnknownFlagIsIgnored", {u"-x", u"a.kvd"}, SC::FileOpen, u"a.kvd", {}, {u"a.kvd"}, false,
                        {"post open"}},
        CommandLineCase{"ResetSettingsSwitch", {u"--reset-settings"}, SC::FileNew, u"", {}, kNoFiles, true,
                        {"post empty"}},
        CommandLineCase{"ResetSettingsWithADocument", {u"--reset-settings", u"a.kvd"}, SC::FileOpen, u"a.kvd", {},
                        {u"a.kvd"}, true, {"post open"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST(StartMessages, EmptyStartRestoresAutosavesElseOpensTheStartDialogOrANewDocument) {
  CKVPreferences preferences;
  RecordingShellHost restoring;
  restoring.restoredAutosaves = 2;
  StartEmptyApplication(restoring, preferences);
  EXPECT_EQ(restoring.events, (std::vector<std::string>{"offer restore"}));

  RecordingShellHost withDialog;
  preferences.m_startupDialog = 1;
  StartEmptyApplication(withDialog, preferences);
  EXPECT_EQ(withDialog.events, (std::vector<std::string>{"offer restore", "command 37536"}));

  RecordingShellHost dialogNotThere;
  dialogNotThere.hasStartDialog = false;
  StartEmptyApplication(dialogNotThere, preferences);
  EXPECT_EQ(dialogNotThere.events, (std::vector<std::string>{"offer restore"}));

  RecordingShellHost withoutDialog;
  preferences.m_startupDialog = 0;
  StartEmptyApplication(withoutDialog, preferences);
  EXPECT_EQ(withoutDialog.events, (std::vector<std::string>{"offer restore", "command 57600"}));
}

TEST(StartMessages, FileListOpensEveryFileEvenAfterAFailure) {
  CKVCommandLineInfo info;
  info.m_filesToOpen = {u"gone.kvd", u"b.kvd"};
  RecordingShellHost host;
  host.unopenable = {"gone.kvd"};
  OpenCommandLineFiles(info, host);
  EXPECT_EQ(host.events, (std::vector<std::string>{"open gone.kvd", "open b.kvd"}));
}

}  // namespace
