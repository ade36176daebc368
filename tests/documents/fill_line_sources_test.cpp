// The value each fill and line panel control shows: the first selected drawable's own, else the
// current style's when the style defines the attribute's group, else the document's default.
// Every source holds a different value for every attribute, so the value shown names its source.
#include <gtest/gtest.h>

#include <memory>

#include "documents/panels/fill_line_sources.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/containers/containers.h"
#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Checks which source PanelColorValue and PanelCodeValue read when a selected drawable, a current
// style and the document's defaults could each answer. kSourceValues is the single table of
// numbers: the fixture writes its columns into a box, the defaults and, through UseStyle, a new
// current style, and the tests look up the expected number again by control id and source. Box and
// defaults are filled once per test, while the current style carries over between cases, so each
// case calls UseStyle before it asks. The group is left as created and stands for a selection that
// gives no value of its own.
enum class PanelSource { kObject, kStyle, kDefault };
// kNothing becomes a null drawable in Selected.
enum class PanelSelection { kNothing, kBox, kGroup };

// What each source holds for one control.
struct PanelSourceValues {
  // Key of the row. The three values beside it are colours or codes in the same type: 0x101010 is
  // read through SourceRgb, 13 through SourceCode.
  uint32_t id;
  uint32_t object;
  uint32_t style;
  uint32_t fallback;
};

// Colours are RGB words; codes are small numbers.
constexpr PanelSourceValues kSourceValues[] = {
    {kFillColorId, 0x101010, 0x404040, 0x707070},
    {kFillPatternColorId, 0x111111, 0x414141, 0x717171},
    {kShadowColorId, 0x121212, 0x424242, 0x727272},
    {kShadowPatternColorId, 0x131313, 0x434343, 0x737373},
    {kLineColorId, 0x141414, 0x444444, 0x747474},
    {kFillPatternId, 3, 13, 23},
    {kShadowPatternId, 4, 14, 24},
    {kLinePatternId, 5, 15, 25},
    {kLineWeightId, 6, 16, 26},
    {kBeginArrowId, 7, 17, 27},
    {kEndArrowId, 8, 18, 28},
    {kArrowSizeId, 2, 3, 4},
};
// The box's transparencies; the line's must never show.
constexpr uint8_t kBoxFillAlpha = 30;
// The five transparencies differ from each other, from 0, and from the 50 and 60 given to the
// defaults and the style, so one read from the wrong part or source cannot pass.
constexpr uint8_t kBoxFillPatAlpha = 31;
constexpr uint8_t kBoxShadowAlpha = 32;
constexpr uint8_t kBoxShadowPatAlpha = 33;
constexpr uint8_t kBoxLineAlpha = 34;

// Finds the row by id and returns the column of the source: kFillPatternId with kStyle gives 13.
uint32_t SourceValue(uint32_t id, PanelSource source) {
  for (const PanelSourceValues& values : kSourceValues) {
    if (values.id != id) continue;
    switch (source) {
      case PanelSource::kObject: return values.object;
      case PanelSource::kStyle: return values.style;
      case PanelSource::kDefault: return values.fallback;
    }
  }
  // ADD_FAILURE records the failure but does not leave the function, so a value is still needed; 0
  // stands nowhere in the table.
  ADD_FAILURE() << "no values for " << id;
  return 0;
}

// Used both to fill the sources and to state what is expected, so a number changed in the table
// changes on both sides.
KV_COLOR SourceRgb(uint32_t id, PanelSource source) { return KV_COLOR::FromRgb(SourceValue(id, source)); }
int32_t SourceCode(uint32_t id, PanelSource source) { return static_cast<int32_t>(SourceValue(id, source)); }

class FillLineSourcesTest : public ::testing::Test {
 protected:
  // The document must be initialised before page 0 can be taken from it, and the box and the group
  // are both made on that page.
  void SetUp() override {
    InstallFormulaEngine();
    m_document.InitNewDocument();
    CKVPage* page = m_document.GetPageAt(0);
    m_box = page->DrawRect({100, 100}, {500, 400});
    FillBox(*m_box);
    // Nothing is set on the group, so the cases that select it fall through to the style or the
    // defaults.
    m_group = CKVGroup::CreateGroup(page, 9000, {300, 300}, 200, 200);
    FillDefaults(m_document.GetDefaults());
  }

