// The program's colour buttons: the names their cells show, an RGB value from the picker turned
// into the active document's colour word, what picking a cell, "None" and "More Colors..." leave
// for the view to read, the five buttons start-up puts on the Font and Formatting bars, and the
// small push button that shows one colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/app_strings.h"
#include "model/base/model_context.h"
#include "model/document/document.h"
#include "render/ports/port_dc.h"
#include "shell/toolbars/color_menu_button.h"
#include "shell/toolbars/color_names.h"
#include "shell/toolbars/combo_button_classes.h"
#include "shell/toolbars/push_color_button.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/archived_object.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/command_window.h"
#include "toolkit/global_data.h"
#include "toolkit/record_archive.h"
#include "toolkit/toolkit_context.h"

namespace {

// Or-ed with a COLORREF, this gives the word expected for an RGB colour: kRgbKind | kNotInPalette
// is the colour (1, 2, 3) kept by its channels.
constexpr uint32_t kRgbKind = KV_COLOR::kRgb;
// Entry 5 of a new document's palette.
constexpr COLORREF kPaletteFive = MakeColorRef(0, 127, 255);
// The tests rely on a new document's palette lacking this colour, so it has to come out as an RGB
// word. Three different channel values also make a swapped channel order visible.
constexpr COLORREF kNotInPalette = MakeColorRef(1, 2, 3);

// Gives the code under test its current document through ModelContext().app. A test sets `active`
// to null to stand for having no document open.
class ColorButtonDocumentServices : public KVAppServices {
 public:
  CKVDocument* FindLayerDocument(const CKVLayer&) override { return nullptr; }
  CKVDocument* GetCurrentDocument() override { return active; }
  CKVDocument* active = nullptr;
};

// Stands for the main frame: enables every command and counts the ones that arrive.
class ColorButtonFrame : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    ui.Enable(true);
    return true;
  }
  // Commands reach the frame as events: DeliverCommandEvent gets each event first, and what it
  // does not take goes on to QWidget, so that showing and painting still work.
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  // Ids in order of arrival. Nothing empties the list during a test, so a comparison with a whole
  // vector also shows that no extra command came.
  std::vector<uint32_t> commands;
};

