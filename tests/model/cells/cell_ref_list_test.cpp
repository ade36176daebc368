#include "model/cells/objects/cell_ref_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Stand-ins for cells: the list only keeps and compares addresses.
const CKVProperty* RefListCell(int i) {
  static char cells[16];
  return reinterpret_cast<const CKVProperty*>(&cells[i]);
}

std::vector<const CKVProperty*> RefListContents(const KVCellRefList& list) {
  return {list.begin(), list.end()};
}

// Lists of every length across the move from the list itself to the heap: pushes, removals of
// repeated cells and moves keep the order and leave the source empty.
TEST(CellRefList, KeepsOrderAcrossTheMoveToTheHeap) {
  for (int count = 0; count <= 9; ++count) {
    KVCellRefList list;
    std::vector<const CKVProperty*> expected;
    for (int i = 0; i < count; ++i) {
      list.push_back(RefListCell(i % 3));
      expected.push_back(RefListCell(i % 3));
    }
    ASSERT_EQ(RefListContents(list), expected) << count;

    list.Remove(RefListCell(1));
    std::erase(expected, RefListCell(1));
    ASSERT_EQ(RefListContents(list), expected) << count;

    KVCellRefList moved(std::move(list));
    EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): the moved-from state
    EXPECT_EQ(RefListContents(moved), expected) << count;

    KVCellRefList target;
    target.push_back(RefListCell(5));
    target.push_back(RefListCell(6));
    target.push_back(RefListCell(7));
    target = std::move(moved);
    EXPECT_EQ(RefListContents(target), expected) << count;
    target.push_back(RefListCell(8));
    expected.push_back(RefListCell(8));
    EXPECT_EQ(RefListContents(target), expected) << count;
  }
}

}  // namespace
