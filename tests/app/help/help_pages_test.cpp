// Where the help's pages are found, and the dialogs' context help reaching the browser with the
// page of their template id.
#include <gtest/gtest.h>

#include "dialogs/base/dialog.h"
#include "dialogs/base/dialog_context.h"
#include "shell/help/help_files.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Checks how a help topic becomes a file path and how a dialog's request for help ends as a
// browser start. The path test works on plain strings, so none of its folders has to exist. The
// fixture's tests put a recording program starter, recording message boxes and a viewer of their
// own in the places the application looks them up, then ask a dialog or the viewer for a page and
// read the records. Those places outlive a single test, so they are filled before each one and
// emptied after it.
TEST(HelpPagesTest, APageIsFoundBelowItsHelpsFolderAndNeverOutsideIt) {
  struct Case {
    const char* what;
    const char16_t* folder;
    const char16_t* base;
    const char16_t* topicFolder;
    const char16_t* topic;
    const char16_t* path;
  };
  // There are two levels of refusal. A topic or topic folder that climbs out falls back to the
  // index.html of its help, while a missing or climbing help name leaves no folder to fall back to
  // and gives an empty path.
  const Case cases[] = {
      {"a topic of the main help", u"/opt/kv/Help", u"Kalvenstrom Wirelattice Help", u"HelpHtml", u"DlgMColor.htm",
       u"/opt/kv/Help/Kalvenstrom Wirelattice Help/HelpHtml/DlgMColor.htm"},
      {"a folder ending in its separator gets no second one", u"/opt/kv/Help/", u"Kalvenstrom Wirelattice Help",
       u"HelpHtml", u"KVBasic.htm", u"/opt/kv/Help/Kalvenstrom Wirelattice Help/HelpHtml/KVBasic.htm"},
      {"no topic: the help's first page", u"/opt/kv/Help", u"XML for Kalvenstrom Help", u"HelpHtml", u"",
       u"/opt/kv/Help/XML for Kalvenstrom Help/index.html"},
      {"a topic climbing out", u"/opt/kv/Help", u"Kalvenstrom Wirelattice Help", u"HelpHtml", u"../../../etc/passwd",
       u"/opt/kv/Help/Kalvenstrom Wirelattice Help/index.html"},
      {"a topic folder climbing out", u"/opt/kv/Help", u"Kalvenstrom Wirelattice Help", u"..", u"x.htm",
       u"/opt/kv/Help/Kalvenstrom Wirelattice Help/index.html"},
      {"a help name climbing out", u"/opt/kv/Help", u"../secrets", u"HelpHtml", u"x.htm", u""},
      {"no help name", u"/opt/kv/Help", u"", u"HelpHtml", u"x.htm", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HelpFilePath(c.folder, c.base, c.topicFolder, c.topic), std::u16string(c.path));
  }
}

class ContextHelpDialog : public CKVDialog {
 public:
  // Only the template id differs between the cases. The dialog is never run, just asked for its
  // help.
  explicit ContextHelpDialog(int32_t id) : CKVDialog(KVDialogTemplate{id, u"Context help", 100, 40, {}}, nullptr) {}
};

class ContextHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetProgramStarter(&m_starter);
    SetMessageBoxFactory(&m_boxes);
    DialogContext().helpViewer = &m_viewer;
  }
  // The pointers set in SetUp lead to members of this fixture, which are destroyed after TearDown,
  // so they must be cleared here.
  void TearDown() override {
    DialogContext().helpViewer = nullptr;
    SetMessageBoxFactory(nullptr);
    kvplatform::SetProgramStarter(nullptr);
  }
  KVRecordingProgramStarter m_starter;
  KVAnsweringMessageBoxes m_boxes;
  KVAppHelpViewer m_viewer{u"/opt/kv/Help", [] { return std::u16string(u"/opt/kvtest/browser"); }};
};

TEST_F(ContextHelpTest, EachDialogsHelpOpensItsPageInTheBrowserWithoutAQuestion) {
  struct Case {
    int32_t id;
    const char* opened;  // null: nothing opens
  };
  // The page is handed over as a file URL, so the spaces of the folder name arrive as %20.
  const std::string help = "file:///opt/kv/Help/Kalvenstrom%20Wirelattice%20Help/";
  const Case cases[] = {
      {500, "HelpHtml/DlgMBasicGotoLine.htm"},
      {427, "HelpHtml/DlgMFindRepl.htm"},
      {18906, "HelpHtml/DlgMPref.htm"},
      {6000, "index.html"},  // the row without a page: the help itself
      {12345, nullptr},
      {-1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The starter lives through all the rounds, so it is emptied to make the count below speak of
    // this dialog alone.
    m_starter.started.clear();
    ContextHelpDialog dialog(c.id);
    dialog.ShowContextHelp();
    if (c.opened == nullptr) {
      EXPECT_TRUE(m_starter.started.empty());
      continue;
    }
    ASSERT_EQ(m_starter.started.size(), 1u);
    EXPECT_EQ(m_starter.started[0].program, "/opt/kvtest/browser");
    EXPECT_EQ(m_starter.started[0].arguments, std::vector<std::string>{help + c.opened});
  }
  EXPECT_TRUE(m_boxes.asked.empty());
}

TEST_F(ContextHelpTest, ABrowserThatDoesNotStartIsTold) {
  // The starter now reports a failure, which must come back as false and as one message that
  // mentions the browser.
  m_starter.starts = false;
  EXPECT_FALSE(m_viewer.ShowHelpFile(u"KVBasic.htm"));
  ASSERT_EQ(m_boxes.asked.size(), 1u);
  EXPECT_NE(m_boxes.asked[0].text.find(u"browser"), std::u16string::npos);
}

}  // namespace
