// The web-page export's dialogs: the options dialog shows the document's stored options and
// writes them back only on OK, lists the pages to export (background pages left out, only the
// current page for a selection), asks before replacing an existing folder and stores a palette
// background as RGB; the results dialog previews the main page and hands every file to upload.
#include <QDir>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <vector>

#include "color_test_support.h"
#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "dialogs/colors/color_static.h"
#include "dialogs/export/html_props_dialog.h"
#include "dialogs/export/html_result_dialog.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

// Runs the export's options and results dialogs against an in-memory document of five pages and
// compares what the document, the page list and the callbacks hold afterwards. The fixture builds
// the document and installs a message host whose answer each test can choose. Tests write the
// starting options through Stored(), queue the user's clicks, call DoModal and read Stored() or
// Flags() again. The small helpers above the fixture find items by id and click them as a mouse
// would. Loops reset whatever an earlier row may have changed, since the document and page list
// live for the whole test.
bool IsChecked(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  return button != nullptr && button->isChecked();
}

QTreeWidget& PageList(const QWidget& dialog) { return *qobject_cast<QTreeWidget*>(ItemOf(dialog, kHtmlPageList)); }

// Reads column 0 from top to bottom, so the result can be compared with the expected list
// including its order.
std::vector<std::u16string> ListRows(const QTreeWidget& list, bool selectedOnly) {
  std::vector<std::u16string> rows;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    if (!selectedOnly || list.topLevelItem(i)->isSelected()) rows.push_back(list.topLevelItem(i)->text(0).toStdU16String());
  }
  return rows;
}

