// Property sheets as a user drives them: pages shown on demand, a page with a bad value that
// will not let the user leave, OK and Apply Now that hand every shown page's values on, Cancel
// that hands nothing on.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/property_sheet.h"

namespace {

// Runs a two-page sheet the way a user would and checks what reaches the document behind it. Each
// test queues a callback first and then calls DoModal; the callback works on the open sheet, and
// the checks on the result and the document follow once DoModal has returned. A page copies its
// value from the document when it is built, exchanges that copy with its edit, and writes it back
// in OnOK. The document's apply counter therefore tells how many pages were handed on.
constexpr int32_t kTitleEdit = 1041;
constexpr int32_t kUndoEdit = 1031;
const std::u16string kUndoRangeMessage = u"Undo Depth must be between 1 and 1000 ";

// What the sheet edits: the pages write here only when applied.
struct EditedDocument {
  // The tests compare against these starting values to prove that nothing was written.
  std::u16string title = u"Plan";
  int32_t undoDepth = 20;
  // Counts page applies, not presses of OK: one OK on a sheet with two shown pages raises it by 2.
  int applies = 0;
};

// Keeps a reference to the document, so the document must outlive the sheet that owns the page.
// The title is copied once here; a later change to the document does not reach the page.
class TitlePage : public CKVPropertyPage {
 public:
  explicit TitlePage(EditedDocument& document)
      : CKVPropertyPage(KVDialogTemplate{112, u"General", 160, 60, {{KVItemKind::kEdit, kTitleEdit, u"", 5, 5, 150, 12}}}),
        m_document(document),
        m_title(document.title) {}
  // The base call comes first because the edit is looked up right after it, and a null edit would
  // leave nothing connected.
  bool OnInitDialog() override {
    CKVPropertyPage::OnInitDialog();
    // textEdited fires on user input but not on setText, so filling the edit with the stored title
    // does not mark the page as modified.
    QObject::connect(qobject_cast<QLineEdit*>(GetDlgItem(kTitleEdit)), &QLineEdit::textEdited, this,
                     [this] { SetModified(true); });
    return true;
  }
  // The one link between the edit and m_title; the document is not touched here.
  void DoDataExchange(KVDataExchange& exchange) override { exchange.Text(kTitleEdit, m_title); }
  void OnOK() override {
    m_document.title = m_title;
    ++m_document.applies;
  }
  // Lets a test see that cancelling the sheet reached this page.
  void OnCancel() override { ++cancels; }
  int cancels = 0;

 private:
  EditedDocument& m_document;
  std::u16string m_title;
};

class UndoPage : public CKVPropertyPage {
 public:
  explicit UndoPage(EditedDocument& document)
      : CKVPropertyPage(KVDialogTemplate{114, u"Settings", 160, 60, {{KVItemKind::kEdit, kUndoEdit, u"", 5, 5, 40, 12}}}),
        m_document(document),
        m_undoDepth(document.undoDepth) {}
  // The order matters: Int brings the number into m_undoDepth, then IntRange checks that number.
  // Typing 5000 gives 5000, which is outside 1 to 1000, so the range message is shown and the page
  // refuses to be left or applied.
  void DoDataExchange(KVDataExchange& exchange) override {
    exchange.Int(kUndoEdit, m_undoDepth);
    exchange.IntRange(kUndoEdit, m_undoDepth, 1, 1000, kUndoRangeMessage);
  }
  void OnOK() override {
    m_document.undoDepth = m_undoDepth;
    ++m_document.applies;
  }

 private:
  EditedDocument& m_document;
  int32_t m_undoDepth;
};

class PropertySheetTest : public ::testing::Test {
 protected:
  // AddPage takes ownership and hands back the added page, so the casts name the type just made
  // and the pointers last as long as the sheet.
  PropertySheetTest() {
    title = static_cast<TitlePage*>(sheet.AddPage(std::make_unique<TitlePage>(document)));
    undo = static_cast<UndoPage*>(sheet.AddPage(std::make_unique<UndoPage>(document)));
  }
  // Uses a real mouse click rather than setting the index, so the sheet gets its chance to refuse
  // the change.
  static void ClickTab(CKVPropertySheet& shown, int index) {
    auto* tabs = shown.findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
  }
  static QAbstractButton* Button(CKVPropertySheet& shown, int32_t id) {
    return qobject_cast<QAbstractButton*>(shown.GetDlgItem(id));
  }

