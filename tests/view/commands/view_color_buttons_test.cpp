// The colour buttons of the tool bars as a user works them on a drawing: a palette cell, "None"
// or a colour from "More Colors..." goes onto the line, fill, shadow, text or text background of
// every selected box as the document's colour word, in one undo step, and the idle update shows
// the first selected box's colour on the buttons.
#include <QCursor>
#include <QLineEdit>

#include <memory>
#include <vector>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/model_context.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "shell/toolbars/color_menu_button.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/colors/color_bar.h"
#include "toolkit/colors/color_button.h"
#include "toolkit/colors/color_popup.h"
#include "toolkit/command_window.h"
#include "toolkit/toolkit_context.h"

namespace {

constexpr uint32_t kColorButtonsUndo = 57643;
// Entry 5 of a new document's palette, and a colour it does not hold.
constexpr COLORREF kEntryFive = 0xFF7F00;
// A COLORREF holds red in its low byte, so this is red 1, green 2, blue 3.
constexpr COLORREF kOffPalette = 0x030201;

// Parent window of the bars and the end of their command route: a command or an update that
// reaches it goes on to the view, and without a view it reports both as not handled.
class ColorButtonsHost : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t code) override { return view != nullptr && view->OnCommand(id, code); }
  bool OnUpdateCommand(CKVSCmdUI& ui) override { return view != nullptr && view->OnUpdateCommand(ui); }
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  CKalvenView* view = nullptr;
};

// Installed in the model context during a test, so code that asks the application for the current
// document gets the fixture's. The document pointer has to be set before that.
class ViewDocumentServices : public KVAppServices {
 public:
  CKVDocument* FindLayerDocument(const CKVLayer&) override { return nullptr; }
  CKVDocument* GetCurrentDocument() override { return document; }
  CKVDocument* document = nullptr;
};

// A box's colour and transparency for a command, read from the model.
struct ShownColor {
  uint32_t word = 0;
  uint8_t transparency = 0;
};

ShownColor ColorOf(CKVShape* box, uint32_t command) {
  CKVText* text = box->GetTextBlock();
  switch (command) {
    case kCommandTextColor: {
      const CKVCharacterRow* row = text->GetCharacterRow(0);
      return {row->m_color.GetValue().GetWord(), row->m_alpha.GetValue()};
    }
    case kCommandTextBackColor:
      return {text->GetFormat().m_background.GetValue().GetWord(), text->GetFormat().m_backgroundAlpha.GetValue()};
    case kCommandLineColor: return {box->GetLineColor()->GetWord(), box->GetLineAlpha()};
    case kCommandFillColor: return {box->GetFillColor()->GetWord(), box->GetFillAlpha()};
    // Every id not named above reads the shadow, so a wrong id gives a shadow colour and no
    // failure.
    default: return {box->GetShadowColor()->GetWord(), box->GetShadowAlpha()};
  }
}

class ViewColorButtonsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    ResetToolkitContext();
    // Both hold state that outlives a test: a picked colour or a dialog transparency left over
    // would leak into the next one. TearDown clears them again.
    LastPickedColors().clear();
    LastDialogColor() = {};
    for (KV_DRECT box : {KV_DRECT{300, 300, 700, 600}, KV_DRECT{1200, 300, 1600, 600}}) {
      CKVShape* shape = AddBox(box);
      // The text gives the text colour commands a character row to work on.
      ASSERT_TRUE(shape->GetTextBlock()->SetText(u"Pump", 4, nullptr));
      m_boxes.push_back(shape);
    }
    m_document.GetHistory().Clear();
    m_services.document = &m_document;
    m_previousServices = ModelContext().app;
    // The old pointer is kept and put back in TearDown, since m_services dies with the fixture.
    ModelContext().app = &m_services;
    OpenView();
    m_host = std::make_unique<ColorButtonsHost>();
    m_host->view = m_view.get();
    m_host->setGeometry(0, 0, 500, 300);
    // One colour the document's palette holds and one it does not, so the same grid gives both a
    // palette index and a plain RGB value.
    const std::vector<COLORREF> palette{kEntryFive, kOffPalette};
    for (uint32_t command : kColorButtonCommands) {
      auto* bar = new CKVSToolBar(m_host.get());
      bar->CreateEx(kCbrsAlignTop);
      auto button = std::make_unique<CColorMenuButton>(command, u"Colour", &palette);
      button->EnableAutomaticButton(u"None", kKVSAutomaticColor);
      button->EnableOtherButton(u"More Colors...");
      // InsertButton is given a named unique_ptr of the base type, which a unique_ptr of the
      // derived type cannot stand in for, so the button is moved into one first.
      std::unique_ptr<CKVSToolbarButton> owned = std::move(button);
      bar->InsertButton(owned);
      const SIZE size = bar->CalcFixedLayout(false, true);
      // m_bars does not hold this bar yet, so its size is the bar's row: the first lies at y = 0,
      // the third at 80.
      bar->setGeometry(0, static_cast<int>(m_bars.size()) * 40, size.cx, size.cy);
      bar->PlaceButtons();
      // Pushed in the order of kColorButtonCommands; BarOf relies on equal indexes.
      m_bars.push_back(bar);
    }
    m_host->show();
    for (CKVShape* box : m_boxes) m_view->AddSelectionEntry(box);
  }
  void TearDown() override {
    // The host goes first, and the bars with it, while the view it points to and the toolkit
    // context are still there.
    m_host.reset();
    ResetDialogContext();
    ModelContext().app = m_previousServices;
    LastPickedColors().clear();
    LastDialogColor() = {};
    ResetToolkitContext();
    ViewTest::TearDown();
  }

  // Gives null for a command without a button, and the callers use the result unchecked, so only
  // ids from kColorButtonCommands may be passed.
  CKVSToolBar* BarOf(uint32_t command) const {
    for (size_t i = 0; i < std::size(kColorButtonCommands); ++i) {
      if (kColorButtonCommands[i] == command) return m_bars[i];
    }
    return nullptr;
  }
  static CColorMenuButton* ButtonOf(CKVSToolBar* bar) { return dynamic_cast<CColorMenuButton*>(bar->GetButton(0)); }

  // The idle update of the command, as the bars ask for it.
  void Update(uint32_t command) {
    RecordedCmdUI ui(command);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui)) << command;
    EXPECT_EQ(ui.enabled, 1);
  }

  // The user drops the button's grid down and clicks the cell `pick` chooses; the command the
  // pick sends is delivered.
  template <class Pick>
  void ClickCell(uint32_t command, Pick pick) {
    CKVSToolBar* bar = BarOf(command);
    const RECT r = bar->GetItemRect(0);
    // Four pixels in from the right edge hits the arrow part, which drops the grid down.
    const QPoint arrow(r.right - 4, (r.top + r.bottom) / 2);
    // A QTest click sends events to the widget without moving the cursor, so it is moved too for
    // code that asks QCursor.
    QCursor::setPos(bar->mapToGlobal(arrow));
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow);
    CKVSPopupMenu* popup = ButtonOf(bar)->GetPopup();
    // A fatal failure here leaves only ClickCell; the test goes on and may report wrong colours as
    // well.
    ASSERT_NE(popup, nullptr) << "no grid dropped down";
    auto* grid = dynamic_cast<CKVSColorBar*>(popup->GetMenuBar());
    ASSERT_NE(grid, nullptr);
    for (int i = 0; i < grid->GetCount(); ++i) {
      CColorButton* cell = grid->Cell(i);
      if (cell == nullptr || !pick(*cell)) continue;
      const RECT c = grid->GetItemRect(i);
      QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2));
      // The pick travels as posted events and one may post another, hence several rounds. Deferred
      // deletes have to be asked for by type, since a plain sendPostedEvents leaves them for an
      // event loop that is not running here. They may take the grid and its cells along, so the
      // method returns without touching either again.
      for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return;
    }
    ADD_FAILURE() << "no such cell";
  }

  std::vector<ShownColor> Colors(uint32_t command) const {
    std::vector<ShownColor> colors;
    for (CKVShape* box : m_boxes) colors.push_back(ColorOf(box, command));
    return colors;
  }

  std::unique_ptr<ColorButtonsHost> m_host;
  std::vector<CKVSToolBar*> m_bars;  // owned by the host
  std::vector<CKVShape*> m_boxes;
  ViewDocumentServices m_services;
  KVAppServices* m_previousServices = nullptr;
  KVAnsweringDialogRunner m_runner;
  // Declared after m_runner because members are built in order and destroyed in reverse: the scope
  // starts with a ready runner and ends before the runner does.
  CKVSModalRunnerScope m_runnerScope{m_runner};
};