  // Sets all twelve table values on the box. A control added to the table needs a line here, in
  // FillDefaults and in UseStyle, or its source keeps a value the table does not know.
  void FillBox(CKVShape& box) {
    constexpr PanelSource kOwn = PanelSource::kObject;
    box.GetFillPart().SetFillColor(SourceRgb(kFillColorId, kOwn));
    box.GetFillPart().SetFillAlpha(kBoxFillAlpha);
    box.GetFillPart().SetPatColor(SourceRgb(kFillPatternColorId, kOwn));
    box.GetFillPart().SetPatAlpha(kBoxFillPatAlpha);
    box.GetShadowPart().SetFillColor(SourceRgb(kShadowColorId, kOwn));
    box.GetShadowPart().SetFillAlpha(kBoxShadowAlpha);
    box.GetShadowPart().SetPatColor(SourceRgb(kShadowPatternColorId, kOwn));
    box.GetShadowPart().SetPatAlpha(kBoxShadowPatAlpha);
    box.GetLinePart().SetColor(SourceRgb(kLineColorId, kOwn));
    box.GetLinePart().SetAlpha(kBoxLineAlpha);
    box.GetFillPart().SetPattern(SourceCode(kFillPatternId, kOwn));
    box.GetShadowPart().SetPattern(SourceCode(kShadowPatternId, kOwn));
    box.GetLinePart().SetPattern(SourceCode(kLinePatternId, kOwn));
    box.GetLinePart().SetWeight(SourceCode(kLineWeightId, kOwn));
    box.SetLineBegin(nullptr, SourceCode(kBeginArrowId, kOwn));
    box.SetLineEnd(nullptr, SourceCode(kEndArrowId, kOwn));
    box.SetLineEndsSize(nullptr, SourceCode(kArrowSizeId, kOwn));
  }

  // The last source in line, so these values show only when neither the selection nor the style
  // answers.
  static void FillDefaults(CKVDocumentDefaults& defaults) {
    constexpr PanelSource kDef = PanelSource::kDefault;
    defaults.SetFillColor(nullptr, SourceRgb(kFillColorId, kDef));
    defaults.SetFillPatternColor(nullptr, SourceRgb(kFillPatternColorId, kDef));
    defaults.SetShadowColor(nullptr, SourceRgb(kShadowColorId, kDef));
    defaults.SetShadowPatternColor(nullptr, SourceRgb(kShadowPatternColorId, kDef));
    defaults.SetLineColor(nullptr, SourceRgb(kLineColorId, kDef));
    // A default transparency never shows: only an object gives one.
    defaults.SetFillTransparency(nullptr, 50);
    defaults.SetFillPattern(nullptr, SourceCode(kFillPatternId, kDef));
    defaults.SetShadowPattern(nullptr, SourceCode(kShadowPatternId, kDef));
    defaults.SetLinePattern(nullptr, SourceCode(kLinePatternId, kDef));
    defaults.SetLineWeight(nullptr, SourceCode(kLineWeightId, kDef));
    defaults.SetBeginArrow(nullptr, SourceCode(kBeginArrowId, kDef));
    defaults.SetEndArrow(nullptr, SourceCode(kEndArrowId, kDef));
    defaults.SetLineEndSize(nullptr, SourceCode(kArrowSizeId, kDef));
  }

  // A style with the groups as the current style; -1 groups: no current style.
  void UseStyle(int32_t groups) {
    // groups is a set of CKVStyle bits. Styles from earlier cases stay in the list, and only the
    // current index decides whether one of them counts.
    CKVStyleList& styles = m_document.GetStyles();
    if (groups < 0) {
      styles.SetCurrentIndex(-1);
      return;
    }
    // The name takes its letter from the number of styles, Panel A at 0 and Panel B at 1, so the
    // styles appended by a loop get different names.
    auto style = std::make_unique<CKVStyle>(u"Panel " + std::u16string(1, u'A' + styles.GetCount()), groups);
    constexpr PanelSource kSty = PanelSource::kStyle;
    // Every value is set whatever groups the style defines. A style with only the line group still
    // holds the fill colour 0x404040, so a lookup that forgot to check the groups would show it
    // and fail the case.
    style->fill.SetFillColor(SourceRgb(kFillColorId, kSty));
    style->fill.SetPatColor(SourceRgb(kFillPatternColorId, kSty));
    style->shadow.SetFillColor(SourceRgb(kShadowColorId, kSty));
    style->shadow.SetPatColor(SourceRgb(kShadowPatternColorId, kSty));
    style->line.SetColor(SourceRgb(kLineColorId, kSty));
    // Not 0, so that the expected transparency of 0 proves the style's own is left out.
    style->fill.SetFillAlpha(60);
    style->fill.SetPattern(SourceCode(kFillPatternId, kSty));
    style->shadow.SetPattern(SourceCode(kShadowPatternId, kSty));
    style->line.SetPattern(SourceCode(kLinePatternId, kSty));
    style->line.SetWeight(SourceCode(kLineWeightId, kSty));
    style->lineBegin.SetValue(SourceCode(kBeginArrowId, kSty));
    style->lineEnd.SetValue(SourceCode(kEndArrowId, kSty));
    style->lineEndsSize.SetValue(SourceCode(kArrowSizeId, kSty));
    // The list takes over the style and the local pointer is empty afterwards, so all values have
    // to be set before this.
    styles.Append(std::move(style));
    // The style just appended is the last one, at count minus one.
    styles.SetCurrentIndex(styles.GetCount() - 1);
  }

