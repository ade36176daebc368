// The Font page as a user meets it: what is the same over the edited text shows, what differs is
// indeterminate and stays untouched unless clicked, a typed size is rounded, capped or refused
// with its message, a face that cannot show the current script picks its own first one, and only
// a real change of colour counts.
#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QString>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/styles/color_combo_box.h"
#include "tests/sheets/textsheet/text_sheet_fixture.h"

namespace {

// Style bits and same-mask bits share positions 0 to 3, so clearing 0xF from the mask makes bold,
// italic, underline and strike all differ at once.
constexpr uint32_t kStyleBits = 0xF;

// Keeps one live sheet per test. The page that Show returns belongs to that sheet, so a reference
// from an earlier call dangles as soon as Show runs again; the loops below therefore take a fresh
// reference for each case.
class FontPageTest : public TextSheetTest {
 protected:
  void TearDown() override {
    // The page was loaded with a pointer to the fixture's document, so the sheet has to go before
    // the base class takes its own state down.
    m_sheet.reset();
    TextSheetTest::TearDown();
  }
  // The page alone in a shown sheet, loaded from the row.
  CKVFontPage& Show(const CKVCharacterRow& row, uint32_t sameMask = kFontAllSame) {
    // The new sheet is built first, then the assignment destroys the old one together with its
    // page.
    m_sheet = std::make_unique<CKVTextDlgSheet>(u"Text Properties", nullptr, 0, kTextSheetFontPage);
    CKVFontPage& page = *m_sheet->GetFontPage();
    // The row goes in before OnInitDialog and show, so the dialog is initialised with its data
    // already there. Clicks and typing come only after all three.
    page.Load(row, sameMask, &document);
    m_sheet->OnInitDialog();
    m_sheet->show();
    // Delivers the pending show events, so the tests act on widgets that are really up.
    QCoreApplication::processEvents();
    return page;
  }
  CKVFontPage& ShowSans(uint32_t sameMask = kFontAllSame) {
    CKVCharacterRow row;
    FillSansRow(row);
    return Show(row, sameMask);
  }
  // The id must name a check box: the cast gives null for any other widget, and the result is used
  // at once.
  static Qt::CheckState Shown(const CKVFontPage& page, int32_t id) {
    return qobject_cast<QCheckBox*>(FindDialogItem(&page, id))->checkState();
  }
  // An editable list can show text that is not among its entries, such as size 13, so its text
  // counts even without a current index. In a fixed list no current index means nothing is chosen,
  // which reads as an empty string.
  static QString ItemText(const CKVFontPage& page, int32_t id) {
    QComboBox* list = List(page, id);
    return list->isEditable() ? list->currentText() : list->currentIndex() < 0 ? QString() : list->currentText();
  }
  // Keeps the list's own order, so comparing the result with a vector checks the order of the
  // entries as well as their text.
  static std::vector<QString> Entries(const CKVFontPage& page, int32_t id) {
    std::vector<QString> texts;
    QComboBox* list = List(page, id);
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->itemText(i));
    return texts;
  }

 private:
  std::unique_ptr<CKVTextDlgSheet> m_sheet;
};

// One row and mask with the controls they should give. A position of 0 is normal, 1 raised and 2
// lowered; a bit missing from sameMask says that property differs over the text.
struct LoadCase {
  const char* what;
  uint8_t style;
  uint8_t position;
  int16_t size;
  uint32_t sameMask;
  std::vector<Qt::CheckState> buttons;  // bold, italic, underline, strike, superscript, subscript
  QString face;
  QString sizeText;
  QString language;
};

