// What the script run time asks of the platform: the headless user-interface host, the locale
// record read from the environment, ".dll" names and command lines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/dynamic_library.h"
#include "platform/locale_settings.h"
#include "platform/pointer_handles.h"
#include "platform/process_launch.h"
#include "platform/ui_host.h"

namespace {

TEST(ScriptHostTest, HeadlessHostAnswersWithTheDefaultButton) {
  const struct {
    int flags;
    int answer;
  } rows[] = {{0, kvplatform::kAnswerOk},          {1, kvplatform::kAnswerOk},
              {1 | 256, kvplatform::kAnswerCancel}, {3 | 512, kvplatform::kAnswerCancel},
              {4 | 16, kvplatform::kAnswerYes},     {2 | 256, kvplatform::kAnswerRetry},
              {5, kvplatform::kAnswerRetry},        {9, kvplatform::kAnswerOk}};
  kvplatform::HeadlessUiHost host;
  for (const auto& row : rows) EXPECT_EQ(host.ShowAppMessage(u"question", row.flags, u"title"), row.answer) << row.flags;
  kvplatform::InputBoxRequest request;
  request.defaultText = u"given";
  EXPECT_EQ(host.InputBox(request), std::optional<std::u16string>(u"given"));
  EXPECT_EQ(host.PumpMessages(), kvplatform::PumpResult::kIdle);
  EXPECT_EQ(host.ShowFileDialog(kvplatform::FileDialogRequest{}), std::nullopt);  // cancelled
}

TEST(ScriptHostTest, AnInstalledHostAnswersUntilTheHeadlessOneIsPutBack) {
  struct NamedHost : kvplatform::HeadlessUiHost {
    std::optional<std::u16string> InputBox(const kvplatform::InputBoxRequest&) override { return u"installed"; }
  } installed;
  kvplatform::InputBoxRequest request;
  request.defaultText = u"default";
  kvplatform::SetUiHost(&installed);
  EXPECT_EQ(kvplatform::GetUiHost().InputBox(request), std::optional<std::u16string>(u"installed"));
  kvplatform::SetUiHost(nullptr);
  EXPECT_EQ(kvplatform::GetUiHost().InputBox(request), std::optional<std::u16string>(u"default"));
}

TEST(ScriptHostTest, LocaleFromTheEnvironment) {
  ::setenv("LC_ALL", "C.UTF-8", 1);
  const kvplatform::LocaleSettings settings = kvplatform::ReadSystemLocale();
  EXPECT_EQ(settings.dayNames[0], u"Sunday");
  EXPECT_EQ(settings.shortMonthNames[11], u"Dec");
  EXPECT_EQ(settings.decimalSeparator, u".");
  EXPECT_EQ(settings.dateOrder, 0);  // "%m/%d/%y"
  EXPECT_EQ(settings.dateSeparator, u"/");
  EXPECT_EQ(settings.amDesignator, u"AM");
}

TEST(ScriptHostTest, LibrariesAndCommands) {
  EXPECT_TRUE(kvplatform::HasFolderPart(u"lib\\tools.dll"));
  EXPECT_FALSE(kvplatform::HasFolderPart(u"tools.dll"));
  EXPECT_EQ(kvplatform::LoadLibraryByPath(u"surely-no-such-library.dll"), nullptr);
  kvplatform::LibraryHandle c = kvplatform::LoadLibraryByPath(u"c.dll");  // libc.so by its ".dll" name
  if (c == nullptr) c = kvplatform::LoadLibraryByPath(u"libc.so.6");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(kvplatform::GetProcAddressByWideName(c, u"strlen"), nullptr);
  EXPECT_EQ(kvplatform::GetProcAddressByWideName(c, u"no_such_entry_point"), nullptr);
  kvplatform::FreeLibraryHandle(c);
  EXPECT_EQ(kvplatform::SplitCommandLine(u"prog \"two words\"  x"),
            (std::vector<std::string>{"prog", "two words", "x"}));
  EXPECT_TRUE(kvplatform::ShellOpen(u"true", 1));
  EXPECT_FALSE(kvplatform::ShellOpen(u"surely-no-such-program-here", 1));
}

TEST(ScriptHostTest, PointerHandles) {
  kvplatform::PointerHandleTable table;
  int a = 0, b = 0;
  const int32_t ha = table.HandleFor(&a);
  EXPECT_EQ(table.HandleFor(&a), ha);
  EXPECT_NE(table.HandleFor(&b), ha);
  EXPECT_EQ(table.PointerFor(ha), &a);
  EXPECT_EQ(table.HandleFor(nullptr), 0);
  table.Forget(&a);
  EXPECT_EQ(table.PointerFor(ha), nullptr);
  EXPECT_EQ(table.PointerFor(12345), nullptr);
}

}  // namespace