// The buttons share process-wide state: the toolkit context, the last picked colours, the last
// dialog colour and the colour name map. SetUp and TearDown both clear it, so that no test sees a
// colour picked in another one.
class ColorButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    ResetToolkitContext();
    LastPickedColors().clear();
    LastDialogColor() = {};
    ColorNameMap().clear();
    m_document.InitNewDocument();
    m_services.active = &m_document;
    // m_services dies with the fixture, so the earlier pointer is kept for TearDown to put back;
    // otherwise ModelContext().app would be left dangling.
    m_previousServices = ModelContext().app;
    ModelContext().app = &m_services;
    m_frame = std::make_unique<ColorButtonFrame>();
    m_frame->setGeometry(100, 100, 600, 300);
  }
  void TearDown() override {
    // The frame goes first, taking its bars and their buttons with it while the services and the
    // toolkit context they may use are still in place.
    m_frame.reset();
    ResetDialogContext();
    ModelContext().app = m_previousServices;
    LastPickedColors().clear();
    LastDialogColor() = {};
    ColorNameMap().clear();
    ResetToolkitContext();
  }

  // Points into m_document, so it follows changes to the palette and is valid as long as the
  // fixture. Tests pass null instead where they mean "no document".
  const KVColorTable* Palette() { return &m_document.GetColorTable(); }

  // Builds a docked bar holding this one button and shows it, ready for clicks at item 0. The bar
  // belongs to the frame; the returned button is borrowed, and the bar itself is left in
  // m_lastBar.
  CColorMenuButton* PutOnBar(uint32_t command, const std::vector<COLORREF>& palette) {
    auto* bar = new CKVSToolBar(m_frame.get());
    bar->CreateEx(kCbrsAlignTop);
    auto typed = std::make_unique<CColorMenuButton>(command, u"Fill Color", &palette);
    typed->EnableAutomaticButton(u"None", kKVSAutomaticColor);
    typed->EnableOtherButton(u"More Colors...");
    // Taken before the move below empties `typed`.
    CColorMenuButton* button = typed.get();
    std::unique_ptr<CKVSToolbarButton> owned = std::move(typed);
    bar->InsertButton(owned);
    const SIZE size = bar->CalcFixedLayout(false, true);
    // Each further bar sits 40 pixels lower, the first at y = 0 and the second at y = 40, so that
    // bars of one test do not cover each other and swallow clicks.
    bar->setGeometry(0, 40 * m_bars++, size.cx, size.cy);
    bar->PlaceButtons();
    m_frame->show();
    // The next call overwrites this, so a test with two bars must copy the pointer in between.
    m_lastBar = bar;
    return button;
  }

  // The user clicks the button's arrow and then the cell that `pick` chooses.
  template <class Pick>
  void ClickCell(CKVSToolBar* bar, Pick pick) {
    // The arrow is hit 4 pixels in from the item's right edge at half its height; a click further
    // left could land on the button's main part instead of dropping the grid.
    const RECT r = bar->GetItemRect(0);
    const QPoint arrow(r.right - 4, (r.top + r.bottom) / 2);
    // QTest sends the click to the widget without moving the real cursor, so the cursor is placed
    // as well: code that asks for its position then gets the same point.
    QCursor::setPos(bar->mapToGlobal(arrow));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    auto* button = dynamic_cast<CKVSColorMenuButton*>(bar->GetButton(0));
    CKVSPopupMenu* popup = button->GetPopup();
    // A failed ASSERT leaves this helper alone; the calling test runs on and may report follow-up
    // failures.
    ASSERT_NE(popup, nullptr) << "no grid dropped down";
    auto* grid = dynamic_cast<CKVSColorBar*>(popup->GetMenuBar());
    ASSERT_NE(grid, nullptr);
    // The first cell that `pick` accepts is clicked. Items that are no colour cells come back as
    // null and are passed over.
    for (int i = 0; i < grid->GetCount(); ++i) {
      CColorButton* cell = grid->Cell(i);
      if (cell == nullptr || !pick(*cell)) continue;
      const RECT c = grid->GetItemRect(i);
      QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2));
      // The command arrives posted; the closed pop-up goes.
      QCoreApplication::sendPostedEvents();
      // Outside an event loop a plain sendPostedEvents leaves deleteLater requests waiting, so
      // they are asked for by type. Without this the old pop-up could linger into the next click.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return;
    }
    ADD_FAILURE() << "no such cell";
  }
  // The "None", "More Colors..." and caption cells have an m_color too, so they are ruled out
  // before the value is compared; a chance match would click the wrong kind of cell.
  void ClickColor(CKVSToolBar* bar, COLORREF value) {
    ClickCell(bar, [value](const CColorButton& cell) {
      return !cell.m_automatic && !cell.m_other && !cell.m_caption && cell.m_color == value;
    });
  }
  void ClickNone(CKVSToolBar* bar) {
    ClickCell(bar, [](const CColorButton& cell) { return cell.m_automatic; });
  }
  void ClickMoreColors(CKVSToolBar* bar) {
    ClickCell(bar, [](const CColorButton& cell) { return cell.m_other; });
  }

  // Selects the old text first so that the keystrokes replace it: typing "50%" over "20%" must not
  // give a mixture of both.
  static void TypeInto(CKVDialogWindow& dialog, int32_t id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Press(CKVDialogWindow& dialog, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  CKVDocument m_document;
  ColorButtonDocumentServices m_services;
  KVAppServices* m_previousServices = nullptr;
  KVAnsweringDialogRunner m_runner;
  // Bound to m_runner, so it must be declared after it: it is then constructed later and destroyed
  // earlier than the runner it refers to.
  CKVSModalRunnerScope m_runnerScope{m_runner};
  std::unique_ptr<ColorButtonFrame> m_frame;
  CKVSToolBar* m_lastBar = nullptr;  // owned by the frame
  int m_bars = 0;
};

// Numbers are padded to three digits. An RGB word is first looked up in the palette and gets the
// index name if found there; its channels are named only when the lookup fails.
TEST_F(ColorButtonTest, AColourIsNamedByItsPaletteIndexItsChannelsOrWhatItIsNot) {
  struct Case {
    const char* what;
    uint32_t word;
    const char16_t* name;
  };
  // A CMYK word packs four 7-bit fields from the lowest bit up: 10 at bit 0, 20 at bit 7, 30 at
  // bit 14 and 40 at bit 21 read back as {010,020,030,040}.
  const Case cases[] = {
      {"palette index", 7, u"Index={007}"},
      {"index past two digits", 200, u"Index={200}"},
      {"CMYK", KV_COLOR::kCmyk | 10 | 20 << 7 | 30 << 14 | 40 << 21, u"CMYK={010,020,030,040}"},
      {"RGB found in the palette", kRgbKind | kPaletteFive, u"Index={005}"},
      {"RGB not in the palette", kRgbKind | kNotInPalette, u"RGB={001,002,003}"},
      {"no kind but no colour", KV_COLOR::kReserved | KV_COLOR::kNone, u"Transparent"},
      {"no kind at all", KV_COLOR::kReserved, u"Unknown Color Scheme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts with a text no case expects, so a call that writes nothing fails the comparison.
    std::u16string name = u"before";
    FormatColorName(KV_COLOR(c.word), name, Palette());
    EXPECT_EQ(name, c.name);
  }
  std::u16string kept = u"before";
  // Index 7 could be named without any lookup, yet a null palette still stops the naming and
  // leaves the caller's string as it was.
  FormatColorName(KV_COLOR(7), kept, nullptr);
  EXPECT_EQ(kept, u"before") << "without a document nothing is named";
}

// ColorFromColorRef changes the word in place, so each case gives the word before and after. The
// palette is searched in the index modes; kRgb goes past it even for a colour it holds.
TEST_F(ColorButtonTest, APickersValueBecomesTheColourWordItsModeAsksFor) {
  struct Case {
    const char* what;
    COLORREF value;
    KVColorRefMode mode;
    bool withPalette;
    uint32_t before;
    bool result;
    uint32_t after;
  };
  // Already packed in CMYK fields, 10 + 20 * 128 = 2570. In kCmyk mode the value is not converted
  // from RGB: its bits are kept and the kind is added.
  const uint32_t cmykLow = 10 | 20 << 7;
  // False means one thing here: kIndexOnly was asked for a colour the palette lacks. The unknown
  // mode 7 also leaves 44 in place but returns true, so the result alone does not tell whether the
  // word changed.
  const Case cases[] = {
      {"no colour marks the word and keeps it", kKVSAutomaticColor, KVColorRefMode::kIndexOrRgb, true, kRgbKind | 9, true,
       kRgbKind | 9 | KV_COLOR::kNone},
      {"a palette colour becomes its index", kPaletteFive, KVColorRefMode::kIndexOrRgb, true, 0, true, 5},
      {"the index replaces the no-colour mark", kPaletteFive, KVColorRefMode::kIndexOrRgb, true, KV_COLOR::kNone | 3, true, 5},
      {"another colour becomes RGB", kNotInPalette, KVColorRefMode::kIndexOrRgb, true, 0, true, kRgbKind | kNotInPalette},
      {"no document, no index", kPaletteFive, KVColorRefMode::kIndexOrRgb, false, 0, true, kRgbKind | kPaletteFive},
      {"index only, found", kPaletteFive, KVColorRefMode::kIndexOnly, true, 0, true, 5},
      {"index only, refused", kNotInPalette, KVColorRefMode::kIndexOnly, true, 44, false, 44},
      {"RGB even for a palette colour", kPaletteFive, KVColorRefMode::kRgb, true, 0, true, kRgbKind | kPaletteFive},
      {"CMYK from the low bits", cmykLow, KVColorRefMode::kCmyk, true, 0, true, KV_COLOR::kCmyk | cmykLow},
      {"an unknown mode changes nothing", kNotInPalette, static_cast<KVColorRefMode>(7), true, 44, true, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KV_COLOR colour(c.before);
    EXPECT_EQ(ColorFromColorRef(c.value, colour, c.mode, c.withPalette ? Palette() : nullptr), c.result);
    // Checked after a refusal too, since a caller may go on using the colour it passed in.
    EXPECT_EQ(colour.GetWord(), c.after);
  }
}

TEST_F(ColorButtonTest, APickedPaletteCellIsRememberedAsTheDocumentsIndexAndNamedSo) {
  const std::vector<COLORREF> colours{kPaletteFive, kNotInPalette};
  CColorMenuButton* button = PutOnBar(kCommandFillColor, colours);
  CKVSToolBar* bar = m_lastBar;
  // Fills the name map for the button's palette. SetUp emptied the map, so both names below come
  // from this call.
  NameToolbarPaletteColors(*button);
  EXPECT_EQ(ColorNameMap()[kPaletteFive], u"Index={005}");
  EXPECT_EQ(ColorNameMap()[kNotInPalette], u"RGB={001,002,003}");

  ClickColor(bar, kPaletteFive);
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kCommandFillColor}) << "the pick sends the button's command";
  // Filled with values that differ from the expected ones in all three parts, so the checks prove
  // that each part is written.
  KV_COLOR_WA last(0x1234);
  last.transparency = 9;
  last.changes = 3;
  ASSERT_TRUE(GetLastColorForCommand(kCommandFillColor, last));
  EXPECT_EQ(last.GetWord(), 5u);
  EXPECT_EQ(last.transparency, 0) << "the extra bytes are cleared";
  EXPECT_EQ(last.changes, 0);
  EXPECT_EQ(button->GetColor(), kPaletteFive);

  // A second pick for the same command replaces the remembered word: 5 gives way to the RGB word.
  ClickColor(bar, kNotInPalette);
  ASSERT_TRUE(GetLastColorForCommand(kCommandFillColor, last));
  EXPECT_EQ(last.GetWord(), kRgbKind | kNotInPalette);

  // A command nobody set leaves the caller's colour alone.
  KV_COLOR_WA untouched(0x77);
  untouched.transparency = 4;
  EXPECT_FALSE(GetLastColorForCommand(kCommandLineColor, untouched));
  EXPECT_EQ(untouched.GetWord(), 0x77u);
  EXPECT_EQ(untouched.transparency, 4);
}

TEST_F(ColorButtonTest, NoneMarksTheWordAsNoColourWithoutChangingTheShownColour) {
  const std::vector<COLORREF> colours{kPaletteFive, kNotInPalette};
  CColorMenuButton* button = PutOnBar(kCommandLineColor, colours);
  // Kept now because the next PutOnBar points m_lastBar at the second bar.
  CKVSToolBar* first = m_lastBar;
  CColorMenuButton* other = PutOnBar(kCommandLineColor, colours);
  ClickColor(first, kNotInPalette);
  ASSERT_EQ(other->GetColor(), kNotInPalette) << "a picked colour shows on every button of the command";

  ClickNone(first);
  KV_COLOR_WA last;
  ASSERT_TRUE(GetLastColorForCommand(kCommandLineColor, last));
  // The mark is added to the word picked before it; the RGB kind and channels stay underneath.
  EXPECT_EQ(last.GetWord(), kRgbKind | kNotInPalette | KV_COLOR::kNone);
  EXPECT_TRUE(button->GetColorValue().IsNone());
  // The toolkit's colour is not touched: the buttons keep showing the last real colour.
  EXPECT_EQ(button->GetColor(), kNotInPalette);
  EXPECT_EQ(ColorForCommand(kCommandLineColor), kNotInPalette);
}

// The cases run in order on one button, and each starts from the word and transparency the one
// before it left. Reordering or removing a row changes what the later rows must expect.
TEST_F(ColorButtonTest, MoreColorsKeepsTheDialogsColourWordAndSaysWhatTheUserChanged) {
  const std::vector<COLORREF> colours{kPaletteFive};
  CColorMenuButton* button = PutOnBar(kCommandShadowColor, colours);
  CKVSToolBar* bar = m_lastBar;
  // A CMYK word shows that the dialog's own word is kept: made again from a screen colour it would
  // return as an index or as RGB.
  KV_COLOR_WA start(KV_COLOR::kCmyk | 10 | 20 << 7 | 30 << 14 | 40 << 21);
  start.transparency = 20;
  button->SetColorValue(start);

  struct Case {
    const char* what;
    const char* transparency;  // typed into the dialog; null leaves it
    int cell;                  // the palette cell clicked; -1 clicks none
    bool ok;
    uint32_t word;
    uint8_t kept;
    uint8_t changes;
  };
  // Traced down the rows: cancel keeps the CMYK word and 20; typing 50% changes the transparency
  // alone; cell 3 gives word 3 and still 50; cell 4 with 10% gives 4 and 10. "None" then marks
  // word 4, 30% leaves that mark in place, and cell 6 replaces word and mark while 30 stays.
  const Case cases[] = {
      {"cancelled", "50%", 3, false, start.GetWord(), 20, 0},
      {"only the transparency", "50%", -1, true, start.GetWord(), 50, KV_COLOR_WA::kTransparencyChanged},
      {"only the colour", nullptr, 3, true, 3, 50, KV_COLOR_WA::kColorChanged},
      {"both", "10%", 4, true, 4, 10, KV_COLOR_WA::kColorChanged | KV_COLOR_WA::kTransparencyChanged},
      {"no colour, only the transparency", "30%", -1, true, 4 | KV_COLOR::kNone, 30, KV_COLOR_WA::kTransparencyChanged},
      {"no colour, then a colour chosen", nullptr, 6, true, 6, 30, KV_COLOR_WA::kColorChanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "None" was picked before the no-colour cases.
    if (std::string_view(c.what).starts_with("no colour,") && !button->GetColorValue().IsNone()) ClickNone(bar);
    // Cleared for each case, so that a pending colour seen below comes from this case's dialog.
    LastDialogColor() = {};
    // Must be queued before the click: the dialog is modal and ClickMoreColors returns after it
    // has closed, so this answer works the dialog from inside that call. That is also why
    // capturing the loop's locals by reference is sound.
    m_runner.Queue([&](CKVDialogWindow& shown) {
      if (c.transparency != nullptr) TypeInto(shown, kColorTransparencyEdit, QString::fromLatin1(c.transparency));
      if (c.cell >= 0) {
        // A cast to a reference throws if some other dialog was opened, which fails the test at
        // once.
        CPaletteStatic* grid = dynamic_cast<CKVColorDlg&>(shown).GetPaletteGrid();
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(c.cell).center());
      }
      Press(shown, c.ok ? kIdOk : kIdCancel);
    });
    ClickMoreColors(bar);
    EXPECT_EQ(button->GetColorValue().GetWord(), c.word);
    EXPECT_EQ(button->GetColorValue().transparency, c.kept);
    EXPECT_EQ(LastDialogColor().pending, c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(button->GetColorValue().changes, c.changes);
    EXPECT_EQ(LastDialogColor().colour.GetWord(), c.word);
    EXPECT_EQ(LastDialogColor().colour.transparency, c.kept);
    EXPECT_EQ(LastDialogColor().colour.changes, c.changes);
    // What the view reads: the word, with the dialog's transparency pending beside it.
    KV_COLOR_WA last;
    ASSERT_TRUE(GetLastColorForCommand(kCommandShadowColor, last));
    EXPECT_EQ(last.GetWord(), c.word);
  }
  // Every dialog that opened found an answer queued for it.
  EXPECT_EQ(m_runner.UnansweredCount(), 0);
}

TEST_F(ColorButtonTest, ShowingAColourTellsNobodyAndNeedsADocumentForTheScreenColour) {
  const std::vector<COLORREF> colours{kPaletteFive};
  CColorMenuButton* button = PutOnBar(kCommandTextColor, colours);
  // Word 5 is a palette index; its screen colour, kPaletteFive, has to be looked up in the active
  // document.
  KV_COLOR_WA shown(5);
  shown.transparency = 30;
  button->SetColorValue(shown);
  EXPECT_EQ(button->GetColorValue().GetWord(), 5u);
  EXPECT_EQ(button->GetColorValue().transparency, 30);
  EXPECT_EQ(button->GetColor(), kPaletteFive);
  EXPECT_TRUE(LastPickedColors().empty()) << "showing is no pick";

  // The word can still be stored without a palette, but it is not turned into a screen colour, so
  // the two getters differ from here on.
  m_services.active = nullptr;
  button->SetColorValue(KV_COLOR_WA(kRgbKind | kNotInPalette));
  EXPECT_EQ(button->GetColorValue().GetWord(), kRgbKind | kNotInPalette);
  EXPECT_EQ(button->GetColor(), kPaletteFive) << "without a document the shown colour stays";

  // A copy takes the word and both extra bytes.
  KV_COLOR_WA marked(KV_COLOR::kCmyk | 5);
  marked.transparency = 40;
  marked.changes = 2;
  button->SetColorValue(marked);
  CColorMenuButton copy;
  copy.CopyFrom(*button);
  EXPECT_EQ(copy.GetColorValue().GetWord(), marked.GetWord());
  EXPECT_EQ(copy.GetColorValue().transparency, 40);
  EXPECT_EQ(copy.GetColorValue().changes, 2);
}

// A new button turns its command's remembered screen colour into a word by the document's palette:
// entry 5 gives index 5, a colour outside it gives RGB, and a command with nothing remembered
// starts as no colour.
TEST_F(ColorButtonTest, AButtonMadeLaterStartsFromTheCommandsRememberedColour) {
  ToolkitContext().colorByCommand[kCommandFillColor] = kPaletteFive;
  ToolkitContext().colorByCommand[kCommandLineColor] = kNotInPalette;
  struct Case {
    uint32_t command;
    uint32_t word;
  };
  for (const Case& c : {Case{kCommandFillColor, 5}, Case{kCommandLineColor, kRgbKind | kNotInPalette},
                        Case{kCommandShadowColor, KV_COLOR::kNone}}) {
    SCOPED_TRACE(c.command);
    CColorMenuButton button(c.command, u"Colour");
    EXPECT_EQ(button.GetColorValue().GetWord(), c.word);
  }

  // One read back from a saved bar layout, beside a live button of its command.
  RegisterComboButtonClasses();
  CKVSRecordWriter writer;
  // Stored while the command's remembered colour is still kNotInPalette, so this button's word is
  // an RGB one.
  StoreObjectWithClass(writer, CColorMenuButton(kCommandLineColor, u"Line Color"));
  const std::vector<COLORREF> colours{kPaletteFive};
  // Changes the command's colour after the bytes were written. The loaded button must report 5,
  // the current colour, and not the RGB word its original had when stored.
  PutOnBar(kCommandLineColor, colours)->SetColor(kPaletteFive, false);
  const std::vector<uint8_t> bytes = writer.Bytes();
  CKVSRecordReader reader(bytes.data(), bytes.size());
  std::unique_ptr<CKVSObject> object = LoadObjectWithClass(reader, ToolbarButtonClasses());
  // `object` keeps the ownership; this is a borrowed view of it that also proves the class.
  auto* loaded = dynamic_cast<CColorMenuButton*>(object.get());
  ASSERT_NE(loaded, nullptr) << "the layout's button is a colour button again";
  EXPECT_EQ(loaded->GetColorValue().GetWord(), 5u);
}

TEST(PushColorButtonTest, AFocusedButtonShowsTheDarkInnerFrameAroundItsColour) {
  EnsureAppQtApplication();
  // The four frame colours differ from each other and from the shown colour, so each tested pixel
  // tells which of them painted it.
  CKVSGlobalData colors;
  colors.buttonFace = MakeColorRef(200, 200, 200);
  colors.buttonShadow = MakeColorRef(128, 128, 128);
  colors.buttonHighlight = MakeColorRef(255, 255, 255);
  colors.windowFrame = MakeColorRef(0, 0, 0);
  const COLORREF shown = MakeColorRef(10, 200, 30);
  auto drawn = [&](bool focused) {
    QImage image(20, 14, QImage::Format_RGB32);
    // Magenta is expected nowhere, so a pixel DrawItem fails to paint cannot pass by chance.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    CKVScreenDC port(nullptr, &painter);
    CPushColorButton::DrawItem(port, {0, 0, 20, 14}, shown, focused, colors);
    // The painter must let go of the image before its pixels are handed out.
    painter.end();
    return image;
  };
  // COLORREF holds red in its lowest byte and QRgb holds blue there, so the channels are taken
  // apart and put together again.
  auto rgb = [](COLORREF c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); };
  struct Case {
    const char* what;
    QPoint at;
    COLORREF focused;
    COLORREF unfocused;
  };
  // The frames nest one pixel at a time in the 20 by 14 rectangle. The first raised frame is 2
  // pixels in, so its right side is x = 19 - 2 = 17; the second is 3 in, so its bottom is y = 13 -
  // 3 = 10. The outer line leaves out the corner pixel, and focus changes nothing but the inner
  // frame.
  const Case cases[] = {
      {"corner pixel", {0, 0}, colors.buttonFace, colors.buttonFace},
      {"outer line", {5, 0}, colors.windowFrame, colors.windowFrame},
      {"inner frame", {5, 1}, colors.windowFrame, colors.buttonFace},
      {"inner frame, left", {1, 6}, colors.windowFrame, colors.buttonFace},
      {"first raised frame, top", {5, 2}, colors.buttonHighlight, colors.buttonHighlight},
      {"first raised frame, right", {17, 6}, colors.buttonShadow, colors.buttonShadow},
      {"second raised frame, bottom", {5, 10}, colors.buttonShadow, colors.buttonShadow},
      {"the colour", {10, 7}, shown, shown},
  };
  const QImage focused = drawn(true);
  const QImage unfocused = drawn(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(focused.pixel(c.at), rgb(c.focused));
    EXPECT_EQ(unfocused.pixel(c.at), rgb(c.unfocused));
  }
}

using ColorButtonMainWindowTest = MainWindowTest;

TEST_F(ColorButtonMainWindowTest, StartUpPutsTheFiveColourButtonsOnTheFontAndFormattingBars) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CSplashWnd::HideSplashScreen();
  struct Placement {
    uint32_t command;
    int32_t barCaption;  // the application text of the bar's title
    int32_t noColourText;
  };
  for (const Placement& p : {Placement{kCommandTextColor, 412, 365}, Placement{kCommandTextBackColor, 412, 365},
                             Placement{kCommandLineColor, 404, 363}, Placement{kCommandFillColor, 404, 363},
                             Placement{kCommandShadowColor, 404, 363}}) {
    SCOPED_TRACE(p.command);
    std::vector<CKVSToolbarButton*> buttons;
    // Exactly one live button per command; a failure ends the test here, before buttons[0] is read
    // from an empty list.
    ASSERT_EQ(CKVSToolBar::GetCommandButtons(p.command, &buttons), 1);
    auto* button = dynamic_cast<CColorMenuButton*>(buttons[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetClassName(), "CColorMenuButton");
    EXPECT_EQ(button->m_parentBar->windowTitle().toStdU16String(), GetAppString(p.barCaption));
    // Asks the button for the settings of its grid, so the texts can be checked without dropping
    // it down.
    const KVSColorBarSettings grid = button->MakeBarSettings({});
    EXPECT_EQ(grid.automaticText, GetAppString(p.noColourText));
    EXPECT_EQ(grid.otherText, u"More Colors...");
  }
}

}  // namespace
