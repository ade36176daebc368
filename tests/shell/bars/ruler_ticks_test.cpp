// What a ruler shows, as numbers: tick lengths for its thickness, the spacing of the ticks for
// the unit and zoom, which ticks carry labels and what the labels read, with the drawing scale
// and the zero point taken into account, and only the ticks that can reach the strip drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "model/base/length_units.h"
#include "render/line_pattern_unit.h"
#include "shell/frame/ruler_ticks.h"

namespace {

// 96 dots an inch: pixels per model unit (0.1 mm).
constexpr double kScreenPixelsPerUnit = 96.0 / 254.0;

struct RulerLengthsCase {
  const char* label;
  bool horizontal;
  int thickness;
  KVRulerTickLengths expected;
};

// The lengths halve from one to the next with the remainder dropped: a thickness of 40 gives 20,
// 10, 5 and 2. An upright ruler of 10 would get 5, 2, 1 and 0 that way, but keeps the 9, 4, 2 and
// 1 of thickness 18. At 20 the halving applies again, which pins the lower limit from both sides.
TEST(RulerTicks, TickLengthsFollowTheThicknessAndAThinUprightRulerKeepsItsSmallestLengths) {
  const RulerLengthsCase cases[] = {
      {"top ruler of the usual thickness", true, 18, {9, 4, 2, 1}},
      {"left ruler of the usual thickness", false, 18, {9, 4, 2, 1}},
      {"thicker top ruler", true, 40, {20, 10, 5, 2}},
      {"thicker left ruler", false, 40, {20, 10, 5, 2}},
      {"thinner left ruler keeps the usual lengths", false, 10, {9, 4, 2, 1}},
      {"left ruler just past the usual thickness", false, 20, {10, 5, 2, 1}},
  };
  for (const RulerLengthsCase& c : cases) {
    SCOPED_TRACE(c.label);
    const KVRulerTickLengths lengths = RulerTickLengths(c.horizontal, c.thickness);
    EXPECT_EQ(lengths.l1, c.expected.l1);
    EXPECT_EQ(lengths.l2, c.expected.l2);
    EXPECT_EQ(lengths.l3, c.expected.l3);
    EXPECT_EQ(lengths.l4, c.expected.l4);
  }
}

struct RulerStepCase {
  const char* label;
  int unit;
  double zoom;
  // Counted in units of 0.1 mm, so a millimetre is 10.0, an inch 254 and a sixteenth of an inch
  // 254 / 16 = 15.875.
  double inchesOrMm;  // the step at zoom 1 in model units, expected from the band
};

TEST(RulerTicks, TheTickStepIsARoundStepOfTheUnitChosenByZoom) {
  const RulerStepCase cases[] = {
      {"millimetres at 100 %: one millimetre", kUnitMillimeters, 1.0, 10.0},
      {"millimetres at 200 %: half a millimetre", kUnitMillimeters, 2.0, 5.0},
      {"millimetres at 10 %: one centimetre", kUnitMillimeters, 0.1, 100.0},
      {"millimetres at 7.62 and up: a tenth", kUnitMillimeters, 7.62, 1.0},
      {"fractional inches at 100 %: a sixteenth", kUnitInchesFractional, 1.0, 254.0 / 16},
      {"decimal inches at 100 %: five hundredths", kUnitInchesDecimal, 1.0, 12.7},
      {"decimal inches at 0.76 (inclusive band)", kUnitInchesDecimal, 0.76, 25.4},
      {"centimetres at 500 %: half a millimetre", kUnitCentimeters, 5.0, 5.0},
      {"metres at 100 %: four millimetres", kUnitMeters, 1.0, 40.0},
      {"yards at 0.14 (inclusive band)", kUnitYards, 0.14, 18.288 * 5},
      {"a unit past the table: one model unit", 40, 3.0, 1.0},
  };
  for (const RulerStepCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The function returns the step already multiplied by the zoom, so the expected step is scaled
    // before comparing. Millimetres at zoom 2 expect 5 * 2 = 10, and at zoom 0.1 they expect 100 *
    // 0.1 = 10. Note the argument order, zoom before unit.
    EXPECT_NEAR(LinePatternUnitLength(c.zoom, c.unit), c.inchesOrMm * c.zoom, 1e-9);
  }
}

struct RulerLabelCase {
  const char* label;
  double length;
  int unit;
  const char16_t* text;
};

// Only zeros after a decimal point may go: 1.5 stays, 2.0 becomes "2", and 100 must not shrink to
// "1". Fractional inches put the whole part before the fraction and leave out whichever part is
// zero, as in "1/2" and "1".
TEST(RulerTicks, DecimalLabelsLoseTrailingZerosAndFractionalOnesStayAsFormatted) {
  const RulerLabelCase cases[] = {
      {"one and a half inches", 1.5, kUnitInchesDecimal, u"1.5"},
      {"two inches", 2.0, kUnitInchesDecimal, u"2"},
      {"two inches off by a rounding", 20 * 0.1, kUnitInchesDecimal, u"2"},
      {"ten millimetres", 10.0, kUnitMillimeters, u"10"},
      {"a hundred millimetres keeps its zeros", 100.0, kUnitMillimeters, u"100"},
      {"the zero point", 0.0, kUnitMillimeters, u"0"},
      {"before the zero point", -10.0, kUnitMillimeters, u"-10"},
      {"a quarter centimetre", 0.25, kUnitCentimeters, u"0.25"},
      {"half an inch, fractional", 0.5, kUnitInchesFractional, u"1/2"},
      {"one and a half inches, fractional", 1.5, kUnitInchesFractional, u"1 1/2"},
      {"a whole inch, fractional", 1.0, kUnitInchesFractional, u"1"},
  };
  for (const RulerLabelCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(RulerLabelText(c.length, c.unit), std::u16string(c.text));
  }
}

// The scale of a top ruler at 96 dots an inch.
KVRulerScale RulerScaleOf(int unit, double zoom, double drawingScale, double origin) {
  KVRulerAxis axis;
  axis.zoom = zoom;
  axis.unit = unit;
  axis.drawingScale = drawingScale;
  axis.pixelsPerUnit = kScreenPixelsPerUnit;
  axis.origin = origin;
  return ComputeRulerScale(axis);
}

std::vector<KVRulerTick> RulerTicksOf(const KVRulerScale& scale, int unit, int from, int to) {
  std::vector<KVRulerTick> ticks;
  // The strip to draw equals the whole range here, so clipping removes nothing inside it. The
  // lengths are those of a top ruler 18 thick, {9, 4, 2, 1}, which the expected lengths of the
  // tick cases rest on.
  CollectRulerTicks(scale, RulerTickLengths(true, 18), unit, true, from, to, from, to, ticks);
  return ticks;
}

// The tick standing at the pixel of tick `index`, if any.
std::optional<KVRulerTick> RulerTickAt(const std::vector<KVRulerTick>& ticks, const KVRulerScale& scale, int index) {
  // The pixel is worked out with the same rounding the collected ticks are checked against.
  // Millimetres at zoom 1 have a pitch of 96 / 25.4, about 3.78 pixels, so with the origin at 20
  // tick 10 stands near 57.8. A pixel identifies one tick only while the pitch is at least one
  // pixel.
  const int32_t pixel = RoundRulerValue(scale.origin + index * scale.pitch);
  for (const KVRulerTick& tick : ticks) {
    if (tick.pixel == pixel) return tick;
  }
  return std::nullopt;
}

struct RulerTickCase {
  const char* label;
  int unit;
  double zoom;
  double drawingScale;
  double origin;
  // Counted from the zero point, so ticks before it have negative indexes. It is not a position in
  // the collected vector, which may also hold ticks before the zero point.
  int index;
  // In terms of the lengths {9, 4, 2, 1}, a labelled tick has l1 = 9, a half-way or quarter tick
  // l2 + l3 = 6, an even tick of fractional inches l2 + l4 = 5, and the others l2 = 4.
  int length;
  const char16_t* text;  // empty: no label
};

// A label is the index times the value of one tick. At drawing scale 2 a millimetre tick counts 2,
// so tick 10 reads "20"; at zoom 2 it counts 0.5, so tick 10 reads "5". The cases with the origin
// at 300 leave room for negative indexes inside the range from 0 to 800, and check that they
// follow the same pattern as positive ones.
TEST(RulerTicks, EachTickHasTheLengthAndLabelItsIndexGives) {
  const RulerTickCase cases[] = {
      {"millimetres: the zero point", kUnitMillimeters, 1.0, 1.0, 20.0, 0, 9, u"0"},
      {"millimetres: an unlabelled millimetre", kUnitMillimeters, 1.0, 1.0, 20.0, 3, 4, u""},
      {"millimetres: half way", kUnitMillimeters, 1.0, 1.0, 20.0, 5, 6, u""},
      {"millimetres: the tenth tick", kUnitMillimeters, 1.0, 1.0, 20.0, 10, 9, u"10"},
      {"millimetres: the twentieth tick", kUnitMillimeters, 1.0, 1.0, 20.0, 20, 9, u"20"},
      {"drawing scale 2 doubles the label", kUnitMillimeters, 1.0, 2.0, 20.0, 10, 9, u"20"},
      {"zoom 2: ticks every half millimetre", kUnitMillimeters, 2.0, 1.0, 20.0, 10, 9, u"5"},
      {"before a moved zero point: negative", kUnitMillimeters, 1.0, 1.0, 300.0, -10, 9, u"-10"},
      {"before a moved zero point: half way", kUnitMillimeters, 1.0, 1.0, 300.0, -5, 6, u""},
      {"before a moved zero point: a millimetre", kUnitMillimeters, 1.0, 1.0, 300.0, -7, 4, u""},
      {"fractional inches: every eighth tick is half an inch", kUnitInchesFractional, 1.0, 1.0, 20.0, 8, 9, u"1/2"},
      {"fractional inches: a whole inch", kUnitInchesFractional, 1.0, 1.0, 20.0, 16, 9, u"1"},
      {"fractional inches: a quarter tick", kUnitInchesFractional, 1.0, 1.0, 20.0, 4, 6, u""},
      {"fractional inches: an even tick", kUnitInchesFractional, 1.0, 1.0, 20.0, 2, 5, u""},
      {"fractional inches: an odd tick", kUnitInchesFractional, 1.0, 1.0, 20.0, 3, 4, u""},
      {"fractional inches before the zero point: even", kUnitInchesFractional, 1.0, 1.0, 300.0, -6, 5, u""},
      {"decimal inches: half an inch", kUnitInchesDecimal, 1.0, 1.0, 20.0, 10, 9, u"0.5"},
      {"decimal inches: one and a half", kUnitInchesDecimal, 1.0, 1.0, 20.0, 30, 9, u"1.5"},
      {"decimal inches: two", kUnitInchesDecimal, 1.0, 1.0, 20.0, 40, 9, u"2"},
  };
  for (const RulerTickCase& c : cases) {
    SCOPED_TRACE(c.label);
    const KVRulerScale scale = RulerScaleOf(c.unit, c.zoom, c.drawingScale, c.origin);
    const std::vector<KVRulerTick> ticks = RulerTicksOf(scale, c.unit, 0, 800);
    const std::optional<KVRulerTick> tick = RulerTickAt(ticks, scale, c.index);
    // The optional is dereferenced below, so a missing tick has to end the test here.
    ASSERT_TRUE(tick.has_value());
    EXPECT_EQ(tick->length, c.length);
    // An empty text starts with its terminator, so one field of the case gives both the expected
    // flag and the expected label.
    EXPECT_EQ(tick->labelled, c.text[0] != u'\0');
    EXPECT_EQ(tick->label, std::u16string(c.text));
  }
}

TEST(RulerTicks, AMillimetreRulerAtFullSizeTicksEveryMillimetreAndLabelsEveryCentimetre) {
  // With the origin at 0 and the range starting at 0, the position in the vector is also the tick
  // index. A collected tick before pixel 0 would shift every check in the loop.
  const KVRulerScale scale = RulerScaleOf(kUnitMillimeters, 1.0, 1.0, 0.0);
  EXPECT_NEAR(scale.pitch, 10 * kScreenPixelsPerUnit, 1e-9);
  EXPECT_NEAR(scale.valuePerTick, 1.0, 1e-12);
  // The pixels of neighbouring ticks differ by the pitch, rounded; every tenth is labelled.
  const std::vector<KVRulerTick> ticks = RulerTicksOf(scale, kUnitMillimeters, 0, 400);
  // Without this an empty result would pass, as the loop would have nothing to check.
  ASSERT_FALSE(ticks.empty());
  for (size_t i = 0; i < ticks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ticks[i].pixel, RoundRulerValue(static_cast<double>(i) * scale.pitch));
    EXPECT_EQ(ticks[i].labelled, i % 10 == 0);
  }
}

