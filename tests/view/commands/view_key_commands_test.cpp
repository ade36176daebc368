// Plain keys of the view run commands through the view's own command routing: Delete and
// Backspace the Delete command, Tab and Shift+Tab Select Next and Select Previous; with Ctrl or
// Alt, Delete does nothing, and while a text is edited these keys are the editor's.
#include <QTest>
#include <vector>

#include "tests/view/support/view_fixture.h"

namespace {

// A view that notes the commands its keys send instead of carrying them out.
class CommandNotingView : public CKalvenView {
 public:
  std::vector<uint32_t> commands;

 protected:
  bool OnViewCommand(uint32_t command, bool update) override {
    if (!update) commands.push_back(command);
    return true;
  }
};

struct KeyCommandCase {
  const char* what;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::vector<uint32_t> commands;
};

class ViewKeyCommandsTest : public ViewTest {
 protected:
  CommandNotingView& OpenNotingView() {
    auto view = std::make_unique<CommandNotingView>();
    CommandNotingView& noting = *view;
    m_view = std::move(view);
    m_view->resize(800, 600);
    m_view->SetDocument(&m_document);
    m_view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    return noting;
  }
};

TEST_F(ViewKeyCommandsTest, PlainKeysSendTheirCommandsAndModifiedOnesDoNot) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  const KeyCommandCase cases[] = {
      {"Delete", Qt::Key_Delete, Qt::NoModifier, {kCommandEditDelete}},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, {kCommandEditDelete}},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, {kCommandSelectNext}},
      {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, {kCommandSelectPrevious}},
      {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier, {}},
      {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier, {}},
      {"Alt+Delete", Qt::Key_Delete, Qt::AltModifier, {}},
      {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, {}},
  };
  CommandNotingView& view = OpenNotingView();
  view.Select(box);
  for (const KeyCommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.commands.clear();
    QTest::keyClick(&view, c.key, c.modifiers);
    EXPECT_EQ(view.commands, c.commands);
    EXPECT_EQ(m_page->FindObjectById(box->GetId()), box) << "the key itself deletes nothing";
  }
}

TEST_F(ViewKeyCommandsTest, WhileATextIsEditedTheKeysAreTheEditors) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  CommandNotingView& view = OpenNotingView();
  view.Select(box);
  ASSERT_TRUE(view.GetTextEditor().BeginTextEdit(box->GetTextBlock(), true));
  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab}) {
    QTest::keyClick(&view, key);
  }
  EXPECT_TRUE(view.commands.empty());
  view.GetTextEditor().FinishTextEdit();
}

}  // namespace
