// The Hyperlink dialog driven as a user would: each kind of link chosen and read back, a stored link
// shown again, the address and file histories, the page lists of another drawing, the relative
// path of a drawing never saved, and a file that is not there.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/links/hyperlink_dialog.h"
#include "app/links/hyperlink_file_dialog.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "shell/message_box.h"
#include "shell/settings/dialog_histories.h"
#include "tests/app/links/hyperlink_dialog_driver.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kvlinktest;

// Runs the Hyperlink dialog against a two-page drawing in memory and a second drawing saved in a
// temporary folder. A test fills the dialog's public fields, queues an answer that works the
// widgets while the dialog is shown, and reads the fields back once it has closed. The answer must
// be queued before the dialog runs, since running it blocks until it is closed. Message boxes and
// program starts go to recorders, so a test can check what the user was told and what would have
// been opened. The address and file histories belong to the fixture and carry over from one dialog
// to the next within a test.
class LinkDialogBoxes : public KVMessageBoxFactory {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    texts.push_back(kvplatform::Utf16ToUtf8String(request.text));
    return answer;
  }
  // A question is answered No unless the test sets another answer.
  int answer = kvplatform::kAnswerNo;
  std::vector<std::string> texts;
};

// Keeps the programs the dialog would start instead of starting them.
class LinkDialogStarter : public kvplatform::ProgramStarter {
 public:
  // Program and arguments go into one flat list, the program first. Returning true tells the
  // caller that the start succeeded, so no failure is reported to the user.
  bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                    kvplatform::ProgramFailure) override {
    started.push_back(kvplatform::Utf16ToUtf8String(program));
    for (const std::string& argument : arguments) started.push_back(argument);
    return true;
  }
  std::vector<std::string> started;
};

// Types the name into the Open dialog and presses Open, as the user picks a file.
void ChooseFile(CKVFileDialogWindow& open, const QString& path) {
  QLineEdit* box = open.GetFileNameBox();
  // A failed ASSERT leaves only this helper, and the calling test goes on with the failure
  // recorded.
  ASSERT_NE(box, nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, path);
  // Typing can bring up a list of suggestions. It is closed first so that it does not stand
  // between the click and the button.
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  auto* buttons = open.GetFileDialog()->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  for (QAbstractButton* button : buttons->buttons()) {
    // The button is found by its role, because its caption can change with platform and language.
    if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
    // The button may be enabled only some time after the typing, so it is given up to five
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  FAIL() << "no Open button";
}

// The page takes ownership, so the returned pointer is good only while the page keeps the shape.
// The id comes from the document, which lets a link name the shape by it.
CKVShape* AddNamedShape(CKVDocument& document, CKVPage& page, const std::u16string& name) {
  auto shape = std::make_unique<CKVShape>(&page);
  shape->SetId(document.NewObjectId());
  shape->GetNameCell().SetText(name);
  CKVShape* added = shape.get();
  page.AppendPaint(std::move(shape));
  return added;
}

class HyperlinkDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    SetMessageBoxFactory(&boxes);
    document.InitNewDocument();
    // A new document already has one page and this adds another, which is why pages 0 and 1 can
    // both be fetched below.
    document.InsertPage(nullptr, -1, false);
    first = document.GetPageAt(0);
    second = document.GetPageAt(1);
    first->SetName(u"Overview");
    second->SetName(u"Racks");
    AddNamedShape(document, *first, u"Firewall");
    router = AddNamedShape(document, *second, u"Router");
    switchShape = AddNamedShape(document, *second, u"Switch");
    // Only the path is set and no host.kvd is written. It gives the drawing a folder, the one
    // holding site.kvd, from which relative links are worked out.
    document.SetPathName(PathIn("host.kvd"));

    // This drawing lives only until the end of SetUp. The tests reach it through the saved file,
    // as the dialog does.
    CKVDocument site;
    site.InitNewDocument();
    site.InsertPage(nullptr, -1, false);
    site.GetPageAt(0)->SetName(u"Hall");
    site.GetPageAt(1)->SetName(u"Basement");
    // The ids are noted before saving and must be the same when the dialog reads the file, as
    // links store ids and not names.
    basementId = site.GetPageAt(1)->GetId();
    patchPanelId = AddNamedShape(site, *site.GetPageAt(1), u"Patch panel")->GetId();
    // A failure here ends SetUp and keeps the test body from running without its second drawing.
    ASSERT_TRUE(SaveNativeDocumentFile(site, PathIn("site.kvd")));
  }
  void TearDown() override { SetMessageBoxFactory(nullptr); }

  std::u16string PathIn(const char* name) const { return (folder.path() / name).u16string(); }
  // The dialog gets pointers to the fixture's own document and histories, so what it adds to a
  // history is there for the next dialog and for the checks.
  void Prepare(CKVHyperlinkDlg& dialog) {
    dialog.m_document = &document;
    dialog.m_urlHistory = &urls;
    dialog.m_fileHistory = &files;
  }
  // Runs the dialog with the answer; the answer's checks run while it is shown.
  int Run(CKVHyperlinkDlg& dialog, std::function<void(CKVHyperlinkDlg&)> answer) {
    // The cast holds because the dialog run on the next line is the one shown to this answer. An
    // answer that opens a further dialog has to queue another answer for it first.
    runner.Queue([answer](CKVDialogWindow& shown) { answer(static_cast<CKVHyperlinkDlg&>(shown)); });
    return dialog.DoModal();
  }

  TempFolder folder;
  LinkDialogBoxes boxes;
  KVAnsweringDialogRunner runner;
  // Declared after the runner it refers to, so it is set up later and destroyed earlier.
  CKVSModalRunnerScope runnerScope{runner};
  CKVDocument document;
  CKVPage* first = nullptr;
  CKVPage* second = nullptr;
  CKVShape* router = nullptr;
  CKVShape* switchShape = nullptr;
  int32_t basementId = -1;
  int32_t patchPanelId = -1;
  CKVUrlHistory urls;
  CKVFileHistory files;
};