enum class PickKind { kEntryFive, kOffPalette, kNone };

struct PickCase {
  uint32_t command;
  PickKind pick;
};

TEST_F(ViewColorButtonsTest, APickedCellOrNoneGoesOntoEverySelectedBoxAsOneUndoStep) {
  // Every button is tried with every kind of pick, each starting from the state that the Undo of
  // the one before restored.
  std::vector<PickCase> cases;
  for (uint32_t command : kColorButtonCommands) {
    for (PickKind pick : {PickKind::kEntryFive, PickKind::kOffPalette, PickKind::kNone}) cases.push_back({command, pick});
  }
  for (const PickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " pick " << static_cast<int>(c.pick));
    Update(c.command);
    const std::vector<ShownColor> before = Colors(c.command);
    const uint32_t oldWord = before[0].word;
    const int32_t steps = m_document.GetHistory().GetPosition();
    uint32_t expected = 0;
    if (c.pick == PickKind::kNone) {
      ClickCell(c.command, [](const CColorButton& cell) { return cell.m_automatic; });
      // No colour keeps the colour word for taking it up again.
      expected = oldWord | KV_COLOR::kNone;
    } else {
      const COLORREF value = c.pick == PickKind::kEntryFive ? kEntryFive : kOffPalette;
      // Cells that take a full row have an m_color as well, so they are ruled out before the
      // colour is compared.
      ClickCell(c.command, [value](const CColorButton& cell) {
        return !cell.IsFullRow() && cell.m_color == value;
      });
      // A colour found in the document's palette is stored as its bare index, 5; one not found
      // there is stored as the RGB flag with the value.
      expected = c.pick == PickKind::kEntryFive ? 5u : KV_COLOR::kRgb | kOffPalette;
    }
    for (const ShownColor& shown : Colors(c.command)) EXPECT_EQ(shown.word, expected);
    // An unchanged colour (no text background marked as none again) records nothing.
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + (expected != oldWord ? 1 : 0));
    Update(c.command);
    EXPECT_EQ(ButtonOf(BarOf(c.command))->GetColorValue().GetWord(), expected) << "the button shows the new colour";

    // Only a case that recorded a step has one to take back; an Undo after an unchanged colour
    // would find nothing of its own.
    if (expected != oldWord) ASSERT_TRUE(m_view->OnCommand(kColorButtonsUndo, 0));
    const std::vector<ShownColor> undone = Colors(c.command);
    for (size_t i = 0; i < undone.size(); ++i) EXPECT_EQ(undone[i].word, before[i].word) << "one Undo takes both back";
  }
}

