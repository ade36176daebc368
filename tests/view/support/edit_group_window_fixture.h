// A drawing with a group-editing window open on one of its groups, beside the clipboard views.
#pragma once

#include <QTest>

#include <memory>

#include "tests/view/support/view_clipboard_fixture.h"
#include "view/group/edit_group_view.h"

class EditGroupWindowTest : public ClipboardViewTest {
 protected:
  void TearDown() override {
    m_groupView.reset();
    ClipboardViewTest::TearDown();
  }

  // The window's shape decides where the fit leaves room beside the group's frame.
  CEditGroupView& OpenGroupView(CKVGroup* group, int width = 800, int height = 600) {
    m_groupView = std::make_unique<CEditGroupView>();
    m_groupView->resize(width, height);
    m_groupView->SetDocument(&Model(0));
    m_groupView->BindGroup(group);
    m_groupView->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_groupView.get()));
    return *m_groupView;
  }

  std::unique_ptr<CEditGroupView> m_groupView;
};
