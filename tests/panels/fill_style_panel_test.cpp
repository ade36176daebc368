// The "Fill" panel as a user meets it: each list picked sends its value to the drawing view, a
// shadow colour picked while there is no shadow switches the shadow on first, the updates show
// the selection's values (and the drawing's palette), and with no drawing window the panel is
// disabled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <typeinfo>

#include "dialogs/styles/color_combo_box.h"
#include "dialogs/styles/fill_pattern_combo_box.h"
#include "panels/forms/dock_fill_style.h"
#include "panels/forms/dock_line_style.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/app/support/style_panel_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// What the view is expected to get: an int, or a colour word with its transparency and mask; for
// a control command (the undo bracket) `number` is its small value.
struct Expected {
  uint32_t id;
  int32_t number;        // the int, or the colour word
  bool color = false;
  // This and the mask below are compared only when color is true; an expected int or command
  // leaves them at their defaults.
  uint8_t transparency = 0;
  uint8_t changes = 0;
};

// The sizes are compared first, so the loop can index both lists. A failing ASSERT leaves only
// this helper, and the calling test goes on.
void ExpectSent(const std::vector<KVSentToView>& sent, const std::vector<Expected>& expected) {
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sent[i].id, expected[i].id);
    const bool command = expected[i].id == kCommandBeginDialogAction || expected[i].id == kCommandEndDialogAction;
    // A command must come without a record and anything else with one. The branches below depend
    // on this, since they read the record without testing for it again.
    ASSERT_EQ(sent[i].record.has_value(), !command) << "a record, or a control command";
    if (command) {
      EXPECT_EQ(sent[i].value, expected[i].number);
    } else if (expected[i].color) {
      const KV_COLOR_WA* color = sent[i].record->Get<KV_COLOR_WA>();
      ASSERT_NE(color, nullptr) << "a colour record";
      EXPECT_EQ(color->GetWord(), static_cast<uint32_t>(expected[i].number));
      EXPECT_EQ(color->transparency, expected[i].transparency);
      EXPECT_EQ(color->changes, expected[i].changes);
    } else {
      const int32_t* number = sent[i].record->Get<int32_t>();
      ASSERT_NE(number, nullptr) << "an int record";
      EXPECT_EQ(*number, expected[i].number);
    }
  }
}

class FillPanelTest : public StylePanelTest {
 protected:
  void SetUp() override {
    StylePanelTest::SetUp();
    // The starting selection has a fill (pattern 1) and no shadow (pattern 0). The assignment
    // replaces the whole map; tests then change single entries and call UpdateControls.
    m_main->values = {
        {kFillPanelId, KVPanelValue(&m_drawing.model)},
        {kFillColorId, KVPanelValue(PanelColour(1))},
        {kFillPatternId, KVPanelValue(int32_t{1})},
        {kFillPatternColorId, KVPanelValue(PanelColour(0))},
        {kShadowColorId, KVPanelValue(PanelColour(15))},
        {kShadowPatternId, KVPanelValue(int32_t{0})},
        {kShadowPatternColorId, KVPanelValue(PanelColour(0))},
    };
  }
  // The panel gets this model by address, so it is a member and lives through the whole test body.
  KVPanelTestDrawing m_drawing;
};

