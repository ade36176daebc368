// A macro as a user makes one: the drawing's script puts "Add Box" into its own custom menu, and
// choosing Tools > Macros > Add Box on the drawing draws the box at once.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class DocumentMacroMenuUserTest : public KVUserPathTest {};

TEST_F(DocumentMacroMenuUserTest, AnItemTheScriptAddsToTheDrawingsMenuDrawsItsBox) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  // Tools > Kalvenstrom Basic > Document Script > Edit...
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}), "");
  ASSERT_TRUE(Editor().WaitForTitle("KVBasic")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "macro-editor");
  // The box runs from the first grid line (10 mm) to the fifth across and the fourth down.
  TypeScriptLines(
      "Sub AddBox(args As String)\n"
      "thisDoc.PAGE(1).DRAWRECT(100, 100, 500, 400)\n"
      "End Sub\n"
      "thisDoc.CUSTOMMENU.CAPTION = \"&Macros\"\n"
      "Dim item As MENUITEM\n"
      "Set item = thisDoc.CUSTOMMENU.ADDMENUITEM(kvNORMAL)\n"
      "item.CAPTION = \"Add &Box\"\n"
      "item.SETCMDPROCESSING(\"AddBox\", \"\")\n");
  Input().Key({"F5"});
  // Back to the drawing: Window > 1.
  ASSERT_EQ(Menus().ChooseByKeyboard({'w', {{3, '1'}}}), "") << KeepPicture(Screen(), "macro-run");
  ASSERT_TRUE(Editor().WaitForTitle(" - Page1")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "macro-window");
  const QImage before = Screen();
  const QRect box(fresh.grid.At(0, 0), fresh.grid.At(4, 3));
  // Tools > Macros (the last row) > Add Box
  ASSERT_EQ(Menus().ChooseByKeyboard({'t', {{-1, 0}, {0, 'b'}}}), "") << KeepPicture(Screen(), "macro-menu");
  QImage after;
  const QRect area = box.adjusted(-12, -12, 12, 12);
  EXPECT_TRUE(WaitUntil([&] {
    after = Screen();
    return SameBox(box, ChangedBox(before, after, area), 3);
  })) << "drawn at " << Describe(ChangedBox(before, after, area)) << ", expected " << Describe(box) << " "
      << KeepPicture(after, "macro-box");
  KeepPicture(after, "document_macro_menu");
}

}  // namespace
