/*
 * Drives the shell's message functions and checks the text, title, flags and number of the boxes
 * they ask for. Most tests go through the fixture's recorder: `boxes.answer` is set beforehand and
 * returned for a box, and each request is appended to `boxes.asked`. Since that list grows with
 * every call, tests that make several rounds clear it before each one. One test shows real Qt
 * boxes instead, with a timer that reads and closes them from inside their modal loop.
 */
#include "shell/app_messages.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QMessageBox>
#include <QTimer>

#include "shell/frame/qt_message_box.h"
#include "storage/file_header.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

namespace {

using AppMessagesTest = AppFixture;

std::string MessageText(const KVMessageBoxRequest& request) { return kvplatform::Utf16ToUtf8String(request.text); }

TEST_F(AppMessagesTest, BoxesCarryTextCaptionAndFlagsAndAnswerThePressedButton) {
  boxes.answer = kvplatform::kAnswerYes;
  EXPECT_EQ(ShowAppMessage(u"Go on?", kvplatform::kMessageYesNo | kMessageIconQuestion), kvplatform::kAnswerYes);
  // The recorder still answers Yes for a box that has only an OK button, which shows that the
  // function hands back the box's answer unchanged.
  EXPECT_EQ(ShowAppMessage(u"Own", kvplatform::kMessageOkOnly, 0, u"Mine"), kvplatform::kAnswerYes);
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(MessageText(boxes.asked[0]), "Go on?");
  EXPECT_EQ(boxes.asked[0].title, u"Kalvenstrom Wirelattice");
  EXPECT_EQ(boxes.asked[0].flags, kvplatform::kMessageYesNo | kMessageIconQuestion);
  EXPECT_EQ(boxes.asked[1].title, u"Mine");
}

// The real boxes: one a caller shows without a caption of its own (the printing questions do) is
// titled with the program's name, not with Qt's application name.
TEST_F(AppMessagesTest, RealBoxesWithoutACaptionCarryTheProgramsName) {
  EnsureAppQtApplication();
  struct TitleCase {
    std::u16string asked;
    QString shown;
  };
  const TitleCase cases[] = {
      {u"", QStringLiteral("Kalvenstrom Wirelattice")},
      {u"Mine", QStringLiteral("Mine")},
  };
  CKVQtMessageBoxFactory factory;
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    QString title;
    int width = 0;
    // Declared after the two variables its handler captures by reference, so the timer is
    // destroyed before them.
    QTimer closer;
    // ShowMessageBox does not return until the box is closed, so the handler has to be connected
    // and running before the call. The timer repeats every 10 ms: a tick that comes before the box
    // is active finds no QMessageBox and does nothing, and a later one reads the title and width
    // and ends the box. Without done() the test would hang.
    QObject::connect(&closer, &QTimer::timeout, [&title, &width] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        title = box->windowTitle();
        width = box->width();
        box->done(QMessageBox::Ok);
      }
    });
    closer.start(10);
    factory.ShowMessageBox(KVMessageBoxRequest{u"No printer is installed.", c.asked, kvplatform::kMessageOkOnly});
    EXPECT_EQ(title, c.shown);
    // A short message still leaves room for the whole caption in the title bar.
    EXPECT_GE(width, MessageBoxCaptionWidth(c.shown));
  }
}

struct AppMessageIdCase {
  int32_t textId;
  std::string shown;
};

TEST_F(AppMessagesTest, TextNumbersComeFromTheAppTextsThenTheResourceStrings) {
  // The first row keeps its "%s" because showing a text by number fills in no argument. A number
  // with no text still brings up a box, only an empty one, which is why the loop expects one
  // request in every row.
  const AppMessageIdCase cases[] = {
      {437, "Can't open file: %s"},           // application text
      {61699, "Save changes to %1?"},         // resource string only
      {57344, "Kalvenstrom Wirelattice"},     // resource string only
      {216, ""},                              // neither
      {0, ""},
  };
  for (const auto& row : cases) {
    boxes.asked.clear();
    ShowAppMessageId(row.textId, kvplatform::kMessageYesNoCancel, kHelpIdSaveChanges);
    ASSERT_EQ(boxes.asked.size(), 1u) << row.textId;
    EXPECT_EQ(MessageText(boxes.asked[0]), row.shown) << row.textId;
    EXPECT_EQ(boxes.asked[0].flags, kvplatform::kMessageYesNoCancel) << row.textId;
  }
}

