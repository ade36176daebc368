// Opening a link's address: which addresses reach the browser, in which form, which ones ask
// first and which are refused, and what the user hears when the browser does not start.
#include <gtest/gtest.h>

#include <thread>

#include <QCoreApplication>

#include "shell/links/link_opener.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Checks the opening of links and files with the two outside effects, starting a program and
// showing a message box, replaced by recorders. A test passes an address or path to
// OpenLinkWithBrowser, OpenUrlWithShell or ShellOpen, then compares the result with what m_starter
// was asked to start and what m_boxes was asked to show. The recorders are installed globally for
// the length of one test, and tests that loop over cases clear the lists they check before each
// case.
class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvplatform::SetProgramStarter(&m_starter);
    SetMessageBoxFactory(&m_boxes);
  }
  // The globals point at members of this fixture, which dies after each test, so they must be
  // reset here or later code would reach destroyed recorders.
  void TearDown() override {
    SetMessageBoxFactory(nullptr);
    kvplatform::SetProgramStarter(nullptr);
  }
  KVRecordingProgramStarter m_starter;
  KVAnsweringMessageBoxes m_boxes;
};

struct LinkAddressCase {
  const char16_t* address;
  int answer;                 // to a question, when one is asked
  KVLinkOpenResult result;
  const char* opened;         // the argument handed to the browser; null when nothing started
  bool asked;
};

TEST_F(LinkOpenerTest, OnlyWebAndMailAddressesOpenAtOnce) {
  // Rows that must not ask carry the answer that would expose a question: a web address asked
  // about with kAnswerNo would come back as kDeclined, as the first file row does, not kOpened.
  const LinkAddressCase cases[] = {
      {u"https://example.org/a?b=1", kvplatform::kAnswerNo, KVLinkOpenResult::kOpened, "https://example.org/a?b=1", false},
      {u"mailto:someone@example.org", kvplatform::kAnswerNo, KVLinkOpenResult::kOpened, "mailto:someone@example.org", false},
      {u"www.example.org", kvplatform::kAnswerNo, KVLinkOpenResult::kOpened, "http://www.example.org", false},
      {u"example.org", kvplatform::kAnswerNo, KVLinkOpenResult::kOpened, "http://example.org", false},
      // An option-like text never reaches the opener as an option.
      {u"--help", kvplatform::kAnswerNo, KVLinkOpenResult::kOpened, "http://--help", false},
      {u"file:///tmp/report.pdf", kvplatform::kAnswerNo, KVLinkOpenResult::kDeclined, nullptr, true},
      {u"file:///tmp/report.pdf", kvplatform::kAnswerYes, KVLinkOpenResult::kOpened, "file:///tmp/report.pdf", true},
      {u"ftp://example.org/pub", kvplatform::kAnswerYes, KVLinkOpenResult::kRefused, nullptr, false},
      {u"telnet://example.org", kvplatform::kAnswerYes, KVLinkOpenResult::kRefused, nullptr, false},
  };
  for (const LinkAddressCase& linkCase : cases) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(linkCase.address));
    m_starter.started.clear();
    m_boxes.asked.clear();
    m_boxes.answer = linkCase.answer;
    EXPECT_EQ(OpenLinkWithBrowser(u"", linkCase.address), linkCase.result);
    if (linkCase.opened == nullptr) {
      EXPECT_TRUE(m_starter.started.empty());
    } else {
      // Stops the test before started[0] is read from an empty list.
      ASSERT_EQ(m_starter.started.size(), 1u);
      EXPECT_EQ(m_starter.started[0].program, "xdg-open");
      EXPECT_EQ(m_starter.started[0].arguments, std::vector<std::string>{linkCase.opened});
    }
    // A box alone does not prove a question, because a refusal shows one too: the ftp row ends
    // with one box yet must give false here, so the icon bits decide.
    const bool questioned =
        !m_boxes.asked.empty() && (m_boxes.asked[0].flags & 0xF0) == kvplatform::kMessageIconQuestion;
    EXPECT_EQ(questioned, linkCase.asked);
    // A refused address is told, not silently dropped.
    if (linkCase.result == KVLinkOpenResult::kRefused) { EXPECT_EQ(m_boxes.asked.size(), 1u); }
  }
}