TEST_F(HyperlinkDialogTest, EachKindOfLinkChosenInTheDialogIsReadBack) {
  // One way of filling in the dialog and the fields expected from it. An id of -1 stands for no
  // page or no object.
  struct ChoiceCase {
    const char* name;
    std::function<void(CKVHyperlinkDlg&)> choose;
    int32_t type;
    std::u16string address;
    std::u16string path;
    int32_t pageId;
    int32_t objectId;
  };
  const std::u16string site = PathIn("site.kvd");
  const ChoiceCase cases[] = {
      {"no hyperlink", [](CKVHyperlinkDlg& d) { Click(d, kLinkNoneRadio); }, kLinkTypeNone, u"", u"", -1, -1},
      {"an address typed",
       [](CKVHyperlinkDlg& d) {
         Click(d, kLinkAddressRadio);
         TypeInto(d, kLinkAddressBox, QStringLiteral("https://example.org/net"));
       },
       kLinkTypeAddress, u"https://example.org/net", u"", -1, -1},
      {"a page and an object of this drawing",
       [](CKVHyperlinkDlg& d) {
         Click(d, kLinkCurrentRadio);
         PickWithKeys(d, kLinkCurrentPageList, 1);
         // The object list begins with None, so index 2 is Switch, the second shape added to the
         // page, and index 1 would be Router.
         PickWithKeys(d, kLinkCurrentObjectList, 2);
       },
       kLinkTypeCurrent, u"", u"", second->GetId(), switchShape->GetId()},
      {"a page with the object None",
       [](CKVHyperlinkDlg& d) {
         Click(d, kLinkCurrentRadio);
         // The object list is left alone and stays on None, which is read back as -1.
         PickWithKeys(d, kLinkCurrentPageList, 1);
       },
       kLinkTypeCurrent, u"", u"", second->GetId(), -1},
      {"a file without a page",
       [site](CKVHyperlinkDlg& d) {
         Click(d, kLinkFileRadio);
         // The Page box is not ticked, so the link names the file alone and both ids come back as
         // -1.
         TypeInto(d, kLinkFileBox, QString::fromStdU16String(site));
       },
       kLinkTypeFile, u"", site, -1, -1},
      {"a page and an object of another drawing",
       [site](CKVHyperlinkDlg& d) {
         Click(d, kLinkFileRadio);
         TypeInto(d, kLinkFileBox, QString::fromStdU16String(site));
         EXPECT_FALSE(Enabled(d, kLinkFilePageList)) << "the page lists wait for Page:";
         // Ticking the box makes the dialog read the drawing at the typed path, so the path has to
         // be typed first.
         Click(d, kLinkFilePageCheck);
         EXPECT_TRUE(Enabled(d, kLinkFilePageList));
         EXPECT_EQ(Entries(d, kLinkFilePageList), QStringList({"Hall", "Basement"}));
         PickWithKeys(d, kLinkFilePageList, 1);
         // The object list follows the page picked just before: Patch panel was added to Basement,
         // not to Hall.
         EXPECT_EQ(Entries(d, kLinkFileObjectList), QStringList({"None", "Patch panel"}));
         PickWithKeys(d, kLinkFileObjectList, 1);
       },
       kLinkTypeFile, u"", site, basementId, patchPanelId},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.texts.clear();
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    // Every run starts from another kind, so the choice is the dialog's, not the preset's.
    dialog.m_linkType = c.type == kLinkTypeAddress ? kLinkTypeNone : kLinkTypeAddress;
    dialog.m_address = u"https://old.example.org";
    // The choice and the OK click both happen inside the answer, while the dialog is open. The
    // fields are compared only after it has closed.
    ASSERT_EQ(Run(dialog, [&c](CKVHyperlinkDlg& d) {
                c.choose(d);
                Click(d, kIdOk);
              }),
              kIdOk);
    EXPECT_EQ(dialog.m_linkType, c.type);
    // Each field is compared only for the kinds of link that use it. The address preset above, for
    // one, may remain when another kind is chosen.
    if (c.type == kLinkTypeAddress) EXPECT_EQ(dialog.m_address, c.address);
    if (c.type == kLinkTypeFile) EXPECT_EQ(dialog.m_path, c.path);
    if (c.type == kLinkTypeFile || c.type == kLinkTypeCurrent) {
      EXPECT_EQ(dialog.m_pageId, c.pageId);
      EXPECT_EQ(dialog.m_objectId, c.objectId);
    }
    // OK alone must not ask for the link to be followed.
    EXPECT_FALSE(dialog.m_goToLink);
    // The message is built only when the check fails, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  }
}

TEST_F(HyperlinkDialogTest, AStoredLinkIsShownWithOnlyItsOwnGroupEnabled) {
  // A link stored in the fields before the dialog opens, the radio button it must select, and
  // items that must be enabled or disabled with it.
  struct ShownCase {
    const char* name;
    std::function<void(CKVHyperlinkDlg&)> preset;
    int32_t radio;
    std::vector<int32_t> enabled;
    std::vector<int32_t> disabled;
    std::function<void(CKVHyperlinkDlg&)> check;
  };
  const std::u16string site = PathIn("site.kvd");
  const ShownCase cases[] = {
      {"no link", [](CKVHyperlinkDlg&) {}, kLinkNoneRadio, {},
       {kLinkAddressBox, kLinkBrowseAddress, kLinkFileBox, kLinkRelativeCheck, kLinkCurrentPageList,
        kLinkFilePageList},
       [](CKVHyperlinkDlg& d) { EXPECT_EQ(Entries(d, kLinkCurrentPageList), QStringList({"Overview", "Racks"})); }},
      {"an address",
       [](CKVHyperlinkDlg& d) {
         d.m_linkType = kLinkTypeAddress;
         d.m_address = u"mailto:noc@example.org";
       },
       kLinkAddressRadio, {kLinkAddressBox, kLinkBrowseAddress},
       {kLinkFileBox, kLinkCurrentPageList, kLinkCurrentObjectList},
       [](CKVHyperlinkDlg& d) { EXPECT_EQ(Combo(d, kLinkAddressBox)->currentText(), "mailto:noc@example.org"); }},
      {"a page and object of this drawing",
       [this](CKVHyperlinkDlg& d) {
         // The preset runs when its case is reached, and the ids it stores are those of the
         // fixture's own page and shape.
         d.m_linkType = kLinkTypeCurrent;
         d.m_pageId = second->GetId();
         d.m_objectId = router->GetId();
       },
       kLinkCurrentRadio, {kLinkCurrentPageList, kLinkCurrentObjectList}, {kLinkAddressBox, kLinkFileBox},
       [](CKVHyperlinkDlg& d) {
         EXPECT_EQ(Combo(d, kLinkCurrentPageList)->currentText(), "Racks");
         EXPECT_EQ(Combo(d, kLinkCurrentObjectList)->currentText(), "Router");
       }},
      {"a page and object of another drawing",
       [this, site](CKVHyperlinkDlg& d) {
         d.m_linkType = kLinkTypeFile;
         d.m_path = site;
         d.m_pageId = basementId;
         d.m_objectId = patchPanelId;
       },
       kLinkFileRadio, {kLinkFileBox, kLinkBrowseFile, kLinkRelativeCheck, kLinkFilePageList, kLinkFileObjectList},
       {kLinkAddressBox, kLinkCurrentPageList},
       [](CKVHyperlinkDlg& d) {
         // The stored page id is enough to tick the box and fill the lists from the file, without
         // a click by the user.
         EXPECT_TRUE(Checked(d, kLinkFilePageCheck));
         EXPECT_EQ(Combo(d, kLinkFilePageList)->currentText(), "Basement");
         EXPECT_EQ(Combo(d, kLinkFileObjectList)->currentText(), "Patch panel");
       }},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    c.preset(dialog);
    // The dialog writes its result into the same fields, so their values are kept here for the
    // comparison after OK.
    const int32_t type = dialog.m_linkType;
    const int32_t pageId = dialog.m_pageId;
    const int32_t objectId = dialog.m_objectId;
    ASSERT_EQ(Run(dialog,
                  [&c](CKVHyperlinkDlg& d) {
                    EXPECT_TRUE(Checked(d, c.radio));
                    for (int32_t id : c.enabled) EXPECT_TRUE(Enabled(d, id)) << id;
                    // An item of another group must stay disabled even though the dialog fills
                    // some of them: the page list of this drawing shows its entries in the first
                    // case while disabled.
                    for (int32_t id : c.disabled) EXPECT_FALSE(Enabled(d, id)) << id;
                    c.check(d);
                    Click(d, kIdOk);
                  }),
              kIdOk);
    EXPECT_EQ(dialog.m_linkType, type) << "OK without a change keeps the link";
    // The ids count only for links to a place in a drawing, so they are not compared for the other
    // two kinds.
    if (type == kLinkTypeCurrent || type == kLinkTypeFile) {
      EXPECT_EQ(dialog.m_pageId, pageId);
      EXPECT_EQ(dialog.m_objectId, objectId);
    }
  }
}

TEST_F(HyperlinkDialogTest, TheAddressHistoryListsTheNewestFirstAndKeepsOneCopyOfEach) {
  // The history itself is kept oldest first, and the dialog's box shows it the other way round.
  urls.Add(u"https://a.example.org");
  urls.Add(u"https://b.example.org");
  // Opens a fresh dialog, notes the entries before anything is typed, then enters the address and
  // presses OK. The list returned therefore shows the history as it was before this run added to
  // it.
  const auto runWith = [this](const QString& typed) {
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    QStringList shown;
    Run(dialog, [&](CKVHyperlinkDlg& d) {
      shown = Entries(d, kLinkAddressBox);
      Click(d, kLinkAddressRadio);
      TypeInto(d, kLinkAddressBox, typed);
      Click(d, kIdOk);
    });
    return shown;
  };
  // With a and b stored in this order the box shows b, then a. Entering a again adds nothing and
  // does not move it to the newest place.
  EXPECT_EQ(runWith(QStringLiteral("https://a.example.org")),
            QStringList({"https://b.example.org", "https://a.example.org"}));
  EXPECT_EQ(urls.urls(), (std::vector<std::u16string>{u"https://a.example.org", u"https://b.example.org"}))
      << "an address already there keeps its place";
  runWith(QStringLiteral("https://c.example.org"));
  // The run before stored c, so this one opens with c, b, a. Entering c a second time leaves the
  // history at three.
  EXPECT_EQ(runWith(QStringLiteral("https://c.example.org")),
            QStringList({"https://c.example.org", "https://b.example.org", "https://a.example.org"}));

  // Fills the history from three entries up to its limit. The last letter comes from the index, so
  // i = 3 ends in d and i = 4 in e, which makes neighbouring fillers differ.
  for (size_t i = urls.urls().size(); i < CKVUrlHistory::kLimit; ++i) urls.Add(u"https://filler.example.org/" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
  // The list is full now, so one more address pushes out the oldest, a, and b moves to the front.
  runWith(QStringLiteral("https://newest.example.org"));
  EXPECT_EQ(urls.urls().size(), CKVUrlHistory::kLimit) << "a full history stays within its bound";
  EXPECT_EQ(urls.urls().front(), u"https://b.example.org") << "the oldest went";
  EXPECT_EQ(urls.urls().back(), u"https://newest.example.org");
}

TEST_F(HyperlinkDialogTest, TheFileHistoryKeepsPathsWithTheirRelativeFlag) {
  // The second value is the relative flag, and the entry added last is shown first in the box.
  files.Add({u"racks.kvd", true});
  files.Add({PathIn("site.kvd"), false});
  CKVHyperlinkDlg dialog;
  Prepare(dialog);
  Run(dialog, [](CKVHyperlinkDlg& d) {
    Click(d, kLinkFileRadio);
    // Both entries must be there before they are picked by index. A failure ends only this answer.
    ASSERT_EQ(Combo(d, kLinkFileBox)->count(), 2);
    // Newest first: the absolute path, then the relative one, whose flag the box takes.
    PickWithKeys(d, kLinkFileBox, 1);
    EXPECT_EQ(Combo(d, kLinkFileBox)->currentText(), "racks.kvd");
    EXPECT_TRUE(Checked(d, kLinkRelativeCheck));
    // Going back to the absolute path must clear the box again, which shows that the flag follows
    // the entry in both directions.
    PickWithKeys(d, kLinkFileBox, 0);
    EXPECT_FALSE(Checked(d, kLinkRelativeCheck));
    Click(d, kIdOk);
  });
  EXPECT_EQ(dialog.m_path, PathIn("site.kvd"));
  EXPECT_FALSE(dialog.m_relative);
  EXPECT_EQ(files.items().size(), 2u) << "the same pair is not added again";

  // The same path kept relative is another entry.
  CKVHyperlinkDlg again;
  Prepare(again);
  again.m_linkType = kLinkTypeFile;
  again.m_path = u"site.kvd";
  again.m_relative = true;
  // OK without any change still records the preset link in the history.
  Run(again, [](CKVHyperlinkDlg& d) { Click(d, kIdOk); });
  ASSERT_EQ(files.items().size(), 3u);
  EXPECT_EQ(files.items().back().path, u"site.kvd");
  // The history's local member holds what the dialog keeps as m_relative.
  EXPECT_TRUE(files.items().back().local);
  EXPECT_TRUE(boxes.texts.empty()) << "site.kvd lies beside the drawing";
}

TEST_F(HyperlinkDialogTest, PageOfAFileNeedsADrawingThatCanBeRead) {
  // The path typed, whether the Page box keeps its tick, and the pages then listed.
  struct PageCase {
    const char* name;
    std::u16string path;
    bool stays;
    QStringList pages;
  };
  const PageCase cases[] = {
      {"an empty path counts as valid but lists nothing", u"", true, {}},
      {"a drawing beside this one", u"site.kvd", true, {"Hall", "Basement"}},
      {"a missing file clears the box again", u"/nowhere/missing.kvd", false, {}},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    Run(dialog, [&c](CKVHyperlinkDlg& d) {
      Click(d, kLinkFileRadio);
      // With an empty path there is nothing to type, and the box stays as the dialog opened it.
      if (!c.path.empty()) TypeInto(d, kLinkFileBox, QString::fromStdU16String(c.path));
      // The click makes the dialog look for the drawing. For the missing file the tick is gone
      // again by the time the click returns, and the page list stays disabled.
      Click(d, kLinkFilePageCheck);
      EXPECT_EQ(Checked(d, kLinkFilePageCheck), c.stays);
      EXPECT_EQ(Enabled(d, kLinkFilePageList), c.stays);
      EXPECT_EQ(Entries(d, kLinkFilePageList), c.pages);
      // Editing the path forgets the drawing and its pages.
      TypeInto(d, kLinkFileBox, QStringLiteral("other.kvd"));
      EXPECT_FALSE(Checked(d, kLinkFilePageCheck));
      EXPECT_FALSE(Enabled(d, kLinkFilePageList));
      // Cancelled because only the states seen while the dialog is open matter here.
      Click(d, kIdCancel);
    });
  }
}

TEST_F(HyperlinkDialogTest, ARelativePathInADrawingNeverSavedAsksToSaveIt) {
  // The answer to the question, whether the save then succeeds, and the tick and path expected
  // after it.
  struct SaveCase {
    const char* name;
    int answer;
    bool saves;  // what the save answers
    bool ticked;
    std::u16string shown;
  };
  const std::u16string site = PathIn("site.kvd");
  const SaveCase cases[] = {
      {"no keeps the path as it was", kvplatform::kAnswerNo, true, false, site},
      {"a save that fails keeps it too", kvplatform::kAnswerYes, false, false, site},
      {"a saved drawing takes the path relative to its folder", kvplatform::kAnswerYes, true, true, u"site.kvd"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case gives the document a path, so each round takes it away again to begin with a
    // drawing never saved.
    document.SetPathName(u"");
    boxes.texts.clear();
    boxes.answer = c.answer;
    int saves = 0;
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    dialog.m_services.documentTitle = u"Drawing1";
    // Takes the place of the application's save. Nothing is written: a successful save just gives
    // the document its path, and with it the folder a relative path needs.
    dialog.m_services.saveDocument = [this, &c, &saves] {
      ++saves;
      if (c.saves) document.SetPathName(PathIn("host.kvd"));
      return c.saves;
    };
    dialog.m_linkType = kLinkTypeFile;
    dialog.m_path = site;
    Run(dialog, [&c](CKVHyperlinkDlg& d) {
      // The question comes up during this click, so the checks below already see its outcome. With
      // Yes and a good save, the document lies in the folder of site.kvd, and the whole path
      // shrinks to site.kvd.
      Click(d, kLinkRelativeCheck);
      EXPECT_EQ(Checked(d, kLinkRelativeCheck), c.ticked);
      EXPECT_EQ(Combo(d, kLinkFileBox)->currentText().toStdU16String(), c.shown);
      Click(d, kIdOk);
    });
    // Exactly one question: pressing OK afterwards asks nothing more.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], "Document \"Drawing1\" wasn't saved.\nSave it?");
    // The save is tried once after Yes, even in the case where it fails, and not at all after No.
    EXPECT_EQ(saves, c.answer == kvplatform::kAnswerYes ? 1 : 0);
    EXPECT_EQ(dialog.m_relative, c.ticked);
    EXPECT_EQ(dialog.m_path, c.shown);
  }
}

TEST_F(HyperlinkDialogTest, TogglingRelativeConvertsThePathBothWays) {
  // The stored path and flag before the click, and the path expected after it. The flag itself
  // must turn over in every case.
  struct ToggleCase {
    const char* name;
    std::u16string path;
    bool relative;
    std::u16string shown;
  };
  // The host drawing's folder is the base both ways: racks/site.kvd gains it as a prefix and loses
  // it again. No racks folder is ever created, so the conversion must work without the file being
  // there.
  const ToggleCase cases[] = {
      {"a relative path made whole", u"site.kvd", true, PathIn("site.kvd")},
      {"one in a folder made whole", u"racks/site.kvd", true, PathIn("racks/site.kvd")},
      {"a whole path made relative", PathIn("site.kvd"), false, u"site.kvd"},
      {"one in a folder made relative", PathIn("racks/site.kvd"), false, u"racks/site.kvd"},
  };
  for (const ToggleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    dialog.m_linkType = kLinkTypeFile;
    dialog.m_path = c.path;
    dialog.m_relative = c.relative;
    Run(dialog, [](CKVHyperlinkDlg& d) {
      // One click turns the flag over and rewrites the path in the box. OK then stores both
      // together.
      Click(d, kLinkRelativeCheck);
      Click(d, kIdOk);
    });
    EXPECT_EQ(dialog.m_relative, !c.relative);
    EXPECT_EQ(dialog.m_path, c.shown);
  }
  // A saved drawing is not asked about; a file missing from its folder is found by its name beside
  // the drawing, so none is told either.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(HyperlinkDialogTest, AFileThatIsNotThereIsToldAndTheLinkKeptAllTheSame) {
  CKVHyperlinkDlg dialog;
  Prepare(dialog);
  ASSERT_EQ(Run(dialog,
                [](CKVHyperlinkDlg& d) {
                  Click(d, kLinkFileRadio);
                  // The folder does not exist, and no plan.kvd lies beside the drawing, so looking
                  // for the bare name there finds nothing either.
                  TypeInto(d, kLinkFileBox, QStringLiteral("/nowhere/plan.kvd"));
                  Click(d, kIdOk);
                }),
            kIdOk);
  // The warning does not hold the dialog open: it is shown once, the result is still OK, and the
  // path is stored as typed.
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "Link to the file is not valid!");
  EXPECT_EQ(dialog.m_linkType, kLinkTypeFile);
  EXPECT_EQ(dialog.m_path, u"/nowhere/plan.kvd");
}

TEST_F(HyperlinkDialogTest, BrowseForAFileTakesItRelativeWhenAskedAndForgetsTheOldPages) {
  struct BrowseCase {
    const char* name;
    bool relative;
    std::u16string shown;
  };
  const BrowseCase cases[] = {
      {"a whole path", false, PathIn("site.kvd")},
      {"relative to the drawing", true, u"site.kvd"},
  };
  for (const BrowseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CKVHyperlinkDlg dialog;
    Prepare(dialog);
    dialog.m_linkType = kLinkTypeFile;
    // The file chosen later is this same one, so the page is forgotten because of the choosing and
    // not because the path differs.
    dialog.m_path = PathIn("site.kvd");
    dialog.m_relative = c.relative;
    dialog.m_pageId = basementId;
    QStringList filters;
    // Queued by hand and not through Run, since this answer has to queue a second one for the file
    // dialog that it opens.
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& d = static_cast<CKVHyperlinkDlg&>(shown);
      EXPECT_TRUE(Checked(d, kLinkFilePageCheck));
      // This has to be queued before the click on Browse, because the file dialog runs inside that
      // click, and the click returns only after the file dialog has closed.
      runner.Queue([&](CKVDialogWindow& open) {
        // This local name hides the fixture's file history within the inner answer.
        auto& files = static_cast<CKVFileDialogWindow&>(open);
        // Copied out while the file dialog exists, as it is gone by the time the filters are
        // checked.
        filters = files.GetNameFilters();
        ChooseFile(files, QString::fromStdU16String(PathIn("site.kvd")));
      });
      Click(d, kLinkBrowseFile);
      EXPECT_EQ(Combo(d, kLinkFileBox)->currentText().toStdU16String(), c.shown);
      EXPECT_FALSE(Checked(d, kLinkFilePageCheck)) << "a new path forgets the pages of the old one";
      EXPECT_FALSE(Enabled(d, kLinkFilePageList));
      Click(d, kIdOk);
    });
    // Starts the run, and both answers happen within this call. They refer to locals of this round
    // by reference, which is fine because the call ends before the round does.
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_path, c.shown);
    // The page id set before the run must not survive the choice of a file.
    EXPECT_EQ(dialog.m_pageId, -1);
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.front(), "All Files (*)") << "a file needs no dot in its name here";
    EXPECT_TRUE(filters.contains("All Kalvenstrom Files (*.kvd *.kvt *.kvw *.kvl)"));
  }
}

