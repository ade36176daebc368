/*
 * Picks a tick step for a display unit in two parts: a base length fixed by the unit and a
 * multiplier looked up by zoom in a table that several units may share. The product is scaled by
 * the zoom. Lengths are in tenths of a millimetre, so an inch is 254. Multipliers shrink as the
 * zoom grows, which keeps the scaled step within a moderate range.
 */
#include "render/line_pattern_unit.h"

#include <initializer_list>

#include "model/base/draw/measure_port.h"
#include "model/base/length_units.h"

namespace {

// A band holds zooms below its limit (up to it when inclusive); the zoom past the last band takes
// the last multiplier.
struct StepBand {
  double limit;
  bool inclusive;
  double multiplier;
};

// Bands stand in rising order of limit, since the first match wins.
struct StepBands {
  std::initializer_list<StepBand> bands;
  double last;
};

// With the yards table, a zoom of exactly 0.14 gives 5 and anything just above it gives 2.5. Zero
// falls in the first band.
double StepMultiplierFor(const StepBands& table, double zoom) {
  for (const StepBand& band : table.bands) {
    if (band.inclusive ? zoom <= band.limit : zoom < band.limit) return band.multiplier;
  }
  return table.last;
}

// Multipliers apply to the unit's base: 50 makes 0.1 yd, 0.25 ft or 0.2 m.
const StepBands kYardsFeetMetres{{{0.02, false, 50}, {0.1, false, 25}, {0.14, true, 5}, {0.55, true, 2.5},
                                  {8, false, 1}, {16, false, 0.25}},
                                 0.125};
// On the 1/8 inch base, 48 makes 6 inches and 2 makes a quarter inch.
const StepBands kFeetAndInches{{{0.02, false, 48}, {0.1, false, 24}, {0.14, true, 6}, {0.55, true, 2},
                                {8, false, 1}, {16, false, 0.25}},
                               0.125};
// On the 1/16 inch base the multipliers 2, 1 and 0.25 give 1/8, 1/16 and 1/64 inch.
const StepBands kInches{{{0.015, false, 100}, {0.03, true, 50}, {0.06, true, 20}, {0.15, true, 10},
                         {0.29, true, 5}, {0.76, true, 2}, {2.8, false, 1}, {6, false, 0.25},
                         {15, false, 0.125}},
                        0.0625};
const StepBands kCentimetres{{{0.02, false, 100}, {0.03, true, 50}, {0.06, true, 20}, {0.15, true, 10},
                              {0.37, true, 5}, {0.76, true, 2}, {4, false, 1}, {8, false, 0.5},
                              {16, false, 0.25}},
                             0.125};
const StepBands kMillimetres{{{0.02, false, 100}, {0.05, true, 50}, {0.07, true, 20}, {0.15, true, 10},
                              {0.37, true, 5}, {0.76, true, 2}, {1.53, false, 1}, {3.8, false, 0.5},
                              {7.62, false, 0.2}},
                             0.1};
const StepBands kLongDistances{{{0.02, false, 50}, {0.05, false, 25}, {0.15, true, 10}, {0.27, true, 5},
                                {0.75, true, 2.5}, {8, false, 1}, {16, false, 0.25}},
                               0.125};
// All limits are exclusive here: zoom 2 already takes 0.3, not 0.5.
const StepBands kScreen{{{0.02, false, 50}, {0.05, false, 20}, {0.1, false, 10}, {0.25, false, 5},
                         {0.5, false, 2}, {1.25, false, 1}, {2, false, 0.5}, {3.8, false, 0.3},
                         {7.62, false, 0.1}, {10, false, 0.05}, {20, false, 0.03}},
                        0.02};

}  // namespace

double LinePatternUnitLength(double zoom, int unit) {
  double base = 1.0;
  const StepBands* table = nullptr;
  switch (unit) {
    case kUnitYards: base = 18.288; table = &kYardsFeetMetres; break;               // 0.002 yd
    case kUnitFeetDecimal: base = 15.24; table = &kYardsFeetMetres; break;          // 0.005 ft
    case kUnitFeetDecimalInches: base = 25.4; table = &kFeetAndInches; break;       // 0.1 in
    case kUnitFeetFractionalInches: base = 31.75; table = &kFeetAndInches; break;   // 1/8 in
    case kUnitInchesDecimal: base = 12.7; table = &kInches; break;                  // 0.05 in
    case kUnitInchesFractional: base = 15.875; table = &kInches; break;             // 1/16 in
    case kUnitMeters: base = 40; table = &kYardsFeetMetres; break;                  // 0.004 m
    case kUnitCentimeters: base = 10; table = &kCentimetres; break;                 // 1 mm
    case kUnitMillimeters: base = 10; table = &kMillimetres; break;                 // 1 mm
    case kUnitKilometers: base = 20; table = &kLongDistances; break;
    case kUnitMiles: base = 37.04; table = &kLongDistances; break;
    case kUnitPixels:
    case kUnitPoints: {
      // Ten screen pixels; a screen that tells no resolution counts as 96 dots an inch.
      const int dpi = GetScreenDpiX();
      // At 96 dots an inch this is 10 * 254 / 96, about 26.46 units.
      base = 10 * 254.0 / (dpi > 0 ? dpi : 96);
      table = &kScreen;
      break;
    }
    // Leaves before the lookup, so table is never null below.
    default: return zoom;
  }
  // Decimal inches at zoom 0.5 take multiplier 2: 12.7 * 2 * 0.5 = 12.7, the same as at zoom 1
  // with multiplier 1.
  return base * StepMultiplierFor(*table, zoom) * zoom;
}