  // The pointer is borrowed; the group stays owned by the fixture.
  const CKVPaint* Selected(PanelSelection selection) const {
    switch (selection) {
      case PanelSelection::kBox: return m_box;
      case PanelSelection::kGroup: return m_group.get();
      case PanelSelection::kNothing: break;
    }
    return nullptr;
  }

  CKVDocument m_document;
  // Not owned here; it is the shape that DrawRect returned for the page.
  CKVShape* m_box = nullptr;
  // Declared after the document, so it is destroyed before the document whose page it was created
  // on.
  std::unique_ptr<CKVGroup> m_group;
};

// One question to the panel. The expected result is given as a source and not as a number, and the
// number is looked up in the table.
struct PanelSourceCase {
  const char* name;
  uint32_t id;
  PanelSelection selection;
  int32_t styleGroups;  // -1: no current style
  PanelSource expected;
  // Compared for colours only; the code cases fill in 0.
  uint8_t transparency;
};

// Negative, which UseStyle takes as the request to have no current style.
constexpr int32_t kNoStyle = -1;
// Short names for the style's group bits, which can be combined with | for a style that defines
// several.
constexpr int32_t kLineGroup = CKVStyle::kLine;
constexpr int32_t kEndsGroup = CKVStyle::kLineEnds;
constexpr int32_t kFillGroup = CKVStyle::kFill;
constexpr int32_t kShadowGroup = CKVStyle::kShadow;

// For each colour the rows set the box against the style, the style against the defaults, or a
// style lacking the right group, which must be skipped and not end the search.
TEST_F(FillLineSourcesTest, ColourControlsTakeTheFirstSourceThatHasTheValue) {
  const PanelSourceCase cases[] = {
      {"a box gives its fill colour and transparency", kFillColorId, PanelSelection::kBox, kFillGroup,
       PanelSource::kObject, kBoxFillAlpha},
      {"a group's mixed fill falls to the style", kFillColorId, PanelSelection::kGroup, kFillGroup,
       PanelSource::kStyle, 0},
      {"a style without the fill group is passed over", kFillColorId, PanelSelection::kGroup, kLineGroup,
       PanelSource::kDefault, 0},
      {"nothing selected, no style: the default", kFillColorId, PanelSelection::kNothing, kNoStyle,
       PanelSource::kDefault, 0},
      {"fill pattern colour of the box", kFillPatternColorId, PanelSelection::kBox, kNoStyle,
       PanelSource::kObject, kBoxFillPatAlpha},
      {"fill pattern colour of the style", kFillPatternColorId, PanelSelection::kNothing, kFillGroup,
       PanelSource::kStyle, 0},
      {"shadow colour of the box", kShadowColorId, PanelSelection::kBox, kShadowGroup, PanelSource::kObject,
       kBoxShadowAlpha},
      {"shadow colour of the style", kShadowColorId, PanelSelection::kGroup, kShadowGroup, PanelSource::kStyle, 0},
      {"shadow colour: a fill style is passed over", kShadowColorId, PanelSelection::kNothing, kFillGroup,
       PanelSource::kDefault, 0},
      {"shadow pattern colour of the box", kShadowPatternColorId, PanelSelection::kBox, kShadowGroup,
       PanelSource::kObject, kBoxShadowPatAlpha},
      {"shadow pattern colour of a shadow-only style", kShadowPatternColorId, PanelSelection::kNothing,
       kShadowGroup, PanelSource::kStyle, 0},
      {"shadow pattern colour: a fill-only style is passed over", kShadowPatternColorId, PanelSelection::kGroup,
       kFillGroup, PanelSource::kDefault, 0},
      {"line colour of the box, never its transparency", kLineColorId, PanelSelection::kBox, kLineGroup,
       PanelSource::kObject, 0},
      {"line colour of the style", kLineColorId, PanelSelection::kGroup, kLineGroup, PanelSource::kStyle, 0},
      {"line colour: a line-ends style is passed over", kLineColorId, PanelSelection::kNothing, kEndsGroup,
       PanelSource::kDefault, 0},
  };
  for (const PanelSourceCase& sourceCase : cases) {
    SCOPED_TRACE(sourceCase.name);
    UseStyle(sourceCase.styleGroups);
    KV_COLOR_WA value;
    // Starts with all bits set, so that the 0 expected below shows the call cleared it.
    value.changes = 0xFF;
    ASSERT_TRUE(PanelColorValue(sourceCase.id, Selected(sourceCase.selection), m_document, value));
    EXPECT_EQ(value.GetWord(), SourceRgb(sourceCase.id, sourceCase.expected).GetWord());
    // Only the box gives a transparency, and not for its line: there 0 is expected although the
    // box's line has 34.
    EXPECT_EQ(value.transparency, sourceCase.transparency);
    EXPECT_EQ(value.changes, 0);
  }
}

