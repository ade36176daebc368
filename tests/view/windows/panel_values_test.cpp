// The values the panels and the object pages send reach every selected drawable (a group's
// members for line and fill), become the document's defaults where the record says so, and
// each panel value is one undo step.
#include <cmath>
#include <functional>
#include <limits>

#include "model/cells/objects/document_defaults.h"
#include "model/document/layer.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"
#include "tests/view/support/view_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Hands panel ids and records to a drawing view that has objects selected, then compares the
// shapes' cells, the document's defaults and the history position with readings taken before. A
// value takes one of two routes: Send passes it straight to the view, which makes the undo step
// itself, while SendFromSheet puts the same call between the begin and end commands of a dialog
// action. Tests therefore read Steps() or a StyleSnapshot first, send, and compare afterwards, and
// those that loop over cases often undo at the end so that the next case starts from the same
// cells. The group tests reuse all of this with a group as the single selected object.
KV_COLOR_WA PanelColour(uint32_t rgb, uint8_t transparency, uint8_t changes) {
  KV_COLOR_WA colour(KV_COLOR::FromRgb(rgb).GetWord());
  colour.transparency = transparency;
  colour.changes = changes;
  return colour;
}

// Two boxes of different size, both selected, in an open view. Tests that need another selection
// clear this one first or add to it.
class PanelValuesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    m_other = AddBox({1000, 400, 1300, 600});
    OpenView();
    // The order matters: m_box is the first selected object, and a name or description sent by its
    // own id goes to the first one.
    m_view->AddSelectionEntry(m_box);
    m_view->AddSelectionEntry(m_other);
  }

  // A panel's value: the view opens its own user action.
  bool Send(uint32_t id, const KVPanelRecord& record) { return m_view->OnCommandWithData(id, record); }
  // An object page's record, inside its sheet's bracket.
  bool SendFromSheet(uint32_t id, const KVPanelRecord& record) {
    m_view->OnCommand(kCommandBeginDialogAction, 0);
    // The result is kept rather than returned at once, because the end command has to follow even
    // when the record is refused; otherwise the dialog action would stay open for whatever the
    // test sends next.
    const bool handled = Send(id, record);
    m_view->OnCommand(kCommandEndDialogAction, 0);
    return handled;
  }
  // The bare history position. It serves as a difference between two readings, not as a count of
  // steps from zero.
  int32_t Steps() { return m_document.GetHistory().GetPosition(); }
  CKVDocumentDefaults& Defaults() { return m_document.GetDefaults(); }

  CKVShape* m_box = nullptr;
  CKVShape* m_other = nullptr;
};

// Everything a line or fill record can touch, on one drawable and on the defaults.
struct StyleSnapshot {
  // Both SnapshotOf overloads fill this struct by position, so a new or moved field has to be
  // matched in both lists in the same order. Neighbours of the same type would otherwise swap
  // without a compile error.
  int32_t linePattern, lineWeight;
  uint32_t lineColour;
  uint8_t lineAlpha;
  int32_t beginArrow, endArrow, endsSize;
  double rounding;
  int32_t fillPattern;
  uint32_t fillColour;
  uint8_t fillAlpha;
  // The defaulted comparison covers every member, the double included, exactly. That suits a check
  // that nothing was written, where no arithmetic has touched the value.
  bool operator==(const StyleSnapshot&) const = default;
};

StyleSnapshot SnapshotOf(const CKVShape& shape) {
  return {shape.GetLinePattern(), shape.GetLineWeight(), shape.GetLinePart().GetColor().GetWord(),
          shape.GetLineAlpha(),   shape.GetLineBegin(),  shape.GetLineEnd(),
          shape.GetLineEndsSize(), shape.GetCornersRounding(), shape.GetFillPattern(),
          shape.GetFillPart().GetFillColor().GetWord(), shape.GetFillAlpha()};
}

// The defaults are read without a corner rounding, so that place holds a constant 0.0. Compare a
// snapshot of the defaults with another one of the defaults, not with a shape's.
StyleSnapshot SnapshotOf(const CKVDocumentDefaults& d) {
  return {d.GetLine().GetPattern(), d.GetLine().GetWeight(), d.GetLine().GetColor().GetWord(),
          d.GetLine().GetAlpha(),   d.GetBeginArrow(),       d.GetEndArrow(),
          d.GetLineEndSize(),       0.0,                     d.GetFill().GetPattern(),
          d.GetFill().GetFillColor().GetWord(), d.GetFill().GetFillAlpha()};
}

