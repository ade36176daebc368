// The folder chooser as a user meets it: it opens at the folder typed so far, Choose brings the
// folder back, Cancel and a folder that does not exist leave the caller's text alone.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "dialog_test_support.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/lists/folder_choose_dlg.h"

namespace {

// Drives the folder chooser through the Qt file dialog inside it, on a temporary tree holding
// Plans/Kitchen. The window a queued callback receives is cast here to its file dialog type, and a
// window of another type throws std::bad_cast. The helpers type a name, press Choose or Cancel by
// button role and read the folder shown; the tests then compare GetPath with the expected text
// once DoModal has returned. Callbacks are queued before DoModal, which runs them while the dialog
// is open.
CKVFileDialogWindow& FolderWindow(CKVDialogWindow& dialog) { return dynamic_cast<CKVFileDialogWindow&>(dialog); }

// Qt writes paths with forward slashes, while the chooser's text is compared with the platform's
// separators. Initial and expected paths both pass through here, so the comparisons hold on each
// platform.
std::u16string Native(const QString& path) { return QDir::toNativeSeparators(path).toStdU16String(); }

void TypeFolderName(CKVDialogWindow& dialog, const QString& name) {
  QLineEdit* box = FolderWindow(dialog).GetFileNameBox();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  // With the old text selected, the first key replaces it; otherwise the second name typed in one
  // dialog would be added to the first.
  box->selectAll();
  QTest::keyClicks(box, name);
  // Typing can open a completion popup, which would catch the key or click that follows, so it is
  // closed here.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Looks the button up by its role rather than its label, so the wording does not matter. The
// result is null when there is no button box or no button of that role.
QPushButton* DialogButton(CKVDialogWindow& dialog, QDialogButtonBox::ButtonRole role) {
  auto* buttons = FolderWindow(dialog).GetFileDialog()->findChild<QDialogButtonBox*>();
  if (buttons == nullptr) return nullptr;
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == role) return qobject_cast<QPushButton*>(button);
  }
  return nullptr;
}

// The folder list is read on a thread of its own; Choose waits for the typed folder to be known.
void PressChoose(CKVDialogWindow& dialog) {
  QPushButton* choose = DialogButton(dialog, QDialogButtonBox::AcceptRole);
  ASSERT_NE(choose, nullptr);
  // qWaitFor keeps handling events while it waits, so results from the other thread can arrive and
  // enable the button. After 5 seconds the helper fails instead of clicking a disabled button,
  // which would do nothing.
  ASSERT_TRUE(QTest::qWaitFor([choose] { return choose->isEnabled(); }, 5000));
  QTest::mouseClick(choose, Qt::LeftButton);
}

void PressCancel(CKVDialogWindow& dialog) {
  QPushButton* cancel = DialogButton(dialog, QDialogButtonBox::RejectRole);
  ASSERT_NE(cancel, nullptr);
  QTest::mouseClick(cancel, Qt::LeftButton);
}

QString ShownFolder(CKVDialogWindow& dialog) {
  return FolderWindow(dialog).GetFileDialog()->directory().absolutePath();
}

class FolderChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works without its
    // folders.
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Plans/Kitchen")));
    plans = QDir(root.path()).filePath(QStringLiteral("Plans"));
  }

  DialogTestScope scope;
  QTemporaryDir root;
  QString plans;
};

TEST_F(FolderChooserTest, ChooseRightAwayBringsBackTheFolderItOpenedAt) {
  CFolderChooseDlg chooser(nullptr, Native(plans).c_str());
  QString opened;
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    opened = ShownFolder(dialog);
    PressChoose(dialog);
  });
  EXPECT_EQ(chooser.DoModal(), kIdOk);
  EXPECT_EQ(opened, plans);
  EXPECT_EQ(chooser.GetPath(), Native(plans));
}

TEST_F(FolderChooserTest, ATypedSubFolderComesBackAsItsFullPath) {
  CFolderChooseDlg chooser(nullptr, Native(plans).c_str());
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    TypeFolderName(dialog, QStringLiteral("Kitchen"));
    PressChoose(dialog);
  });
  EXPECT_EQ(chooser.DoModal(), kIdOk);
  EXPECT_EQ(chooser.GetPath(), Native(QDir(plans).filePath(QStringLiteral("Kitchen"))));
  EXPECT_TRUE(scope.messageHost.messages.empty());
}

TEST_F(FolderChooserTest, CancelKeepsTheTypedTextWhetherOrNotItIsAFolder) {
  const std::u16string missing = Native(QDir(root.path()).filePath(QStringLiteral("Gone")));
  // One initial text is a real folder and the other is not. In both rounds "Kitchen" is typed
  // before Cancel, so GetPath would differ from the initial text if typing alone changed it.
  for (const std::u16string& initial : {Native(plans), missing}) {
    SCOPED_TRACE(QString::fromStdU16String(initial).toStdString());
    CFolderChooseDlg chooser(nullptr, initial.c_str());
    QString opened;
    scope.runner.Queue([&](CKVDialogWindow& dialog) {
      opened = ShownFolder(dialog);
      TypeFolderName(dialog, QStringLiteral("Kitchen"));
      PressCancel(dialog);
    });
    EXPECT_EQ(chooser.DoModal(), kIdCancel);
    EXPECT_EQ(chooser.GetPath(), initial);
    // A folder that is not there opens the dialog at its default place instead.
    EXPECT_NE(Native(opened), missing);
  }
}

TEST_F(FolderChooserTest, AFolderThatDoesNotExistIsRefusedWithItsMessageAndTheDialogStaysOpen) {
  CFolderChooseDlg chooser(nullptr, Native(plans).c_str());
  const QString missing = QDir(plans).filePath(QStringLiteral("Cellar"));
  bool stayedOpen = false;
  scope.runner.Queue([&](CKVDialogWindow& dialog) {
    TypeFolderName(dialog, QStringLiteral("Cellar"));
    // Return submits the name directly. PressChoose would first wait for the button to become
    // enabled, which need not happen for a folder that is not there.
    QTest::keyClick(FolderWindow(dialog).GetFileNameBox(), Qt::Key_Return);
    // This is read between the two attempts because the second one, with a folder that exists,
    // ends the dialog.
    stayedOpen = !dialog.IsEnded();
    TypeFolderName(dialog, QStringLiteral("Kitchen"));
    PressChoose(dialog);
  });
  EXPECT_EQ(chooser.DoModal(), kIdOk);
  EXPECT_TRUE(stayedOpen);
  // Exactly one message means that the refused name gave one and the accepted name added none.
  ASSERT_EQ(scope.messageHost.messages.size(), 1u);
  // The folder appears here as Qt writes it, with forward slashes, since this path is not passed
  // through Native.
  EXPECT_EQ(scope.messageHost.messages[0].text, u"The folder " + missing.toStdU16String() + u" does not exist.");
  EXPECT_EQ(chooser.GetPath(), Native(QDir(plans).filePath(QStringLiteral("Kitchen"))));
}

TEST_F(FolderChooserTest, WithoutAnInitialPathThePathStartsEmptyAndCancelKeepsItSo) {
  CFolderChooseDlg chooser(nullptr);
  EXPECT_TRUE(chooser.GetPath().empty());
  scope.runner.Queue([&](CKVDialogWindow& dialog) { PressCancel(dialog); });
  EXPECT_EQ(chooser.DoModal(), kIdCancel);
  EXPECT_TRUE(chooser.GetPath().empty());
}

}  // namespace
