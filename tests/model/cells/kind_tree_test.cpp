/*
 * Asks the kind tree whether a node's kind descends from a given code, over known ancestor lists,
 * unrelated kinds and codes outside the table.
 */
#include "model/cells/objects/kind.h"

#include <gtest/gtest.h>

namespace {

TEST(KindTree, AnswersEveryAncestor) {
  for (int32_t kind : {59, 57, 56, 55, 54, 2, 1, 0}) EXPECT_TRUE(KVKindTreeContains(kKindShape, kind));
  EXPECT_FALSE(KVKindTreeContains(kKindShape, kKindConnector));
  EXPECT_FALSE(KVKindTreeContains(kKindShape, kKindText));
  // The group answers to codes from the shape's list (55, 54, 2) and from the page's list (51, 50,
  // 49).
  for (int32_t kind : {53, 55, 54, 51, 50, 49, 2, 1, 0}) EXPECT_TRUE(KVKindTreeContains(kKindGroup, kind));
  for (int32_t kind : {44, 51, 50, 49, 1, 0}) EXPECT_TRUE(KVKindTreeContains(kKindPage, kind));
  EXPECT_FALSE(KVKindTreeContains(kKindPage, kKindCommonObj));
  EXPECT_TRUE(KVKindTreeContains(kKindSplineStart, kKindSplineSegment));
  EXPECT_TRUE(KVKindTreeContains(kKindCaptionRow, kKindTableRow));
}

TEST(KindTree, DocumentsAndLibrariesAnswerOnlyThemselvesAndZero) {
  for (int32_t node : {kKindDocument, kKindLibrary}) {
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      // Trying each code in the table exposes a stray ancestor, and the message prints the node
      // and code that disagree.
      EXPECT_EQ(KVKindTreeContains(node, kind), kind == node || kind == 0) << node << " " << kind;
    }
  }
}

TEST(KindTree, CodesOutsideTheTableAreNeverContained) {
  EXPECT_FALSE(KVKindTreeContains(kKindShape, -1));
  EXPECT_FALSE(KVKindTreeContains(kKindShape, kKindCount));
  // A node outside the table does not even answer to 0, which the nodes inside it do.
  EXPECT_FALSE(KVKindTreeContains(kKindCount, 0));
}

}  // namespace
