// The font-name and font-size combos of the tool bar as a user works them: the name list shows
// the document's faces sorted and marks a missing one, a chosen face or a typed size goes onto
// every selected text (or the edited characters) as one undo step and becomes the format of new
// text, a size that is no positive number is refused with its message, and the idle update shows
// the selection's face and size.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "shell/toolbars/font_name_combo.h"
#include "shell/toolbars/font_size_combo.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "view/commands/combo_commands.h"
#include "view/text/in_place_editor.h"

namespace {

// Drives a font-name and a font-size combo against a live drawing view: key events go in, and
// results are read back from the text rows, the undo history and the combos. The fixture puts each
// combo on its own tool bar under a host widget that relays commands and idle updates to the view.
// Tests run Update to bring a combo up to the document's state, choose or type, and let posted
// events run before checking. Faces are compared as face-table indices, which sorting separates
// from list positions. The last test calls the text-to-size conversion alone.
constexpr uint32_t kFontComboUndo = 57643;
constexpr uint32_t kFontComboRedo = 57644;

// Parent widget of the tool bars and the command target behind them. With no view set it reports a
// command as not handled.
class FontComboHost : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override { return view != nullptr && view->OnCommand(id, code); }
  bool OnUpdateCommand(CKVSCmdUI& ui) override { return view != nullptr && view->OnUpdateCommand(ui); }
  bool event(QEvent* event) override {
    // Command events are tried first; whatever is declined must still reach QWidget for its
    // ordinary handling.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  // Not owned: set after OpenView has made the view, and the host is destroyed before it.
  CKalvenView* view = nullptr;
};

class ViewFontComboTest : public ViewTest {
 protected:
  void SetUp() override {
    // The faces must be installed before the base SetUp creates the document, because FindFace
    // below looks them up without adding them. "Gone Face" is added to the document alone, which
    // makes it the missing one.
    FreeInstalledFonts();
    AddInstalledFont(u"Lattice Sans", KVInstalledFont::kTrueType, 0);
    AddInstalledFont(u"beta Mono", KVInstalledFont::kTrueType, 0);
    AddInstalledFont(u"Plotter Face", KVInstalledFont::kDevice, 0);
    ViewTest::SetUp();
    CIndexDecoder& faces = m_document.GetIndexDecoder();
    m_sans = faces.FindFace(u"Lattice Sans");
    m_mono = faces.FindFace(u"beta Mono");
    m_gone = faces.FindOrAddFace(u"Gone Face");
    for (KV_DRECT box : {KV_DRECT{300, 300, 700, 600}, KV_DRECT{1200, 300, 1600, 600}}) {
      CKVShape* shape = AddBox(box);
      // A failure here skips the test body, yet TearDown still runs, so it has to cope with a host
      // and a view that were not made.
      ASSERT_TRUE(shape->GetTextBlock()->SetText(u"Pump", 4, nullptr));
      shape->GetTextBlock()->SetFontRange(m_sans, nullptr, 0, -1);
      m_boxes.push_back(shape);
    }
    m_document.GetHistory().Clear();
    OpenView();
    m_host = std::make_unique<FontComboHost>();
    m_host->view = m_view.get();
    m_names = PutOnBar(std::make_unique<CFontNameComboBoxButton>());
    m_sizes = PutOnBar(std::make_unique<CFontSizeComboBoxButton>());
    m_host->show();
    SetMessageBoxFactory(&m_messages);
  }
  void TearDown() override {
    SetMessageBoxFactory(nullptr);
    // The host goes before the view it points to. Its child bars go with it, so m_names and
    // m_sizes are dangling from here on.
    m_host.reset();
    ViewTest::TearDown();
    SetFontComboTable(nullptr);
    FontComboRecords().clear();
    FreeInstalledFonts();
  }

  template <class Button>
  Button* PutOnBar(std::unique_ptr<Button> button) {
    auto* bar = new CKVSToolBar(m_host.get());
    bar->CreateEx(kCbrsAlignTop);
    // The raw pointer is taken before ownership moves on; it stays usable as long as the bar keeps
    // the button.
    Button* combo = button.get();
    std::unique_ptr<CKVSToolbarButton> owned = std::move(button);
    EXPECT_EQ(bar->InsertButton(owned), 0);
    const SIZE size = bar->CalcFixedLayout(false, true);
    // Bars are stacked 40 pixels apart: the first at y = 0, the second at y = 40.
    bar->setGeometry(0, m_bars++ * 40, size.cx, size.cy);
    bar->PlaceButtons();
    return combo;
  }

  // What the handler records in the ui object is ignored; the tests look at the combo, which the
  // view's handler refreshes along the way.
  void Update(uint32_t id) {
    RecordedCmdUI ui(id);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << id;
  }

  static void DeliverPosted() {
    // Sends posted events without running an event loop. Repeated passes leave room for an event
    // whose handling posts another.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
  }

  std::vector<std::u16string> NameItems() const {
    std::vector<std::u16string> items;
    for (int i = 0; i < m_names->GetControl()->count(); ++i) {
      items.push_back(m_names->GetControl()->itemText(i).toStdU16String());
    }
    return items;
  }

