// The library and library item properties dialogs: the texts shown, and on OK only the texts the
// user changed are written back (exactly, letter case counts); Cancel writes nothing.
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/library/library_properties_dialog.h"
#include "model/document/containers/library.h"

namespace {

// Records which descriptive texts were set.
class RecordingLibrary : public CKVLibrary {
 public:
  // Records the call first and then passes it to the base class, so the library really changes and
  // the dialog's effect can be seen both ways. The qualified call is needed, as an unqualified one
  // would call this override again without end. The other four setters work alike.
  void SetTitle(const std::u16string& text) override {
    Record(u"title", text);
    CKVLibrary::SetTitle(text);
  }
  void SetSubject(const std::u16string& text) override {
    Record(u"subject", text);
    CKVLibrary::SetSubject(text);
  }
  void SetAuthor(const std::u16string& text) override {
    Record(u"author", text);
    CKVLibrary::SetAuthor(text);
  }
  void SetCompany(const std::u16string& text) override {
    Record(u"company", text);
    CKVLibrary::SetCompany(text);
  }
  void SetDescription(const std::u16string& text) override {
    Record(u"description", text);
    CKVLibrary::SetDescription(text);
  }
  // The setter calls in the order they came, each as name=text; a company changed to Wirelattice
  // gives "company=Wirelattice".
  std::vector<std::u16string> set;