TEST_F(FontPageTest, LoadShowsWhatIsTheSameAndWhatDiffersAsIndeterminate) {
  using enum Qt::CheckState;
  // Style 0x5 is bold (0x1) plus underline (0x4). The mask wins over the row: with 0x3 cleared,
  // bold shows indeterminate although the row has it set, and with the position bit cleared both
  // script buttons do, although the row says raised.
  const LoadCase cases[] = {
      {"all the same", 0x5, 0, 12, kFontAllSame,
       {Checked, Unchecked, Checked, Unchecked, Unchecked, Unchecked}, "Lattice Sans", "12", "Western"},
      {"lowered", 0, 2, 12, kFontAllSame,
       {Unchecked, Unchecked, Unchecked, Unchecked, Unchecked, Checked}, "Lattice Sans", "12", "Western"},
      {"bold and italic differ", 0x5, 0, 12, kFontAllSame & ~0x3u,
       {PartiallyChecked, PartiallyChecked, Checked, Unchecked, Unchecked, Unchecked}, "Lattice Sans", "12", "Western"},
      {"position, size, face and script differ", 0, 1, 12,
       kFontAllSame & ~(kFontSamePosition | kFontSameSize | kFontSameFace | kFontSameLanguage),
       {Unchecked, Unchecked, Unchecked, Unchecked, PartiallyChecked, PartiallyChecked}, "", "", ""},
      {"a size the list lacks shows as typed", 0, 0, 13, kFontAllSame,
       {Unchecked, Unchecked, Unchecked, Unchecked, Unchecked, Unchecked}, "Lattice Sans", "13", "Western"},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVCharacterRow row;
    FillSansRow(row);
    row.SetStyle(c.style);
    row.SetScriptPosition(c.position);
    row.SetSize(c.size);
    const CKVFontPage& page = Show(row, c.sameMask);
    std::vector<Qt::CheckState> buttons;
    // The ids must stay in the order of LoadCase::buttons, since the two vectors are compared
    // element by element.
    for (int32_t id : {kFontPageBoldButton, kFontPageItalicButton, kFontPageUnderlineButton, kFontPageStrikeButton,
                       kFontPageSuperscriptButton, kFontPageSubscriptButton}) {
      buttons.push_back(Shown(page, id));
    }
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(ItemText(page, kFontPageFaceList), c.face);
    EXPECT_EQ(ItemText(page, kFontPageSizeList), c.sizeText);
    EXPECT_EQ(ItemText(page, kFontPageLanguageList), c.language);
    // Filling the controls from the row must not pass for a user's edit, or merely opening the
    // page would apply values.
    EXPECT_EQ(page.GetChangeFlags(), 0u);
    EXPECT_FALSE(page.IsModified());
  }
}

TEST_F(FontPageTest, TheFaceListShowsTheDocumentsFacesWithAMissingOneMarked) {
  const CKVFontPage& page = ShowSans();
  // One entry for each face the document's decoder knows, so a face that is missing here still
  // keeps its place in the list.
  EXPECT_EQ(Entries(page, kFontPageFaceList).size(), static_cast<size_t>(document.GetIndexDecoder().GetFaceCount()));
  const std::vector<QString> faces = Entries(page, kFontPageFaceList);
  EXPECT_NE(std::find(faces.begin(), faces.end(), QString("Gone Face [Missed!]")), faces.end());
  EXPECT_NE(std::find(faces.begin(), faces.end(), QString("Greek Mono")), faces.end());
  // These are the scripts of the row's own face, not of the whole document; choosing another face
  // refills the list.
  EXPECT_EQ(Entries(page, kFontPageLanguageList), (std::vector<QString>{"Western", "Central European"}));
  EXPECT_EQ(qobject_cast<QLineEdit*>(FindDialogItem(&page, kFontPageSpacingEdit))->text(), "1.5 pt");
}

// One row of the face list as its drop-down draws it, unselected, on white.
QImage PaintFaceRow(QComboBox& list, const QString& text) {
  const int row = list.findText(text);
  // A text that is not found gives row -1. The check only records the failure and painting goes
  // on, so the message names the face that was absent.
  EXPECT_GE(row, 0) << text.toStdString();
  QImage image(200, 15, QImage::Format_RGB32);
  image.fill(Qt::white);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  option.palette = list.palette();
  // Base and text colours are fixed so that the grey levels measured later do not depend on the
  // desktop theme.
  option.palette.setColor(QPalette::Base, Qt::white);
  option.palette.setColor(QPalette::Text, Qt::black);
  // Without State_Selected no highlight is asked for, which would otherwise darken the background
  // being measured.
  option.state = QStyle::State_Enabled;
  QPainter painter(&image);
  // Calls the list's own delegate directly, so the drop-down need not be open.
  list.view()->itemDelegate()->paint(&painter, option, list.model()->index(row, 0));
  return image;
}

// The darkest grey level over the columns [from, to): 0 is black ink, 255 nothing drawn.
int DarkestIn(const QImage& image, int from, int to) {
  // Starting at white means an empty range of columns reads the same as one where nothing was
  // drawn. The columns must lie inside the image.
  int darkest = 255;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = from; x < to; ++x) darkest = std::min(darkest, qGray(image.pixel(x, y)));
  }
  return darkest;
}

