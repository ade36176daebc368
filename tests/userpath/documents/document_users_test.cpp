// Document users as a user meets them: File > Document Properties..., the Advanced page,
// "Protect Access to Document" and a user added with the Edit User dialog; the drawing saved and
// opened again asks for a login, and that user's name and password open it.
#include <chrono>
#include <filesystem>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kPropertiesSheetTitle[] = "Document Properties";
constexpr char kEditUserWindowTitle[] = "Edit User";
constexpr char kLoginWindowTitle[] = "Login";

// Places on the sheet from the corner its window reports, with the suite's pinned fonts.
const QPoint kDocAdvancedTab(458, 4);
const QPoint kDocProtectBox(42, 182);
const QPoint kDocAddUserButton(419, 210);
const QPoint kDocSheetOkButton(288, 390);

class DocumentUsersTest : public KVUserPathTest {};

TEST_F(DocumentUsersTest, AUserAddedOnTheAdvancedPageIsAskedForWhenTheDrawingOpensAgain) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_EQ(Menus().ChooseByKeyboard({'f', {{19, 0}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kPropertiesSheetTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "document-users-no-sheet");
  const QPoint corner = WindowNamed(kPropertiesSheetTitle).geometry.topLeft();
  Pause(300);
  Input().Click(corner + kDocAdvancedTab);
  Pause(300);
  Input().Click(corner + kDocProtectBox);
  Pause(200);
  Input().Click(corner + kDocAddUserButton);
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kEditUserWindowTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "document-users-advanced-page");
  Session().Run({"xdotool", "windowactivate", "--sync", WindowNamed(kEditUserWindowTitle).id});
  Input().Type("anna");
  Input().Key({"Tab"});
  Input().Type("tulip7");
  Input().Key({"Tab"});
  Input().Type("tulip7");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kEditUserWindowTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "document-users-edit-user");
  Pause(300);
  const QImage added = Screen();
  Input().Click(corner + kDocSheetOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kPropertiesSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(added, "document-users-sheet");

  const std::filesystem::path file = SaveDrawingAs("protected-drawing");
  ASSERT_FALSE(file.empty());

  // Opened again in a new editor, the drawing asks who opens it.
  Editor().Stop();
  ASSERT_EQ(Editor().Start({file.string()}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kLoginWindowTitle).id.empty(); }, std::chrono::seconds(15)))
      << KeepPicture(Screen(), "document-users-no-login");
  Session().Run({"xdotool", "windowactivate", "--sync", WindowNamed(kLoginWindowTitle).id});
  Input().Type("anna");
  Input().Key({"Tab"});
  Input().Type("tulip7");
  Input().Key({"Return"});
  EXPECT_TRUE(Editor().WaitForTitle("protected-drawing"))
      << "the title after the login: " << Editor().MainTitle() << " " << KeepPicture(Screen(), "document-users-login");
  Editor().CloseOtherWindows();
}

}  // namespace
