// Every control of every panel takes the click made at its middle: no frame, label or list laid
// over it from the panel's template catches the click first.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <string>

#include "dialogs/base/dialog_template.h"
#include "panels/dlg_form.h"
#include "shell/panelvalues/panel_ids.h"
#include "tests/app/support/app_qt_application.h"

namespace {

bool TakesInput(const QWidget& widget) {
  return qobject_cast<const QComboBox*>(&widget) != nullptr || qobject_cast<const QLineEdit*>(&widget) != nullptr ||
         qobject_cast<const QAbstractButton*>(&widget) != nullptr ||
         qobject_cast<const QAbstractSlider*>(&widget) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
}

bool IsWithin(const QWidget* hit, const QWidget& control) {
  for (const QWidget* at = hit; at != nullptr; at = at->parentWidget()) {
    if (at == &control) return true;
  }
  return false;
}

class PanelControlsReachTest : public ::testing::TestWithParam<uint32_t> {
 protected:
  static void SetUpTestSuite() { EnsureAppQtApplication(); }
};

TEST_P(PanelControlsReachTest, AClickAtAControlsMiddleReachesThatControl) {
  QWidget owner;
  owner.resize(400, 400);
  CDlgForm* panel = CreatePanelForm(GetParam(), &owner);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Create(&owner, GetParam()));
  int controls = 0;
  for (QWidget* control : panel->findChildren<QWidget*>()) {
    // The parts of a composite control (a combo's own edit field) are the composite's to place.
    if (control->parentWidget() != panel || !TakesInput(*control) || control->isHidden()) continue;
    ++controls;
    const QWidget* hit = panel->childAt(control->geometry().center());
    EXPECT_TRUE(IsWithin(hit, *control))
        << control->metaObject()->className() << " " << GetDialogItemId(control) << " lies under "
        << (hit != nullptr ? hit->metaObject()->className() : "nothing") << " "
        << (hit != nullptr ? std::to_string(GetDialogItemId(hit)) : std::string());
  }
  EXPECT_GT(controls, 0) << "the panel shows no control";
}

INSTANTIATE_TEST_SUITE_P(EveryPanel, PanelControlsReachTest,
                         ::testing::Values(kFillPanelId, kLinePanelId, kGeometryPanelId, kInfoPanelId, kBehaviorPanelId,
                                           kProtectionPanelId, kDblClickPanelId));

}  // namespace