// The spaces and the semicolon must stay inside a single vector element; splitting at spaces would
// give four arguments and fail the comparison.
TEST_F(LinkOpenerTest, TheBrowserOfThePreferencesGetsTheAddressAsItsOneArgument) {
  EXPECT_EQ(OpenLinkWithBrowser(u"/usr/bin/firefox", u"example.org; rm -rf ~"), KVLinkOpenResult::kOpened);
  ASSERT_EQ(m_starter.started.size(), 1u);
  EXPECT_EQ(m_starter.started[0].program, "/usr/bin/firefox");
  EXPECT_EQ(m_starter.started[0].arguments, std::vector<std::string>{"http://example.org; rm -rf ~"});

  // From here no program starts, and the result tells which route failed: kBrowserFailed for a
  // named browser, kNotOpened for the empty one.
  m_starter.starts = false;
  EXPECT_EQ(OpenLinkWithBrowser(u"/usr/bin/firefox", u"https://example.org"), KVLinkOpenResult::kBrowserFailed);
  EXPECT_EQ(OpenLinkWithBrowser(u"", u"https://example.org"), KVLinkOpenResult::kNotOpened);
  EXPECT_FALSE(OpenUrlWithShell(u"https://example.org"));
}

TEST_F(LinkOpenerTest, AFileOpensAsAFileAddressAfterTheUserAgreed) {
  struct ShellOpenCase {
    const char* what;
    std::u16string path;
    std::u16string parameters;
    int answer;
    bool opened;
    const char* argument;  // handed to the desktop's handler; null when nothing started
  } cases[] = {
      {"an empty path", u"", u"", kvplatform::kAnswerYes, false, nullptr},
      {"a file, agreed", u"/tmp/Net Plan.pdf", u"", kvplatform::kAnswerYes, true, "file:///tmp/Net%20Plan.pdf"},
      {"a file, declined", u"/tmp/report.pdf", u"", kvplatform::kAnswerNo, false, nullptr},
      {"a file with parameters", u"/tmp/report.pdf", u"-p", kvplatform::kAnswerYes, false, nullptr},
  };
  for (const ShellOpenCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_starter.started.clear();
    m_boxes.answer = c.answer;
    EXPECT_EQ(ShellOpen(c.path, c.parameters, 1), c.opened);
    if (c.argument == nullptr) {
      EXPECT_TRUE(m_starter.started.empty());
    } else {
      ASSERT_EQ(m_starter.started.size(), 1u);
      EXPECT_EQ(m_starter.started[0].arguments, std::vector<std::string>{c.argument});
    }
  }
}

TEST_F(LinkOpenerTest, AnOpenerThatFailsAfterItStartedIsToldWithTheAddress) {
  EnsureAppQtApplication();
  for (const char16_t* browser : {u"", u"/usr/bin/firefox"}) {
    m_starter.started.clear();
    m_boxes.asked.clear();
    // kOpened says only that the program started; a later failure arrives through whenFailed, so
    // no box may exist yet.
    EXPECT_EQ(OpenLinkWithBrowser(browser, u"https://example.org/plan"), KVLinkOpenResult::kOpened);
    ASSERT_EQ(m_starter.started.size(), 1u);
    ASSERT_TRUE(m_starter.started[0].whenFailed);
    EXPECT_TRUE(m_boxes.asked.empty());
    // The failure is reported from another thread, and join ensures that call has returned before
    // this thread processes its events and counts the boxes.
    std::thread([&] { m_starter.started[0].whenFailed(4); }).join();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_boxes.asked.size(), 1u);
    const std::string told = kvplatform::Utf16ToUtf8String(m_boxes.asked[0].text);
    EXPECT_NE(told.find("could not open https://example.org/plan"), std::string::npos) << told;
    EXPECT_NE(told.find(m_starter.started[0].program), std::string::npos) << told;
  }
}

}  // namespace
