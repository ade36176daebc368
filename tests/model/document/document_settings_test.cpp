#include <gtest/gtest.h>

#include <functional>

#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"
#include "model/document/document.h"
#include "model/document/document_defaults.h"
#include "model/cells/property_ids.h"

namespace {

struct DefaultSettingCase {
  const char* name;
  std::function<void(CKVDocumentDefaults&, CKVCommandHistory*)> set;
  std::function<int32_t(const CKVDocumentDefaults&)> read;
};

// Every default setter is undone and redone by its own command, the transparencies included.
TEST(DocumentDefaultsTest, EverySettingUndoesAndRedoes) {
  const DefaultSettingCase cases[] = {
      {"line pattern", [](auto& d, auto* h) { d.SetLinePattern(h, 3); },
       [](const auto& d) { return d.GetPen().pattern; }},
      {"line weight", [](auto& d, auto* h) { d.SetLineWeight(h, 12); },
       [](const auto& d) { return d.GetPen().weight; }},
      {"line transparency", [](auto& d, auto* h) { d.SetLineTransparency(h, 40); },
       [](const auto& d) { return int32_t(d.GetPen().transparency); }},
      {"fill colour", [](auto& d, auto* h) { d.SetFillColor(h, KV_COLOR(3)); },
       [](const auto& d) { return int32_t(d.GetFill().fillColor.GetWord()); }},
      {"fill pattern transparency", [](auto& d, auto* h) { d.SetFillPatternTransparency(h, 30); },
       [](const auto& d) { return int32_t(d.GetFill().patternTransparency); }},
      {"fill transparency", [](auto& d, auto* h) { d.SetFillTransparency(h, 50); },
       [](const auto& d) { return int32_t(d.GetFill().fillTransparency); }},
      {"shadow pattern transparency",
       [](auto& d, auto* h) { d.SetShadowPatternTransparency(h, 60); },
       [](const auto& d) { return int32_t(d.GetShadow().patternTransparency); }},
      {"shadow transparency", [](auto& d, auto* h) { d.SetShadowTransparency(h, 70); },
       [](const auto& d) { return int32_t(d.GetShadow().fillTransparency); }},
      {"end arrow", [](auto& d, auto* h) { d.SetEndArrow(h, 13); },
       [](const auto& d) { return d.GetEndArrow(); }},
  };
  for (const DefaultSettingCase& test : cases) {
    CKVDocument document;
    CKVDocumentDefaults& defaults = document.GetDefaults();
    const int32_t before = test.read(defaults);
    document.BeginUserAction(true);
    test.set(defaults, &document.GetHistory());
    document.EndUserAction(false);
    const int32_t after = test.read(defaults);
    ASSERT_NE(before, after) << test.name;
    ASSERT_TRUE(document.Undo()) << test.name;
    EXPECT_EQ(test.read(defaults), before) << test.name;
    ASSERT_TRUE(document.Redo()) << test.name;
    EXPECT_EQ(test.read(defaults), after) << test.name;
  }
}

TEST(DocumentDefaultsTest, ReplaysIgnoreValuesOutOfRange) {
  CKVDocument document;
  CKVCommandHistory& history = document.GetHistory();
  const struct { int32_t type; uint32_t value; } refused[] = {{138, 17}, {139, 501}, {141, 61},
                                                              {143, 5}};
  for (const auto& test : refused) {
    CKVCommand command(test.type, &document, KVInPlaceValue{test.value});
    history.BeginGroup();
    document.ApplyCommand(command);
    EXPECT_TRUE(history.GetRecordingGroup()->empty()) << test.type;
  }
  EXPECT_EQ(document.GetDefaults().GetPen().pattern, 1);
  EXPECT_EQ(document.GetDefaults().GetPen().weight, 1);
  EXPECT_EQ(document.GetDefaults().GetBeginArrow(), 0);
  EXPECT_EQ(document.GetDefaults().GetLineEndSize(), 0);
}

// Shapes of a new document cast no shadow: the default shadow has no pattern, a pattern colour of
// index 0 and a colour of index 15, ready for when a pattern is chosen.
TEST(DocumentDefaultsTest, ANewDocumentsShadowDrawsNothing) {
  CKVDocument document;
  document.InitNewDocument();
  const CKVBrush& shadow = document.GetDefaults().GetShadow();
  EXPECT_EQ(shadow.pattern, 0);
  EXPECT_EQ(shadow.patternColor.GetWord(), KV_COLOR(0).GetWord());
  EXPECT_EQ(shadow.fillColor.GetWord(), KV_COLOR(15).GetWord());
}

TEST(DocumentDrawingScaleTest, TheScaleReadBackIsTheScaleSet) {
  CKVDocument document;
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 1.0);
  EXPECT_TRUE(document.SetDrawingScale(4.0));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 4.0);
  EXPECT_DOUBLE_EQ(document.GetPropertyCellById(kPropDocScale, 0, 0)->GetDouble(), 4.0);
  EXPECT_FALSE(document.SetDrawingScale(4.0));  // unchanged
  EXPECT_TRUE(document.SetDrawingScale(0.25));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 0.25);
  for (double refused : {0.0, -2.0}) EXPECT_FALSE(document.SetDrawingScale(refused));
  EXPECT_DOUBLE_EQ(document.GetDrawingScale(), 0.25);
}

}  // namespace
