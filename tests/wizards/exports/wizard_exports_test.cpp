// The wizards' shared library as scripts load it: from the program's folder, by its entry
// points' names.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "platform/dynamic_library.h"
#include "platform/file_settings_store.h"
#include "platform/library_binding.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"
#include "wizards/exports/wizard_exports.h"
#include "wizards/exports/wizard_host.h"
#include "wizards/network/network_scan_settings.h"

namespace {

// Loads the wizards' library for each test and calls its entry points through pointers looked up
// by name. The cable, temporary file and network tests need nothing from the program, as the
// library does that work itself. The planning dialogs run only through a host table lent with
// KVWizardsAttachHost, so their last test attaches a table of its own and detaches it again.
class WizardExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_library = kvplatform::LoadLibraryByPath(kvplatform::LibraryBesideProgram(kWizardsLibraryFile));
    ASSERT_NE(m_library, nullptr);
  }
  void TearDown() override { kvplatform::FreeLibraryHandle(m_library); }
  template <typename Function>
  Function* Bind(const char16_t* name) {
    // The callers pass decltype of the declared function, so a changed signature in the header
    // reaches the call here. The lookup itself checks only the name and gives null for an unknown
    // one.
    return reinterpret_cast<Function*>(kvplatform::GetProcAddressByWideName(m_library, name));
  }
  kvplatform::LibraryHandle m_library = nullptr;
};

TEST_F(WizardExportsTest, CableLengthsAnswerATextThatStays) {
  auto* calculate = Bind<decltype(CalculateCablesLen)>(u"CalculateCablesLen");
  ASSERT_NE(calculate, nullptr);
  const char16_t* metres = calculate(u"1;2;3;", u"0;0;0;", u"-1;1;2;", u"-1;-1;-1;", u"100;200;300;", 0, 2);
  const char16_t* feet = calculate(u"1;2;3;", u"0;0;0;", u"-1;1;2;", u"-1;-1;-1;", u"100;200;300;", 0, 1);
  // The first answer is read only after the second call has been made, so two answers have to
  // exist side by side and can't share one buffer.
  EXPECT_EQ(std::u16string(metres), u"3;0.100000;");
  EXPECT_EQ(std::u16string(feet), u"3;0.250000;");
  // Nothing but the entry points is visible.
  EXPECT_EQ(kvplatform::GetProcAddressByWideName(m_library, u"_ZN5kvwiz21CalculateCableLengthsESt17basic_string_viewIcSt11char_traitsIcEES3_S3_S3_S3_i"), nullptr);
}

TEST_F(WizardExportsTest, TemporaryFilesAreMadeOwnerOnlyAndMustFit) {
  auto* select = Bind<decltype(SelectTmpFile)>(u"SelectTmpFile");
  ASSERT_NE(select, nullptr);
  TempFolder folder;
  // The library takes the folder for temporary files from TMP, so it has to be set before the
  // call.
  setenv("TMP", folder.path().c_str(), 1);
  char16_t buffer[512] = {u'x'};
  ASSERT_EQ(select(buffer, 512), 1);
  const std::string name = kvplatform::Utf16ToUtf8String(buffer);
  // A search from the end that may start no later than position 0 is a test for a prefix.
  EXPECT_EQ(name.rfind(folder.path().string() + "/KVWiz", 0), 0u) << name;
  struct stat status {};
  ASSERT_EQ(stat(name.c_str(), &status), 0);
  // The mask keeps the nine permission bits and drops the file type. 0600 lets only the owner read
  // and write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  char16_t small[2] = {u'x', u'y'};
  // A capacity of 1 has room for the terminator alone: the call fails and leaves an empty text,
  // not a cut-off name.
  EXPECT_EQ(select(small, 1), 0);
  EXPECT_EQ(small[0], 0);
  unsetenv("TMP");
}

