/*
 * Answers whether one kind of object counts as another from a table holding, for each kind code,
 * the set of itself and its ancestors. The table is filled once, on the first query, and then only
 * read, so each later query is a range check and one bit test.
 */
#include "model/cells/objects/kind.h"

#include <array>
#include <bitset>
#include <initializer_list>

namespace {

using KindSet = std::bitset<kKindCount>;

// Sets are used rather than single parent links because a kind can have several branches above it:
// a page is a master group (51) and also an owner (1).
struct KindTree {
  std::array<KindSet, kKindCount> ancestors{};

  // Nothing is inherited from an ancestor's own entry, so the list must name the whole chain up to
  // 0. Leaving 57 out for a smart connector would make that test false even though its parent 60
  // has it.
  void Node(int32_t code, std::initializer_list<int32_t> kinds) {
    ancestors[code].set(code);
    for (int32_t kind : kinds) ancestors[code].set(kind);
  }

  KindTree() {
    Node(kKindObject, {});
    Node(kKindSIOwner, {0});
    Node(kKindCommonObj, {1, 0});
    Node(kKindProperty, {0});
    Node(kKindRefProperty, {3, 0});
    Node(kKindLinkProperty, {3, 0});
    // Codes without a Node call, such as 16 and 19, keep an empty set and do not even match
    // themselves.
    for (int32_t cell : {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17}) Node(cell, {5, 3, 0});
    for (int32_t cell : {18, 20, 21, 22, 24, 25}) Node(cell, {4, 3, 0});
    Node(kKindSegment, {0});
    Node(kKindStartSegment, {30, 0});
    Node(kKindLineSegment, {30, 0});
    // The start of a spline counts as a spline segment (35), not as a start segment (31).
    Node(kKindSplineStart, {35, 30, 0});
    Node(kKindSplineSegment, {30, 0});
    Node(kKindPage, {51, 50, 49, 1, 0});
    Node(kKindDocument, {0});
    Node(kKindServiceObj, {2, 1, 0});
    Node(kKindGuide, {46, 2, 1, 0});
    Node(kKindServiceObjContainer, {0});
    Node(kKindPaintObjContainer, {0});
    Node(kKindMasterGroup, {50, 49, 0});
    Node(kKindGroup, {55, 54, 51, 50, 49, 2, 1, 0});
    Node(kKindPlaceObject, {2, 1, 0});
    Node(kKindPaint, {54, 2, 1, 0});
    Node(kKindDrawPaint, {55, 54, 2, 1, 0});
    Node(kKindArrowDrawPaint, {56, 55, 54, 2, 1, 0});
    Node(kKindText, {54, 2, 1, 0});
    Node(kKindShape, {57, 56, 55, 54, 2, 1, 0});
    Node(kKindConnector, {57, 56, 55, 54, 2, 1, 0});
    Node(kKindPicture, {56, 55, 54, 2, 1, 0});
    Node(kKindOlePaint, {55, 54, 2, 1, 0});
    Node(kKindSmartConnector, {60, 57, 56, 55, 54, 2, 1, 0});
    Node(kKindRasterPicture, {61, 56, 55, 54, 2, 1, 0});
    Node(kKindVectorPicture, {61, 56, 55, 54, 2, 1, 0});
    for (int32_t picture : {66, 67, 68}) Node(picture, {65, 61, 56, 55, 54, 2, 1, 0});
    Node(kKindTableCell, {0});
    Node(kKindTablePropertyCell, {69, 0});
    Node(kKindTableCaptionCell, {69, 0});
    Node(kKindTableRow, {0});
    Node(kKindCaptionRow, {72, 0});
    Node(kKindLibrary, {0});
  }
};

const KindTree& Tree() {
  static const KindTree tree;
  return tree;
}

}  // namespace

bool KVKindTreeContains(int32_t node, int32_t kind) {
  // The array index is unchecked and bitset::test throws when out of range, so unknown codes are
  // answered with false first.
  if (node < 0 || node >= kKindCount || kind < 0 || kind >= kKindCount) return false;
  return Tree().ancestors[node].test(kind);
}