// The record is default-constructed, so no field carries a value. It still counts as handled, and
// the sheet's bracket around it must not leave an empty undo step behind.
TEST_F(PanelValuesTest, ALineRecordWithEveryFieldKeptChangesNoObjectAndNoDefault) {
  const StyleSnapshot box = SnapshotOf(*m_box);
  const StyleSnapshot defaults = SnapshotOf(Defaults());
  const int32_t steps = Steps();
  EXPECT_TRUE(SendFromSheet(kLineValuesRecordId, KVPanelRecord(KVLineValues{})));
  EXPECT_EQ(SnapshotOf(*m_box), box);
  EXPECT_EQ(SnapshotOf(Defaults()), defaults);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PanelValuesTest, ALineRecordSetsItsFieldsAndTheDefaultsLeaveTransparencyAndRounding) {
  KVLineValues values;
  values.lineWeight = 5;
  // The change mask is 0 on purpose. Inside a record the presence of the colour is enough, so the
  // shapes take both the colour and the transparency of 40, unlike a single colour value sent by
  // its own id.
  values.lineColor = PanelColour(0x0000FF, 40, 0);
  values.cornerRounding = 12.5;
  // Read before the record is sent: the defaults take the weight and the colour, but their
  // transparency has to remain at this value.
  const uint8_t defaultAlpha = Defaults().GetLine().GetAlpha();
  const int32_t steps = Steps();
  EXPECT_TRUE(SendFromSheet(kLineValuesRecordId, KVPanelRecord(values)));
  for (CKVShape* shape : {m_box, m_other}) {
    EXPECT_EQ(shape->GetLineWeight(), 5);
    EXPECT_EQ(shape->GetLinePart().GetColor().GetWord(), values.lineColor->GetWord());
    // A colour in a record sets its transparency whatever its mask.
    EXPECT_EQ(shape->GetLineAlpha(), 40);
    // 12.5 has an exact binary form and is stored as sent, so an exact comparison works here.
    EXPECT_EQ(shape->GetCornersRounding(), 12.5);
  }
  EXPECT_EQ(Defaults().GetLine().GetWeight(), 5);
  EXPECT_EQ(Defaults().GetLine().GetColor().GetWord(), values.lineColor->GetWord());
  EXPECT_EQ(Defaults().GetLine().GetAlpha(), defaultAlpha);
  // The sheet's bracket makes the whole record one step.
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(PanelValuesTest, AFillRecordSetsColoursPatternsAndDefaultsWithoutTransparency) {
  KVFillValues values;
  values.fillPattern = 3;
  values.fillColor = PanelColour(0x00FF00, 25, 0);
  const uint8_t defaultAlpha = Defaults().GetFill().GetFillAlpha();
  EXPECT_TRUE(SendFromSheet(kFillValuesRecordId, KVPanelRecord(values)));
  // The checks read m_other, the second selected shape, which shows that the record goes past the
  // first one.
  EXPECT_EQ(m_other->GetFillPattern(), 3);
  EXPECT_EQ(m_other->GetFillPart().GetFillColor().GetWord(), values.fillColor->GetWord());
  EXPECT_EQ(m_other->GetFillAlpha(), 25);
  EXPECT_EQ(Defaults().GetFill().GetPattern(), 3);
  EXPECT_EQ(Defaults().GetFill().GetFillColor().GetWord(), values.fillColor->GetWord());
  EXPECT_EQ(Defaults().GetFill().GetFillAlpha(), defaultAlpha);
}

TEST_F(PanelValuesTest, TheColourMaskSaysWhatTheObjectsTakeWhileTheDefaultsTakeBoth) {
  // Colour and alpha say what the selected shapes should take for a mask. The defaults have no
  // column, since they take colour and transparency in every row.
  const struct {
    const char* name;
    uint8_t mask;
    bool colour;
    bool alpha;
  } cases[] = {
      {"nothing marked", 0, false, false},
      {"the colour", KV_COLOR_WA::kColorChanged, true, false},
      {"the transparency only", KV_COLOR_WA::kTransparencyChanged, false, true},
      {"both", KV_COLOR_WA::kColorChanged | KV_COLOR_WA::kTransparencyChanged, true, true},
  };
  for (const auto& c : cases) {
    const uint32_t oldColour = m_box->GetFillPart().GetFillColor().GetWord();
    const uint8_t oldAlpha = m_box->GetFillAlpha();
    const KV_COLOR_WA sent = PanelColour(0x123456, 60, c.mask);
    // If the shape already had the colour being sent, the rows that expect the old colour and
    // those that expect the new one could not be told apart.
    ASSERT_NE(sent.GetWord(), oldColour);
    const int32_t steps = Steps();
    EXPECT_TRUE(Send(kFillColorId, KVPanelRecord(sent))) << c.name;
    // With mask 0 the box keeps its old colour and its old transparency, while the defaults below
    // take the sent colour and 60. With the transparency bit alone the box goes to 60 and keeps
    // its colour.
    EXPECT_EQ(m_box->GetFillPart().GetFillColor().GetWord(), c.colour ? sent.GetWord() : oldColour) << c.name;
    EXPECT_EQ(m_box->GetFillAlpha(), c.alpha ? 60 : oldAlpha) << c.name;
    EXPECT_EQ(Defaults().GetFill().GetFillColor().GetWord(), sent.GetWord()) << c.name;
    EXPECT_EQ(Defaults().GetFill().GetFillAlpha(), 60) << c.name;
    // This holds for mask 0 too: no shape changes there, but the changed defaults are enough for a
    // step.
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    // One undo takes back the objects and the defaults together.
    ASSERT_TRUE(m_view->OnEditUndo()) << c.name;
    EXPECT_EQ(m_box->GetFillPart().GetFillColor().GetWord(), oldColour) << c.name;
    EXPECT_EQ(m_box->GetFillAlpha(), oldAlpha) << c.name;
    // The defaults are part of the same step, so the undo must remove the sent colour from them as
    // well. It also puts the box back for the next mask.
    EXPECT_NE(Defaults().GetFill().GetFillColor().GetWord(), sent.GetWord()) << c.name;
  }
}

TEST_F(PanelValuesTest, EachColourIdReachesItsOwnCellsOnly) {
  using Read = std::function<std::pair<uint32_t, uint8_t>(const CKVShape&)>;
  // Pairs each colour id with a reader for the colour word and transparency it should set. The ids
  // are sent in turn and all readers run after each one, so a new colour id needs just a new row
  // here.
  const std::pair<uint32_t, Read> reads[] = {
      {kLineColorId, [](const CKVShape& s) { return std::pair{s.GetLinePart().GetColor().GetWord(), s.GetLineAlpha()}; }},
      {kFillPatternColorId,
       [](const CKVShape& s) { return std::pair{s.GetFillPart().GetPatColor().GetWord(), s.GetFillPatAlpha()}; }},
      {kFillColorId,
       [](const CKVShape& s) { return std::pair{s.GetFillPart().GetFillColor().GetWord(), s.GetFillAlpha()}; }},
      {kShadowPatternColorId,
       [](const CKVShape& s) { return std::pair{s.GetShadowPart().GetPatColor().GetWord(), s.GetShadowPatAlpha()}; }},
      {kShadowColorId,
       [](const CKVShape& s) { return std::pair{s.GetShadowPart().GetFillColor().GetWord(), s.GetShadowAlpha()}; }},
  };
  for (const auto& [id, read] : reads) {
    // All the cells are read before the send, in the order of the table, so that before[i] belongs
    // to reads[i] in the comparison below.
    std::vector<std::pair<uint32_t, uint8_t>> before;
    for (const auto& other : reads) before.push_back(other.second(*m_box));
    // Both bits are marked, so the target's colour and transparency both have to arrive; with one
    // bit missing, half of the pair would stay old.
    const KV_COLOR_WA sent = PanelColour(0xABCDEF, 33, KV_COLOR_WA::kColorChanged | KV_COLOR_WA::kTransparencyChanged);
    ASSERT_TRUE(Send(id, KVPanelRecord(sent))) << id;
    for (size_t i = 0; i < std::size(reads); ++i) {
      const auto now = reads[i].second(*m_box);
      // The reader that belongs to the sent id must show the new pair, and the others must show
      // exactly what they showed before. A colour that also reached a neighbouring cell, such as
      // the fill's pattern colour, fails here.
      if (reads[i].first == id) {
        EXPECT_EQ(now, (std::pair<uint32_t, uint8_t>{sent.GetWord(), 33})) << id;
      } else {
        EXPECT_EQ(now, before[i]) << id << " changed the cells of " << reads[i].first;
      }
    }
    // Takes the colour back so that the next id starts from the original cells.
    m_view->OnEditUndo();
  }
}

TEST_F(PanelValuesTest, LineWeightOffTurnsTheLineOffWhileAWeightKeepsThePattern) {
  const struct {
    int32_t weight;
    int32_t pattern;  // expected on the objects and as the default
  } cases[] = {{3, 1}, {kLineWeightOff, kLinePatternNone}};
  for (const auto& c : cases) {
    // Gives the shapes and the defaults a visible pattern before each case and before the steps
    // are read, so this send is not counted. Weight 3 then has to leave pattern 1 alone, while the
    // off value has to replace it.
    m_view->OnCommandWithData(kLinePatternId, KVPanelRecord(int32_t{1}));
    const int32_t steps = Steps();
    EXPECT_TRUE(Send(kLineWeightId, KVPanelRecord(c.weight)));
    // Turning the line off writes both the weight and the pattern, on two shapes and on the
    // defaults, and is still a single step.
    EXPECT_EQ(Steps(), steps + 1);
    for (CKVShape* shape : {m_box, m_other}) {
      EXPECT_EQ(shape->GetLineWeight(), c.weight) << c.weight;
      EXPECT_EQ(shape->GetLinePattern(), c.pattern) << c.weight;
    }
    EXPECT_EQ(Defaults().GetLine().GetWeight(), c.weight);
    EXPECT_EQ(Defaults().GetLine().GetPattern(), c.pattern);
  }
}

// Arrow and size values travel as integers and the rounding as a double. The kind of the record
// has to fit the id, since a value of another kind is refused.
TEST_F(PanelValuesTest, LineEndsAndRoundingReachTheirCellsAndOnlyEndsBecomeDefaults) {
  ASSERT_TRUE(Send(kBeginArrowId, KVPanelRecord(int32_t{4})));
  ASSERT_TRUE(Send(kEndArrowId, KVPanelRecord(int32_t{5})));
  ASSERT_TRUE(Send(kArrowSizeId, KVPanelRecord(int32_t{2})));
  ASSERT_TRUE(Send(kCornerRoundingId, KVPanelRecord(25.0)));
  EXPECT_EQ(m_box->GetLineBegin(), 4);
  EXPECT_EQ(m_box->GetLineEnd(), 5);
  EXPECT_EQ(m_box->GetLineEndsSize(), 2);
  EXPECT_EQ(m_box->GetCornersRounding(), 25.0);
  EXPECT_EQ(Defaults().GetBeginArrow(), 4);
  EXPECT_EQ(Defaults().GetEndArrow(), 5);
  EXPECT_EQ(Defaults().GetLineEndSize(), 2);
  // A negative rounding is none.
  ASSERT_TRUE(Send(kCornerRoundingId, KVPanelRecord(-3.0)));
  // The rounding was 25 just before, so a result of 0 shows that -3 was accepted and raised to
  // zero rather than ignored.
  EXPECT_EQ(m_other->GetCornersRounding(), 0.0);
}

TEST_F(PanelValuesTest, WithNothingSelectedOnlyTheDefaultsChange) {
  // An empty selection is no error: the values are still handled and become the defaults for fill
  // and shadow, while the box that has just been deselected keeps its pattern.
  m_view->ClearSelection();
  const int32_t pattern = m_box->GetFillPattern();
  ASSERT_TRUE(Send(kFillPatternId, KVPanelRecord(int32_t{7})));
  ASSERT_TRUE(Send(kShadowPatternId, KVPanelRecord(int32_t{2})));
  EXPECT_EQ(m_box->GetFillPattern(), pattern);
  EXPECT_EQ(Defaults().GetFill().GetPattern(), 7);
  EXPECT_EQ(Defaults().GetShadow().GetPattern(), 2);
}

TEST_F(PanelValuesTest, IdsWithoutARowAndRecordsOfAnotherKindAreNotHandled) {
  const StyleSnapshot box = SnapshotOf(*m_box);
  const int32_t steps = Steps();
  // Two sorts of refusal are mixed here: ids that stand for no panel value, and known ids whose
  // record holds the wrong kind, such as a double for the line weight or fill values under the
  // line record's id.
  const struct {
    uint32_t id;
    KVPanelRecord record;
  } cases[] = {
      // The corner-rounding spin and its neighbours lie inside the line panel's ids.
      {kCornerRoundingSpinId, KVPanelRecord(int32_t{1})},
      {2643, KVPanelRecord(int32_t{1})},
      {2646, KVPanelRecord(int32_t{1})},
      {0, KVPanelRecord(int32_t{1})},
      {kFillColorId, KVPanelRecord(int32_t{1})},
      {kLineWeightId, KVPanelRecord(2.0)},
      {kLineValuesRecordId, KVPanelRecord(KVFillValues{})},
      {kObjectNameId, KVPanelRecord(int32_t{1})},
  };
  for (const auto& c : cases) EXPECT_FALSE(Send(c.id, c.record)) << c.id;
  EXPECT_EQ(SnapshotOf(*m_box), box);
  // A refused value must not leave an empty step in the history.
  EXPECT_EQ(Steps(), steps);
}

// ---- groups ----

class PanelGroupValuesTest : public PanelValuesTest {
 protected:
  // Groups the two boxes of the base fixture and selects the group in their place.
  void SetUp() override {
    PanelValuesTest::SetUp();
    // The base class has selected both boxes. They are deselected before they become members, so
    // that in the tests a value can reach them through the group alone.
    m_view->ClearSelection();
    // The grouping runs in a user action of its own, before any test reads Steps(), so the tests
    // count from there.
    m_document.BeginUserAction(true);
    std::vector<CKVPaint*> members{m_box, m_other};
    m_group = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, members), members, *m_page, -1, false, true);
    m_document.EndUserAction(false);
    ASSERT_NE(m_group, nullptr);
    m_view->AddSelectionEntry(m_group);
  }
  CKVGroup* m_group = nullptr;
};