  // Members are destroyed in reverse order, so the sheet and its pages go before the document they
  // refer to and before the scope.
  DialogTestScope scope;
  EditedDocument document;
  CKVPropertySheet sheet{u"Document Properties", nullptr};
  TitlePage* title = nullptr;
  UndoPage* undo = nullptr;
};

// The second page is never opened, so its OnOK does not run and the counter stops at 1.
TEST_F(PropertySheetTest, OkHandsOnOnlyThePagesTheUserSaw) {
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    EXPECT_EQ(paged.GetPage(1)->GetDlgItem(kUndoEdit), nullptr);  // not shown yet: no items
    TypeInto(*paged.GetPage(0), kTitleEdit, QStringLiteral("Floor plan"));
    QTest::mouseClick(Button(paged, kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_EQ(document.title, u"Floor plan");
  EXPECT_EQ(document.undoDepth, 20);
  EXPECT_EQ(document.applies, 1);
}

// Both typed values are valid and the first page is left through a tab change, so this also shows
// that leaving a page writes nothing to the document.
TEST_F(PropertySheetTest, CancelHandsNothingOnWhateverWasTyped) {
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    TypeInto(*paged.GetPage(0), kTitleEdit, QStringLiteral("Changed"));
    ClickTab(paged, 1);
    TypeInto(*paged.GetPage(1), kUndoEdit, QStringLiteral("55"));
    QTest::mouseClick(Button(paged, kIdCancel), Qt::LeftButton);
  });
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_EQ(document.title, u"Plan");
  EXPECT_EQ(document.undoDepth, 20);
  EXPECT_EQ(document.applies, 0);
  EXPECT_EQ(title->cancels, 1);
}

// Three attempts to get past the value 5000, by tab, Apply Now and OK, must give three messages
// and leave the sheet open.
TEST_F(PropertySheetTest, APageWithABadValueKeepsTheSheetOnItOnTabChangeApplyAndOk) {
  scope.runner.Queue([this](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    TypeInto(*paged.GetPage(0), kTitleEdit, QStringLiteral("Kept"));
    ClickTab(paged, 1);
    ASSERT_EQ(paged.GetActiveIndex(), 1);
    TypeInto(*paged.GetPage(1), kUndoEdit, QStringLiteral("5000"));

    ClickTab(paged, 0);
    EXPECT_EQ(paged.GetActiveIndex(), 1);
    // Checked apart from the active page, because a QTabBar switches its own tab on a click and
    // could show tab 0 above page 1.
    EXPECT_EQ(paged.findChild<QTabBar*>()->currentIndex(), 1);
    EXPECT_FALSE(paged.OnApplyNow());
    QTest::mouseClick(Button(paged, kIdOk), Qt::LeftButton);
    EXPECT_FALSE(paged.IsEnded());
    // The title page holds a good value, yet it is not applied either: one refused page holds back
    // all of them.
    EXPECT_EQ(document.applies, 0);
    ASSERT_EQ(scope.messageHost.messages.size(), 3u);
    for (const ShownMessage& message : scope.messageHost.messages) EXPECT_EQ(message.text, kUndoRangeMessage);

    TypeInto(*paged.GetPage(1), kUndoEdit, QStringLiteral("500"));
    QTest::mouseClick(Button(paged, kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(sheet.DoModal(), kIdOk);
  EXPECT_EQ(document.title, u"Kept");
  EXPECT_EQ(document.undoDepth, 500);
  EXPECT_EQ(document.applies, 2);
}

// In Qt a child created under an already visible parent stays hidden until it is shown, which
// matters for items made when a page is first opened. The flags are read while the sheet is up and
// checked after it has closed.
TEST_F(PropertySheetTest, APageFirstShownWhileTheSheetIsOpenShowsItsItems) {
  bool firstShown = false;
  bool secondShown = false;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    firstShown = paged.GetPage(0)->GetDlgItem(kTitleEdit)->isVisible();
    ClickTab(paged, 1);
    secondShown = paged.GetPage(1)->GetDlgItem(kUndoEdit)->isVisible();
    QTest::mouseClick(Button(paged, kIdCancel), Qt::LeftButton);
  });
  sheet.DoModal();
  EXPECT_TRUE(firstShown);
  EXPECT_TRUE(secondShown);
}

TEST_F(PropertySheetTest, ApplyNowIsOfferedAfterAnEditAndAppliesWithoutClosing) {
  scope.runner.Queue([this](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    QAbstractButton* apply = Button(paged, kIdApplyNow);
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(apply->isVisible());
    // Loading the values does not count as an edit, so the button starts disabled.
    EXPECT_FALSE(apply->isEnabled());
    TypeInto(*paged.GetPage(0), kTitleEdit, QStringLiteral("Applied"));
    EXPECT_TRUE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    EXPECT_FALSE(paged.IsEnded());
    EXPECT_EQ(document.title, u"Applied");
    EXPECT_EQ(document.applies, 1);
    EXPECT_FALSE(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);  // nothing new to apply: the button does nothing
    EXPECT_EQ(document.applies, 1);
    QTest::mouseClick(Button(paged, kIdCancel), Qt::LeftButton);
  });
  // Cancel after Apply Now keeps what was applied.
  EXPECT_EQ(sheet.DoModal(), kIdCancel);
  EXPECT_EQ(document.title, u"Applied");
}

TEST_F(PropertySheetTest, ASheetCanGoWithoutApplyNowAndOpenOnAnyPage) {
  EditedDocument styles;
  // The last argument is the index of the page to open on.
  CKVPropertySheet styleSheet(u"Styles", nullptr, 1);
  styleSheet.AddPage(std::make_unique<TitlePage>(styles));
  styleSheet.AddPage(std::make_unique<UndoPage>(styles));
  styleSheet.HideApplyButton();
  scope.runner.Queue([](CKVDialogWindow& shown) {
    auto& paged = dynamic_cast<CKVPropertySheet&>(shown);
    // Hiding keeps the button as an item of the sheet; the lookup still has to find it.
    EXPECT_FALSE(Button(paged, kIdApplyNow)->isVisible());
    EXPECT_EQ(paged.GetActiveIndex(), 1);
    EXPECT_EQ(EditText(*paged.GetPage(1), kUndoEdit), QStringLiteral("20"));
    // Escape pressed inside an edit on a page must cancel the whole sheet, not just that page.
    QTest::keyClick(paged.GetPage(1)->GetDlgItem(kUndoEdit), Qt::Key_Escape);
  });
  EXPECT_EQ(styleSheet.DoModal(), kIdCancel);
}

}  // namespace