// The strip runs from clipNear to clipFar along the ruler, whichever way the ruler lies.
struct RulerClipCase {
  const char* label;
  bool horizontal;
  int clipNear;
  int clipFar;
  bool labelShown;   // the labelled tick at pixel 100
  bool plainShown;   // the plain tick one pitch before it
};

// A label on a top ruler reaches onwards from its tick, here from 100 to 110, so a strip starting
// at 105 still needs it and one starting at 111 does not. On an upright ruler it reaches back,
// from 100 to 90, so a strip ending at 96 needs it and one ending at 89 does not. A plain tick has
// no such reach and must lie in the strip itself.
TEST(RulerTicks, OnlyTicksThatCanReachTheStripAreDrawnAndLabelsReachTenPixelsACharacter) {
  // Millimetres with the zero point at 100: the "0" label is one character, 10 pixels.
  const KVRulerScale scale = RulerScaleOf(kUnitMillimeters, 1.0, 1.0, 100.0);
  // This is 100 - 3.78, about 96.2, the last tick before the zero point. The strip ending at plain
  // - 1 leaves it out by a single pixel.
  const int plain = RoundRulerValue(100.0 - scale.pitch);
  const RulerClipCase cases[] = {
      {"strip over both", true, 90, 110, true, true},
      {"strip ending before the plain tick", true, 0, plain - 1, false, false},
      {"label reaching the strip from before it", true, 105, 200, true, false},
      {"label too far before the strip", true, 111, 200, false, false},
      {"upright: label reaching the strip from after it", false, 0, 96, true, true},
      {"upright: label too far after the strip", false, 0, 89, false, false},
  };
  for (const RulerClipCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<KVRulerTick> ticks;
    // The range stays at 0 to 400 in every case, so only the strip decides which ticks are
    // collected.
    CollectRulerTicks(scale, RulerTickLengths(c.horizontal, 18), kUnitMillimeters, c.horizontal, 0, 400,
                      c.clipNear, c.clipFar, ticks);
    bool label = false;
    bool plainTick = false;
    for (const KVRulerTick& tick : ticks) {
      label = label || (tick.pixel == 100 && tick.labelled);
      plainTick = plainTick || (tick.pixel == plain && !tick.labelled);
    }
    EXPECT_EQ(label, c.labelShown);
    EXPECT_EQ(plainTick, c.plainShown);
  }
}

TEST(RulerTicks, AScaleThatHasGoneWrongGivesNoTicksInsteadOfEndlessOnes) {
  // Stepping by 0 would stay in place, by -3 would move away from the end, and by 1e-9 would need
  // about 1e12 ticks for 1000 pixels. NaN makes ordered comparisons false, so a check written as a
  // plain "too small" test would let it through.
  const double pitches[] = {0.0, -3.0, 1e-9, std::nan(""), INFINITY};
  for (const double pitch : pitches) {
    SCOPED_TRACE(pitch);
    KVRulerScale scale;
    // The pitch is set directly instead of through ComputeRulerScale, so the collector itself has
    // to refuse it. The value per tick is a valid one, which leaves the pitch as the only reason
    // for the empty result.
    scale.pitch = pitch;
    scale.valuePerTick = 1.0;
    EXPECT_TRUE(RulerTicksOf(scale, kUnitMillimeters, 0, 1000).empty());
  }
}

}  // namespace