TEST_F(PanelGroupValuesTest, AGroupPassesFillAndLineToEachMember) {
  const KV_COLOR_WA fill = PanelColour(0x00AA00, 0, KV_COLOR_WA::kColorChanged);
  const int32_t steps = Steps();
  ASSERT_TRUE(Send(kFillColorId, KVPanelRecord(fill)));
  ASSERT_TRUE(Send(kLineWeightId, KVPanelRecord(int32_t{6})));
  // One step per value sent, however many members the group passes it to.
  EXPECT_EQ(Steps(), steps + 2);
  for (CKVShape* member : {m_box, m_other}) {
    EXPECT_EQ(member->GetFillPart().GetFillColor().GetWord(), fill.GetWord());
    EXPECT_EQ(member->GetLineWeight(), 6);
  }
  // A record from a sheet too.
  KVFillValues values;
  values.fillPattern = 4;
  ASSERT_TRUE(SendFromSheet(kFillValuesRecordId, KVPanelRecord(values)));
  EXPECT_EQ(m_box->GetFillPattern(), 4);
  EXPECT_EQ(m_other->GetFillPattern(), 4);
}

TEST_F(PanelGroupValuesTest, TheGroupBehaviourBitsAndLocksAreTheGroupsOwn) {
  KVBehaviorValues values;
  // The mask below names the text bit and the select-only bit, but the value sets just the second.
  // A named bit that is not set gets cleared, so the group's flags must equal select-only exactly
  // and not merely contain it.
  values.groupBehavior = kGroupBehaviorSelectOnly;  // text off, select-only on
  values.lockWidth = 1;
  values.changeMask = kBehaviorGroupText | kBehaviorGroupSelectOnly | kBehaviorLockWidth;
  ASSERT_TRUE(SendFromSheet(kBehaviorValuesRecordId, KVPanelRecord(values)));
  EXPECT_EQ(m_group->GetGroupFlags(), CKVGroup::kSelectGroupOnly);
  EXPECT_TRUE(m_group->GetLockCell(kPropLockWidth)->GetValue());
  // Line and fill go down to the members, but a lock does not: the group's width is locked while
  // the box inside it stays unlocked.
  EXPECT_FALSE(m_box->GetLockCell(kPropLockWidth)->GetValue());
}