  // The user opens the name list, goes to the face's entry and takes it with Enter.
  void ChooseFace(const std::u16string& text) {
    QComboBox* box = m_names->GetControl();
    // The match is exact and case-sensitive, so a missing face would have to be named with its
    // mark. A failed assert leaves this helper but not the calling test.
    const int target = box->findText(QString::fromStdU16String(text));
    ASSERT_GE(target, 0);
    QTest::keyClick(box, Qt::Key_Down);
    // Enter is sent to the list's view below, so the list has to be open by now.
    ASSERT_TRUE(box->view()->isVisible());
    box->view()->setCurrentIndex(box->model()->index(target, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    DeliverPosted();
  }

  void TypeSize(const char* text) {
    QComboBox* box = m_sizes->GetControl();
    // Without clearing, the typed characters would join the size already shown.
    box->lineEdit()->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    DeliverPosted();
  }

  // Row 0 speaks for the whole text only while one format covers it; after a partial change, look
  // the row up by character position.
  static const CKVCharacterRow& FirstRow(CKVShape* shape) { return *shape->GetTextBlock()->GetCharacterRow(0); }

  std::unique_ptr<FontComboHost> m_host;
  CFontNameComboBoxButton* m_names = nullptr;
  CFontSizeComboBoxButton* m_sizes = nullptr;
  std::vector<CKVShape*> m_boxes;
  int32_t m_sans = -1;
  int32_t m_mono = -1;
  int32_t m_gone = -1;
  int m_bars = 0;
  ClipboardViewMessages m_messages;
};

TEST_F(ViewFontComboTest, TheNameListShowsTheDocumentsFacesSortedAndMarksAMissingOne) {
  Update(kCommandFontNameCombo);
  std::vector<std::u16string> expected;
  const CIndexDecoder& faces = m_document.GetIndexDecoder();
  for (int32_t i = 0; i < faces.GetFaceCount(); ++i) {
    const KVFaceEntry& face = faces.GetFace(i);
    expected.push_back(*face.face + (face.installed == nullptr ? u" [Missed!]" : u""));
  }
  // Case is ignored: "beta Mono" comes before "Lattice Sans", though by character code "b" sorts
  // after "L". The mark is already part of the compared text.
  std::sort(expected.begin(), expected.end(), [](const std::u16string& a, const std::u16string& b) {
    return QString::fromStdU16String(a).compare(QString::fromStdU16String(b), Qt::CaseInsensitive) < 0;
  });
  EXPECT_EQ(NameItems(), expected);
  // The expected list comes from the same face table, so these counts make sure it really holds a
  // missing and an installed face.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), u"Gone Face [Missed!]"), 1);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), u"Lattice Sans"), 1) << "an installed face is not marked";

  // The face-table index comes back, not the list position.
  EXPECT_EQ(m_names->GetSelectedFont(), m_sans) << "the selection's face is shown";
  m_names->SelectFont(m_mono);
  EXPECT_EQ(m_names->GetControl()->currentText(), QStringLiteral("beta Mono"));
  EXPECT_EQ(m_names->GetSelectedFont(), m_mono);
  // If position and index were equal, the check above could not tell one from the other.
  EXPECT_NE(m_names->FindFontItem(m_mono), m_mono) << "sorting moved the face";
}

TEST_F(ViewFontComboTest, AChosenFaceGoesOntoTheSelectedTextsAsOneUndoStep) {
  for (CKVShape* shape : m_boxes) m_view->AddSelectionEntry(shape);
  Update(kCommandFontNameCombo);
  const int32_t steps = m_document.GetHistory().GetPosition();

  ChooseFace(u"beta Mono");
  for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetFaceIndex(), m_mono);
  // One step per shape would give steps + 2.
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);

  ASSERT_TRUE(m_view->OnCommand(kFontComboUndo, 0));
  for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetFaceIndex(), m_sans) << "one Undo takes both back";
  ASSERT_TRUE(m_view->OnCommand(kFontComboRedo, 0));
  for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetFaceIndex(), m_mono);
}

TEST_F(ViewFontComboTest, MixedFacesShowNoFaceAndTheEditedCharactersTakeTheChoice) {
  m_boxes[1]->GetTextBlock()->SetFontRange(m_mono, nullptr, 0, -1);
  for (CKVShape* shape : m_boxes) m_view->AddSelectionEntry(shape);
  Update(kCommandFontNameCombo);
  EXPECT_EQ(m_names->GetSelectedFont(), m_sans) << "outside editing the first text speaks";

  m_view->ClearSelection();
  m_view->AddSelectionEntry(m_boxes[0]);
  CKVInPlaceEditor& editor = m_view->GetTextEditor();
  ASSERT_TRUE(editor.BeginTextEdit(m_boxes[0]->GetTextBlock(), false));
  // Covers "Pu" of "Pump", so position 0 must change face and position 3 must keep its own.
  editor.SelectRange(0, 2);
  Update(kCommandFontNameCombo);
  EXPECT_EQ(m_names->GetSelectedFont(), m_sans);
  ChooseFace(u"beta Mono");
  CKVText* text = m_boxes[0]->GetTextBlock();
  EXPECT_EQ(text->GetCharacterRow(text->FindCharacterRowAt(0))->GetFaceIndex(), m_mono);
  EXPECT_EQ(text->GetCharacterRow(text->FindCharacterRowAt(3))->GetFaceIndex(), m_sans) << "only the selected characters";
  editor.SelectRange(0, 4);
  Update(kCommandFontNameCombo);
  EXPECT_EQ(m_names->GetControl()->currentIndex(), -1) << "mixed faces show none";
}