// On the box itself: a short label leaves the middle of a wide item empty.
void ClickBox(const QWidget& dialog, int32_t id) {
  QWidget* box = ItemOf(dialog, id);
  // Six pixels in from the left and half way down: an item 20 pixels high is clicked at (6, 10).
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void ClickRow(QTreeWidget& list, int row) {
  // Item views take mouse events on their viewport, and visualItemRect is given in viewport
  // coordinates, so the click must go there and not to the list widget.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.topLevelItem(row)).center());
}

// The message host answering questions as the test says.
class AnsweringMessageHost : public RecordingMessageHost {
 public:
  int ShowAppMessage(const std::u16string& text, int flags, const std::u16string& title) override {
    // Records before answering, so a test can check both that the question was asked and what it
    // said.
    RecordingMessageHost::ShowAppMessage(text, flags, title);
    return answer;
  }
  int answer = kvplatform::kAnswerNo;
};

class HtmlExportDialogsTest : public ::testing::Test {
 protected:
  HtmlExportDialogsTest() {
    document.InitNewDocument();
    const char16_t* names[] = {u"Cover", u"Frame", u"Plan", u"Site", u"Notes"};
    // A new document already has its first page, so this one is only renamed and the loop inserts
    // the other four.
    document.GetPageAt(0)->SetName(names[0]);
    for (int i = 1; i < 5; ++i) {
      CKVPage* page = document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
      page->SetName(names[i]);
    }
    document.GetPageAt(1)->SetBackground(true);
    // Every page starts with its flag at 1, the background page too; that the dialog clears the
    // flag for Frame is part of what is tested.
    for (int i = 0; i < 5; ++i) pages.push_back({names[i], document.GetPageAt(i), 1});
    // Members are built before this body runs, scope included, so this host is installed after
    // anything that scope's constructor set up.
    kvplatform::SetUiHost(&host);
  }
  // Returns a reference into the document, so assigning to it changes the stored options directly.
  KVExportSettings& Stored() { return document.GetFileState().exportSettings; }
  std::vector<int> Flags() const {
    std::vector<int> flags;
    for (const KVHtmlPageEntry& entry : pages) flags.push_back(entry.exportFlag);
    return flags;
  }

  DialogTestScope scope;
  AnsweringMessageHost host;
  CKVDocument document;
  std::vector<KVHtmlPageEntry> pages;
};

// The first values are stored in the document before the dialog opens, then come the clicks, and
// the stored* values are what the document must hold afterwards. The navigation and linked
// document options have no stored* value because no row clicks them.
struct OptionsCase {
  const char* what;
  int32_t imageFormat;
  uint8_t hyperlinks, navButtons, linkedDocs, createFolder;
  int32_t radioClicked;  // 0: none
  int32_t checkClicked;  // 0: none
  bool ok;
  int32_t storedFormat;
  uint8_t storedHyperlinks, storedCreateFolder;
};

TEST_F(HtmlExportDialogsTest, TheOptionsShowTheStoredOnesAndOnlyOkWritesThemBack) {
  // In the second row a stored GIF without a folder gets a click on JPEG and one on the folder
  // box, so JPEG and 1 are stored while hyperlinks stays 1. The last row makes similar clicks but
  // cancels, so its starting values must come back.
  const OptionsCase cases[] = {
      {"unchanged OK", kHtmlImagePng, 1, 0, 1, 0, 0, 0, true, kHtmlImagePng, 1, 0},
      {"JPEG and a folder", kHtmlImageGif, 1, 1, 0, 0, kHtmlJpegRadio, kHtmlCreateFolderCheck, true, kHtmlImageJpeg, 1, 1},
      {"GIF without object links", kHtmlImageJpeg, 1, 0, 0, 1, kHtmlGifRadio, kHtmlHyperlinksCheck, true, kHtmlImageGif, 0, 1},
      {"Cancel", kHtmlImageGif, 1, 1, 1, 1, kHtmlPngRadio, kHtmlHyperlinksCheck, false, kHtmlImageGif, 1, 1},
  };
  for (const OptionsCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVExportSettings before;
    before.imageFormat = c.imageFormat;
    before.hyperlinks = c.hyperlinks;
    before.navButtons = c.navButtons;
    before.linkedDocs = c.linkedDocs;
    before.createFolder = c.createFolder;
    before.width = 640;
    before.height = 480;
    before.quality = 60;
    before.saveType = 1;
    before.backgroundColor = KV_COLOR(KV_COLOR::kRgb | 0x102030);
    // before stays a separate copy, which is what the checks after the dialog compare against.
    Stored() = before;
    CKVHTMLPropDlg dialog(&document);
    // Captures by reference, which holds because DoModal runs the step before this iteration ends.
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      const int32_t radios[] = {kHtmlGifRadio, kHtmlPngRadio, kHtmlJpegRadio};
      // The radios are listed in the order of the format values, so the index is compared with the
      // stored format directly. A reordering of either breaks the check.
      for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(IsChecked(shown, radios[i]), i == c.imageFormat) << i;
      EXPECT_EQ(IsChecked(shown, kHtmlHyperlinksCheck), c.hyperlinks != 0);
      EXPECT_EQ(IsChecked(shown, kHtmlNavigationCheck), c.navButtons != 0);
      EXPECT_EQ(IsChecked(shown, kHtmlLinkedDocsCheck), c.linkedDocs != 0);
      EXPECT_EQ(IsChecked(shown, kHtmlCreateFolderCheck), c.createFolder != 0);
      // Opened without pages: the stored defaults only.
      EXPECT_FALSE(PageList(shown).isEnabled());
      if (c.radioClicked != 0) Click(shown, c.radioClicked);
      if (c.checkClicked != 0) {
        const bool was = IsChecked(shown, c.checkClicked);
        ClickBox(shown, c.checkClicked);
        // Compares with the state before the click, as a row may switch a box on or off.
        EXPECT_NE(IsChecked(shown, c.checkClicked), was);
      }
      Click(shown, c.ok ? kIdOk : kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), c.ok ? kIdOk : kIdCancel);
    const KVExportSettings& after = Stored();
    EXPECT_EQ(after.imageFormat, c.storedFormat);
    EXPECT_EQ(after.hyperlinks, c.storedHyperlinks);
    EXPECT_EQ(after.createFolder, c.storedCreateFolder);
    // What the dialog was not asked to change comes back as it was.
    EXPECT_EQ(after.navButtons, before.navButtons);
    EXPECT_EQ(after.linkedDocs, before.linkedDocs);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.quality, before.quality);
    EXPECT_EQ(after.saveType, before.saveType);
    // Compares the raw colour word, so a change of the colour's kind would show as well as a
    // change of its value.
    EXPECT_EQ(after.backgroundColor.GetWord(), before.backgroundColor.GetWord());
  }
}