// ---- behaviour ----

TEST_F(PanelValuesTest, ABehaviourRecordAppliesOnlyTheMarkedFields) {
  KVBehaviorValues all;
  // Walks over pointers to members to switch these fields on. The record then asks for far more
  // than any one mask names, and a field applied without its mask bit shows up as a change.
  for (uint8_t KVBehaviorValues::*field :
       {&KVBehaviorValues::showObjHandles, &KVBehaviorValues::lockWidth, &KVBehaviorValues::lockHeight,
        &KVBehaviorValues::lockRotate, &KVBehaviorValues::showText}) {
    all.*field = 1;
  }
  // The sense is reversed between record and cell: printable 0 has to turn the non-printing cell
  // on.
  all.printable = 0;
  const struct {
    const char* name;
    uint32_t mask;
    std::function<bool(CKVShape&)> changed;
  } cases[] = {
      {"lock width", kBehaviorLockWidth, [](CKVShape& s) { return s.GetLockCell(kPropLockWidth)->GetValue(); }},
      {"lock rotate", kBehaviorLockRotate, [](CKVShape& s) { return s.GetLockCell(kPropLockRotate)->GetValue(); }},
      {"don't print", kBehaviorPrintable, [](CKVShape& s) { return s.GetNonPrintingCell().GetValue(); }},
      {"one-dimensional", kBehaviorOneDimensional, [](CKVShape& s) { return !s.IsOneDimensional(); }},
  };
  for (const auto& c : cases) {
    KVBehaviorValues values = all;
    values.oneDimensional = 0;
    values.changeMask = c.mask;
    // Read again for every case, because the cases are not undone and build on each other. The
    // record asks for a height lock each time, but no mask here names it, so the value must not
    // move.
    const bool heightBefore = m_box->GetLockCell(kPropLockHeight)->GetValue();
    ASSERT_TRUE(SendFromSheet(kBehaviorValuesRecordId, KVPanelRecord(values))) << c.name;
    EXPECT_TRUE(c.changed(*m_box)) << c.name;
    EXPECT_TRUE(c.changed(*m_other)) << c.name;
    // A field the mask does not name stays.
    EXPECT_EQ(m_box->GetLockCell(kPropLockHeight)->GetValue(), heightBefore) << c.name;
  }
}

