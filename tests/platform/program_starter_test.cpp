// Starting a program beside the running one: an argument list, no shell, no waiting.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

// What a shell would expand, split or run arrives as one literal argument: `touch` makes a file
// of exactly that name, and nothing else appears.
TEST(ProgramStarterTest, ArgumentsReachTheProgramLiterally) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string name = "a b;$(touch injected)`touch quoted` > out";
  kvplatform::ProgramStarter starter;
  ASSERT_TRUE(starter.StartProgram(u"touch", {(folder.path() / name).string()}));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(folder.path() / name) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(folder.path() / name));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST(ProgramStarterTest, OnlyRunnableProgramFilesCanStart) {
  TempFolder folder;
  kvplatform::ProgramStarter starter;
  const std::u16string folderPath = kvplatform::Utf8ToUtf16String(folder.path().string());
  const struct {
    std::u16string program;
    bool startable;
  } rows[] = {
      {u"sh", true},                    // found in PATH
      {u"/bin/sh", true},
      {u"surely-no-such-program-here", false},
      {u"", false},
      {folderPath, false},              // a folder is no program
      {u"sh -c true", false},           // a whole command line is no program name
  };
  for (const auto& row : rows) {
    EXPECT_EQ(starter.CanStartProgram(row.program), row.startable) << kvplatform::Utf16ToUtf8String(row.program);
  }
  EXPECT_FALSE(starter.StartProgram(u"surely-no-such-program-here", {}));
  EXPECT_FALSE(starter.StartProgram(u"", {"x"}));
}

// A program that starts and then fails is told with its status; one that ends well is not.
TEST(ProgramStarterTest, AStartedProgramThatFailsIsToldWithItsStatus) {
  kvplatform::ProgramStarter starter;
  const struct {
    std::vector<std::string> arguments;
    int status;  // 0: no word
  } rows[] = {{{"-c", "exit 3"}, 3}, {{"-c", "kill -9 $$"}, -1}, {{"-c", "exit 0"}, 0}};
  for (const auto& row : rows) {
    std::atomic<int> told{0};
    std::atomic<bool> ended{false};
    ASSERT_TRUE(starter.StartProgram(u"sh", row.arguments, [&](int status) { told = status == 0 ? 100 : status; }));
    // The marker program runs after it: once it has ended, the first one has long been collected.
    ASSERT_TRUE(starter.StartProgram(u"sh", {"-c", "sleep 0.5; exit 1"}, [&](int) { ended = true; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(ended);
    EXPECT_EQ(told.load(), row.status) << row.arguments[1];
  }
}

}  // namespace