TEST_F(HtmlExportDialogsTest, TheDefaultsEditorStoresTheOptionsWithoutAPageList) {
  // Starts at 1, so the single click on the box has to store 0.
  Stored().navButtons = 1;
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    EXPECT_FALSE(PageList(shown).isEnabled());
    EXPECT_EQ(PageList(shown).topLevelItemCount(), 0);
    ClickBox(shown, kHtmlNavigationCheck);
    Click(shown, kIdOk);
  });
  // Shows its own modal dialog, which takes the queued step, and returns true because that step
  // ended with OK.
  EXPECT_TRUE(EditHtmlExportDefaults(document, nullptr));
  EXPECT_EQ(Stored().navButtons, 0);
}

TEST_F(HtmlExportDialogsTest, PagesLeftOutOfTheListAreNotExported) {
  struct PagesCase {
    const char* what;
    int32_t range;
    std::vector<int> unselect;  // rows clicked
    std::vector<std::u16string> rows;
    std::vector<int> flags;
  };
  // Flags are indexed by document page and rows by list position, and the two can differ: in the
  // last case Plan is the only row, at position 0, yet its flag is the third. In the second case
  // rows 0 and 3 are clicked, which leaves {0, 0, 1, 0, 1} because Frame is left out as a
  // background page.
  const PagesCase cases[] = {
      {"every page but the background",
       0,
       {},
       {u"Cover", u"Frame     .[background page]", u"Plan", u"Site", u"Notes"},
       {1, 0, 1, 1, 1}},
      {"two pages unselected",
       1,
       {0, 3},
       {u"Cover", u"Frame     .[background page]", u"Plan", u"Site", u"Notes"},
       {0, 0, 1, 0, 1}},
      {"the selection's page alone", 2, {}, {u"Plan"}, {0, 0, 1, 0, 0}},
  };
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The dialog writes its result into these same entries, so zeros from the previous case would
    // otherwise be carried into this one.
    for (KVHtmlPageEntry& entry : pages) entry.exportFlag = 1;
    Stored().saveType = c.range;
    CKVHTMLPropDlg dialog(&document);
    // The 2 is the index of the current page, Plan, which is the one listed when the stored range
    // is the selection.
    dialog.SetPageList(&pages, 2);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      QTreeWidget& list = PageList(shown);
      EXPECT_TRUE(list.isEnabled());
      EXPECT_EQ(ListRows(list, false), c.rows);
      // The rows start selected, so a click takes one row out and leaves the others as they are.
      for (int row : c.unselect) ClickRow(list, row);
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(Flags(), c.flags);
  }
}