// ---- information ----

TEST_F(PanelValuesTest, AnInfoRecordMovingTheObjectsToAClosedLayerEmptiesTheSelection) {
  // Selection is expected to survive only on a layer that is both visible and unlocked. Hiding or
  // locking alone is enough to empty it.
  const struct {
    const char* name;
    bool hidden;
    bool locked;
    bool selectionKept;
  } cases[] = {
      {"a visible layer", false, false, true},
      {"a hidden layer", true, false, false},
      {"a locked layer", false, true, false},
  };
  for (const auto& c : cases) {
    m_document.BeginUserAction(true);
    // The history is passed on only while the document is recording; otherwise the layer is added
    // without one.
    const int32_t added = m_document.AddLayer(m_document.GetHistory().IsRecording() ? &m_document.GetHistory() : nullptr);
    m_document.EndUserAction(false);
    CKVLayer* layer = m_document.FindLayerById(added);
    ASSERT_NE(layer, nullptr) << c.name;
    if (c.hidden) layer->SetVisible(nullptr, false);
    if (c.locked) layer->SetLocked(nullptr, true);
    // The case before may have left the selection full or empty, so it is rebuilt to hold both
    // boxes.
    m_view->ClearSelection();
    m_view->AddSelectionEntry(m_box);
    m_view->AddSelectionEntry(m_other);
    KVInfoValues values;
    values.layerId = added;
    values.name = u"Pumpe";
    // Both fields are marked. The name must reach m_other even in the cases where the layer change
    // empties the selection, so the loss of the selection must not cut the rest of the record
    // short.
    values.changeMask = kInfoLayer | kInfoName;
    ASSERT_TRUE(SendFromSheet(kInfoValuesRecordId, KVPanelRecord(values))) << c.name;
    EXPECT_EQ(m_box->GetLayer(), added) << c.name;
    EXPECT_EQ(m_other->GetLayer(), added) << c.name;
    EXPECT_EQ(m_other->GetNameCell().GetValue(), u"Pumpe") << c.name;
    EXPECT_EQ(m_view->GetSelectionCount(), c.selectionKept ? 2 : 0) << c.name;
  }
}

