// The document's style operations undo and redo: a removed style comes back where it stood, an
// added one goes again, a renamed one takes its old name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/document/document.h"
#include "model/document/containers/style.h"

namespace {

// Each Step is one user action, so one Undo takes back what its function did. The document is set
// up as a new one first; the tests therefore compare with indexes and counts they have read, not
// with fixed numbers.
class StyleUndoTest : public ::testing::Test {
 protected:
  void SetUp() override { document.InitNewDocument(); }
  void Step(const std::function<void()>& step) {
    document.BeginUserAction(true);
    step();
    document.EndUserAction(false);
  }
  // Gives -1 when no style has the name, which the tests use as their check for absence.
  int32_t IndexOf(const std::u16string& name) { return document.GetStyles().IndexOfName(name); }

  CKVDocument document;
};

// The pointer comparison shows that undo restores the removed object itself and not a copy, so
// pointers to the style stay good. The index and the count are read after both additions, just
// before the removal.
TEST_F(StyleUndoTest, UndoingARemovalBringsTheSameStyleBackToItsPlace) {
  Step([&] { document.AddStyle(std::make_unique<CKVStyle>(u"First", 0x7F), true); });
  Step([&] { document.AddStyle(std::make_unique<CKVStyle>(u"Second", 0x7F), true); });
  const int32_t index = IndexOf(u"First");
  ASSERT_NE(index, -1);
  CKVStyle* first = document.GetStyles().GetAt(index);
  const int32_t count = document.GetStyles().GetCount();

  Step([&] { document.RemoveStyle(u"First", true); });
  EXPECT_EQ(IndexOf(u"First"), -1);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(IndexOf(u"First"), index);
  EXPECT_EQ(document.GetStyles().GetAt(index), first);
  EXPECT_EQ(document.GetStyles().GetCount(), count);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(IndexOf(u"First"), -1);
  // Takes the removal back once more, so that the next two undos meet the additions, newest first:
  // "Second" goes, then "First".
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(IndexOf(u"First"), index);

  // Undoing the additions takes the styles away again.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(IndexOf(u"Second"), -1);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(IndexOf(u"First"), -1);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(IndexOf(u"First"), index);
}

// After each move one of the two names must be found and the other gone, so a rename can't leave a
// second style behind.
TEST_F(StyleUndoTest, UndoingARenameGivesTheOldNameBack) {
  Step([&] { document.AddStyle(std::make_unique<CKVStyle>(u"Plain", 0x7F), true); });
  Step([&] { document.RenameStyle(u"Plain", u"Fancy", true); });
  EXPECT_EQ(IndexOf(u"Plain"), -1);
  ASSERT_TRUE(document.Undo());
  EXPECT_NE(IndexOf(u"Plain"), -1);
  EXPECT_EQ(IndexOf(u"Fancy"), -1);
  ASSERT_TRUE(document.Redo());
  EXPECT_NE(IndexOf(u"Fancy"), -1);
}

// Covers choosing a style and choosing none, which is -1.
TEST_F(StyleUndoTest, UndoingACurrentStyleChoiceGivesThePreviousOneBack) {
  Step([&] { document.AddStyle(std::make_unique<CKVStyle>(u"Plain", 0x7F), true); });
  const int32_t before = document.GetStyles().GetCurrentIndex();
  for (const int32_t chosen : {IndexOf(u"Plain"), -1}) {
    SCOPED_TRACE(chosen);
    Step([&] { document.SetCurrentStyleIndex(chosen, true); });
    ASSERT_EQ(document.GetStyles().GetCurrentIndex(), chosen);
    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(document.GetStyles().GetCurrentIndex(), before);
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(document.GetStyles().GetCurrentIndex(), chosen);
    // Ends the round in the undone state, so the second choice starts from the same current index
    // as the first.
    ASSERT_TRUE(document.Undo());
  }
}

}  // namespace