TEST_F(AppMessagesTest, FileMessageNamesThePathWithExclamationAndOk) {
  ShowFileMessage(437, u"/home/a b/plan.kvd");
  ASSERT_EQ(boxes.asked.size(), 1u);
  // Here the "%s" of text 437 is replaced by the path, and the space in the path goes through
  // untouched.
  EXPECT_EQ(MessageText(boxes.asked[0]), "Can't open file: /home/a b/plan.kvd");
  EXPECT_EQ(boxes.asked[0].flags, kvplatform::kMessageOkOnly | kMessageIconExclamation);
  EXPECT_EQ(boxes.asked[0].title, u"Kalvenstrom Wirelattice");
}

struct OpenFailureCase {
  const char* name;
  bool withHeader;
  int32_t magic;
  int32_t version;
  bool namesCreator;
};

TEST_F(AppMessagesTest, OpenFailureNamesTheCreatorOnlyForNativeFilesOfALaterGeneration) {
  // The creator is named only when both conditions hold, the native magic and a version of 200 or
  // more. Versions 199 and 200 pin the boundary, and the foreign magic has version 300, so it
  // fails on the magic alone.
  const OpenFailureCase cases[] = {
      {"no header", false, kMagicNative, 300, false},
      {"foreign magic", true, MakeMagicWord('A', 'B', 'C', 'D'), 300, false},
      {"version 199", true, kMagicNative, 199, false},
      {"version 200", true, kMagicNative, 200, true},
      {"later version", true, kMagicNative, 700, true},
  };
  for (const auto& row : cases) {
    KVFileHeader header;
    header.magic1 = row.magic;
    header.version = row.version;
    header.creator.created_by = u"Wirelattice Pro";
    // The number 501000 must appear in the message as "5.0.1".
    header.creator.created_version = 501000;
    boxes.asked.clear();
    // The header is filled in for each row, but the row without one passes a null pointer, so none
    // of those values can reach the message.
    ReportOpenFailure(u"/tmp/x.kvd", row.withHeader ? &header : nullptr);
    ASSERT_EQ(boxes.asked.size(), 1u) << row.name;
    const std::string text = MessageText(boxes.asked[0]);
    EXPECT_EQ(boxes.asked[0].flags, kvplatform::kMessageOkOnly) << row.name;
    if (row.namesCreator) {
      // Searching backwards from position 0 can match only at the very start, so this tests a
      // prefix and leaves the rest of the text free.
      EXPECT_EQ(text.rfind("Unsupported format of /tmp/x.kvd\nThis file was created by \"Wirelattice Pro ver.5.0.1\".\n\n", 0),
                0u)
          << row.name << ": " << text;
      EXPECT_NE(text.find("www.kalvenstrom.example"), std::string::npos) << row.name;
    } else {
      EXPECT_EQ(text, "Unsupported format of /tmp/x.kvd") << row.name;
    }
  }
}

TEST_F(AppMessagesTest, SystemErrorShowsTheLastErrorThenTheText) {
  // Set directly before the call, since any library call in between could overwrite errno.
  errno = ENOENT;
  ShowSystemErrorMessage(437, true);
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(MessageText(boxes.asked[0]), "No such file or directory");
  EXPECT_EQ(boxes.asked[0].flags, kMessageIconHand);
  EXPECT_EQ(MessageText(boxes.asked[1]), "Can't open file: %s");
  EXPECT_EQ(boxes.asked[1].flags, kMessageIconInformation);

  boxes.asked.clear();
  // Text number 0 leaves out the second box, so only the system error is shown; passing false
  // further down leaves out the first one, so only the text is shown.
  ShowSystemErrorMessage(0, true);
  EXPECT_EQ(boxes.asked.size(), 1u);
  boxes.asked.clear();
  ShowSystemErrorMessage(437, false);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].flags, kMessageIconInformation);
}

}  // namespace