// Single values differ from the info record here: a name sent by its own id stops at the first
// selected object, whereas the record's name is applied to the second one as well.
TEST_F(PanelValuesTest, NameAndDescriptionGoToTheFirstObjectAndTheLayerToAll) {
  const std::u16string otherName = m_other->GetNameCell().GetValue();
  int32_t steps = Steps();
  ASSERT_TRUE(Send(kObjectNameId, KVPanelRecord(std::u16string(u"Ventil"))));
  ASSERT_TRUE(Send(kObjectDescriptionId, KVPanelRecord(std::u16string(u"DN 50"))));
  EXPECT_EQ(Steps(), steps + 2);
  EXPECT_EQ(m_box->GetNameCell().GetValue(), u"Ventil");
  EXPECT_EQ(m_box->GetDescriptionCell().GetValue(), u"DN 50");
  EXPECT_EQ(m_other->GetNameCell().GetValue(), otherName);
  // The panel sends the layer's id, not its index; index 1 is used just to find a layer.
  const int32_t layer = m_document.GetLayer(1)->GetId();
  steps = Steps();
  ASSERT_TRUE(Send(kObjectLayerId, KVPanelRecord(layer)));
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(m_box->GetLayer(), layer);
  EXPECT_EQ(m_other->GetLayer(), layer);
}