TEST_F(ViewColorButtonsTest, MoreColorsBringsTheDialogsColourAndTransparencyOnceAndNoMore) {
  for (uint32_t command : kColorButtonCommands) {
    SCOPED_TRACE(command);
    Update(command);
    const std::vector<ShownColor> before = Colors(command);
    const int32_t steps = m_document.GetHistory().GetPosition();
    // Queued before the click, because the dialog runs while ClickCell is still delivering events;
    // the answer has to be waiting by then.
    m_runner.Queue([](CKVDialogWindow& shown) {
      CPaletteStatic* grid = dynamic_cast<CKVColorDlg&>(shown).GetPaletteGrid();
      QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->CellRect(3).center());
      auto* transparency = qobject_cast<QLineEdit*>(FindDialogItem(&shown, kColorTransparencyEdit));
      transparency->setFocus();
      // Selecting all makes the typed text replace what the field holds instead of adding to it.
      transparency->selectAll();
      QTest::keyClicks(transparency, QStringLiteral("40%"));
      QTest::mouseClick(qobject_cast<QAbstractButton*>(FindDialogItem(&shown, kIdOk)), Qt::LeftButton);
    });
    ClickCell(command, [](const CColorButton& cell) { return cell.m_other; });
    for (const ShownColor& shown : Colors(command)) {
      EXPECT_EQ(shown.word, 3u);
      EXPECT_EQ(shown.transparency, 40);
    }
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "colour and transparency are one step";
    // The transparency travels beside the colour in LastDialogColor, and a value still pending
    // here could be applied to a later pick.
    EXPECT_FALSE(LastDialogColor().pending) << "the view took the transparency";

    // A later pick on the grid leaves the transparency the dialog set.
    ClickCell(command, [](const CColorButton& cell) { return !cell.IsFullRow() && cell.m_color == kOffPalette; });
    for (const ShownColor& shown : Colors(command)) {
      EXPECT_EQ(shown.word, KV_COLOR::kRgb | kOffPalette);
      EXPECT_EQ(shown.transparency, 40);
    }
    // Two steps lie on the history now, the dialog's colour with its transparency and the later
    // grid pick, so two Undos lead back to the start.
    ASSERT_TRUE(m_view->OnCommand(kColorButtonsUndo, 0));
    ASSERT_TRUE(m_view->OnCommand(kColorButtonsUndo, 0));
    const std::vector<ShownColor> undone = Colors(command);
    for (size_t i = 0; i < undone.size(); ++i) {
      EXPECT_EQ(undone[i].word, before[i].word);
      EXPECT_EQ(undone[i].transparency, before[i].transparency);
    }
  }
  EXPECT_EQ(m_runner.UnansweredCount(), 0);
}

TEST_F(ViewColorButtonsTest, TheButtonsShowTheFirstSelectedBoxsColourAndTransparency) {
  m_boxes[0]->SetFillAlpha(nullptr, 25);
  // The word 7 carries the CMYK flag and has to arrive on the button as it is, not turned into
  // RGB.
  m_boxes[0]->SetLineColor(nullptr, KV_COLOR(KV_COLOR::kCmyk | 7));
  // The second box gets another fill, so a button that followed the last selected box would show 9
  // and fail.
  m_boxes[1]->SetFillColor(nullptr, KV_COLOR(9));
  struct Case {
    uint32_t command;
    uint32_t word;
    uint8_t transparency;
  };
  for (const Case& c : {Case{kCommandFillColor, KV_COLOR::kRgb | kViewBoxFill, 25},
                        Case{kCommandLineColor, KV_COLOR::kCmyk | 7, 0}}) {
    SCOPED_TRACE(c.command);
    Update(c.command);
    const KV_COLOR_WA& shown = ButtonOf(BarOf(c.command))->GetColorValue();
    EXPECT_EQ(shown.GetWord(), c.word);
    EXPECT_EQ(shown.transparency, c.transparency);
  }
}

