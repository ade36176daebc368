#include <gtest/gtest.h>

#include <memory>

#include "model/containers.h"
#include "model/document.h"
#include "model/number_text.h"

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
  EXPECT_EQ(added->GetName(), u"Page" + FormatDecimalText(added->GetId()));
  EXPECT_EQ(added->GetDocument(), &document);
}

}  // namespace
