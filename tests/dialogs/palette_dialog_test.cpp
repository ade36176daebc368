// The palette dialog as a user drives it: a click on the grid edits that entry with the colour
// dialog, palette files load and save (a damaged line is told and keeps its entry), and only OK
// hands the working table back.
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <fstream>

#include "color_test_support.h"
#include "dialogs/base/file_dialog_window.h"
#include "dialogs/colors/palette_dialog.h"
#include "model/base/color/palette_file.h"
#include "platform/text_encoding.h"

namespace {

class PaletteDialogTest : public ColorDialogTestBase {
 protected:
  std::filesystem::path Folder() const { return folder.path().toStdString(); }
  // The tests build file paths with std::filesystem, while the dialog takes its paths as UTF-16.
  std::u16string PathOf(const char* name) const {
    return kvplatform::Utf8ToUtf16String((Folder() / name).string());
  }
  // The document's own colours, as opposed to the dialog's working table; comparing the two shows
  // what an edit has reached.
  std::vector<uint32_t> DocumentWords() { return WordsOf(document.GetColorTable()); }
  // Whole colour words are compared, so a difference in colour kind or flags counts as well as one
  // in the channels.
  static std::vector<uint32_t> WordsOf(const KVColorTable& table) {
    std::vector<uint32_t> words;
    for (const KV_COLOR_STORAGE& entry : table) words.push_back(entry.color.GetWord());
    return words;
  }
  std::vector<std::u16string> Messages() const {
    std::vector<std::u16string> texts;
    for (const ShownMessage& m : scope.messageHost.messages) texts.push_back(m.text);
    return texts;
  }

  // Each test gets a new folder, and Qt removes it with its files when the fixture goes.
  QTemporaryDir folder;
};

// The cast to a reference throws if another window is shown, so queued functions that run in the
// wrong order can't go unnoticed.
CKVPaletteDlg& PaletteDialogOf(CKVDialogWindow& shown) { return dynamic_cast<CKVPaletteDlg&>(shown); }

// The grid has 16 cells to a row. Index 40 is column 8 of row 2, so the point is 8 cells and a
// half across and 2 and a half down.
QPoint CellCentre(int index) {
  const int c = kPaletteDialogCell;
  return QPoint((index % 16) * c + c / 2, (index / 16) * c + c / 2);
}

// One click on the palette grid followed by one pick in the colour dialog. The entry edited and
// the cell picked are different indexes, so a mix-up of the two would show.
struct PickCase {
  const char* what;
  QPoint at;             // where the click lands on the palette dialog's grid
  int entry;             // the entry the click edits
  int pickedIndex;       // the palette cell chosen in the colour dialog
  uint32_t stored;       // what the document holds at that cell
  uint32_t expected;     // what the entry becomes
};

TEST_F(PaletteDialogTest, AColourPickedFromThePaletteStoresTheDocumentsDirectColour) {
  // The CMYK white is expected as RGB 255, 255, 255, while the value 5 names another index and
  // gives black. The last case clicks at x = 16 cells - 1 pixel, still column 15, and 3 pixels
  // into row 2, which makes entry 2 * 16 + 15 = 47.
  const PickCase cases[] = {
      {"RGB entry", CellCentre(3), 3, 20, Rgb(10, 20, 30), Rgb(10, 20, 30)},
      {"CMYK entry as RGB", CellCentre(40), 40, 21, Cmyk(0, 0, 0, 0), Rgb(255, 255, 255)},
      {"an entry naming another index becomes black", CellCentre(41), 41, 22, 5, Rgb(0, 0, 0)},
      {"last pixel column is column 15", QPoint(16 * kPaletteDialogCell - 1, 2 * kPaletteDialogCell + 3),
       2 * 16 + 15, 20, Rgb(1, 2, 3), Rgb(1, 2, 3)},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The colour goes into the document first, as the colour dialog's palette offers the
    // document's colours.
    SetEntry(c.pickedIndex, c.stored);
    CKVPaletteDlg dialog(&document);
    // The queue order follows the nesting of the dialogs. This function runs in the palette
    // dialog, and its grid click opens the colour dialog, which takes the next function. The click
    // returns when the colour dialog has closed, so the entry can be checked on the very next
    // line.
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      ClickAt(PaletteDialogOf(shown).GetGrid(), c.at);
      EXPECT_EQ(PaletteDialogOf(shown).GetWorkingTable()[c.entry].color.GetWord(), c.expected);
      Click(shown, kIdOk);
    });
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      // The colour dialog has a palette grid of its own, so the cell's position is asked from that
      // grid rather than from CellCentre.
      CPaletteStatic* grid = ColorDialogOf(shown).GetPaletteGrid();
      ClickAt(grid, grid->CellRect(c.pickedIndex).center());
      Click(shown, kIdOk);
    });
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    // The working table is still readable after the dialog has closed, which is where a caller
    // picks up the result.
    EXPECT_EQ(dialog.GetWorkingTable()[c.entry].color.GetWord(), c.expected);
  }
}

