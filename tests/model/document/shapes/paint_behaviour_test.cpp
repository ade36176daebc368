/*
 * These tests build a paint inside a group on a page and check how the paint combines its own
 * settings with those of the group above it. Resize behaviour and hyperlinks are looked up from
 * the member outwards, and outlines are collected only for a linked paint on a visible layer. The
 * document holds the page, group and member, while the tests work through raw pointers into that
 * tree. The last test needs no document and averages the pins of free-standing paints.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/hyperlink.h"
#include "model/document/layer.h"
#include "model/drawables/paint/paint.h"

namespace {

// A page holding a group (id 10) whose member is a paint (id 11).
struct GroupedPaint {
  // The order matters: each object is handed to its owner first and then fetched back by index, so
  // group and member point at what the document holds. They are valid only as long as the document
  // member lives.
  GroupedPaint() {
    document.AppendPage(std::make_unique<CKVPage>());
    CKVPage* page = document.GetPageAt(0);
    page->InsertPaintAt(-1, std::make_unique<CKVGroup>(page, 10));
    group = static_cast<CKVGroup*>(page->GetPaintAt(0)->AsPaint());
    group->InsertPaintAt(-1, std::make_unique<CKVPaint>(group, 11));
    member = group->GetPaintAt(0)->AsPaint();
  }
  CKVDocument document;
  CKVGroup* group = nullptr;
  CKVPaint* member = nullptr;
};

bool HasGenerated(const CKVProperty& cell) {
  return cell.GetFormula() != nullptr && cell.GetFormula()->HasFlag(kFormulaGenerated);
}

void GiveGeneratedFormula(CKVLinkProperty& cell) {
  auto formula = std::make_unique<KVFormula>();
  formula->SetFlags(kFormulaGenerated);
  cell.SetFormula(std::move(formula));
}

}  // namespace

TEST(PaintBehaviour, GroupSettingIsInheritedAndAppliedToTheSize) {
  GroupedPaint scene;
  scene.group->GetResizeBehaviourCell().SetByte(1);
  GiveGeneratedFormula(scene.member->GetWidthCell());
  GiveGeneratedFormula(scene.member->GetHeightCell());
  // The value stored and the value returned differ. The cell keeps 2, which defers to the group,
  // while the result is the behaviour in force, here the group's 1. Applying it also drops the
  // generated width and height formulas.
  EXPECT_EQ(scene.member->SetResizeBehaviour(nullptr, 2, 0), 1);
  EXPECT_EQ(scene.member->GetResizeBehaviourCell().GetValue(), 2);
  EXPECT_FALSE(scene.member->GetWidthCell().HasFormula());
  EXPECT_FALSE(scene.member->GetHeightCell().HasFormula());
  // Value 3 touches no formula.
  GiveGeneratedFormula(scene.member->GetWidthCell());
  EXPECT_EQ(scene.member->SetResizeBehaviour(nullptr, 3, 0), 3);
  EXPECT_TRUE(HasGenerated(scene.member->GetWidthCell()));
  scene.member->GetWidthCell().ClearFormula();
}

TEST(PaintBehaviour, UseGroupSettingAtTheTopScales) {
  GroupedPaint scene;
  // The group sits on the page: its value 2 means scaling with a group that is not there.
  EXPECT_EQ(scene.group->SetResizeBehaviour(nullptr, 2, 0), 0);
  // Mode 1 reads the cell: its own setting unless that defers to a group.
  EXPECT_EQ(scene.group->SetResizeBehaviour(nullptr, 1, 1), 0);
  scene.group->GetResizeBehaviourCell().SetByte(1);
  // Mode 1 ignores the value passed: 0 goes in, yet 1 comes back, read from the cell set just
  // above.
  EXPECT_EQ(scene.group->SetResizeBehaviour(nullptr, 0, 1), 1);
  EXPECT_EQ(scene.member->GetTopLevelObject(), scene.group);
  EXPECT_EQ(scene.group->GetTopLevelObject(), scene.group);
}

TEST(PaintBehaviour, HyperlinksOfTheMemberOrItsGroup) {
  GroupedPaint scene;
  CKVHyperlinkBook& book = scene.document.GetHyperlinkBook();
  KVHyperlinkDesc address;
  address.kind = kLinkAddress;
  address.text = u"http://example.invalid/";
  ASSERT_TRUE(book.AddLinkWithId(4, address));
  // Id 5 is a link that exists in the book but has an empty description, so a cell can refer to it
  // without leading anywhere.
  ASSERT_TRUE(book.AddLinkWithId(5, KVHyperlinkDesc{}));
  EXPECT_EQ(scene.member->FindHyperlink(nullptr), nullptr);
  scene.group->GetHyperlinkCell().SetInt(4);
  EXPECT_EQ(scene.member->FindHyperlink(nullptr), scene.group);
  // The argument is where the search stops, and that paint itself is left out. Stopping at the
  // group hides the group's link, and stopping at the member ends the search before it begins.
  EXPECT_EQ(scene.member->FindHyperlink(scene.group), nullptr);
  EXPECT_EQ(scene.member->FindHyperlink(scene.member), nullptr);
  // A link without a target does not count.
  scene.member->GetHyperlinkCell().SetInt(5);
  EXPECT_EQ(scene.member->FindHyperlink(nullptr), scene.group);
  scene.member->GetHyperlinkCell().SetInt(4);
  EXPECT_EQ(scene.member->FindHyperlink(nullptr), scene.member);
}

TEST(PaintBehaviour, OutlinesOfVisibleLinkedPaints) {
  GroupedPaint scene;
  CKVHyperlinkBook& book = scene.document.GetHyperlinkBook();
  KVHyperlinkDesc page;
  page.kind = kLinkPage;
  ASSERT_TRUE(book.AddLinkWithId(6, page));
  std::vector<KVPaintOutline> outlines;
  EXPECT_EQ(scene.member->CollectOutlines(outlines, nullptr), 0);
  scene.member->GetHyperlinkCell().SetInt(6);
  EXPECT_EQ(scene.member->CollectOutlines(outlines, nullptr), 1);
  ASSERT_EQ(outlines.size(), 1u);
  EXPECT_EQ(outlines[0].link, book.FindLink(6));
  // Four corners plus the first one repeated, so the outline closes on itself.
  ASSERT_EQ(outlines[0].outline.size(), 5u);
  EXPECT_EQ(outlines[0].outline.front().x, outlines[0].outline.back().x);
  EXPECT_EQ(outlines[0].outline.front().y, outlines[0].outline.back().y);

  scene.document.Layers().push_back(std::make_unique<CKVLayer>(
      3, u"Hidden", KV_COLOR(), CKVLayer::kDefaultFlags & ~CKVLayer::kVisible));
  scene.member->SetLayerDirect(3);
  // The vector still holds the entry from the earlier call, so 0 is the number added by this call
  // and not the vector's size.
  EXPECT_EQ(scene.member->CollectOutlines(outlines, nullptr), 0);
  EXPECT_EQ(scene.member->ReplaceLayer(nullptr, 3, 0), 0);
  EXPECT_EQ(scene.member->ReplaceLayer(nullptr, 3, 7), 0);
}

TEST(PaintBehaviour, AverageWorldPinSkipsNulls) {
  CKVPaint a(nullptr, 1, {10, 20}, 4, 4);
  CKVPaint b(nullptr, 2, {30, 40}, 4, 4);
  KV_DPOINT mean;
  EXPECT_FALSE(CKVPaint::AverageWorldPin({}, false, mean));
  // The divisor counts only the real paints: (10 + 30) / 2 = 20 and (20 + 40) / 2 = 30. Dividing
  // by the list's length of 3 would give 13.3 and 20.
  ASSERT_TRUE(CKVPaint::AverageWorldPin({&a, nullptr, &b}, false, mean));
  EXPECT_DOUBLE_EQ(mean.x, 20);
  EXPECT_DOUBLE_EQ(mean.y, 30);
  a.Clear(false);
  b.Clear(false);
}
