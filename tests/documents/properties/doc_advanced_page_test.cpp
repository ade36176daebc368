// The Advanced page: the routing values reach the document on OK as one undo step, what leaving a
// field makes of typed values, invalid text refused with nothing of the page written; document
// users added, renamed and removed through the security at once, with only the password's hash
// kept, and a listing that fails reported and left uneditable.
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/export/html_props_dialog.h"
#include "dialogs/security/edit_user_dialog.h"
#include "documents/properties/doc_advanced_page.h"
#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/document/document_file_state.h"
#include "storage/document_security.h"
#include "tests/documents/properties/sheet_run_fixture.h"

namespace {

// The four routing settings as the document stores them. Lengths are in model units of a tenth of
// a millimetre, so a typed "3 mm" is a `distance` of 30.0, and `legs` of 0 means no limit.
struct RoutingValues {
  int32_t legs;
  double distance;
  double jump;
  bool bypass;
};

// Gives each drawing the same known routing values before a sheet opens, so a case can state all
// four stored values outright: 5 legs, 40.0, 20.0 and no bypass, except where the typed text
// changes one.
class AdvancedPageTest : public PropertiesSheetTest {
 protected:
  void SetUp() override {
    PropertiesSheetTest::SetUp();
    SetRouting();
  }
  // A drawing made in the middle of a test needs the routing values again. The loops below depend
  // on this, since an earlier case may have ended with OK and written its own values.
  void FreshDrawing() override {
    PropertiesSheetTest::FreshDrawing();
    SetRouting();
  }
  void SetRouting() {
    // Millimetres, so that the texts below read as a user of the default unit types them.
    Model().SetUnit(kUnitMillimeters, false);
    // The false arguments keep the setup out of the undo history. The tests count undo steps, and
    // a recorded setup step would look like one made by the sheet.
    Model().SetMaxNumOfLegs(5, false);
    Model().SetMinDistToShapes(40.0, false);
    Model().SetLineJumpSize(20.0, false);
    Model().SetConnectBypassGroups(false, false);
  }
  RoutingValues Routing() {
    return {Model().GetMaxNumOfLegs(), Model().GetMinDistToShapes(), Model().GetLineJumpSize(),
            Model().GetConnectBypassGroups()};
  }
  static void ExpectRouting(const RoutingValues& got, const RoutingValues& want) {
    EXPECT_EQ(got.legs, want.legs);
    EXPECT_DOUBLE_EQ(got.distance, want.distance);
    EXPECT_DOUBLE_EQ(got.jump, want.jump);
    EXPECT_EQ(got.bypass, want.bypass);
  }
  CKVSAModule& Security() { return Model().GetFileState().security; }
  static CDocAdvancedPage& Page(CDocPropDlg& sheet) { return *sheet.GetAdvancedPage(); }
  // Reads the first column of the top-level rows in list order, so callers can compare order as
  // well as content. An empty result stands both for a list without rows and for a list that was
  // not found.
  static std::vector<std::u16string> ListedNames(const QWidget& page) {
    std::vector<std::u16string> names;
    auto* list = qobject_cast<QTreeWidget*>(FindDialogItem(&page, kAdvancedUserList));
    if (list == nullptr) return names;
    for (int i = 0; i < list->topLevelItemCount(); ++i) names.push_back(list->topLevelItem(i)->text(0).toStdU16String());
    return names;
  }
  // Rows count from 0. Removing and editing act on the current row, so a test calls this before it
  // presses either button.
  static void SelectUser(const QWidget& page, int row) {
    auto* list = qobject_cast<QTreeWidget*>(FindDialogItem(&page, kAdvancedUserList));
    ASSERT_NE(list, nullptr);
    list->setCurrentItem(list->topLevelItem(row));
  }
  // The Edit User dialog as a user fills it; `seen` gets what the dialog showed first.
  static KVAnsweringDialogRunner::Answer FillUser(const QString& name, const QString& password,
                                                  std::u16string* seenPassword = nullptr) {
    // Captures by copy because the answer runs later, once the dialog is up and FillUser has
    // returned. Only the pointer `seenPassword` is copied, so the caller's string must outlive the
    // sheet's run.
    return [=](CKVDialogWindow& shown) {
      // Must come before the typing below, which replaces the text the dialog opened with.
      if (seenPassword != nullptr) *seenPassword = Text(shown, kEditUserPasswordEdit);
      Type(shown, kEditUserNameEdit, name);
      Type(shown, kEditUserPasswordEdit, password);
      Type(shown, kEditUserConfirmEdit, password);
      Press(shown, kEditUserOkButton);
    };
  }
  // Goes straight to the security, not through the page, so call it before the sheet opens for the
  // user to be listed there.
  void AddStoredUser(std::u16string_view name, std::u16string_view password) {
    ASSERT_EQ(Security().AddUser(name, password), kSecurityOk);
  }
};

TEST_F(AdvancedPageTest, RoutingValuesReachTheDocumentAsOneUndoStep) {
  // The count at the end rests on this: with an empty history at the start, one Undo that empties
  // it again proves a single step.
  ASSERT_FALSE(Model().GetHistory().CanUndo());
  const RoutingValues before = Routing();
  const int result = RunSheet(kDocPropAdvancedIndex, [](CDocPropDlg& sheet) {
    CDocAdvancedPage& page = Page(sheet);
    Type(page, kAdvancedLegsEdit, "7");
    Type(page, kAdvancedDistanceEdit, "3 mm");
    Type(page, kAdvancedJumpEdit, "0.5");
    Press(page, kAdvancedFlowAroundRadio);
  });
  ASSERT_EQ(result, kIdOk);
  // "3 mm" becomes 30.0 model units; "0.5" has no unit, is read as millimetres and becomes 5.0.
  ExpectRouting(Routing(), {7, 30.0, 5.0, true});

  ASSERT_TRUE(Model().Undo());
  ExpectRouting(Routing(), before);
  EXPECT_FALSE(Model().GetHistory().CanUndo()) << "the sheet made more than one step";
}

TEST_F(AdvancedPageTest, ValuesNobodyTouchedRecordNothing) {
  // A distance that the field rounds when it shows it must not come back rounded.
  Model().SetMinDistToShapes(12.345678, false);
  // Nothing is typed, so OK alone is tested. If the page read its own text back, 1.2345678 mm
  // shown with four decimals would return as 1.2346 mm and store 12.346.
  ASSERT_EQ(RunSheet(kDocPropAdvancedIndex, [](CDocPropDlg&) {}), kIdOk);
  EXPECT_DOUBLE_EQ(Model().GetMinDistToShapes(), 12.345678);
  EXPECT_FALSE(Model().GetHistory().CanUndo());
}

// `shownAfter` is the field's text once focus has left it, before OK. `stored` holds all four
// values, so a case also proves that the other three fields kept theirs.
struct LeftFieldCase {
  const char* what;
  int32_t field;
  const char* typed;
  std::u16string shownAfter;
  RoutingValues stored;
};

TEST_F(AdvancedPageTest, LeavingAFieldShowsWhatTheDocumentWillGet) {
  // The last case in numbers: "150" is read as 150 mm, or 1500 model units, is cut to 99, and
  // shows as 9.9000 mm.
  const LeftFieldCase cases[] = {
      {"fewer than three legs mean no limit", kAdvancedLegsEdit, "2", u"Unlim", {0, 40.0, 20.0, false}},
      {"the shown word for no limit", kAdvancedLegsEdit, "Unlim", u"Unlim", {0, 40.0, 20.0, false}},
      {"a negative distance", kAdvancedDistanceEdit, "-4", u"0 mm", {5, 0.0, 20.0, false}},
      {"a jump above 99 model units", kAdvancedJumpEdit, "150", u"9.9000 mm", {5, 40.0, 99.0, false}},
  };
  for (const LeftFieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    std::u16string shown;
    ASSERT_EQ(RunSheet(kDocPropAdvancedIndex,
                       [&](CDocPropDlg& sheet) {
                         CDocAdvancedPage& page = Page(sheet);
                         Type(page, c.field, c.typed);
                         // Tab takes the focus away, which is when the page rewrites the text.
                         // Read without it, the field would still hold what was typed.
                         QTest::keyClick(FindDialogItem(&page, c.field), Qt::Key_Tab);
                         shown = Text(page, c.field);
                       }),
              kIdOk);
    EXPECT_EQ(shown, c.shownAfter);
    ExpectRouting(Routing(), c.stored);
  }
}

struct InvalidCase {
  const char* what;
  int32_t field;
  const char* typed;
};

TEST_F(AdvancedPageTest, InvalidTextKeepsTheSheetOpenAndWritesNothingOfThePage) {
  // Not every odd value is refused: 2 legs become no limit and a negative distance becomes 0,
  // while negative legs belong here.
  const InvalidCase cases[] = {
      {"legs that are no number", kAdvancedLegsEdit, "many"},
      {"legs that are no whole number", kAdvancedLegsEdit, "3.5"},
      {"more legs than the limit", kAdvancedLegsEdit, "40000"},
      {"negative legs", kAdvancedLegsEdit, "-3"},
      {"no legs at all", kAdvancedLegsEdit, ""},
      {"a distance that is no length", kAdvancedDistanceEdit, "far"},
      {"a distance in no known unit", kAdvancedDistanceEdit, "5 parsecs"},
      {"an empty distance", kAdvancedDistanceEdit, ""},
      {"a jump that is no length", kAdvancedJumpEdit, "1,,5"},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    const RoutingValues before = Routing();
    bool focused = false;
    const int result = RunSheet(kDocPropAdvancedIndex, [&](CDocPropDlg& sheet) {
      CDocAdvancedPage& page = Page(sheet);
      // A valid change beside the invalid one: it must not be written either.
      Press(page, kAdvancedFlowAroundRadio);
      Type(page, c.field, c.typed);
      // OK is pressed while the sheet is up, so that the focus and the active page can be read
      // right after the refusal.
      Press(sheet, kIdOk);
      focused = QApplication::focusWidget() == FindDialogItem(&page, c.field);
      EXPECT_EQ(sheet.GetActivePage(), &page);
    });
    EXPECT_TRUE(stayedOpen);
    // The refused OK does not end the sheet; the Cancel that closes it afterwards gives the
    // result.
    EXPECT_EQ(result, kIdCancel);
    EXPECT_TRUE(messages.Told(GetAppString(kAppStringNumberNotValid)));
    EXPECT_TRUE(focused);
    // `before` has bypass false, so this fails if the radio button pressed beside the invalid
    // field was written.
    ExpectRouting(Routing(), before);
    EXPECT_FALSE(Model().GetHistory().CanUndo());
  }
}

TEST_F(AdvancedPageTest, AddedUsersKeepOnlyTheirPasswordsHash) {
  // Makes the modified flag checked after the run a result of the user changes alone.
  ASSERT_FALSE(document->IsModified());
  std::u16string shownPassword;
  const int result = RunSheet(
      kDocPropAdvancedIndex,
      [&](CDocPropDlg& sheet) {
        CDocAdvancedPage& page = Page(sheet);
        EXPECT_FALSE(Enabled(page, kAdvancedAddUser)) << "users are added only to a protected document";
        Press(page, kAdvancedProtectBox);
        Press(page, kAdvancedAddUser);
        EXPECT_EQ(ListedNames(page), std::vector<std::u16string>{u"anna"});
        SelectUser(page, 0);
        Press(page, kAdvancedEditUser);
      },
      kIdCancel, {FillUser("anna", "secret"), FillUser("anna", "better", &shownPassword)});
  EXPECT_EQ(result, kIdCancel);
  // The list and the protection changed at once: Cancel leaves them, and they are to be saved.
  EXPECT_TRUE(Security().IsProtected());
  EXPECT_TRUE(document->IsModified());
  // Both passwords are tried: the edit must make the new one work and also end the old one.
  EXPECT_EQ(Security().CheckLogin(u"anna", u"better"), kSecurityOk);
  EXPECT_EQ(Security().CheckLogin(u"anna", u"secret"), kSecurityLoginIncorrect);
  // Editing never shows the stored password, only the page's placeholder.
  EXPECT_EQ(shownPassword, kStoredPasswordPlaceholder);
  std::vector<KVSAUserEntry> users;
  ASSERT_EQ(Security().ListUsers(&users), kSecurityOk);
  ASSERT_EQ(users.size(), 1u);
  // The listing gives a mask of constant length, so it reveals neither the password nor how long
  // it is.
  EXPECT_EQ(users[0].password, std::u16string(kSecurityMaskedLength, u'*')) << "the password is not kept hashed";
  // User changes are saved with the document but are no undo steps.
  EXPECT_FALSE(Model().GetHistory().CanUndo());
}

// `listed` is in the order the page shows. `told` also covers the question a removal asks, so it
// is filled whether the answer is yes or no.
struct UserEditCase {
  const char* what;
  int32_t button;
  std::vector<int> answers;  // to the question asked, if any
  std::vector<KVAnsweringDialogRunner::Answer> dialogs;
  std::vector<std::u16string> listed;
  std::u16string told;  // empty: nothing
};

TEST_F(AdvancedPageTest, UserButtonsActOnTheSecurityAndTellWhyTheyFailed) {
  // Row 0, anna, is selected in every case, so edits and removals act on her. A rename keeps her
  // place: carla stands before bob.
  const UserEditCase cases[] = {
      {"a name already there", kAdvancedAddUser, {}, {FillUser("anna", "pw")}, {u"anna", u"bob"},
       u"User with same name already exist!"},
      {"a rename onto another user", kAdvancedEditUser, {}, {FillUser("bob", "pw")}, {u"anna", u"bob"},
       u"User with same name already exist!"},
      {"a rename", kAdvancedEditUser, {}, {FillUser("carla", "pw")}, {u"carla", u"bob"}, u""},
      {"a removal confirmed", kAdvancedRemoveUser, {kvplatform::kAnswerYes}, {}, {u"bob"},
       kRemoveUserQuestion},
      {"a removal declined", kAdvancedRemoveUser, {kvplatform::kAnswerNo}, {}, {u"anna", u"bob"},
       kRemoveUserQuestion},
  };
  for (const UserEditCase& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDrawing();
    AddStoredUser(u"anna", u"first");
    AddStoredUser(u"bob", u"second");
    Security().SetProtected(true);
    // The answers must be in place before the sheet runs, because the removal question comes up
    // while it is open.
    messages.answers.assign(c.answers.begin(), c.answers.end());
    std::vector<std::u16string> listed;
    RunSheet(
        kDocPropAdvancedIndex,
        [&](CDocPropDlg& sheet) {
          CDocAdvancedPage& page = Page(sheet);
          EXPECT_TRUE(Checked(page, kAdvancedProtectBox));
          EXPECT_FALSE(Enabled(page, kAdvancedRemoveUser)) << "nobody is selected yet";
          SelectUser(page, 0);
          Press(page, c.button);
          listed = ListedNames(page);
        },
        kIdOk, c.dialogs);
    EXPECT_EQ(listed, c.listed);
    std::vector<KVSAUserEntry> users;
    ASSERT_EQ(Security().ListUsers(&users), kSecurityOk);
    std::vector<std::u16string> stored;
    for (const KVSAUserEntry& user : users) stored.push_back(user.login);
    // Only the names have to agree with the security, not their order, so both sides are sorted;
    // the order shown was compared above.
    std::sort(stored.begin(), stored.end());
    std::vector<std::u16string> shown = c.listed;
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(stored, shown) << "the list shows what the security does not hold";
    if (c.told.empty()) {
      EXPECT_TRUE(messages.texts.empty());
    } else {
      EXPECT_TRUE(messages.Told(c.told));
    }
  }
}

TEST_F(AdvancedPageTest, AFailedListingIsReportedAndTheListCannotBeEdited) {
  AddStoredUser(u"anna", u"first");
  Security().SetProtected(true);
  // Set before RunSheet, so that the replaced listing is in use when the page fills its list.
  beforeShow = [](CDocPropDlg& sheet) {
    // What a listing that ran out of memory part way gives.
    Page(sheet).SetUserListing([](const CKVSAModule&, std::vector<KVSAUserEntry>* users) {
      // One row is handed over before the failure, so the page has something it must discard:
      // showing anna would pass a partial list off as the whole.
      users->push_back({u"anna", u"*****"});
      return kSecurityCannotList;
    });
  };
  std::vector<std::u16string> listed;
  RunSheet(kDocPropAdvancedIndex, [&](CDocPropDlg& sheet) {
    CDocAdvancedPage& page = Page(sheet);
    EXPECT_FALSE(page.IsUserListComplete());
    listed = ListedNames(page);
    for (int32_t id : {kAdvancedUserList, kAdvancedAddUser, kAdvancedRemoveUser, kAdvancedEditUser}) {
      EXPECT_FALSE(Enabled(page, id)) << id;
    }
  }, kIdCancel);
  EXPECT_TRUE(messages.Told(u"Can not load user list!"));
  EXPECT_TRUE(listed.empty()) << "a part of the list was shown";
  // The failure concerns the listing only; the stored user can still log in.
  EXPECT_EQ(Security().CheckLogin(u"anna", u"first"), kSecurityOk);
}

TEST_F(AdvancedPageTest, ProtectionWithoutUsersShowsUnchecked) {
  Security().SetProtected(true);
  // Starts as true, so the test fails if the sheet never came up to be read.
  bool checked = true;
  RunSheet(kDocPropAdvancedIndex, [&](CDocPropDlg& sheet) { checked = Checked(Page(sheet), kAdvancedProtectBox); },
           kIdCancel);
  EXPECT_FALSE(checked);
}

TEST_F(AdvancedPageTest, DefaultSettingsOpensTheDocumentsHtmlExportOptions) {
  // Turns true only if the button opens a dialog and that dialog is the HTML options one.
  bool htmlOptions = false;
  RunSheet(
      kDocPropAdvancedIndex, [](CDocPropDlg& sheet) { Press(Page(sheet), kAdvancedHtmlDefaults); }, kIdCancel,
      {[&](CKVDialogWindow& shown) { htmlOptions = dynamic_cast<CKVHTMLPropDlg*>(&shown) != nullptr; }});
  EXPECT_TRUE(htmlOptions);
}

}  // namespace
