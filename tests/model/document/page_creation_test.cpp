/*
 * Covers how pages come into being: created from an id, inserted by a document, cloned, or filled
 * from another page. Shapes get their ids from the document, which can then look them up. A clone
 * is a separate page owned by the caller until it is inserted. Cloning and copying onto an
 * existing page differ in how they treat the background page.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/number_text.h"
#include "model/drawables/shapes/shape.h"

namespace {

TEST(PageCreationTest, ANewPageIsNamedPageAndItsId) {
  std::unique_ptr<CKVPage> page = CKVPage::CreatePage(12, nullptr);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetName(), u"Page12");
  EXPECT_EQ(page->GetId(), 12);

  CKVDocument document;
  document.InitNewDocument();
  CKVPage* added = document.InsertPage(nullptr, -1, false);
  ASSERT_NE(added, nullptr);
  // The document picks the id, so the expected name is built from it and not written out.
  EXPECT_EQ(added->GetName(), u"Page" + FormatDecimalText(added->GetId()));
  EXPECT_EQ(added->GetDocument(), &document);
}

CKVShape* AddShapeTo(CKVDocument& document, CKVPage& page, double pinX) {
  auto shape = std::make_unique<CKVShape>(&page);
  shape->SetId(document.NewObjectId());
  shape->GetPinXCell().SetDouble(pinX);
  shape->GetWidthCell().SetDouble(10.0);
  CKVShape* added = shape.get();
  page.AppendPaint(std::move(shape));
  return added;
}

TEST(PageCreationTest, AClonedPageHoldsCopiesWithFreshIdsAndKeepsNoBackgroundPage) {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage& source = *document.GetPageAt(0);
  CKVShape* a = AddShapeTo(document, source, 100.0);
  CKVShape* b = AddShapeTo(document, source, 250.0);
  // The values set from here on differ from those of a new page, so a property the clone missed
  // would show.
  source.SetName(u"Plan");
  source.SetOptionByte(7);
  source.SetOriginX(5.0);
  source.SetOriginY(-3.0);
  source.SetBackgroundId(99);

  std::unique_ptr<CKVPage> clone = source.ClonePage();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone->GetId(), source.GetId());
  EXPECT_EQ(clone->GetName(), u"Plan");
  EXPECT_EQ(clone->GetOptionByte(), 7);
  EXPECT_EQ(clone->GetOriginX(), 5.0);
  EXPECT_EQ(clone->GetOriginY(), -3.0);
  // The clone drops the reference to 99 and starts with 0, while the name, option byte and origin
  // are carried over.
  EXPECT_EQ(clone->GetBackgroundId(), 0);
  ASSERT_EQ(clone->GetPaintCount(), 2);
  CKVPaint* copyA = clone->GetPaintAt(0);
  CKVPaint* copyB = clone->GetPaintAt(1);
  EXPECT_DOUBLE_EQ(copyA->GetPinXCell().GetDouble(), 100.0);
  EXPECT_DOUBLE_EQ(copyB->GetPinXCell().GetDouble(), 250.0);
  // Each copy is compared with both originals, so swapped ids would be caught as well as kept
  // ones.
  for (CKVPaint* copy : {copyA, copyB}) {
    EXPECT_NE(copy->GetId(), a->GetId());
    EXPECT_NE(copy->GetId(), b->GetId());
  }
  EXPECT_EQ(document.FindObjectById(a->GetId()), a);  // the originals keep theirs

  CKVPage* inserted = document.InsertPage(std::move(clone), -1, false);
  // Inserting moves the page without rebuilding its shapes, so the pointers taken from the clone
  // still hold and lookup by id finds them.
  EXPECT_EQ(document.FindObjectById(copyA->GetId()), copyA);
  EXPECT_EQ(inserted->GetDocument(), &document);

  // Copying onto a page keeps the target's background page.
  CKVPage* target = document.InsertPage(nullptr, -1, false);
  target->SetBackgroundId(42);
  // The shapes come from the source, but 42 stays where the source has 99.
  target->CopyPageFrom(source);
  EXPECT_EQ(target->GetBackgroundId(), 42);
  EXPECT_EQ(target->GetPaintCount(), 2);

  CKVPage detached(3);
  EXPECT_EQ(detached.ClonePage(), nullptr);  // no document
}

}  // namespace