TEST_F(HyperlinkDialogTest, BrowseForAnAddressOpensTheSearchPageAndLeavesTheDialogAsItWas) {
  LinkDialogStarter starter;
  // Set for this test alone. The starter is a local, so it is taken out again right after the run,
  // before it goes out of scope.
  kvplatform::SetProgramStarter(&starter);
  CKVHyperlinkDlg dialog;
  Prepare(dialog);
  dialog.m_linkType = kLinkTypeAddress;
  dialog.m_address = u"https://example.org/net";
  Run(dialog, [](CKVHyperlinkDlg& d) {
    // The starter only notes the call, so no browser appears, and the dialog must neither close
    // nor wait for an address to come back.
    Click(d, kLinkBrowseAddress);
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
    Click(d, kIdOk);
  });
  kvplatform::SetProgramStarter(nullptr);
  // The flat list holds the program, then its one argument. The search is opened empty, although
  // the box already holds an address.
  EXPECT_EQ(starter.started, (std::vector<std::string>{"xdg-open", "https://duckduckgo.com/?q="}));
  EXPECT_EQ(dialog.m_address, u"https://example.org/net");
}

TEST_F(HyperlinkDialogTest, GoToLinkClosesWithOkAndAsksToFollow) {
  CKVHyperlinkDlg dialog;
  Prepare(dialog);
  ASSERT_EQ(Run(dialog,
                [](CKVHyperlinkDlg& d) {
                  Click(d, kLinkCurrentRadio);
                  PickWithKeys(d, kLinkCurrentPageList, 1);
                  // This button closes the dialog by itself, with the same result as OK, so no OK
                  // click follows.
                  Click(d, kLinkGoToLink);
                }),
            kIdOk);
  // The dialog only sets this flag beside the chosen link. Following the link is left to the code
  // that ran the dialog.
  EXPECT_TRUE(dialog.m_goToLink);
  EXPECT_EQ(dialog.m_linkType, kLinkTypeCurrent);
  EXPECT_EQ(dialog.m_pageId, second->GetId());
}

}  // namespace
