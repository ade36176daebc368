/*
 * Picks the side at which a connector end meets the whole shape it is glued to. GlueSideShapeOf
 * reads a placed object once into plain frame data, and the rules after it work on that data
 * alone. WholeShapeGlueSide then chooses between the nearest midpoints and a count over the
 * connectors sharing the begin shape. Distances stay squared throughout, which keeps their order
 * but makes them unfit for use as lengths.
 */
#include "model/placed/whole_shape_side.h"

#include <algorithm>
#include <array>

#include "model/placed/place_object.h"

namespace {

double SquaredPointDistance(const KV_DPOINT& a, const KV_DPOINT& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

KVShapeFrame PlacedShapeFrame(CKVPlaceObject& object) {
  KVShapeFrame frame;
  frame.width = object.GetWidthCell().GetDouble();
  frame.height = object.GetHeightCell().GetDouble();
  frame.origin = object.LocalToWorldPoint({0.0, 0.0});
  // Each axis is the image of a unit point less the image of the origin, so turns and flips end up
  // in the axes. With the origin at (5, 5) and (1, 0) landing on (4, 5), axisX is (-1, 0).
  const KV_DPOINT x = object.LocalToWorldPoint({1.0, 0.0});
  const KV_DPOINT y = object.LocalToWorldPoint({0.0, 1.0});
  frame.axisX = {x.x - frame.origin.x, x.y - frame.origin.y};
  frame.axisY = {y.x - frame.origin.x, y.y - frame.origin.y};
  return frame;
}

KVGlueSideShape GlueSideShapeOf(CKVPlaceObject& object) {
  return {PlacedShapeFrame(object), object.GetObstacleBounds()};
}

int32_t OppositeGlueSide(int32_t side) {
  switch (side) {
    case kGlueSideBottom: return kGlueSideTop;
    case kGlueSideTop: return kGlueSideBottom;
    case kGlueSideLeft: return kGlueSideRight;
    // Right falls in here, and so does any code outside 0 to 3.
    default: return kGlueSideLeft;
  }
}

double NearestMidpointDistance(const KVShapeFrame& a, int32_t side, const KVShapeFrame& b) {
  const KV_DPOINT from = SideExitPoint(a, side, 0.0);
  // Side 0 seeds the minimum and the loop covers 1 to 3; code 4 is the centre and must stay out.
  double best = SquaredPointDistance(from, SideExitPoint(b, 0, 0.0));
  for (int32_t other = 1; other < 4; ++other) {
    best = std::min(best, SquaredPointDistance(from, SideExitPoint(b, other, 0.0)));
  }
  return best;
}

double FacingMidpointDistance(const KVShapeFrame& a, int32_t side, const KVShapeFrame& b) {
  return SquaredPointDistance(SideExitPoint(a, side, 0.0), SideExitPoint(b, OppositeGlueSide(side), 0.0));
}

int32_t NearestPairSide(const KVShapeFrame& from, const KVShapeFrame& to) {
  const double dB = NearestMidpointDistance(from, kGlueSideBottom, to);
  const double dT = NearestMidpointDistance(from, kGlueSideTop, to);
  const double dL = NearestMidpointDistance(from, kGlueSideLeft, to);
  const double dR = NearestMidpointDistance(from, kGlueSideRight, to);
  // Top and right must be strictly nearer than the sides they are compared with. If all four
  // distances are equal the answer is bottom, and if top and right tie ahead of the others it is
  // right.
  if (dT < std::min({dB, dL, dR})) return kGlueSideTop;
  if (dR < std::min(dB, dL)) return kGlueSideRight;
  return dB <= dL ? kGlueSideBottom : kGlueSideLeft;
}

int32_t SharedBeginSide(const KVShapeFrame& s, const KVShapeFrame& e, const std::vector<KVShapeFrame>& ends) {
  // Counts of the end shapes lying left, right, above and below S; a direction in which E does
  // not lie is out of play (-1).
  constexpr std::array<int32_t, 4> kDirections{kRouteLeft, kRouteRight, kRouteUp, kRouteDown};
  std::array<int32_t, 4> counts{};
  for (size_t d = 0; d < 4; ++d) counts[d] = ShapeLiesInDirection(s, e, kDirections[d]) ? 0 : -1;
  for (const KVShapeFrame& member : ends) {
    for (size_t d = 0; d < 4; ++d) {
      // The test against zero keeps an excluded direction at -1 however many other shapes lie
      // there.
      if (counts[d] >= 0 && ShapeLiesInDirection(s, member, kDirections[d])) ++counts[d];
    }
  }
  const int32_t L = counts[0], R = counts[1], A = counts[2], B = counts[3];
  auto facing = [&](int32_t side) { return FacingMidpointDistance(s, side, e); };
  const int32_t M = std::max({L, A, R});
  // Bottom wins outright on the highest count: with L = -1, R = 1, A = -1 and B = 2 the answer is
  // bottom.
  if (B > M) return kGlueSideBottom;
  // Sides tied with bottom at the highest count are compared by facing distance, and bottom keeps
  // an equal distance. When E lies in no direction all counts are -1, so all four sides compete
  // here.
  if (B == M) {
    int32_t choice = kGlueSideBottom;
    double best = facing(kGlueSideBottom);
    auto consider = [&](bool candidate, int32_t side) {
      if (candidate && facing(side) < best) {
        best = facing(side);
        choice = side;
      }
    };
    consider(R == B, kGlueSideRight);
    consider(A == B, kGlueSideTop);
    consider(L == B, kGlueSideLeft);
    return choice;
  }
  // Bottom is below the maximum from here on, so only left, top and right remain.
  const int32_t AR = std::max(A, R);
  if (L > AR) return kGlueSideLeft;
  if (L < AR) {
    if (A < R) return kGlueSideRight;
    if (A > R) return kGlueSideTop;
    return facing(kGlueSideTop) > facing(kGlueSideRight) ? kGlueSideRight : kGlueSideTop;
  }
  // Left shares the highest count here. It keeps equal distances, and top has to beat whichever of
  // left and right is leading.
  int32_t choice = kGlueSideLeft;
  double best = facing(kGlueSideLeft);
  if (R == L && facing(kGlueSideRight) < best) {
    best = facing(kGlueSideRight);
    choice = kGlueSideRight;
  }
  if (A == L && facing(kGlueSideTop) < best) choice = kGlueSideTop;
  return choice;
}

int32_t WholeShapeGlueSide(const KVGlueSidePair& pair, bool forBegin) {
  const KVGlueSideShape& self = forBegin ? pair.begin : pair.end;
  const KVGlueSideShape& other = forBegin ? pair.end : pair.begin;
  // In this case each end is judged from its own shape, so the two sides need not be opposite.
  if (pair.begin.obstacleBox.Meets(pair.end.obstacleBox) || pair.sharingCount == 1) {
    return NearestPairSide(self.frame, other.frame);
  }
  const int32_t side = SharedBeginSide(pair.begin.frame, pair.end.frame, pair.sharedBeginEnds);
  // The shared side is worked out from the begin shape for both ends, so both calls must get the
  // same pair. If the begin leaves at the right, the end is met at the left.
  return forBegin ? side : OppositeGlueSide(side);
}