TEST_F(WizardExportsTest, NetworkStructureOfTheNamedHosts) {
  auto* build = Bind<decltype(NWBuildWinNetworkStruct)>(u"NWBuildWinNetworkStruct");
  ASSERT_NE(build, nullptr);
  // The library reads the hosts from the user's settings file, here the test's.
  TempFolder folder;
  setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
  {
    // The store lives only in this block and is flushed before it closes, so the complete file is
    // there when the library opens it on its own.
    auto store = kvplatform::FileSettingsStore::Open(kvplatform::DefaultSettingsFilePath(), nullptr);
    ASSERT_NE(store, nullptr);
    kvwiz::NetworkScanSettings settings;
    // The .invalid domain is reserved and never resolves, so this host can't answer. Its ampersand
    // has to come out escaped in the XML.
    settings.hosts = {u"127.0.0.1", u"R&D.invalid"};
    settings.services = {{u"DISCARD", 9}};
    settings.probeTimeoutMs = 100;
    kvwiz::SaveNetworkScanSettings(*store, settings);
    ASSERT_TRUE(store->Flush());
  }
  const std::string path = (folder.path() / "net.xml").string();
  // Leaves older content in place: the check of the document's start would fail if the library
  // appended to the file.
  std::ofstream(path) << "an earlier file";
  EXPECT_EQ(build(kvplatform::Utf8ToUtf16String(path).c_str()), 0);
  std::stringstream written;
  written << std::ifstream(path).rdbuf();
  EXPECT_EQ(written.str().rfind("<?xml version='1.0' ?>\n\n<netstruct  Version='100'>\n", 0), 0u);
  EXPECT_NE(written.str().find("<remotename>Named hosts</remotename>"), std::string::npos);
  EXPECT_NE(written.str().find("<remotename>\\\\R&amp;D.invalid</remotename>"), std::string::npos);
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(build(u"/no/such/folder/net.xml"), -1);
}

}  // namespace

TEST_F(WizardExportsTest, PlanningDialogsRefuseMissingArguments) {
  auto* tasks = Bind<decltype(PPTaskPropDlg)>(u"PPTaskPropDlg");
  auto* calendar = Bind<decltype(PPCalendarPropDlg)>(u"PPCalendarPropDlg");
  ASSERT_NE(tasks, nullptr);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(tasks(nullptr), -2);
  EXPECT_EQ(calendar(nullptr), -2);
}

namespace {
// The host table holds plain function pointers, and only lambdas without captures convert to
// those. What they receive therefore goes into globals.
std::u16string g_planningHostPath;
size_t g_planningHostCapacity = 0;
}  // namespace

// The dialogs run in the program that lends its table; the calendar's room is the script's text.
TEST_F(WizardExportsTest, PlanningDialogsRunInTheProgramsTable) {
  auto* attach = Bind<void(const KVWizardsHost*)>(u"KVWizardsAttachHost");
  auto* tasks = Bind<decltype(PPTaskPropDlg)>(u"PPTaskPropDlg");
  auto* calendar = Bind<decltype(PPCalendarPropDlg)>(u"PPCalendarPropDlg");
  ASSERT_TRUE(attach && tasks && calendar);
  KVWizardsHost host{};
  // Tells the library how much of the table is filled in. An entry point that lies beyond this
  // size counts as absent.
  host.size = sizeof(KVWizardsHost);
  host.runTaskPropertiesDialog = [](const char16_t* path) {
    g_planningHostPath = path;
    return int32_t(0);
  };
  host.runCalendarPropertiesDialog = [](char16_t*, size_t capacity) {
    g_planningHostCapacity = capacity;
    return int32_t(-1);
  };
  attach(&host);
  EXPECT_EQ(tasks(u"/tmp/plan.txt"), 0);
  EXPECT_EQ(g_planningHostPath, u"/tmp/plan.txt");
  // An array and not a pointer to a literal, because the entry point takes text it may write to.
  // The room it passes on is the text's length with its terminator, 14 here.
  char16_t text[] = u"45000 45010 0";
  EXPECT_EQ(calendar(text), -1);
  EXPECT_EQ(g_planningHostCapacity, std::size(text));
  attach(nullptr);
  // With the table taken back the answer is -2 again, the same as for a missing argument.
  EXPECT_EQ(tasks(u"/tmp/plan.txt"), -2);
}
