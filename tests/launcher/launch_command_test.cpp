/*
 * Tests by tables the three steps between a desktop request and a program start: LaunchCommandsOf
 * turns command-line words into command texts, ParseLaunchCommand reads such a text into a
 * request, and ProgramArgumentsOf turns a request into the arguments for the program. The steps
 * share the bracketed text form, so a change to it shows in the first two tables. The tests start
 * no process and create no files.
 */
#include "launcher/launch_command.h"

#include <gtest/gtest.h>

#include "platform/text_encoding.h"

namespace {

std::string LaunchTestUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

TEST(LaunchCommandTest, CommandTextsNameTheirFileOrNone) {
  const struct {
    const char16_t* command;
    // When false, the verb, file and printer of the row are fillers: the loop goes on to the next
    // row before it compares them.
    bool namesFile;
    KVLaunchVerb verb;
    const char* file;
    // The quoted texts after the file, in their order. A printto without them still names its file
    // and leaves the list empty.
    std::vector<std::u16string> printer;
  } cases[] = {
      {u"[open(\"/home/u/a.kvd\")]", true, KVLaunchVerb::Open, "/home/u/a.kvd", {}},
      {u"[print(\"/home/u/a b.kvt\")]", true, KVLaunchVerb::Print, "/home/u/a b.kvt", {}},
      {u"[printto(\"/a.kvd\",\"Laser\",\"drv\",\"lpt1\")]", true, KVLaunchVerb::PrintTo, "/a.kvd",
       {u"Laser", u"drv", u"lpt1"}},
      {u"[printto(\"/a.kvd\")]", true, KVLaunchVerb::PrintTo, "/a.kvd", {}},
      // The file runs to the next quote, whatever follows it.
      {u"[open(\"/x.kvd\" junk", true, KVLaunchVerb::Open, "/x.kvd", {}},
      // No known prefix, a prefix compared loosely, no quote, an empty name: no file.
      {u"[OPEN(\"/a.kvd\")]", false, KVLaunchVerb::Open, "", {}},
      {u" [open(\"/a.kvd\")]", false, KVLaunchVerb::Open, "", {}},
      {u"[open(/a.kvd)]", false, KVLaunchVerb::Open, "", {}},
      {u"[open(\"/a.kvd", false, KVLaunchVerb::Open, "", {}},
      {u"[open(\"\")]", false, KVLaunchVerb::Open, "", {}},
      {u"[new(\"\")]", false, KVLaunchVerb::Open, "", {}},
      {u"", false, KVLaunchVerb::Open, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(LaunchTestUtf8(c.command));
    const std::optional<KVLaunchRequest> request = ParseLaunchCommand(c.command);
    ASSERT_EQ(request.has_value(), c.namesFile);
    if (!request) continue;
    EXPECT_EQ(request->verb, c.verb);
    EXPECT_EQ(LaunchTestUtf8(request->file), c.file);
    EXPECT_EQ(request->printer, c.printer);
  }
}

TEST(LaunchCommandTest, CommandLinesBecomeCommandTexts) {
  const struct {
    std::vector<std::u16string> arguments;
    std::vector<std::u16string> commands;
    // True when the words as a whole are refused: "--frobnicate" yields no command even for the
    // a.kvd after it.
    bool wrong;
  } cases[] = {
      {{u"/d/a.kvd", u"b.kvt"}, {u"[open(\"/d/a.kvd\")]", u"[open(\"/work/b.kvt\")]"}, false},
      {{u"--print", u"a.kvd"}, {u"[print(\"/work/a.kvd\")]"}, false},
      {{u"--command", u"[open(\"/x.kvd\")]", u"--command", u"nonsense"}, {u"[open(\"/x.kvd\")]", u"nonsense"}, false},
      {{u"--", u"-odd.kvd"}, {u"[open(\"/work/-odd.kvd\")]"}, false},
      {{}, {}, false},
      {{u"--command"}, {}, true},
      {{u"--frobnicate", u"a.kvd"}, {}, true},
  };
  for (const auto& c : cases) {
    std::u16string problem;
    // Relative names are joined to the given folder, so b.kvt becomes /work/b.kvt. A text after
    // --command passes through unchecked, which is why "nonsense" is expected here.
    EXPECT_EQ(LaunchCommandsOf(c.arguments, u"/work", &problem), c.commands);
    EXPECT_EQ(!problem.empty(), c.wrong) << LaunchTestUtf8(problem);
  }
}

TEST(LaunchCommandTest, RequestsBecomeTheProgramsDesktopArguments) {
  const struct {
    KVLaunchRequest request;
    std::vector<std::u16string> arguments;
  } cases[] = {
      {{KVLaunchVerb::Open, u"/a.kvd", {}}, {u"/dde", u"/a.kvd"}},
      {{KVLaunchVerb::Print, u"/a.kvd", {}}, {u"/dde", u"/p", u"/a.kvd"}},
      {{KVLaunchVerb::PrintTo, u"/a.kvd", {u"Laser", u"drv"}}, {u"/dde", u"/pt", u"/a.kvd", u"Laser", u"drv"}},
  };
  // The printer's parts come last, so their number may vary.
  for (const auto& c : cases) EXPECT_EQ(ProgramArgumentsOf(c.request), c.arguments);
}

}  // namespace