TEST_F(ViewFontComboTest, AChoiceWithNothingSelectedBecomesTheFormatOfNewText) {
  // A reference into the document, so the later checks see each new default.
  const CKVCharacterRow& defaults = m_document.GetTextDefaults().character;
  Update(kCommandFontNameCombo);
  ChooseFace(u"beta Mono");
  TypeSize("24");
  EXPECT_EQ(defaults.GetFaceIndex(), m_mono);
  EXPECT_EQ(defaults.GetSize(), 24);
  for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetFaceIndex(), m_sans) << "no text was selected";

  // The combos show the new default while nothing is selected.
  Update(kCommandFontNameCombo);
  Update(kCommandFontSizeCombo);
  EXPECT_EQ(m_names->GetSelectedFont(), m_mono);
  EXPECT_EQ(m_sizes->GetComboText(), u"24");

  // A choice that goes onto a selection sets the default as well.
  m_view->AddSelectionEntry(m_boxes[0]);
  TypeSize("9");
  EXPECT_EQ(FirstRow(m_boxes[0]).GetSize(), 9);
  EXPECT_EQ(defaults.GetSize(), 9);
}

// A refused case needs a message and an accepted one needs the shown text, since each is used
// without a null check.
struct TypedSizeCase {
  const char* typed;
  int32_t applied;  // 0: refused
  const char* message;
  const char16_t* shown;
};

TEST_F(ViewFontComboTest, ATypedSizeIsRoundedLimitedOrRefusedWithItsMessage) {
  const TypedSizeCase cases[] = {
      {"12.4", 12, nullptr, u"12"},
      {"12.5", 13, nullptr, u"13"},
      {"2000", 1670, nullptr, u"1670"},
      {"36 pt", 36, nullptr, u"36"},
      {"0", 0, "The number is not valid!", nullptr},
      {"abc", 0, "The number is not valid!", nullptr},
      {"-3", 0, "Font Size must be an integer positive number.", nullptr},
  };
  for (CKVShape* shape : m_boxes) m_view->AddSelectionEntry(shape);
  for (const TypedSizeCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Resets both texts so that cases do not build on each other. The history position is read
    // afterwards, which keeps the reset out of the count.
    for (CKVShape* shape : m_boxes) shape->GetTextBlock()->SetSizeRange(10, nullptr, 0, -1);
    Update(kCommandFontSizeCombo);
    ASSERT_EQ(m_sizes->GetComboText(), u"10");
    m_messages.texts.clear();
    const int32_t steps = m_document.GetHistory().GetPosition();
    TypeSize(c.typed);
    if (c.applied == 0) {
      // Comparing the whole list demands exactly one message, although two texts are selected.
      EXPECT_EQ(m_messages.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(m_document.GetHistory().GetPosition(), steps) << "nothing changed";
      for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetSize(), 10);
      continue;
    }
    EXPECT_TRUE(m_messages.texts.empty());
    EXPECT_EQ(m_sizes->GetComboText(), c.shown);
    for (CKVShape* shape : m_boxes) EXPECT_EQ(FirstRow(shape).GetSize(), c.applied);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
  }
}

// A unit converts by the factors of the unit table, in which a point counts as one model unit.
TEST(FontSizeTextTest, NumbersWithUnitsBecomeWholePoints) {
  struct Case {
    const char16_t* text;
    int32_t points;
  };
  // Halves of the rule sit side by side here: "5 mm" gives 50, while "12 MM" gives 12 because an
  // unrecognised unit leaves the bare number. "12 deg" gives 0, unlike an unknown word. "1e300" is
  // capped at the maximum, but "1e400" exceeds the range of a double and gives 0. "-0.4" rounds to
  // 0, whereas "-1" keeps its sign.
  for (const Case& c : {Case{u"12", 12}, Case{u" 9.49", 9}, Case{u"10 pt", 10}, Case{u"10 pt.", 10}, Case{u"1 in", 254},
                        Case{u"5 mm", 50}, Case{u"12 parsecs", 12}, Case{u"", 0}, Case{u"x12", 0}, Case{u"-0.4", 0},
                        Case{u"-1", -1}, Case{u"1e300", kMaxFontSize}, Case{u"12 MM", 12}, Case{u"2 mm.", 20},
                        Case{u"12 deg", 0}, Case{u"1e400", 0}}) {
    // A UTF-16 string cannot be streamed into the trace directly, so it is turned into printable
    // text first.
    SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
    EXPECT_EQ(FontSizeFromText(c.text), c.points);
  }
}

}  // namespace