TEST_F(HtmlExportDialogsTest, AnExistingFolderIsReplacedOnlyWhenTheUserAgrees) {
  QTemporaryDir folder;
  // This folder shares its name with site.htm, which is how the dialog comes to see an existing
  // folder for that target; other.htm has no such folder.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("site")));
  const std::u16string target = (folder.path() + QStringLiteral("/site.htm")).toStdU16String();
  const std::u16string fresh = (folder.path() + QStringLiteral("/other.htm")).toStdU16String();
  struct ReplaceCase {
    const char* what;
    std::u16string target;
    uint8_t createFolder;
    int answer;
    bool asked;
    bool closes;
  };
  // The question needs three things at once: a target, the folder option and an existing folder.
  // The last three rows each lack one of them and must close without asking, even though the host
  // would answer No.
  const ReplaceCase cases[] = {
      {"declined", target, 1, kvplatform::kAnswerNo, true, false},
      {"agreed", target, 1, kvplatform::kAnswerYes, true, true},
      {"no such folder", fresh, 1, kvplatform::kAnswerNo, false, true},
      {"no folder made", target, 0, kvplatform::kAnswerNo, false, true},
      {"no target", u"", 1, kvplatform::kAnswerNo, false, true},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    host.messages.clear();
    host.answer = c.answer;
    Stored().createFolder = c.createFolder;
    // Set back to 1 for each case, so that the step's click turns it to 0 and the stored value
    // tells whether OK wrote anything.
    Stored().hyperlinks = 1;
    CKVHTMLPropDlg dialog(&document);
    dialog.SetTargetPath(c.target);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      ClickBox(shown, kHtmlHyperlinksCheck);
      Click(shown, kIdOk);
      // After a No the dialog stays open, so the step has to cancel it itself, and DoModal then
      // returns kIdCancel.
      EXPECT_EQ(shown.isVisible(), !c.closes);
      if (!c.closes) Click(shown, kIdCancel);
    });
    EXPECT_EQ(dialog.DoModal(), c.closes ? kIdOk : kIdCancel);
    EXPECT_EQ(host.messages.size(), c.asked ? 1u : 0u);
    if (c.asked) EXPECT_EQ(host.messages[0].text, kHtmlReplaceQuestion);
    // Declining keeps the stored options.
    EXPECT_EQ(Stored().hyperlinks, c.closes ? 0 : 1);
  }
}

TEST_F(HtmlExportDialogsTest, APaletteBackgroundIsStoredAsItsRgbColour) {
  constexpr int kCell = 5;
  // Worked out from the document's colour table before the dialog runs, to be compared with what
  // gets stored.
  const uint32_t rgb = KV_COLOR::FromIndex(kCell).ToRGB(&document.GetColorTable());
  CKVHTMLPropDlg dialog(&document);
  // Two steps are queued because two dialogs open. The click on the background button in this step
  // opens the colour dialog, which takes the second step; when that closes, this step goes on to
  // its own OK.
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    Click(shown, kHtmlBackgroundButton);
    Click(shown, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CPaletteStatic* grid = ColorDialogOf(shown).GetPaletteGrid();
    ASSERT_NE(grid, nullptr);
    ClickAt(grid, grid->CellRect(kCell).center());
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_TRUE(Stored().backgroundColor.IsRgb());
  // Passes no colour table: an RGB colour has to give its value without one, where a palette index
  // would depend on it.
  EXPECT_EQ(Stored().backgroundColor.ToRGB(nullptr), rgb);
}

TEST_F(HtmlExportDialogsTest, TheResultsPreviewTheMainPageAndUploadEveryFile) {
  // The second pass adds no files, and then neither button may call its callback.
  for (const bool any : {true, false}) {
    SCOPED_TRACE(any);
    CKVHtmlResultDlg dialog;
    std::vector<std::u16string> opened;
    std::vector<std::u16string> uploads;
    std::u16string uploadFolder;
    // Both callbacks only record their arguments, so no file is opened and nothing is sent.
    dialog.openFile = [&](const std::u16string& path) { opened.push_back(path); };
    dialog.uploadFiles = [&](const std::u16string& list, const std::u16string& folder) {
      uploads.push_back(list);
      uploadFolder = folder;
    };
    // The first file added is the one the preview must open.
    if (any) dialog.AddFiles({u"/out/site.htm", u"/out/site/page1.png", u"/out/site/page2.png"}, false);
    dialog.SetFolder(u"/out/site");
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      auto* list = qobject_cast<QTreeWidget*>(ItemOf(shown, kHtmlResultList));
      EXPECT_EQ(list->topLevelItemCount(), any ? 3 : 0);
      Click(shown, kHtmlPreviewButton);
      Click(shown, kHtmlUploadButton);
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    if (any) {
      EXPECT_EQ(opened, std::vector<std::u16string>{u"/out/site.htm"});
      // The whole list arrives in a single call, with a line break after each path, the last one
      // included.
      EXPECT_EQ(uploads, std::vector<std::u16string>{u"/out/site.htm\n/out/site/page1.png\n/out/site/page2.png\n"});
      EXPECT_EQ(uploadFolder, u"/out/site");
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_TRUE(uploads.empty());
    }
  }
}

}  // namespace
