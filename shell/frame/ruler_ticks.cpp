#include "shell/frame/ruler_ticks.h"

#include <cmath>
#include <limits>

#include "model/base/length_units.h"
#include "render/line_pattern_unit.h"
#include "render/units.h"

namespace {

// Beyond this many ticks a scale has gone wrong (a zoom or resolution near zero).
constexpr double kMaxRulerTicks = 100000.0;
// The furthest a label reaches past its tick: 10 pixels a character, 16 characters.
constexpr double kRulerLabelLead = 160.0;

// The lengths the vertical ruler falls back to when it is too thin for the halving rule.
int ThinRulerLength(int length, int roundedDown, int fallback) { return roundedDown > 8 ? length : fallback; }

}  // namespace

KVRulerTickLengths RulerTickLengths(bool horizontal, int thickness) {
  KVRulerTickLengths lengths;
  if (horizontal) {
    lengths.l1 = thickness / 2;
    lengths.l2 = lengths.l1 / 2;
    lengths.l3 = lengths.l1 / 4;
    lengths.l4 = lengths.l1 / 8;
    return lengths;
  }
  const int even = thickness - thickness % 2;
  lengths.l1 = even > 18 ? thickness / 2 : 9;
  const int l1 = lengths.l1;
  lengths.l2 = ThinRulerLength(l1 / 2, l1 - l1 % 2, 4);
  lengths.l3 = ThinRulerLength(l1 / 4, l1 - l1 % 4, 2);
  lengths.l4 = ThinRulerLength(l1 / 8, l1 - l1 % 8, 1);
  return lengths;
}

bool IsFractionalRulerUnit(int unit) {
  return unit == kUnitFeetFractionalInches || unit == kUnitInchesFractional || unit == kUnitMiles;
}

KVRulerScale ComputeRulerScale(const KVRulerAxis& axis) {
  KVRulerScale scale;
  const double step = LinePatternUnitLength(axis.zoom, axis.unit);
  scale.pitch = step * axis.pixelsPerUnit;
  const double factor = GetLengthUnit(axis.unit).factor;
  scale.valuePerTick = axis.zoom != 0.0 && factor != 0.0 ? axis.drawingScale * step / axis.zoom / factor : 0.0;
  scale.origin = axis.origin;
  return scale;
}

int32_t RoundRulerValue(double value) {
  const double rounded = value >= 0 ? value + 0.5000001 : value - 0.5000001;
  if (!(std::fabs(rounded) < static_cast<double>(std::numeric_limits<int32_t>::max()))) {
    return rounded > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(rounded);
}

std::u16string RulerLabelText(double length, int unit) {
  std::u16string text;
  FormatLengthWithUnits(text, ConvertUnitsToInternal(length, unit), unit, false);
  // Whole inches come with the blank that would part them from a fraction; it shows nothing and
  // would only make the label seem longer.
  while (!text.empty() && text.back() == u' ') text.pop_back();
  if (IsFractionalRulerUnit(unit)) return text;
  while (text.size() > 1 && text.find(u'.') < text.size() - 1 && text.back() == u'0') text.pop_back();
  if (!text.empty() && text.back() == u'.') text.pop_back();
  return text;
}

void CollectRulerTicks(const KVRulerScale& scale, const KVRulerTickLengths& lengths, int unit,
                       bool horizontal, int nearEdge, int farEdge, int clipNear, int clipFar,
                       std::vector<KVRulerTick>& out) {
  const double pitch = scale.pitch;
  if (!(pitch > 0.0) || !std::isfinite(pitch) || !std::isfinite(scale.origin)) return;
  if (farEdge <= nearEdge || (farEdge - nearEdge + kRulerLabelLead) / pitch > kMaxRulerTicks) return;
  const bool eighths = IsFractionalRulerUnit(unit);
  // From far enough before the near edge that every label reaching into the strip is met, so
  // that a strip drawn after a scroll matches the picture around it.
  const double start = nearEdge - kRulerLabelLead;
  const double first = scale.origin + std::floor((start - scale.origin) / pitch) * pitch;
  for (double p = first; p < farEdge; p += pitch) {
    const int32_t index = RoundRulerValue((p - scale.origin) / pitch);
    const int32_t n = RoundRulerValue(p);
    KVRulerTick tick;
    tick.pixel = n;
    if (index % (eighths ? 8 : 10) == 0) {
      tick.labelled = true;
      tick.length = lengths.l1;
      tick.label = RulerLabelText(index * scale.valuePerTick, unit);
      const int reach = 10 * static_cast<int>(tick.label.size());
      const bool shown = horizontal ? (clipNear - reach <= n && n <= clipFar)
                                    : (clipNear - reach <= n && n <= clipFar + reach);
      if (shown) out.push_back(std::move(tick));
      continue;
    }
    if (n < clipNear || n > clipFar) continue;
    if (eighths) {
      tick.length = index % 4 == 0   ? lengths.l2 + lengths.l3
                    : index % 2 == 0 ? lengths.l2 + lengths.l4
                                     : lengths.l2;
    } else {
      tick.length = index % 5 == 0 ? lengths.l2 + lengths.l3 : lengths.l2;
    }
    out.push_back(std::move(tick));
  }
}