// ---- geometry ----

TEST_F(PanelValuesTest, EachGeometryKindSetsItsFieldOnEverySelectedObjectInOneStep) {
  // The begin and end kinds are tried on a line, which joins the two boxes in the selection as the
  // third object.
  CKVShape* line = AddLine({200, 1200}, {600, 1200});
  m_view->AddSelectionEntry(line);
  const struct {
    const char* name;
    CKVPlaceObject* object;
    KVGeometryKind kind;
    double value;
    std::function<double(CKVPlaceObject&)> read;
  } cases[] = {
      {"width", m_box, KVGeometryKind::kWidth, 250, [](CKVPlaceObject& o) { return o.GetWidthCell().GetDouble(); }},
      {"height", m_other, KVGeometryKind::kHeight, 90, [](CKVPlaceObject& o) { return o.GetHeightCell().GetDouble(); }},
      {"pin x", m_box, KVGeometryKind::kPinX, 1500, [](CKVPlaceObject& o) { return o.GetPinXCell().GetDouble(); }},
      {"pin y", m_other, KVGeometryKind::kPinY, 1700, [](CKVPlaceObject& o) { return o.GetPinYCell().GetDouble(); }},
      {"local pin x", m_box, KVGeometryKind::kLocPinX, 20, [](CKVPlaceObject& o) { return o.GetLocPinXCell().GetDouble(); }},
      {"local pin y", m_box, KVGeometryKind::kLocPinY, 30, [](CKVPlaceObject& o) { return o.GetLocPinYCell().GetDouble(); }},
      {"begin x", line, KVGeometryKind::kBeginX, 300, [](CKVPlaceObject& o) { return o.GetWorldBegin().x; }},
      {"begin y", line, KVGeometryKind::kBeginY, 1100, [](CKVPlaceObject& o) { return o.GetWorldBegin().y; }},
      {"end x", line, KVGeometryKind::kEndX, 900, [](CKVPlaceObject& o) { return o.GetWorldEnd().x; }},
      {"end y", line, KVGeometryKind::kEndY, 1400, [](CKVPlaceObject& o) { return o.GetWorldEnd().y; }},
      {"angle", m_box, KVGeometryKind::kAngle, 0.5, [](CKVPlaceObject& o) { return o.GetAngleCell().GetDouble(); }},
  };
  for (const auto& c : cases) {
    const double before = c.read(*c.object);
    // A value equal to the present one would let the case pass without any write.
    ASSERT_NE(before, c.value) << c.name;
    const int32_t steps = Steps();
    ASSERT_TRUE(Send(kGeometryPanelId, KVPanelRecord(KVGeometryValue{c.kind, c.value}))) << c.name;
    EXPECT_NEAR(c.read(*c.object), c.value, 1e-6) << c.name;
    EXPECT_EQ(Steps(), steps + 1) << c.name;
    ASSERT_TRUE(m_view->OnEditUndo()) << c.name;
    // The undo must bring back the old number, which also gives the next kind the original
    // geometry to start from. The tolerance leaves room for coordinates that are computed rather
    // than stored.
    EXPECT_NEAR(c.read(*c.object), before, 1e-6) << c.name;
  }
}