// Three functions for three dialogs: the palette dialog, the colour dialog cancelled for entry 5,
// and the colour dialog for entry 6, where 200 is typed. Swapping the last two would give each
// entry the other's answer.
TEST_F(PaletteDialogTest, TypedColourIsKeptAndCancelOfTheColourDialogKeepsTheEntry) {
  const uint32_t before = document.GetColorTable()[5].color.GetWord();
  CKVPaletteDlg dialog(&document);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    ClickAt(PaletteDialogOf(shown).GetGrid(), CellCentre(5));  // answered with Cancel
    EXPECT_EQ(PaletteDialogOf(shown).GetWorkingTable()[5].color.GetWord(), before);
    ClickAt(PaletteDialogOf(shown).GetGrid(), CellCentre(6));
    Click(shown, kIdCancel);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) { Click(shown, kIdCancel); });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    TypeInto(shown, kColorFirstEdit, QStringLiteral("200"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.GetWorkingTable()[5].color.GetWord(), before);
  // The first edit sets the lowest byte of the colour word, so the typed 200 is read back with the
  // 0xFF mask.
  EXPECT_EQ(dialog.GetWorkingTable()[6].color.GetWord() & 0xFF, 200u);
  // Cancel does not roll the working table back, so a caller may take it over only when DoModal
  // answered kIdOk.
  EXPECT_NE(DocumentWords()[6], dialog.GetWorkingTable()[6].color.GetWord()) << "Cancel keeps the document's table";
}

TEST_F(PaletteDialogTest, ASavedPaletteLoadsEqualInAnotherDialog) {
  SetEntry(0, 7);                          // an index entry: the file holds colours only
  SetEntry(1, Cmyk(10, 20, 30, 40));
  SetEntry(2, Rgb(1, 2, 3) | KV_COLOR::kNone);
  // The expected table is what the document holds, apart from entry 0: its index 7 is no direct
  // colour and is saved as black. The CMYK entry and the kNone flag must come back unchanged.
  std::vector<uint32_t> written = DocumentWords();
  written[0] = Rgb(0, 0, 0);
  {
    CKVPaletteDlg saving(&document);
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      PaletteDialogOf(shown).SavePaletteTo(PathOf("saved.pal"));
      Click(shown, kIdOk);
    });
    ASSERT_EQ(saving.DoModal(), kIdOk);
  }
  // The second dialog now starts from other colours, so a match with the saved table has to come
  // from the file.
  for (KV_COLOR_STORAGE& entry : document.GetColorTable()) entry.color = KV_COLOR(Rgb(9, 9, 9));
  CKVPaletteDlg loading(&document);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    // The path is passed in directly, so no file dialog opens and no second function is queued.
    PaletteDialogOf(shown).LoadPaletteFrom(PathOf("saved.pal"));
    Click(shown, kIdOk);
  });
  ASSERT_EQ(loading.DoModal(), kIdOk);
  EXPECT_EQ(WordsOf(loading.GetWorkingTable()), written);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PaletteDialogTest, TheLoadButtonReadsTheFileChosenAndTellsOfItsBadLines) {
  std::ofstream(Folder() / "damaged.pal") << "RGB(1,2,3)\nRGB(300,0,0)\n255\t128\t0\n";
  const uint32_t kept = document.GetColorTable()[1].color.GetWord();
  CKVPaletteDlg dialog(&document);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    // The file dialog opens inside this click and takes the second queued function. Once Return
    // closes it, the table is loaded and entry 2 can be checked here.
    Click(shown, kPaletteLoadButton);
    EXPECT_EQ(PaletteDialogOf(shown).GetWorkingTable()[2].color.GetWord(), Rgb(255, 128, 0));
    Click(shown, kIdCancel);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    QLineEdit* box = dynamic_cast<CKVFileDialogWindow&>(shown).GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setText(QString::fromStdU16String(PathOf("damaged.pal")));
    QTest::keyClick(box, Qt::Key_Return);
  });
  const std::vector<uint32_t> before = DocumentWords();
  ASSERT_EQ(dialog.DoModal(), kIdCancel);
  const KVColorTable& table = dialog.GetWorkingTable();
  EXPECT_EQ(table[0].color.GetWord(), Rgb(1, 2, 3));
  EXPECT_EQ(table[1].color.GetWord(), kept) << "a bad line keeps its entry";
  // The three lines fill entries 0 to 2, and entries after them turn black instead of keeping
  // their colours. A bad line within the file is the case that keeps the old colour.
  EXPECT_EQ(table[3].color.GetWord(), Rgb(0, 0, 0)) << "past the file's end";
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(QString::fromStdU16String(Messages()[0]).indexOf(QStringLiteral("Line 2 ")), -1);
  EXPECT_EQ(DocumentWords(), before) << "Cancel after a load keeps the document's table";
}