// The rows are drawn as in the tool bar's font list: a mark before each name, and a face this
// computer lacks greyed after its "??".
TEST_F(FontPageTest, TheFaceListDrawsEachFaceWithItsMark) {
  const CKVFontPage& page = ShowSans();
  QComboBox* list = List(page, kFontPageFaceList);
  ASSERT_NE(list, nullptr);
  // Splits the row into columns 0 to 15 for the mark and 16 to 199 for the name, so each part is
  // judged on its own ink.
  constexpr int kMarkWidth = 16;
  constexpr int kInk = 80;    // darker than this only in ink
  constexpr int kGrey = 120;  // the greyed name's colour
  const QImage installed = PaintFaceRow(*list, "Lattice Sans");
  EXPECT_LT(DarkestIn(installed, 0, kMarkWidth), kInk) << "the TrueType mark";
  EXPECT_LT(DarkestIn(installed, kMarkWidth, installed.width()), kInk) << "the name in ink";
  const QImage missing = PaintFaceRow(*list, "Gone Face [Missed!]");
  // The mark stays in full ink even though the name beside it is greyed.
  EXPECT_LT(DarkestIn(missing, 0, kMarkWidth), kInk) << "the missing mark";
  // Smoothed edges of the letters blend towards white and are only lighter, so the darkest pixel
  // is the text colour itself and can be compared exactly.
  EXPECT_EQ(DarkestIn(missing, kMarkWidth, missing.width()), kGrey) << "the name greyed";
}

TEST_F(FontPageTest, ClicksTurnIndeterminateOnAndThenToggleAndOnlyChangedBitsAreApplied) {
  using enum Qt::CheckState;
  CKVFontPage& page = ShowSans(kFontAllSame & ~kStyleBits);
  std::vector<Qt::CheckState> seen;
  // Three clicks go from indeterminate to on, off and on again: a click never brings the
  // indeterminate state back. The odd count leaves bold on for the merge below.
  for (int click = 0; click < 3; ++click) {
    Click(page, kFontPageBoldButton);
    seen.push_back(Shown(page, kFontPageBoldButton));
  }
  EXPECT_EQ(seen, (std::vector<Qt::CheckState>{Checked, Unchecked, Checked}));
  EXPECT_EQ(page.GetChangeFlags(), kFontPageBold);
  EXPECT_TRUE(page.IsModified());
  // OnKillActive takes the controls into the page's values, so it comes before the merge and the
  // getters are checked.
  ASSERT_TRUE(page.OnKillActive());
  // Bold goes on everywhere; the untouched, mixed bits stay as each character has them.
  EXPECT_EQ(page.MergeStyle(0x0), 0x1);
  // 0xE has italic, underline and strike but no bold, so only bit 0x1 is added.
  EXPECT_EQ(page.MergeStyle(0xE), 0xF);
  EXPECT_EQ(page.GetStyleState(kFontPageItalic), kFontStateMixed);
}

TEST_F(FontPageTest, RaisedAndLoweredExcludeEachOther) {
  using enum Qt::CheckState;
  CKVFontPage& page = ShowSans();
  // Lowered is set first so that the click on raised has something to clear.
  Click(page, kFontPageSubscriptButton);
  Click(page, kFontPageSuperscriptButton);
  EXPECT_EQ(Shown(page, kFontPageSuperscriptButton), Checked);
  EXPECT_EQ(Shown(page, kFontPageSubscriptButton), Unchecked);
  ASSERT_TRUE(page.OnKillActive());
  // Both buttons report through one position flag, and no style flag is touched.
  EXPECT_EQ(page.GetChangeFlags(), kFontPagePosition);
  EXPECT_EQ(page.GetPosition(), 1);
  // Clicking the button that is on turns it off, and with neither on the position returns to 0.
  Click(page, kFontPageSuperscriptButton);
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.GetPosition(), 0);
}

// For a refused text the size stays at the row's 12 while the list goes on showing what was typed,
// so size and shownAfter part company.
struct SizeCase {
  QString typed;
  bool accepted;
  int32_t size;
  QString shownAfter;
  std::vector<std::string> messages;
};

TEST_F(FontPageTest, ATypedSizeIsRoundedCappedOrRefusedWithItsMessage) {
  // 12.4 goes down to 12 and the half in 12.5 goes up to 13. Anything above 1670 is cut to it
  // without a message. Zero shares the message for text that is no number, while a negative size
  // has its own.
  const SizeCase cases[] = {
      {"12.4", true, 12, "12", {}},
      {"12.5", true, 13, "13", {}},
      {"2000", true, 1670, "1670", {}},
      {"24 pt", true, 24, "24", {}},
      {"0", false, 12, "0", {"The number is not valid!"}},
      {"-3", false, 12, "-3", {"Font Size must be an integer positive number."}},
      {"big", false, 12, "big", {"The number is not valid!"}},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The recorder outlives each sheet, so a message from the case before would otherwise be
    // counted here.
    messages.messages.clear();
    CKVFontPage& page = ShowSans();
    QComboBox& sizes = *List(page, kFontPageSizeList);
    TypeSize(sizes, c.typed);
    // Typing alone sets the flag; whether the text is acceptable is decided only in OnKillActive.
    EXPECT_EQ(page.GetChangeFlags(), kFontPageSize);
    EXPECT_EQ(page.OnKillActive(), c.accepted);
    EXPECT_EQ(page.GetSize(), c.size);
    EXPECT_EQ(sizes.currentText(), c.shownAfter);
    EXPECT_EQ(messages.messages, c.messages);
  }
}