TEST_F(PanelValuesTest, MovingThePinMovesTheObjectWhileMovingTheLocalPinLeavesItInPlace) {
  // The box spans 400 to 800 with its pin in the middle.
  const struct {
    const char* name;
    KVGeometryKind kind;
    double value;
    double pinX;
    double shift;  // of the box on the page
  } cases[] = {
      {"pin x", KVGeometryKind::kPinX, 1000, 1000, 400},
      {"local pin x", KVGeometryKind::kLocPinX, 0, 400, 0},
  };
  // Takes the smaller x of the two corners, so the result does not depend on which corner the call
  // returns first.
  const auto leftEdge = [this] {
    KV_DPOINT topLeft{}, bottomRight{};
    m_box->GetWorldBoundsCorners(topLeft, bottomRight);
    return std::min(topLeft.x, bottomRight.x);
  };
  // The pin starts at 600. Sending pin x 1000 carries the box 400 to the right. Sending local pin
  // x 0 puts the pin on the box's left edge, so the page pin becomes 400 and the edge does not
  // move. The undo between the cases restores the 400 to 800 span that both rows assume.
  for (const auto& c : cases) {
    const double left = leftEdge();
    ASSERT_TRUE(Send(kGeometryPanelId, KVPanelRecord(KVGeometryValue{c.kind, c.value}))) << c.name;
    EXPECT_NEAR(m_box->GetPinXCell().GetDouble(), c.pinX, 1e-6) << c.name;
    EXPECT_NEAR(leftEdge() - left, c.shift, 1e-6) << c.name;
    m_view->OnEditUndo();
  }
}

TEST_F(PanelValuesTest, SplineSmoothnessChangesOnlyTheDocumentAndAnEqualValueDoesNothing) {
  const int32_t steps = Steps();
  const struct {
    double sent;
    bool handled;
    int32_t smoothness;
  } cases[] = {
      {50.9, true, 50},   // the same whole percentage as before
      {70.4, true, 70},
      {150.0, true, 100},
      {-5.0, true, 0},
      {std::numeric_limits<double>::quiet_NaN(), false, 0},
  };
  // Rows run in order from this 50 and build on each other: 50.9 is cut to 50, 70.4 to 70, 150 is
  // held at 100 and -5 at 0. The last row's 0 is what -5 left behind, because a value that is not
  // a number is refused.
  m_document.SetSplineSmoothing(50);
  for (const auto& c : cases) {
    EXPECT_EQ(Send(kGeometryPanelId, KVPanelRecord(KVGeometryValue{KVGeometryKind::kSplineSmoothness, c.sent})),
              c.handled)
        << c.sent;
    EXPECT_EQ(m_document.GetSplineSmoothing(), c.smoothness) << c.sent;
  }
  // The smoothness is set outside the undo history, so even the accepted values add no step.
  EXPECT_EQ(Steps(), steps);
}

TEST_F(PanelValuesTest, AGeometryValueThatIsNoNumberOrOfNoKindChangesNothing) {
  const double width = m_box->GetWidthCell().GetDouble();
  const int32_t steps = Steps();
  // The cast makes a kind outside the known ones; the value 100 is a valid number, so the refusal
  // comes from the kind alone.
  EXPECT_FALSE(Send(kGeometryPanelId, KVPanelRecord(KVGeometryValue{static_cast<KVGeometryKind>(12), 100.0})));
  EXPECT_FALSE(Send(kGeometryPanelId, KVPanelRecord(KVGeometryValue{KVGeometryKind::kWidth, std::nan("")})));
  EXPECT_FALSE(Send(kGeometryPanelId,
                    KVPanelRecord(KVGeometryValue{KVGeometryKind::kWidth, std::numeric_limits<double>::infinity()})));
  // An exact comparison, since a refused value must not write the width at all.
  EXPECT_EQ(m_box->GetWidthCell().GetDouble(), width);
  EXPECT_EQ(Steps(), steps);
}

// ---- a control's command with a small value ----

TEST_F(PanelValuesTest, AControlCommandIsDroppedWhileItsUpdateDisablesIt) {
  // Without a row of its own the command takes the ordinary route, Undo's here.
  EXPECT_FALSE(m_document.GetHistory().CanUndo());
  // With nothing to undo the command is disabled, so it is dropped and reported as not handled.
  // After the fill pattern below has made a step, the same call goes through.
  EXPECT_FALSE(m_view->OnPanelControlCommand(kCommandEditUndo, 0));
  ASSERT_TRUE(Send(kFillPatternId, KVPanelRecord(int32_t{9})));
  EXPECT_TRUE(m_view->OnPanelControlCommand(kCommandEditUndo, 0));
  // Shows that the undo really ran, not merely that the command was accepted.
  EXPECT_NE(m_box->GetFillPattern(), 9);
}

}  // namespace
