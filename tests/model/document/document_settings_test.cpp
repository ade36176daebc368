/*
 * Checks how a document's default line, fill, shadow and arrow settings behave when set, undone,
 * redone or replayed, and how its drawing scale is stored. Tables of lambdas let one test body run
 * over many settings, with a fresh document for each case so that no value or history carries
 * over. Setters take the command history they should record into, which lets a test pass the
 * document's own history for undo or a separate one just to see what was recorded. The recorded
 * command numbers are part of the expectations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/property_ids.h"
#include "tests/model/cells/recorded_commands.h"

namespace {

// One setting under test: set stores a value that must differ from the default, and read returns
// it as an int32_t so that patterns, transparencies and colour words can all be compared in the
// same way.
struct DefaultSettingCase {
  const char* name;
  std::function<void(CKVDocumentDefaults&, CKVCommandHistory*)> set;
  std::function<int32_t(const CKVDocumentDefaults&)> read;
};

// Every default setter is undone and redone by its own command, the transparencies included.
TEST(DocumentDefaultsTest, EverySettingUndoesAndRedoes) {
  const DefaultSettingCase cases[] = {
      {"line pattern", [](auto& d, auto* h) { d.SetLinePattern(h, 3); },
       [](const auto& d) { return d.GetLine().GetPattern(); }},
      {"line weight", [](auto& d, auto* h) { d.SetLineWeight(h, 12); },
       [](const auto& d) { return d.GetLine().GetWeight(); }},
      {"line transparency", [](auto& d, auto* h) { d.SetLineTransparency(h, 40); },
       [](const auto& d) { return int32_t(d.GetLine().GetAlpha()); }},
      {"fill colour", [](auto& d, auto* h) { d.SetFillColor(h, KV_COLOR(3)); },
       [](const auto& d) { return int32_t(d.GetFill().GetFillColor().GetWord()); }},
      {"fill pattern transparency", [](auto& d, auto* h) { d.SetFillPatternTransparency(h, 30); },
       [](const auto& d) { return int32_t(d.GetFill().GetPatAlpha()); }},
      {"fill transparency", [](auto& d, auto* h) { d.SetFillTransparency(h, 50); },
       [](const auto& d) { return int32_t(d.GetFill().GetFillAlpha()); }},
      {"shadow pattern transparency",
       [](auto& d, auto* h) { d.SetShadowPatternTransparency(h, 60); },
       [](const auto& d) { return int32_t(d.GetShadow().GetPatAlpha()); }},
      {"shadow transparency", [](auto& d, auto* h) { d.SetShadowTransparency(h, 70); },
       [](const auto& d) { return int32_t(d.GetShadow().GetFillAlpha()); }},
      {"end arrow", [](auto& d, auto* h) { d.SetEndArrow(h, 13); },
       [](const auto& d) { return d.GetEndArrow(); }},
  };
  // Each round goes from the default to the new value, back by undo and forward by redo. For line
  // weight that is 1, 12, 1, 12.
  for (const DefaultSettingCase& test : cases) {
    CKVDocument document;
    CKVDocumentDefaults& defaults = document.GetDefaults();
    const int32_t before = test.read(defaults);
    // The user action makes the setter's commands one undo step, so a single Undo must restore the
    // value.
    document.BeginUserAction(true);
    test.set(defaults, &document.GetHistory());
    document.EndUserAction(false);
    const int32_t after = test.read(defaults);
    // A test value equal to the default would record no command, and the undo below would then
    // have nothing to show.
    ASSERT_NE(before, after) << test.name;
    ASSERT_TRUE(document.Undo()) << test.name;
    EXPECT_EQ(test.read(defaults), before) << test.name;
    ASSERT_TRUE(document.Redo()) << test.name;
    EXPECT_EQ(test.read(defaults), after) << test.name;
  }
}

// A formula of its own on a default cell; it has no tokens, so no recalculation changes the value.
void GiveFormula(CKVProperty& cell) {
  // The formula is held by CKVLinkProperty, and the cast is not checked at run time, so pass only
  // cells of that type. The cell takes ownership of the formula.
  static_cast<CKVLinkProperty&>(cell).SetFormula(std::make_unique<KVFormula>());
}

struct DefaultCellCase {
  const char* name;
  // Must return the document's own cell. The lambdas spell out CKVProperty& because a deduced
  // return type would drop the reference.
  std::function<CKVProperty&(CKVDocumentDefaults&)> cell;
  std::function<void(CKVDocumentDefaults&, CKVCommandHistory*)> set;  // to a new value
  // Sets the value that a newly constructed document already holds, such as 1 for the line weight;
  // if a default changes, this has to follow.
  std::function<void(CKVDocumentDefaults&, CKVCommandHistory*)> setSame;
  // Type number of the command that records the value, for example 139 for the line weight.
  int32_t valueCommand;
};

const std::vector<DefaultCellCase>& DefaultCellCases() {
  // Built on the first call and then shared by the three tests that loop over these cells.
  static const std::vector<DefaultCellCase> cases = {
      {"line weight", [](auto& d) -> CKVProperty& { return d.GetLine().weight; },
       [](auto& d, auto* h) { d.SetLineWeight(h, 12); }, [](auto& d, auto* h) { d.SetLineWeight(h, 1); },
       139},
      {"line colour", [](auto& d) -> CKVProperty& { return d.GetLine().color; },
       [](auto& d, auto* h) { d.SetLineColor(h, KV_COLOR(4)); },
       [](auto& d, auto* h) { d.SetLineColor(h, KV_COLOR(0)); }, 140},
      {"fill pattern", [](auto& d) -> CKVProperty& { return d.GetFill().pattern; },
       [](auto& d, auto* h) { d.SetFillPattern(h, 5); }, [](auto& d, auto* h) { d.SetFillPattern(h, 1); },
       147},
      {"fill pattern transparency", [](auto& d) -> CKVProperty& { return d.GetFill().patternAlpha; },
       [](auto& d, auto* h) { d.SetFillPatternTransparency(h, 30); },
       [](auto& d, auto* h) { d.SetFillPatternTransparency(h, 0); }, 289},
      {"shadow colour", [](auto& d) -> CKVProperty& { return d.GetShadow().color; },
       [](auto& d, auto* h) { d.SetShadowColor(h, KV_COLOR(2)); },
       [](auto& d, auto* h) { d.SetShadowColor(h, KV_COLOR(15)); }, 146},
      {"shadow transparency", [](auto& d) -> CKVProperty& { return d.GetShadow().alpha; },
       [](auto& d, auto* h) { d.SetShadowTransparency(h, 70); },
       [](auto& d, auto* h) { d.SetShadowTransparency(h, 0); }, 292},
  };
  return cases;
}

// A setter drops the cell's formula first and records it (command 198) before the value's own
// command; undo brings formula and value back, redo drops the formula again.
TEST(DocumentDefaultsTest, ASetterDropsTheCellsFormulaUndoably) {
  for (const DefaultCellCase& test : DefaultCellCases()) {
    CKVDocument document;
    CKVDocumentDefaults& defaults = document.GetDefaults();
    CKVProperty& cell = test.cell(defaults);
    GiveFormula(cell);
    // Read with the formula already in place, so the comparison after Undo is with the state the
    // setter actually met.
    const std::u16string before = cell.GetText();
    document.BeginUserAction(true);
    test.set(defaults, &document.GetHistory());
    // Checked while the group is still open for recording. For line weight the list must be
    // kCmdCellFormula and then 139; the order counts as well as the contents.
    EXPECT_EQ(RecordedTypes(document.GetHistory()), std::vector<int32_t>({kCmdCellFormula, test.valueCommand}))
        << test.name;
    document.EndUserAction(false);
    EXPECT_FALSE(cell.HasFormula()) << test.name;
    const std::u16string after = cell.GetText();
    // A new value is needed here too, otherwise no value command would be recorded and the text
    // could not show the undo.
    ASSERT_NE(after, before) << test.name;
    ASSERT_TRUE(document.Undo()) << test.name;
    EXPECT_TRUE(cell.HasFormula()) << test.name;
    EXPECT_EQ(cell.GetText(), before) << test.name;
    ASSERT_TRUE(document.Redo()) << test.name;
    EXPECT_FALSE(cell.HasFormula()) << test.name;
    EXPECT_EQ(cell.GetText(), after) << test.name;
  }
}

// The value a cell holds already changes nothing: no value command, and without a formula no
// command at all. A formula is still dropped, with its command.
TEST(DocumentDefaultsTest, AnEqualValueRecordsOnlyTheFormulaItDrops) {
  for (const DefaultCellCase& test : DefaultCellCases()) {
    for (bool withFormula : {false, true}) {
      CKVDocument document;
      CKVDocumentDefaults& defaults = document.GetDefaults();
      CKVProperty& cell = test.cell(defaults);
      if (withFormula) GiveFormula(cell);
      // A separate history keeps the document's own out of the result. Its group is opened before
      // the setter runs, so RecordedTypes has a group to list.
      CKVCommandHistory history;
      history.BeginGroup();
      test.setSame(defaults, &history);
      // With a formula the list holds one entry, the dropped formula, and without one it is empty.
      // Neither case contains the value command.
      EXPECT_EQ(RecordedTypes(history),
                withFormula ? std::vector<int32_t>({kCmdCellFormula}) : std::vector<int32_t>())
          << test.name;
      EXPECT_FALSE(cell.HasFormula()) << test.name;
    }
  }
  CKVDocument document;
  CKVCommandHistory history;
  history.BeginGroup();
  // The end arrow and line end size are not in the table of cells; both start at 0, so setting 0
  // must record nothing.
  document.GetDefaults().SetEndArrow(&history, 0);
  document.GetDefaults().SetLineEndSize(&history, 0);
  EXPECT_TRUE(RecordedTypes(history).empty());
}

// A guarded formula keeps the default as it is: the setter neither changes nor records anything.
TEST(DocumentDefaultsTest, ALockedCellRefusesItsSetter) {
  for (const DefaultCellCase& test : DefaultCellCases()) {
    CKVDocument document;
    CKVDocumentDefaults& defaults = document.GetDefaults();
    CKVProperty& cell = test.cell(defaults);
    auto guard = std::make_unique<KVFormula>();
    // The flag is set while the test still holds the formula, because the next statement gives it
    // to the cell.
    guard->SetFlags(kFormulaGuarded);
    static_cast<CKVLinkProperty&>(cell).SetFormula(std::move(guard));
    const std::u16string before = cell.GetText();
    CKVCommandHistory history;
    history.BeginGroup();
    // Uses the setter with a new value, not setSame, so an unchanged text and an empty list are
    // due to the guard and not to equal values.
    test.set(defaults, &history);
    EXPECT_EQ(cell.GetText(), before) << test.name;
    EXPECT_TRUE(cell.HasFormula()) << test.name;
    EXPECT_TRUE(RecordedTypes(history).empty()) << test.name;
  }
}

TEST(DocumentDefaultsTest, ReplaysIgnoreValuesOutOfRange) {
  CKVDocument document;
  CKVCommandHistory& history = document.GetHistory();
  // Pairs of a command type and a value it must refuse. Type 139, for example, sets the line
  // weight, and 501 is beyond what it accepts, so the weight stays at 1.
  const struct { int32_t type; uint32_t value; } refused[] = {{138, 17}, {139, 501}, {141, 61},
                                                              {143, 5}};
  for (const auto& test : refused) {
    // Builds the command by hand and applies it directly, so the range check under test is the one
    // on the replay path and not one in a setter.
    CKVCommand command(test.type, &document, KVInPlaceValue{test.value});
    history.BeginGroup();
    document.ApplyCommand(command);
    // A refused value must leave no step behind, or a later undo would step over a change that did
    // not happen.
    EXPECT_TRUE(history.GetRecordingGroup()->empty()) << test.type;
  }
  // Read after the whole loop: the defaults must have survived all four refused commands.
  EXPECT_EQ(document.GetDefaults().GetLine().GetPattern(), 1);
  EXPECT_EQ(document.GetDefaults().GetLine().GetWeight(), 1);
  EXPECT_EQ(document.GetDefaults().GetBeginArrow(), 0);
  EXPECT_EQ(document.GetDefaults().GetLineEndSize(), 0);
}

// Shapes of a new document cast no shadow: the default shadow has no pattern, a pattern colour of
// index 0 and a colour of index 15, ready for when a pattern is chosen.
TEST(DocumentDefaultsTest, ANewDocumentsShadowDrawsNothing) {
  CKVDocument document;
  document.InitNewDocument();
  const CKVPropShadow& shadow = document.GetDefaults().GetShadow();
  EXPECT_EQ(shadow.GetPattern(), 0);
  // Colours are compared by their stored words, with the expected word built by the same KV_COLOR.
  EXPECT_EQ(shadow.GetPatColor().GetWord(), KV_COLOR(0).GetWord());
  EXPECT_EQ(shadow.GetFillColor().GetWord(), KV_COLOR(15).GetWord());
}

// SetDrawingScale returns true when the scale changes. It returns false both for an equal value,
// such as 4.0 set twice, and for a refused one, so a caller cannot tell the two apart by the
// result.
TEST(DocumentDrawingScaleTest, TheScaleReadBackIsTheScaleSet) {
  CKVDocument document;
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 1.0);
  EXPECT_TRUE(document.SetDrawingScale(4.0));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 4.0);
  // The scale is also readable as a property cell, which must agree with the getter.
  EXPECT_DOUBLE_EQ(document.GetPropertyCellById(kPropDocScale, 0, 0)->GetDouble(), 4.0);
  EXPECT_FALSE(document.SetDrawingScale(4.0));  // unchanged
  EXPECT_TRUE(document.SetDrawingScale(0.25));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 0.25);
  // Zero and negative scales are refused and the last accepted value, 0.25, stays.
  for (double refused : {0.0, -2.0}) EXPECT_FALSE(document.SetDrawingScale(refused));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 0.25);
}

}  // namespace