TEST_F(FillPanelTest, EachListPickedSendsItsValueToTheView) {
  struct Case {
    const char* what;
    uint32_t list;
    int position;
    int32_t fillPattern;    // what the selection has before the pick
    int32_t shadowPattern;
    std::vector<Expected> sent;
  };
  // A position is not always the value sent. Positions 5 and 3 send the same palette index, but
  // position 20 sends 244, which is 224 more. Bitmap pattern 12 sends 12, while the gradient at
  // position 44 sends 55, which is 11 more. The last case picks colour 1, which the selection has
  // already, so the record goes out with an empty mask.
  const Case cases[] = {
      {"fill colour, a low palette entry", kFillColorId, 5, 1, 0,
       {{kFillColorId, 5, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"fill colour, a high palette entry", kFillColorId, 20, 1, 0,
       {{kFillColorId, 244, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"fill colour while the fill is off: the colour alone", kFillColorId, 3, 0, 0,
       {{kFillColorId, 3, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"fill pattern colour", kFillPatternColorId, 7, 1, 0,
       {{kFillPatternColorId, 7, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"fill pattern, a bitmap", kFillPatternId, 12, 1, 0, {{kFillPatternId, 12}}},
      {"fill pattern, a gradient", kFillPatternId, 44, 1, 0, {{kFillPatternId, 55}}},
      {"fill pattern none", kFillPatternId, 0, 1, 0, {{kFillPatternId, 0}}},
      {"shadow pattern", kShadowPatternId, 2, 1, 0, {{kShadowPatternId, 2}}},
      {"shadow pattern colour", kShadowPatternColorId, 9, 1, 0,
       {{kShadowPatternColorId, 9, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"shadow colour with no shadow: pattern 1 first, both one undo step", kShadowColorId, 4, 1, 0,
       {{kCommandBeginDialogAction, 0},
        {kShadowPatternId, 1},
        {kShadowColorId, 4, true, 0, KV_COLOR_WA::kColorChanged},
        {kCommandEndDialogAction, 0}}},
      {"shadow colour with a shadow: the colour alone", kShadowColorId, 4, 1, 3,
       {{kShadowColorId, 4, true, 0, KV_COLOR_WA::kColorChanged}}},
      {"the colour the objects have: nothing changed in it", kFillColorId, 1, 1, 0,
       {{kFillColorId, 1, true, 0, 0}}},
  };
  KVRecordingView* view = OpenDrawing(m_drawing);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new panel, deleted at the end of its round, so nothing one pick leaves in
    // the lists reaches the next. The view stays open for all of them.
    auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
    ASSERT_NE(panel, nullptr);
    m_main->values[kFillPatternId] = KVPanelValue(c.fillPattern);
    m_main->values[kShadowPatternId] = KVPanelValue(c.shadowPattern);
    panel->UpdateControls();
    // Cleared after the update and before the pick, so that only what the pick itself sends is
    // compared.
    view->sent.clear();

    // GetColorList gives null for an id that is not one of its colour lists, and the pattern lists
    // are tried next. The other tests look their lists up in the same way.
    QComboBox* list = panel->GetColorList(c.list);
    if (list == nullptr) list = panel->GetPatternList(c.list);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isEnabled());
    ChooseEntry(*list, c.position);
    ExpectSent(view->sent, c.sent);
    delete panel;
  }
}

TEST_F(FillPanelTest, ASwitchedOnShadowShowsPatternOne) {
  OpenDrawing(m_drawing);
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  panel->UpdateControls();
  CFillPatComboBox* shadowPattern = panel->GetPatternList(kShadowPatternId);
  EXPECT_EQ(shadowPattern->GetPattern(), 0);
  ChooseEntry(*panel->GetColorList(kShadowColorId), 6);
  // No update runs between the pick and this check, so the panel must have moved its own pattern
  // list to 1 instead of waiting for the view to report it.
  EXPECT_EQ(shadowPattern->GetPattern(), 1);
  // The fill's pattern is left alone by a fill colour.
  m_main->values[kFillPatternId] = KVPanelValue(int32_t{0});
  panel->UpdateControls();
  ChooseEntry(*panel->GetColorList(kFillColorId), 6);
  EXPECT_EQ(panel->GetPatternList(kFillPatternId)->GetPattern(), 0);
}

TEST_F(FillPanelTest, UpdatesShowTheSelectionsValues) {
  KVRecordingView* view = OpenDrawing(m_drawing);
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  struct Case {
    const char* what;
    uint32_t id;
    KVPanelValue value;
    int position;  // where the list then stands
  };
  // The reverse of the mapping used when picking: palette entries 250 and 241 stand at 26 and 17,
  // 224 lower, and gradient 60 stands at 49, 11 lower. Palette entry 100 and an RGB colour have no
  // entry of their own, so both end at kColorListMoreColors.
  const Case cases[] = {
      {"fill colour, low palette", kFillColorId, KVPanelValue(PanelColour(9)), 9},
      {"fill colour, high palette", kFillColorId, KVPanelValue(PanelColour(250)), 26},
      {"fill colour, a middle palette entry", kFillColorId, KVPanelValue(PanelColour(100)), kColorListMoreColors},
      {"fill colour, RGB", kFillColorId, KVPanelValue(PanelColour(KV_COLOR::kRgb | 0x102030)), kColorListMoreColors},
      {"shadow pattern colour", kShadowPatternColorId, KVPanelValue(PanelColour(241)), 17},
      {"fill pattern, a gradient", kFillPatternId, KVPanelValue(int32_t{60}), 49},
      {"shadow pattern", kShadowPatternId, KVPanelValue(int32_t{38}), 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_main->values[c.id] = c.value;
    panel->UpdateControls();
    QComboBox* list = panel->GetColorList(c.id);
    if (list == nullptr) list = panel->GetPatternList(c.id);
    EXPECT_EQ(list->currentIndex(), c.position);
  }
  EXPECT_TRUE(view->sent.empty()) << "showing a value sends nothing";
}

TEST_F(FillPanelTest, TheTransparencyAnUpdateBringsStaysWithTheColourPicked) {
  KVRecordingView* view = OpenDrawing(m_drawing);
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  // The second argument is the transparency. No entry of the colour list carries one, so the panel
  // has to keep the 40 itself until a colour is picked.
  m_main->values[kFillColorId] = KVPanelValue(PanelColour(5, 40));
  panel->UpdateControls();
  // The same colour again with a stray mask changes nothing the panel holds.
  m_main->values[kFillColorId] = KVPanelValue(PanelColour(5, 40, 3));
  panel->UpdateControls();
  ChooseEntry(*panel->GetColorList(kFillColorId), 6);
  // Colour 6 goes out with the transparency of 40 and a mask that names only the colour, so the
  // stray mask from the second update must not be sent on.
  ExpectSent(view->sent, {{kFillColorId, 6, true, 40, KV_COLOR_WA::kColorChanged}});
}

TEST_F(FillPanelTest, SwatchesFollowTheActiveDrawing) {
  KVPanelTestDrawing other;
  OpenDrawing(m_drawing);
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  panel->UpdateControls();
  const uint32_t lists[] = {kFillColorId, kFillPatternId, kFillPatternColorId,
                            kShadowColorId, kShadowPatternId, kShadowPatternColorId};
  for (const uint32_t id : lists) {
    const CStyleComboBox* list = panel->GetColorList(id);
    if (list == nullptr) list = panel->GetPatternList(id);
    EXPECT_EQ(list->GetDocument(), &m_drawing.model) << id;
  }
  // Only the value answered for the panel's own id changes, and no other window is opened. That
  // one value must reach all six lists.
  m_main->values[kFillPanelId] = KVPanelValue(&other.model);
  panel->UpdateControls();
  for (const uint32_t id : lists) {
    const CStyleComboBox* list = panel->GetColorList(id);
    if (list == nullptr) list = panel->GetPatternList(id);
    EXPECT_EQ(list->GetDocument(), &other.model) << id;
  }
}

// Pixels of one entry painted the way the open list paints it.
QImage PaintedEntry(const CStyleComboBox& list, int position) {
  QImage image(120, 18, QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory, so it is filled before anything is painted on it.
  image.fill(Qt::white);
  QPainter painter(&image);
  list.PaintItem(painter, QRect(0, 0, 120, 18), position, false);
  return image;
}

bool HasPixelsUnlike(const QImage& image, QRgb background) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // QColor::rgb(), which supplies the background, is always fully opaque and pixel() includes
      // the alpha, so a pixel must match in all four channels to count as background.
      if (image.pixel(x, y) != background) return true;
    }
  }
  return false;
}

TEST_F(FillPanelTest, EntriesAreDrawnOnlyForAnOpenDrawing) {
  OpenDrawing(m_drawing);
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  panel->UpdateControls();
  struct Case {
    uint32_t list;
    int position;
  };
  // One colour, one bitmap pattern and one gradient, as position 44 is past the patterns whose
  // number equals their position. The same three entries are painted again after the drawing has
  // closed.
  for (const Case& c : {Case{kFillColorId, 3}, Case{kFillPatternId, 5}, Case{kShadowPatternId, 44}}) {
    const CStyleComboBox* list = panel->GetColorList(c.list);
    if (list == nullptr) list = panel->GetPatternList(c.list);
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    EXPECT_TRUE(HasPixelsUnlike(PaintedEntry(*list, c.position), base)) << c.list << " with a drawing";
  }
  CloseDrawings();
  // The lists learn that the drawing is gone from this update; afterwards an entry must come out
  // as plain background.
  panel->UpdateControls();
  for (const Case& c : {Case{kFillColorId, 3}, Case{kFillPatternId, 5}, Case{kShadowPatternId, 44}}) {
    const CStyleComboBox* list = panel->GetColorList(c.list);
    if (list == nullptr) list = panel->GetPatternList(c.list);
    const QRgb base = list->palette().color(QPalette::Base).rgb();
    EXPECT_FALSE(HasPixelsUnlike(PaintedEntry(*list, c.position), base)) << c.list << " without a drawing";
  }
}

TEST_F(FillPanelTest, WithoutADrawingWindowThePanelIsDisabledUntilOneOpens) {
  auto* panel = ShowPanel<CDockFillStyle>(kFillPanelId);
  panel->UpdateControls();
  // Qt reports a child of a disabled widget as disabled too, so the two lists below have to follow
  // the panel.
  EXPECT_FALSE(panel->isEnabled());
  EXPECT_FALSE(panel->GetColorList(kFillColorId)->isEnabled());
  EXPECT_FALSE(panel->GetPatternList(kShadowPatternId)->isEnabled());
  OpenDrawing(m_drawing);
  // Opening a drawing is followed by an update, because that is where the panel looks for a
  // drawing window and enables itself.
  panel->UpdateControls();
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_TRUE(panel->GetColorList(kFillColorId)->isEnabled());
  EXPECT_TRUE(panel->GetPatternList(kShadowPatternId)->isEnabled());
}

TEST(StylePanelFactoryTest, BuildsTheFillAndLinePanelsByTheirIds) {
  EnsureAppQtApplication();
  QWidget owner;
  struct Case {
    uint32_t id;
    const char16_t* caption;
    bool fill;
  };
  for (const Case& c : {Case{kFillPanelId, u"Fill", true}, Case{kLinePanelId, u"Line", false}}) {
    // The pointer is declared after owner and so is destroyed first. A QWidget that is deleted
    // leaves its parent's list of children, so owner does not delete the panel again.
    std::unique_ptr<CDlgForm> panel(CreatePanelForm(c.id, &owner));
    ASSERT_NE(panel, nullptr) << c.id;
    EXPECT_EQ(dynamic_cast<CDockFillStyle*>(panel.get()) != nullptr, c.fill);
    EXPECT_EQ(dynamic_cast<CDockLineStyle*>(panel.get()) != nullptr, !c.fill);
    // The factory only makes the object; the caption and the clone are looked at after Create has
    // built the dialog.
    ASSERT_TRUE(panel->Create(&owner, c.id));
    EXPECT_EQ(panel->GetCaption(), c.caption);
    // A clone is a panel of its own of the same kind.
    std::unique_ptr<CDlgForm> clone(panel->Clone(&owner));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone.get(), panel.get());
    EXPECT_EQ(clone->GetDialogId(), c.id);
    const CDlgForm& original = *panel;
    const CDlgForm& copy = *clone;
    EXPECT_EQ(typeid(copy), typeid(original));
  }
  // An id the factory has no panel for gives null, not an exception, so callers have to test the
  // result.
  EXPECT_EQ(CreatePanelForm(2562, &owner), nullptr);
}

}  // namespace