 private:
  void Record(const char16_t* what, const std::u16string& text) { set.push_back(std::u16string(what) + u"=" + text); }
};

// Gives an empty text when the item is missing or is not a multi-line edit, so a comparison with
// an expected text fails without a crash.
QString MultiLineText(const QWidget& dialog, int32_t id) {
  auto* edit = qobject_cast<QPlainTextEdit*>(ItemOf(dialog, id));
  return edit != nullptr ? edit->toPlainText() : QString();
}

void TypeIntoMultiLine(const QWidget& dialog, int32_t id, const QString& text) {
  auto* edit = qobject_cast<QPlainTextEdit*>(ItemOf(dialog, id));
  // On failure this leaves the helper only, and the calling step goes on to its next click.
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  // Selecting everything first makes the typed keys replace the old text. With an empty text no
  // key is sent, so this helper cannot clear an edit.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class LibraryPropertiesDialogTest : public ::testing::Test {
 protected:
  // Calls the base class setters by their qualified names, which skips the overrides and leaves
  // the record empty. The modified mark is cleared last, after the setters have had their chance
  // to set it.
  void SetUp() override {
    library.CKVLibrary::SetTitle(u"Network");
    library.CKVLibrary::SetSubject(u"Racks");
    library.CKVLibrary::SetAuthor(u"Ann");
    library.CKVLibrary::SetCompany(u"Kalvenstrom");
    library.CKVLibrary::SetDescription(u"Shapes for\nnetworks");
    library.SetModified(false);
  }

  DialogTestScope scope;
  RecordingLibrary library;
};

TEST_F(LibraryPropertiesDialogTest, ShowsTheLibrarysTexts) {
  CKVLibPropDlg dialog(&library);
  // The step only looks and does not close the dialog, so DoModal ends with kIdCancel and nothing
  // may be written.
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Library Properties"));
    EXPECT_EQ(EditText(shown, kLibraryTitleEdit), QStringLiteral("Network"));
    EXPECT_EQ(EditText(shown, kLibrarySubjectEdit), QStringLiteral("Racks"));
    EXPECT_EQ(EditText(shown, kLibraryAuthorEdit), QStringLiteral("Ann"));
    EXPECT_EQ(EditText(shown, kLibraryCompanyEdit), QStringLiteral("Kalvenstrom"));
    EXPECT_EQ(MultiLineText(shown, kLibraryDescriptionEdit), QStringLiteral("Shapes for\nnetworks"));
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_TRUE(library.set.empty());
}

// Each row: what the user types where, and the setters OK must call.
TEST_F(LibraryPropertiesDialogTest, OkWritesOnlyTheTextsThatChanged) {
  struct Case {
    const char* name;
    int32_t edit;  // 0: nothing typed
    QString typed;
    std::vector<std::u16string> expected;
  };
  // Texts are compared exactly and by their final value: "network" for "Network" is a change and
  // calls the title setter, while typing "Ann" over "Ann" is none. Emptying a field is a change
  // too and writes an empty text.
  const Case cases[] = {
      {"no edits", 0, {}, {}},
      {"company only", kLibraryCompanyEdit, QStringLiteral("Wirelattice"), {u"company=Wirelattice"}},
      {"title in other letter case", kLibraryTitleEdit, QStringLiteral("network"), {u"title=network"}},
      {"the same text typed again", kLibraryAuthorEdit, QStringLiteral("Ann"), {}},
      {"subject emptied", kLibrarySubjectEdit, QString(), {u"subject="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one library, so its texts and modified mark are put back for each. SetUp does
    // not touch the record, which is why it is cleared separately.
    SetUp();
    library.set.clear();
    CKVLibPropDlg dialog(&library);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      if (c.edit != 0) TypeInto(shown, c.edit, c.typed);
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(library.set, c.expected);
    // The library may count as modified exactly when a setter was expected to run.
    EXPECT_EQ(library.IsModified(), !c.expected.empty());
  }
}

TEST_F(LibraryPropertiesDialogTest, ADescriptionTypedOverIsWrittenAndCancelWritesNothing) {
  {
    // This dialog lives in its own block, so it is gone before the second one opens on the same
    // library.
    CKVLibPropDlg dialog(&library);
    scope.runner.Queue([](CKVDialogWindow& shown) {
      TypeInto(shown, kLibraryTitleEdit, QStringLiteral("Racks"));
      Click(shown, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    // Checked twice: no setter was called, and the title still reads as before.
    EXPECT_TRUE(library.set.empty());
    EXPECT_EQ(library.GetTitleCell().GetText(), u"Network");
  }
  CKVLibPropDlg dialog(&library);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    TypeIntoMultiLine(shown, kLibraryDescriptionEdit, QStringLiteral("Routers"));
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // Holds just the description; the title typed into the cancelled dialog must not turn up here.
  EXPECT_EQ(library.set, std::vector<std::u16string>{u"description=Routers"});
}

TEST_F(LibraryPropertiesDialogTest, WithoutALibraryTheFieldsAreEmptyAndOkWritesNowhere) {
  // With a null library the dialog must still open, take typing and close with OK.
  CKVLibPropDlg dialog(nullptr);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    EXPECT_EQ(EditText(shown, kLibraryTitleEdit), QString());
    TypeInto(shown, kLibraryTitleEdit, QStringLiteral("Loose"));
    Click(shown, kIdOk);
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  // The fixture's library was never given to the dialog, so its record has to stay empty.
  EXPECT_TRUE(library.set.empty());
}

TEST(LibraryItemDialogTest, ShowsTheMastersTextsAndWritesBackWhatChanged) {
  // There is no fixture here, so the test makes its own scope, and does so before any dialog.
  DialogTestScope scope;
  struct Case {
    const char* name;
    int32_t edit;
    QString typed;
    std::u16string name_after;
    std::u16string prompt_after;
  };
  // Each row changes one text and also states the other, so a dialog that wrote the wrong field,
  // or both, would be noticed.
  const Case cases[] = {
      {"name in other letter case", kLibraryItemNameEdit, QStringLiteral("ROUTER"), u"ROUTER", u"Drag onto a page"},
      {"prompt", kLibraryItemPromptEdit, QStringLiteral("Connects networks"), u"Router", u"Connects networks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new master for each row, so nothing has to be reset between them.
    CKVMasterObject master;
    master.SetName(u"Router");
    master.SetDescription(u"Drag onto a page");
    CKVLibItemDlg dialog(&master);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      EXPECT_EQ(shown.windowTitle(), QStringLiteral("Library Item Properties"));
      EXPECT_EQ(EditText(shown, kLibraryItemNameEdit), QStringLiteral("Router"));
      EXPECT_EQ(MultiLineText(shown, kLibraryItemPromptEdit), QStringLiteral("Drag onto a page"));
      // The name is where the user starts typing.
      EXPECT_EQ(QApplication::focusWidget(), ItemOf(shown, kLibraryItemNameEdit));
      // The name is a single line edit and the prompt a multi-line one, and each kind has its own
      // typing helper.
      if (c.edit == kLibraryItemNameEdit) {
        TypeInto(shown, c.edit, c.typed);
      } else {
        TypeIntoMultiLine(shown, c.edit, c.typed);
      }
      Click(shown, kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(master.GetName(), c.name_after);
    EXPECT_EQ(master.GetDescription(), c.prompt_after);
  }
  // Cancel keeps the master as it was.
  CKVMasterObject master;
  master.SetName(u"Switch");
  CKVLibItemDlg dialog(&master);
  scope.runner.Queue([](CKVDialogWindow& shown) {
    TypeInto(shown, kLibraryItemNameEdit, QStringLiteral("Hub"));
    Click(shown, kIdCancel);
  });
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(master.GetName(), u"Switch");
}

}  // namespace
