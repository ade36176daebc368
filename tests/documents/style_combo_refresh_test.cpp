// A drawing's style list that changes refills the tool bars' style combos when they show that
// drawing's styles or none, and leaves them to the drawing they show otherwise.
#include <memory>

#include "model/document/containers/style.h"
#include "model/document/document.h"
#include "shell/toolbars/styles_combo.h"
#include "tests/documents/documents_test_support.h"

namespace {

class StyleComboRefreshTest : public DocumentsTest {
 protected:
  void TearDown() override {
    UpdateStylesComboButtons(nullptr);
    DocumentsTest::TearDown();
  }
};

TEST_F(StyleComboRefreshTest, ANewStyleReachesTheCombosOnlyFromTheDrawingTheyShowOrFromAnyWhenTheyShowNone) {
  CKalvenDoc* first = NewDrawing();
  CKalvenDoc* second = NewDrawing();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  CKVDocument& firstModel = first->Model();
  CKVDocument& secondModel = second->Model();
  UpdateStylesComboButtons(nullptr);

  ASSERT_TRUE(firstModel.AddStyle(std::make_unique<CKVStyle>(u"Kessel", CKVStyle::kFill), false));
  EXPECT_EQ(GetStylesComboList(), &firstModel.GetStyles());

  ASSERT_TRUE(secondModel.AddStyle(std::make_unique<CKVStyle>(u"Ventil", CKVStyle::kLine), false));
  EXPECT_EQ(GetStylesComboList(), &firstModel.GetStyles());
}

}  // namespace
