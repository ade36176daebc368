// A user opens the script of a shape: a rectangle drawn and selected, Tools > Kalvenstrom Basic >
// Shape Script > Edit... opens an editor whose title names the drawing, its page and the shape.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ShapeScriptEditorUserTest : public KVUserPathTest {};

TEST_F(ShapeScriptEditorUserTest, TheSelectedShapesScriptOpensInAnEditorNamingIt) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  const QRect rectangle(fresh.grid.At(1, 1), fresh.grid.At(5, 4));
  const QPoint empty = fresh.grid.At(1, 7) + QPoint(5, 5);
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  Input().Click(rectangle.center());
  Pause(300);
  // Tools > Kalvenstrom Basic > Shape Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {3, 's'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic - Shape - ")) << Editor().MainTitle() << " "
                                                            << KeepPicture(Screen(), "shape-script-open");
  EXPECT_NE(Editor().MainTitle().find(" : Obj"), std::string::npos) << Editor().MainTitle();
  KeepPicture(Screen(), "shape_script_editor");
}

}  // namespace