// Nothing selected: each button shows the colour new objects (or new text) take; the line, fill
// and shadow without transparency.
TEST_F(ViewColorButtonsTest, WithNothingSelectedTheButtonsShowTheDocumentsDefaults) {
  CKVDocumentDefaults& defaults = m_document.GetDefaults();
  defaults.GetLine().SetColor(KV_COLOR(KV_COLOR::kRgb | 0x010203));
  // 30 is set in order to be left out: the line row below expects 0. The text values 15 and 45, by
  // contrast, have to show.
  defaults.GetLine().SetAlpha(30);
  defaults.GetFill().SetFillColor(KV_COLOR(KV_COLOR::kRgb | 0x040506));
  defaults.GetShadow().SetFillColor(KV_COLOR(KV_COLOR::kRgb | 0x070809));
  KVDocumentTextDefaults& text = m_document.GetTextDefaults();
  text.character.m_color.SetValue(KV_COLOR(KV_COLOR::kRgb | 0x0A0B0C));
  text.character.m_alpha.SetValue(15);
  text.textBlock.m_background.SetValue(KV_COLOR(KV_COLOR::kRgb | 0x0D0E0F));
  text.textBlock.m_backgroundAlpha.SetValue(45);
  struct Case {
    uint32_t command;
    uint32_t word;
    uint8_t transparency;
  };
  const Case cases[] = {
      {kCommandLineColor, KV_COLOR::kRgb | 0x010203, 0},   {kCommandFillColor, KV_COLOR::kRgb | 0x040506, 0},
      {kCommandShadowColor, KV_COLOR::kRgb | 0x070809, 0}, {kCommandTextColor, KV_COLOR::kRgb | 0x0A0B0C, 15},
      {kCommandTextBackColor, KV_COLOR::kRgb | 0x0D0E0F, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    m_view->ClearSelection();
    // A box is selected first so that the button shows another colour; without that, a default
    // already on the button would pass without an update.
    m_view->AddSelectionEntry(m_boxes[0]);
    Update(c.command);
    ASSERT_NE(ButtonOf(BarOf(c.command))->GetColorValue().GetWord(), c.word) << "a box's colour first";
    m_view->ClearSelection();
    Update(c.command);
    const KV_COLOR_WA& shown = ButtonOf(BarOf(c.command))->GetColorValue();
    EXPECT_EQ(shown.GetWord(), c.word);
    EXPECT_EQ(shown.transparency, c.transparency);
  }
}

// What a line, fill or shadow pick does to the boxes' patterns and to the drawing's defaults.
struct PatternRuleCase {
  const char* what;
  uint32_t command;
  PickKind pick;
  int32_t patternBefore;  // set on both boxes first
  int32_t patternAfter;
};

// Only line and fill are told apart and every other id reads as shadow, so text commands must not
// come here; SetPattern ignores them.
int32_t PatternOf(const CKVShape& box, uint32_t command) {
  if (command == kCommandLineColor) return box.GetLinePattern();
  if (command == kCommandFillColor) return box.GetFillPattern();
  return box.GetShadowPattern();
}

int32_t DefaultPatternOf(CKVDocument& document, uint32_t command) {
  if (command == kCommandLineColor) return document.GetDefaults().GetLine().GetPattern();
  if (command == kCommandFillColor) return document.GetDefaults().GetFill().GetPattern();
  return document.GetDefaults().GetShadow().GetPattern();
}

uint32_t DefaultColorOf(CKVDocument& document, uint32_t command) {
  if (command == kCommandLineColor) return document.GetDefaults().GetLine().GetColor().GetWord();
  if (command == kCommandFillColor) return document.GetDefaults().GetFill().GetFillColor().GetWord();
  return document.GetDefaults().GetShadow().GetFillColor().GetWord();
}

void SetPattern(CKVShape& box, uint32_t command, int32_t pattern) {
  if (command == kCommandLineColor) box.SetLinePattern(nullptr, pattern);
  if (command == kCommandFillColor) box.SetFillPattern(nullptr, pattern);
  if (command == kCommandShadowColor) box.SetShadowPattern(nullptr, pattern);
}

TEST_F(ViewColorButtonsTest, AColourMakesAnAbsentLineFillOrShadowSolidAndNoneRemovesItOnBoxesAndDefaults) {
  // Pattern 0 means that there is no line, fill or shadow. A colour turns 0 into 1, solid, and
  // leaves another pattern alone, such as the hatch 4. None sets 0 whatever was there, as with
  // line pattern 2.
  const std::vector<PatternRuleCase> cases = {
      {"fill colour on boxes without fill", kCommandFillColor, PickKind::kEntryFive, 0, 1},
      {"fill colour keeps a hatch", kCommandFillColor, PickKind::kOffPalette, 4, 4},
      {"no fill colour removes the fill", kCommandFillColor, PickKind::kNone, 1, 0},
      {"line colour on boxes without line", kCommandLineColor, PickKind::kEntryFive, 0, 1},
      {"no line colour removes the line", kCommandLineColor, PickKind::kNone, 2, 0},
      {"shadow colour makes a shadow", kCommandShadowColor, PickKind::kOffPalette, 0, 1},
      {"no shadow colour removes it", kCommandShadowColor, PickKind::kNone, 1, 0},
  };
  for (const PatternRuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row sets its pattern anew on the boxes and on the defaults, so nothing has to be reset
    // between rows and one patternAfter holds for both.
    for (CKVShape* box : m_boxes) SetPattern(*box, c.command, c.patternBefore);
    m_document.BeginUserAction(true);
    if (c.command == kCommandLineColor) m_document.GetDefaults().SetLinePattern(nullptr, c.patternBefore);
    if (c.command == kCommandFillColor) m_document.GetDefaults().SetFillPattern(nullptr, c.patternBefore);
    if (c.command == kCommandShadowColor) m_document.GetDefaults().SetShadowPattern(nullptr, c.patternBefore);
    m_document.EndUserAction(false);
    const uint32_t defaultBefore = DefaultColorOf(m_document, c.command);
    const int32_t steps = m_document.GetHistory().GetPosition();
    const COLORREF value = c.pick == PickKind::kEntryFive ? kEntryFive : kOffPalette;
    if (c.pick == PickKind::kNone) {
      ClickCell(c.command, [](const CColorButton& cell) { return cell.m_automatic; });
    } else {
      ClickCell(c.command, [value](const CColorButton& cell) { return !cell.IsFullRow() && cell.m_color == value; });
    }
    for (CKVShape* box : m_boxes) EXPECT_EQ(PatternOf(*box, c.command), c.patternAfter);
    EXPECT_EQ(DefaultPatternOf(m_document, c.command), c.patternAfter) << "new objects follow";
    // None leaves the default's colour word as it was, without the kNone flag that a box's word
    // gets; only the default's pattern goes to 0.
    const uint32_t expectedDefault = c.pick == PickKind::kNone       ? defaultBefore
                                     : c.pick == PickKind::kEntryFive ? 5u
                                                                      : KV_COLOR::kRgb | kOffPalette;
    EXPECT_EQ(DefaultColorOf(m_document, c.command), expectedDefault);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
    ASSERT_TRUE(m_view->OnCommand(kColorButtonsUndo, 0));
    for (CKVShape* box : m_boxes) EXPECT_EQ(PatternOf(*box, c.command), c.patternBefore) << "one Undo";
    EXPECT_EQ(DefaultPatternOf(m_document, c.command), c.patternBefore) << "one Undo, defaults too";
    EXPECT_EQ(DefaultColorOf(m_document, c.command), defaultBefore);
  }
}

TEST_F(ViewColorButtonsTest, WithNothingSelectedAColourBecomesTheDefaultForNewObjectsOnly) {
  // SetUp selected both boxes, so clearing the selection is what sends the pick to the defaults.
  m_view->ClearSelection();
  const std::vector<ShownColor> before = Colors(kCommandLineColor);
  const int32_t steps = m_document.GetHistory().GetPosition();
  ClickCell(kCommandLineColor, [](const CColorButton& cell) { return !cell.IsFullRow() && cell.m_color == kEntryFive; });
  EXPECT_EQ(DefaultColorOf(m_document, kCommandLineColor), 5u);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1);
  const std::vector<ShownColor> after = Colors(kCommandLineColor);
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].word, before[i].word) << "the boxes keep theirs";
}