TEST_F(FontPageTest, SpacingIsReadInPointsAndTextThatIsNoNumberKeepsIt) {
  CKVFontPage& page = ShowSans();
  auto* spacing = qobject_cast<QLineEdit*>(FindDialogItem(&page, kFontPageSpacingEdit));
  // Selecting everything first makes the typed text replace "1.5 pt" instead of adding to it.
  spacing->selectAll();
  QTest::keyClicks(spacing, "3");
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.GetChangeFlags(), kFontPageSpacing);
  EXPECT_DOUBLE_EQ(page.GetSpacing(), 3.0);
  spacing->selectAll();
  QTest::keyClicks(spacing, "wide");
  // Unlike a bad size, bad spacing does not hold the user on the page: the call succeeds and the
  // last good value, 3.0, stands.
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_DOUBLE_EQ(page.GetSpacing(), 3.0);
}

TEST_F(FontPageTest, AFaceWithoutTheCurrentScriptPicksItsFirstAndMarksBothChanged) {
  CKVFontPage& page = ShowSans();
  QComboBox& faces = *List(page, kFontPageFaceList);
  ChooseEntry(faces, faces.findText("Greek Mono"));
  // The script list now holds the new face's single script, shown by its number.
  EXPECT_EQ(Entries(page, kFontPageLanguageList), (std::vector<QString>{"161"}));
  EXPECT_EQ(List(page, kFontPageLanguageList)->currentIndex(), 0);
  // The user touched only the face, but the script had to move with it, so both must be applied.
  EXPECT_EQ(page.GetChangeFlags(), kFontPageFace | kFontPageLanguage);
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.GetFont(), greek);
  EXPECT_EQ(page.GetLanguage(), kGreekCharset);
}

TEST_F(FontPageTest, AFaceWithTheCurrentScriptKeepsIt) {
  CKVCharacterRow row;
  FillSansRow(row);
  // The row starts on Greek Mono with a script that face does not list. Central European is second
  // in Lattice Sans's list, so keeping it cannot be confused with falling back to the first entry.
  row.SetCharSet(kCentralEuropeCharset);
  row.SetFaceIndex(greek);
  CKVFontPage& page = Show(row);
  QComboBox& faces = *List(page, kFontPageFaceList);
  ChooseEntry(faces, faces.findText("Lattice Sans"));
  EXPECT_EQ(ItemText(page, kFontPageLanguageList), "Central European");
  // The script did not move, so its flag stays clear.
  EXPECT_EQ(page.GetChangeFlags(), kFontPageFace);
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.GetFont(), sans);
}

struct ColorCase {
  const char* what;
  int position;
  uint32_t flags;
  uint32_t word;
};

TEST_F(FontPageTest, OnlyAnotherColourCountsAsAChange) {
  const ColorCase cases[] = {
      {"the colour it had", 2, 0, 2},
      {"another palette colour", 5, kFontPageColor, 5},
  };
  // Each case opens a new page, so a flag from one cannot leak into the next.
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVCharacterRow row;
    FillSansRow(row);
    row.m_color.SetValue(KV_COLOR::FromIndex(2));
    CKVFontPage& page = Show(row);
    auto* colors = dynamic_cast<CCommonColorComboBox*>(FindDialogItem(&page, kFontPageColorList));
    ASSERT_NE(colors, nullptr);
    // For these colours the list position, the palette index and the colour word are the same
    // number.
    EXPECT_EQ(colors->currentIndex(), 2);
    ChooseEntry(*colors, c.position);
    // Choosing entry 2 again leaves the flags at 0 because the colour is compared with the loaded
    // one; choosing 5 sets the colour flag.
    EXPECT_EQ(page.GetChangeFlags(), c.flags);
    ASSERT_TRUE(page.OnKillActive());
    EXPECT_EQ(page.GetColor().GetWord(), c.word);
  }
}

}  // namespace