TEST_F(FillLineSourcesTest, ShadowPatternColourOfAStyleWithFillAndShadowIsItsFillPatternColour) {
  // With both groups defined the answer is 0x414141, the style's fill pattern colour, and not the
  // 0x434343 it holds for the shadow. The shadow-only row in the test above does get 0x434343, so
  // the fill group makes the difference.
  UseStyle(kFillGroup | kShadowGroup);
  KV_COLOR_WA value;
  ASSERT_TRUE(PanelColorValue(kShadowPatternColorId, nullptr, m_document, value));
  EXPECT_EQ(value.GetWord(), SourceRgb(kFillPatternColorId, PanelSource::kStyle).GetWord());
}

// The same order of sources for patterns, weight and arrows. Line and line ends are separate
// groups: a line style gives no arrows, and a line-ends style gives no weight.
TEST_F(FillLineSourcesTest, CodeControlsTakeTheFirstSourceThatHasTheValue) {
  const PanelSourceCase cases[] = {
      {"fill pattern of the box", kFillPatternId, PanelSelection::kBox, kFillGroup, PanelSource::kObject, 0},
      {"fill pattern of the style", kFillPatternId, PanelSelection::kGroup, kFillGroup, PanelSource::kStyle, 0},
      {"shadow pattern: a fill style is passed over", kShadowPatternId, PanelSelection::kGroup, kFillGroup,
       PanelSource::kDefault, 0},
      {"shadow pattern of the style", kShadowPatternId, PanelSelection::kNothing, kShadowGroup,
       PanelSource::kStyle, 0},
      {"line pattern of the box", kLinePatternId, PanelSelection::kBox, kNoStyle, PanelSource::kObject, 0},
      {"line pattern: nothing selected, no style", kLinePatternId, PanelSelection::kNothing, kNoStyle,
       PanelSource::kDefault, 0},
      {"line weight of the style", kLineWeightId, PanelSelection::kGroup, kLineGroup, PanelSource::kStyle, 0},
      {"line weight: a line-ends style is passed over", kLineWeightId, PanelSelection::kNothing, kEndsGroup,
       PanelSource::kDefault, 0},
      {"begin arrow of the box", kBeginArrowId, PanelSelection::kBox, kEndsGroup, PanelSource::kObject, 0},
      {"begin arrow: a line style is passed over", kBeginArrowId, PanelSelection::kGroup, kLineGroup,
       PanelSource::kDefault, 0},
      {"end arrow of the style", kEndArrowId, PanelSelection::kNothing, kEndsGroup, PanelSource::kStyle, 0},
      {"arrow size of the box", kArrowSizeId, PanelSelection::kBox, kNoStyle, PanelSource::kObject, 0},
      {"arrow size of the style", kArrowSizeId, PanelSelection::kGroup, kEndsGroup | kLineGroup,
       PanelSource::kStyle, 0},
  };
  for (const PanelSourceCase& sourceCase : cases) {
    SCOPED_TRACE(sourceCase.name);
    UseStyle(sourceCase.styleGroups);
    // No source holds -100, so a call that returned true without writing the value would be
    // noticed.
    int32_t value = -100;
    ASSERT_TRUE(PanelCodeValue(sourceCase.id, Selected(sourceCase.selection), m_document, value));
    // Codes repeat between controls, as 4 is both the box's shadow pattern and the default arrow
    // size, but within one row the three differ, so the number still names its source.
    EXPECT_EQ(value, SourceCode(sourceCase.id, sourceCase.expected));
  }
}

TEST_F(FillLineSourcesTest, ACurrentStyleIndexOutsideTheListFallsToTheDefaults) {
  // The style defines both groups asked for below; with a valid index it would answer 0x404040 and
  // 16.
  UseStyle(kFillGroup | kLineGroup);
  // An index equal to the count is one past the last style, so it must act like no current style:
  // 0x707070 and 26 are expected.
  m_document.GetStyles().SetCurrentIndex(m_document.GetStyles().GetCount());
  KV_COLOR_WA colour;
  ASSERT_TRUE(PanelColorValue(kFillColorId, nullptr, m_document, colour));
  EXPECT_EQ(colour.GetWord(), SourceRgb(kFillColorId, PanelSource::kDefault).GetWord());
  int32_t weight = 0;
  // Asked with the group selected, so the lookup passes over a drawable without a value as well as
  // the bad index.
  ASSERT_TRUE(PanelCodeValue(kLineWeightId, m_group.get(), m_document, weight));
  EXPECT_EQ(weight, SourceCode(kLineWeightId, PanelSource::kDefault));
}

}  // namespace
