// The View page: it shows the record, each option the user changes reaches its own stored value
// on OK and no other, the arrows step the point sizes, the zoom size follows its box, and a
// colour button takes the colour chosen in the colour dialog.
#include <QToolButton>

#include "app/preferences/page_view.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/color/color.h"
#include "shell/toolbars/push_color_button.h"
#include "tests/app/preferences/prefs_pages_fixture.h"
#include "toolkit/colors/color_model.h"

namespace {

constexpr int32_t kGridColor = 1218;

// The up (0) or down (1) arrow of an up-down item.
void ClickArrow(const CKVPropertySheet& sheet, int32_t id, int arrow) {
  QWidget* upDown = FindDialogItem(sheet.GetActivePage(), id);
  ASSERT_NE(upDown, nullptr) << id;
  const QList<QToolButton*> arrows = upDown->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QTest::mouseClick(arrows[arrow], Qt::LeftButton);
}

using ViewPageTest = PrefsPagesTest;

TEST_F(ViewPageTest, ShowsTheRecordAndAnOkWithoutChangesKeepsIt) {
  CKVPreferences record;
  record.m_greekingSize = 6;
  record.m_autoZoomSize = 11;
  record.m_autoZoom = 0;
  record.m_shapeTips = 0;
  record.m_smartToolSwitching = 1;
  record.m_gridColor = MakeColorRef(10, 20, 30);
  const CKVPreferences before = record;
  ASSERT_EQ(RunSheet(record, kPrefsViewPage, [](CAppPrefsDlg& sheet) {
              EXPECT_EQ(Text(sheet, kViewGreekPoints), "6");
              EXPECT_EQ(Text(sheet, kViewAutoZoomPoints), "11");
              EXPECT_FALSE(Checked(sheet, kViewAutoZoom));
              EXPECT_FALSE(Enabled(sheet, kViewAutoZoomPoints));
              EXPECT_FALSE(Enabled(sheet, kViewAutoZoomArrows));
              EXPECT_TRUE(Enabled(sheet, kViewGreekPoints));
              EXPECT_FALSE(Checked(sheet, kViewShapeTips));
              EXPECT_TRUE(Checked(sheet, kViewLibraryTips));
              EXPECT_TRUE(Checked(sheet, kViewSmartTools));
              ASSERT_NE(sheet.GetViewPage()->GetColorButton(kGridColor), nullptr);
              EXPECT_EQ(sheet.GetViewPage()->GetColorButton(kGridColor)->m_color, MakeColorRef(10, 20, 30));
              ClickSheetButton(sheet, kIdOk);
            }),
            kIdOk);
  EXPECT_EQ(Changes(before, record), std::vector<std::string>{});
}

TEST_F(ViewPageTest, EachOptionChangedReachesItsOwnStoredValue) {
  const auto click = [](int32_t id) { return [id](CAppPrefsDlg& sheet) { Click(sheet, id); }; };
  const auto type = [](int32_t id, const char* text) {
    return [id, text](CAppPrefsDlg& sheet) { Type(sheet, id, text); };
  };
  const std::vector<PageChangeCase> cases = {
      {"autoscrolling", click(kViewAutoScroll), {"AppPrefsView/UseAutoScroll=0"}},
      {"docking", click(kViewDocking), {"AppPrefsView/UseWndDock=0"}},
      {"font list", click(kViewWysiwygFonts), {"AppPrefsView/UseWysywygFonts=0"}},
      {"hyperlinks", click(kViewMarkLinks), {"AppPrefsView/MarkTextLinks=0"}},
      {"smart tools", click(kViewSmartTools), {"AppPrefsView/SmartToolSwitching=1"}},
      {"auto zoom", click(kViewAutoZoom), {"AppPrefsView/UseAutoZoom=0"}},
      {"gallery at start", click(kViewStartupDialog), {"AppPrefsView/UseStartupDlg=0"}},
      {"library tips", click(kViewLibraryTips), {"AppPrefsView/UseLibTips=0"}},
      {"shape tips", click(kViewShapeTips), {"AppPrefsView/UseShapeTips=0"}},
      {"handle tips", click(kViewControlTips), {"AppPrefsView/UseCtrlTips=0"}},
      {"zoom size typed", type(kViewAutoZoomPoints, " 20 "), {"AppPrefsView/AutoZoomPoints=20"}},
      {"greeking size typed", type(kViewGreekPoints, "0"), {"AppPrefsView/GreekPoints=0"}},
      {"greeking size up", [](CAppPrefsDlg& s) { ClickArrow(s, kViewGreekArrows, 0); }, {"AppPrefsView/GreekPoints=5"}},
      {"zoom size down twice",
       [](CAppPrefsDlg& s) {
         ClickArrow(s, kViewAutoZoomArrows, 1);
         ClickArrow(s, kViewAutoZoomArrows, 1);
       },
       {"AppPrefsView/AutoZoomPoints=6"}},
      {"the arrow steps from what was typed",
       [](CAppPrefsDlg& s) {
         Type(s, kViewGreekPoints, "40");
         ClickArrow(s, kViewGreekArrows, 0);
       },
       {"AppPrefsView/GreekPoints=41"}},
  };
  ExpectEachChangeAlone(kPrefsViewPage, cases);
}

TEST_F(ViewPageTest, TheDownArrowStopsAtZero) {
  CKVPreferences record;
  record.m_greekingSize = 0;
  ASSERT_EQ(RunSheet(record, kPrefsViewPage,
                     [](CAppPrefsDlg& sheet) {
                       ClickArrow(sheet, kViewGreekArrows, 1);
                       EXPECT_EQ(Text(sheet, kViewGreekPoints), "0");
                       ClickSheetButton(sheet, kIdOk);
                     }),
            kIdOk);
  EXPECT_EQ(record.m_greekingSize, 0);
}

TEST_F(ViewPageTest, TheZoomSizeFollowsItsBoxAndAFieldTurnedOffKeepsItsValue) {
  CKVPreferences record;
  ASSERT_EQ(RunSheet(record, kPrefsViewPage,
                     [](CAppPrefsDlg& sheet) {
                       Type(sheet, kViewAutoZoomPoints, "nonsense");
                       Click(sheet, kViewAutoZoom);
                       EXPECT_FALSE(Enabled(sheet, kViewAutoZoomPoints));
                       EXPECT_FALSE(Enabled(sheet, kViewAutoZoomArrows));
                       Click(sheet, kViewAutoZoom);
                       EXPECT_TRUE(Enabled(sheet, kViewAutoZoomPoints));
                       Click(sheet, kViewAutoZoom);
                       ClickSheetButton(sheet, kIdOk);
                     }),
            kIdOk);
  EXPECT_EQ(record.m_autoZoom, 0);
  EXPECT_EQ(record.m_autoZoomSize, 8);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ViewPageTest, AColourButtonTakesTheColourChosenAndCancelInTheDialogKeepsIt) {
  const COLORREF chosen = MakeColorRef(1, 2, 3);
  struct Case {
    const char* what;
    bool confirm;
    COLORREF stored;
  };
  for (const Case& c : {Case{"confirmed", true, chosen}, Case{"cancelled", false, MakeColorRef(128, 128, 128)}}) {
    SCOPED_TRACE(c.what);
    CKVPreferences record;
    record.m_gridColor = MakeColorRef(128, 128, 128);
    COLORREF offered = 0;
    ASSERT_EQ(RunSheet(record, kPrefsViewPage,
                       [&](CAppPrefsDlg& sheet) {
                         runner.Queue([&](CKVDialogWindow& shown) {
                           auto& dialog = dynamic_cast<CKVColorDlg&>(shown);
                           offered = dialog.GetOldRGB();
                           dialog.PickColor(KV_COLOR_WA(KV_COLOR::FromRgb(chosen).GetWord()));
                           auto* button = qobject_cast<QAbstractButton*>(shown.GetDlgItem(c.confirm ? kIdOk : kIdCancel));
                           ASSERT_NE(button, nullptr);
                           QTest::mouseClick(button, Qt::LeftButton);
                         });
                         Click(sheet, kGridColor);
                         EXPECT_EQ(sheet.GetViewPage()->GetColorButton(kGridColor)->m_color, c.stored);
                         ClickSheetButton(sheet, kIdOk);
                       }),
              kIdOk);
    EXPECT_EQ(offered, MakeColorRef(128, 128, 128));
    EXPECT_EQ(record.m_gridColor, c.stored);
    EXPECT_EQ(record.m_pageBackground, CKVPreferences().m_pageBackground);
  }
}

}  // namespace
