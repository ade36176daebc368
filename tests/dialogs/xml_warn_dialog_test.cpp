// "XML Parser Messages": the reader's warnings, one row each with its line, and the box that
// switches the dialog off for later.
#include <QAbstractButton>
#include <QPlainTextEdit>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/xml/xml_warn_dialog.h"
#include "formats/xml/xml_reader_engine.h"

namespace {

// Fills the XML warnings dialog, runs it modally and reads its rows from a callback queued
// beforehand. Messages reach the dialog through AddMessage, before DoModal or while it is open,
// and XmlWarnRows splits the edit's text into lines. Each test closes with Cancel, so the
// show-next-time setting read afterwards must not depend on an OK.
class XmlWarnDialogTest : public ::testing::Test {
 protected:
  DialogTestScope scope;
};

// A missing edit gives an empty list, whereas an empty edit gives one empty row, since splitting
// an empty string yields one part.
QStringList XmlWarnRows(const QWidget& dialog) {
  auto* edit = qobject_cast<QPlainTextEdit*>(ItemOf(dialog, kXmlWarnMessages));
  return edit != nullptr ? edit->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

// Each warning is a text and a line number; rows holds the lines expected in the edit.
struct XmlWarningRowsCase {
  const char* what;
  std::vector<KVXmlReaderWarning> warnings;
  QStringList rows;
};

TEST_F(XmlWarnDialogTest, ListsEachWarningWithItsLine) {
  const XmlWarningRowsCase cases[] = {
      {"lines known",
       {{"Unknown element \"Shpe\" skipped.", 12}, {"Value \"abc\" of \"Width\" is no number.", 40}},
       {QStringLiteral("Line 12: Unknown element \"Shpe\" skipped."),
        QStringLiteral("Line 40: Value \"abc\" of \"Width\" is no number.")}},
      {"no line", {{"The document has no pages.", -1}, {"Font \u00abGaramond\u00bb not found.", 0}},
       {QStringLiteral("The document has no pages."), QStringLiteral("Font \u00abGaramond\u00bb not found.")}},
  };
  for (const XmlWarningRowsCase& shown : cases) {
    SCOPED_TRACE(shown.what);
    CKVXmlWarnDlg dialog;
    dialog.AddMessage(FormatXmlReaderWarnings(shown.warnings));
    // Queued first, because DoModal below returns only after this callback has closed the dialog.
    scope.runner.Queue([&](CKVDialogWindow& open) {
      EXPECT_EQ(open.windowTitle(), QStringLiteral("XML Parser Messages"));
      EXPECT_EQ(XmlWarnRows(open), shown.rows);
      auto* edit = qobject_cast<QPlainTextEdit*>(ItemOf(open, kXmlWarnMessages));
      ASSERT_NE(edit, nullptr);
      EXPECT_TRUE(edit->isReadOnly());
      Click(open, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // Left on, the dialog keeps showing later warnings.
    EXPECT_EQ(dialog.GetShowNextTime(), 1);
  }
}

TEST_F(XmlWarnDialogTest, ClearingTheBoxSwitchesLaterReportsOff) {
  CKVXmlWarnDlg dialog;
  dialog.AddMessage(u"first");
  // The caller passes every warning at once: a second text replaces the first.
  dialog.AddMessage(u"second");
  scope.runner.Queue([](CKVDialogWindow& open) {
    EXPECT_EQ(XmlWarnRows(open), QStringList{QStringLiteral("second")});
    auto* box = qobject_cast<QAbstractButton*>(ItemOf(open, kXmlWarnShowNextTime));
    ASSERT_NE(box, nullptr);
    // The click below only toggles, so the box must start checked for it to end up cleared.
    EXPECT_TRUE(box->isChecked());
    Click(open, kXmlWarnShowNextTime);
    Click(open, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  // The cleared box counts even though the dialog was left with Cancel.
  EXPECT_EQ(dialog.GetShowNextTime(), 0);
}

TEST_F(XmlWarnDialogTest, TextAddedWhileOpenShowsAtOnce) {
  CKVXmlWarnDlg dialog;
  // The dialog is captured by reference so that the callback can add text to it while DoModal is
  // still running.
  scope.runner.Queue([&dialog](CKVDialogWindow& open) {
    // No message was added yet, so the edit shows a single empty row.
    EXPECT_EQ(XmlWarnRows(open), QStringList{QString()});
    dialog.AddMessage(u"Line 3: late");
    EXPECT_EQ(XmlWarnRows(open), QStringList{QStringLiteral("Line 3: late")});
    Click(open, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
}

}  // namespace