TEST_F(PaletteDialogTest, AFileThatCannotBeReadOrWrittenIsToldAndChangesNothing) {
  // Ten bytes past the limit, so the length alone is enough to refuse the file.
  std::ofstream(Folder() / "long.pal") << std::string(static_cast<size_t>(kPaletteFileMaxBytes) + 10, 'R');
  struct Case {
    const char* what;
    bool save;
    const char* name;
    const char16_t* message;
  };
  // The save case fails because its folder, none, was never created in the temporary folder.
  const Case cases[] = {
      {"missing", false, "missing.pal", u"Incorect filename"},
      {"too long", false, "long.pal", u"The file is too long to be a palette; nothing was loaded."},
      {"no folder", true, "none/x.pal", u"File is protected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scope.messageHost.messages.clear();
    CKVPaletteDlg dialog(&document);
    // Taken from the dialog before it runs, so the comparison covers what the load or save did to
    // the working table.
    const std::vector<uint32_t> before = WordsOf(dialog.GetWorkingTable());
    scope.runner.Queue([&](CKVDialogWindow& shown) {
      if (c.save) {
        PaletteDialogOf(shown).SavePaletteTo(PathOf(c.name));
      } else {
        PaletteDialogOf(shown).LoadPaletteFrom(PathOf(c.name));
      }
      Click(shown, kIdOk);
    });
    // A failed load or save is told but doesn't block the dialog: OK still closes it.
    ASSERT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(WordsOf(dialog.GetWorkingTable()), before);
    ASSERT_EQ(Messages().size(), 1u);
    // Only the start of the message is compared, so text that follows it doesn't matter.
    EXPECT_EQ(Messages()[0].substr(0, std::u16string(c.message).size()), c.message);
  }
}

TEST_F(PaletteDialogTest, AMissingFileTypedInTheLoadDialogIsRefusedThere) {
  CKVPaletteDlg dialog(&document);
  const std::vector<uint32_t> before = WordsOf(dialog.GetWorkingTable());
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    Click(shown, kPaletteLoadButton);
    // This runs after the file dialog has gone, and OK then hands back an unchanged table.
    Click(shown, kIdOk);
  });
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    QLineEdit* box = dynamic_cast<CKVFileDialogWindow&>(shown).GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setText(QString::fromStdU16String(PathOf("missing.pal")));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(shown.isVisible()) << "the file dialog stays open for another name";
  });
  ASSERT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(WordsOf(dialog.GetWorkingTable()), before);
  // The missing file is told once, by the file dialog; the palette dialog does not tell it a
  // second time.
  EXPECT_EQ(Messages(), std::vector<std::u16string>{u"Incorect filename"});
}

// Over the grid the pick cursor shows and the cell under the mouse is framed; leaving gives the
// arrow back and drops the frame, and coming back the pick cursor again. The help button opens
// the palette's own page.
TEST_F(PaletteDialogTest, TheGridsCursorsFollowTheMouseAndHelpOpensThePalettePage) {
  CKVPaletteDlg dialog(&document);
  scope.runner.Queue([&](CKVDialogWindow& shown) {
    CKVPaletteStatic* grid = PaletteDialogOf(shown).GetGrid();
    ASSERT_NE(grid, nullptr);
    // Enter and Leave are sent by hand, so the result doesn't depend on where the real pointer is.
    // The event takes the local, window and screen positions in that order.
    const auto enter = [grid] {
      QEnterEvent event(QPointF(CellCentre(5)), QPointF(CellCentre(5)), QPointF(grid->mapToGlobal(CellCentre(5))));
      QApplication::sendEvent(grid, &event);
    };
    const auto leave = [grid] {
      QEvent event(QEvent::Leave);
      QApplication::sendEvent(grid, &event);
    };
    // The steps build on each other: the third shows the pick cursor coming back only because the
    // second gave it up. Cell 17 is row 1, column 1, and -1 means that no cell is framed.
    const struct {
      const char* what;
      std::function<void()> move;
      Qt::CursorShape cursor;
      int highlighted;
    } steps[] = {
        {"over a cell", [&] { enter(); QTest::mouseMove(grid, CellCentre(5)); }, Qt::PointingHandCursor, 5},
        {"left", leave, Qt::ArrowCursor, -1},
        {"back over another cell", [&] { enter(); QTest::mouseMove(grid, CellCentre(17)); }, Qt::PointingHandCursor, 17},
    };
    for (const auto& step : steps) {
      step.move();
      EXPECT_EQ(grid->cursor().shape(), step.cursor) << step.what;
      EXPECT_EQ(grid->HighlightedCell(), step.highlighted) << step.what;
    }
    // Help leaves the palette dialog open, so Cancel is still needed to end DoModal.
    Click(shown, kIdHelpButton);
    Click(shown, kIdCancel);
  });
  ASSERT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(scope.helpViewer.pages, std::vector<std::u16string>{u"DlgMPalette.htm"});
}

}  // namespace
