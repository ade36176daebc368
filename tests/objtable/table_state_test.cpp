// The table's saved window state: its kind, owner, scroll positions and the mask of shown sections
// with the display mode, and what a stored record does to a table.
#include "model/document/view_state.h"
#include "tests/objtable/table_fixture.h"

namespace {

TEST_F(ObjectTableTest, TheSavedStateNamesTheOwnerTheShownSectionsAndTheMode) {
  auto view = MakeView({300, 150});
  view->GetSection(1)->SetVisible(false);
  view->RecalcLayout();
  view->ScrollBy(false, 40);
  KVViewState record;
  view->CaptureViewRecord(record);
  EXPECT_EQ(record.kind, KVViewState::kObjectTable);
  EXPECT_EQ(record.targetId, m_shape->GetId());
  EXPECT_EQ(record.scrollY, 40);
  int32_t mask = kTableFormulaModeBit;
  for (int32_t i = 0; i < view->GetSectionCount(); ++i) {
    if (i != 1) mask |= view->GetSection(i)->GetSectionBit();
  }
  EXPECT_EQ(static_cast<int32_t>(record.zoom), mask);
  EXPECT_EQ(record.mode, 0);
  EXPECT_EQ(record.reserved, 0);
}

TEST_F(ObjectTableTest, ARestoredStateShowsItsSectionsInItsModeWithinTheScrollLimits) {
  auto view = MakeView({300, 150});
  KVViewState record;
  record.kind = KVViewState::kObjectTable;
  const int32_t shown = view->GetSection(0)->GetSectionBit();
  record.zoom = static_cast<double>(shown);
  record.scrollY = 100000;
  view->ApplyViewRecord(record);
  EXPECT_FALSE(view->IsFormulaMode());
  for (int32_t i = 0; i < view->GetSectionCount(); ++i) {
    const CKVSITable& grid = *view->GetSection(i);
    EXPECT_EQ(grid.IsVisible(), (grid.GetSectionBit() & shown) != 0) << i;
    EXPECT_FALSE(grid.IsFormulaMode()) << i;
  }
  EXPECT_EQ(view->GetVerticalOffset(), std::max(view->GetContentHeight() - view->ClientRect().height(), 0));

  // A damaged mask shows every section.
  record.zoom = std::nan("");
  view->ApplyViewRecord(record);
  for (const auto& grid : view->GetSections()) EXPECT_TRUE(grid->IsVisible());
}

}  // namespace
