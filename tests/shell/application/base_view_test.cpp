#include "shell/base_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "script/vm/script_machine.h"
#include "tests/app/support/app_qt_application.h"

namespace {

struct ModifierFlagsCase {
  Qt::KeyboardModifiers modifiers;
  int flags;
};

TEST(BaseViewTest, ModifierFlagsCombineShiftCtrlAndAlt) {
  const ModifierFlagsCase cases[] = {
      {Qt::NoModifier, 0},
      {Qt::ShiftModifier, 3},
      {Qt::ControlModifier, 4},
      {Qt::AltModifier, 8},
      {Qt::ShiftModifier | Qt::ControlModifier, 7},
      {Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 15},
      {Qt::MetaModifier, 0},
  };
  for (const auto& row : cases) EXPECT_EQ(ModifierFlagsOf(row.modifiers), row.flags) << row.modifiers.toInt();
}

TEST(BaseViewTest, ScriptsMoveAndSizeTheFrameTheViewSitsIn) {
  EnsureAppQtApplication();
  auto frame = std::make_unique<QWidget>();
  auto* inner = new QWidget(frame.get());
  auto* view = new CBaseView(inner);
  frame->setGeometry(40, 50, 600, 400);
  frame->show();
  ASSERT_EQ(view->GetParentFrame(), frame.get());
  EXPECT_EQ(view->GetState(), kFrameStateNormal);

  view->SetWindowRect(70, 80, 500, 300);
  EXPECT_EQ(view->GetLeft(), 70);
  EXPECT_EQ(view->GetTop(), 80);
  EXPECT_EQ(view->GetWidth(), 500);
  EXPECT_EQ(view->GetHeight(), 300);

  view->Maximize();
  EXPECT_EQ(view->GetState(), kFrameStateMaximized);
  view->Minimize();
  EXPECT_EQ(view->GetState(), kFrameStateMinimized);
  view->Restore();
  EXPECT_EQ(view->GetState(), kFrameStateNormal);
}

TEST(BaseViewTest, AViewWithoutFrameIgnoresWindowOperations) {
  EnsureAppQtApplication();
  CBaseView view;
  EXPECT_EQ(view.GetParentFrame(), nullptr);
  view.SetWindowRect(1, 2, 3, 4);
  view.Maximize();
  EXPECT_EQ(view.GetState(), kFrameStateNormal);
  EXPECT_EQ(view.GetWidth(), 0);
  EXPECT_FALSE(view.isMaximized());
}

class CommandCountingView : public CBaseView {
 public:
  int handled = 0;

 protected:
  bool OnViewCommand(uint32_t command, bool) override {
    if (command != 57634) return false;
    ++handled;
    return true;
  }
};

TEST(BaseViewTest, NoCommandReachesTheViewWhileAScriptRuns) {
  EnsureAppQtApplication();
  CommandCountingView view;
  EXPECT_TRUE(view.OnCmdMsg(57634, false));
  EXPECT_FALSE(view.OnCmdMsg(57635, false));

  GetScriptMachine().frames.push_back(ProgramFrame{nullptr, 0, 0, nullptr});
  EXPECT_FALSE(view.OnCmdMsg(57634, false));
  EXPECT_FALSE(view.OnCmdMsg(57634, true));
  GetScriptMachine().frames.pop_back();

  EXPECT_TRUE(view.OnCmdMsg(57634, true));
  EXPECT_EQ(view.handled, 2);
}

TEST(BaseViewTest, TheFrameReachesTheViewThroughItsCommandTarget) {
  EnsureAppQtApplication();
  CommandCountingView view;
  CKVSCommandTarget& target = view;
  CKVSCmdUI ui(57634);
  EXPECT_TRUE(target.OnCommand(57634, 0));
  EXPECT_TRUE(target.OnUpdateCommand(ui));
  CKVSCmdUI other(57635);
  EXPECT_FALSE(target.OnUpdateCommand(other));

  GetScriptMachine().frames.push_back(ProgramFrame{nullptr, 0, 0, nullptr});
  EXPECT_FALSE(target.OnCommand(57634, 0));
  EXPECT_FALSE(target.OnUpdateCommand(ui));
  GetScriptMachine().frames.pop_back();

  EXPECT_EQ(view.handled, 2);
}

}  // namespace