TEST_F(ViewColorButtonsTest, TheFormattingButtonsCellsAreNamedByTheDocumentsPalette) {
  struct Case {
    uint32_t command;
    bool named;
  };
  for (const Case& c : {Case{kCommandTextColor, false}, Case{kCommandTextBackColor, false}, Case{kCommandLineColor, true},
                        Case{kCommandFillColor, true}, Case{kCommandShadowColor, true}}) {
    SCOPED_TRACE(c.command);
    // The names lie in one map shared by all buttons, so it is emptied to see what this command's
    // update alone puts in.
    ColorNameMap().clear();
    Update(c.command);
    EXPECT_EQ(ColorNameMap().count(kEntryFive), c.named ? 1u : 0u);
    if (!c.named) continue;
    EXPECT_EQ(ColorNameMap()[kEntryFive], u"Index={005}");
    EXPECT_EQ(ColorNameMap()[kOffPalette], u"RGB={001,002,003}");
  }
  // The document's palette changes: the names follow at the next update.
  m_document.GetColorTable()[5].color = KV_COLOR(KV_COLOR::kRgb | 0x123456);
  // Entry 5 now holds another colour and entry 9 holds the old one, so the same colour has to be
  // found under 9.
  m_document.GetColorTable()[9].color = KV_COLOR(KV_COLOR::kRgb | kEntryFive);
  // The map is not emptied this time: the update has to replace a name that is already there.
  Update(kCommandFillColor);
  EXPECT_EQ(ColorNameMap()[kEntryFive], u"Index={009}");
  // The map outlives the test, so it is left empty for the next one.
  ColorNameMap().clear();
}

}  // namespace
