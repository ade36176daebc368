// The tip over the drawing follows the pointer: an object's description (the outermost group's
// for a member of an unselected group) while shape tips are on; over nothing no tip shows.
#include <QTest>

#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "tests/view/view_fixture.h"

namespace {

struct TipCase {
  const char* what;
  KV_DPOINT point;
  bool boxSelected;
  bool shapeTips;
  bool controlTips;
  // An empty text means that no tip shows.
  std::u16string tip;
};

class ViewTipsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    m_box->SetDescription(nullptr, u"Pumpe P1");
    CKVShape* left = AddBox({1200, 400, 1400, 600});
    CKVShape* right = AddBox({1600, 400, 1800, 600});
    // The member has a description of its own, so the test can tell the group's tip from the
    // member's.
    left->SetDescription(nullptr, u"Glied");
    m_document.BeginUserAction(true);
    std::vector<CKVPaint*> members{left, right};
    CKVGroup* group = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, members), members, *m_page, -1,
                                             false, true);
    m_document.EndUserAction(false);
    // Ends only SetUp when grouping fails, before the null group would be used below.
    ASSERT_NE(group, nullptr);
    group->UpdateLocalFrame();
    group->SetDescription(nullptr, u"Gruppe");
  }
  CKVShape* m_box = nullptr;
};

TEST_F(ViewTipsTest, TheTipNamesWhatLiesUnderThePointer) {
  // The point (1300, 500) lies in the left member, which spans 1200 to 1400 by 400 to 600, yet the
  // group's text is expected. Control tips make no difference over a selected box's body.
  const TipCase cases[] = {
      {"an unselected box", {500, 450}, false, true, true, u"Pumpe P1"},
      {"shape tips off", {500, 450}, false, false, true, u""},
      {"a member of an unselected group", {1300, 500}, false, true, true, u"Gruppe"},
      {"a selected box", {500, 450}, true, true, true, u"Pumpe P1"},
      {"a selected box with control tips off", {500, 450}, true, true, false, u"Pumpe P1"},
      {"empty page", {1000, 1000}, false, true, true, u""},
  };
  CKalvenView& view = OpenView();
  CKVPreferences preferences;
  view.SetPreferences(&preferences);
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.what);
    preferences.m_shapeTips = c.shapeTips ? 1 : 0;
    preferences.m_controlTips = c.controlTips ? 1 : 0;
    view.ClearSelection();
    if (c.boxSelected) view.Select(m_box);
    // Goes to a point 20 units aside first, so that the second move really changes the position.
    // Cases that follow each other may use the same point, as the first two do with (500, 450).
    QTest::mouseMove(&view, At({c.point.x + 20, c.point.y}));
    QTest::mouseMove(&view, At(c.point));
    EXPECT_EQ(view.GetTipText(), c.tip);
  }
  // The view keeps a pointer to the local preferences and outlives them, so it must let go of them
  // before the test returns.
  view.SetPreferences(nullptr);
}

}  // namespace
