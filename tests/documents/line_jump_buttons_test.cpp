// The line-jump drop-down buttons show the type and orientation the drawing uses after each idle
// update, whatever they showed before.
#include <QWidget>
#include <memory>

#include "documents/panels/line_jump_buttons.h"
#include "model/document/document.h"
#include "tests/documents/documents_test_support.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/buttons/drop_down_button.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Runs the drawing's command update against two drop-down buttons and checks which command each
// one shows afterwards. A recorder stands in for the usual command state object: it carries the
// button's present command into OnUpdateCommand and keeps what the document answers. The buttons
// are built on plain tool bars inside a frame widget, so no main window is needed. For each case
// the model is set first, the update runs second, and the faces are read last.
class LineJumpStateRecorder : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on ? 1 : 0; }
  void SetCheck(int state) override { checked = state; }
  // -1 means the update never called the setter, which keeps "disabled" (0) apart from "not
  // answered".
  int enabled = -1;
  int checked = -1;
};

constexpr uint32_t kJumpTypeBarId = 0xE871;
constexpr uint32_t kJumpOrientationBarId = 0xE872;

class LineJumpButtonsTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    m_frame = std::make_unique<QWidget>();
  }
  void TearDown() override {
    // The frame is the parent of the bars, so they are destroyed here, before the base fixture
    // tears down.
    m_frame.reset();
    DocumentsTest::TearDown();
  }
  // A bar holding a drop-down over a hidden source bar of the commands.
  CKVSDropDownToolbarButton* AddDropDown(uint32_t barId, const std::vector<uint32_t>& commands) {
    auto* source = new CKVSToolBar(m_frame.get());
    source->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, barId);
    // The button's choices come from this bar, so it must hold the commands before the button is
    // made over it.
    source->SetButtons(commands.data(), static_cast<int>(commands.size()), true);
    source->hide();
    auto* bar = new CKVSToolBar(m_frame.get());
    bar->CreateEx(kCbrsAlignTop);
    std::unique_ptr<CKVSToolbarButton> button = std::make_unique<CKVSDropDownToolbarButton>(u"Jumps", source);
    // The plain pointer is taken before InsertButton, which receives the owning pointer by
    // reference and may leave it empty.
    auto* dropDown = static_cast<CKVSDropDownToolbarButton*>(button.get());
    bar->InsertButton(button);
    // Each button starts on its first command: square for the type, none for the orientation.
    dropDown->SetCommand(commands.front());
    return dropDown;
  }
  std::unique_ptr<QWidget> m_frame;
};

// A pair of model values and the command each button must show for them; type 2 with orientation
// 1, for example, would mean arc and vertical.
struct LineJumpFaceCase {
  const char* name;
  int32_t type;
  int32_t orientation;
  uint32_t typeFace;
  uint32_t orientationFace;
};

TEST_F(LineJumpButtonsTest, TheDropDownsShowTheValuesInForce) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = document->Model();
  CKVSDropDownToolbarButton* type =
      AddDropDown(kJumpTypeBarId, {kCommandLineJumpSquare, kCommandLineJumpArc, kCommandLineJumpTwoSides,
                                   kCommandLineJumpThreeSides, kCommandLineJumpGap});
  CKVSDropDownToolbarButton* orientation =
      AddDropDown(kJumpOrientationBarId, {kCommandLineJumpNone, kCommandLineJumpHorizontal, kCommandLineJumpVertical});
  // Every case changes both faces from the one before, starting at square and none, so a button
  // that kept its old face would fail: the type goes arc, gap, square, three sides.
  const LineJumpFaceCase cases[] = {
      {"arc, horizontal", 2, 2, kCommandLineJumpArc, kCommandLineJumpHorizontal},
      {"gap, vertical", 5, 1, kCommandLineJumpGap, kCommandLineJumpVertical},
      {"square, none", 1, 0, kCommandLineJumpSquare, kCommandLineJumpNone},
      {"three sides, vertical", 4, 1, kCommandLineJumpThreeSides, kCommandLineJumpVertical},
  };
  for (const LineJumpFaceCase& face : cases) {
    SCOPED_TRACE(face.name);
    // The values are set straight on the model, so the buttons can learn of them only through the
    // update below.
    model.SetLineJumpType(face.type, false);
    model.SetLineJumpOrient(face.orientation, false);
    // The idle update asks for the command each button shows now.
    LineJumpStateRecorder typeState(type->m_commandId);
    LineJumpStateRecorder orientationState(orientation->m_commandId);
    // The update has to be claimed (true) even though the command ends up disabled; the face
    // changes all the same.
    ASSERT_TRUE(document->OnUpdateCommand(typeState));
    ASSERT_TRUE(document->OnUpdateCommand(orientationState));
    EXPECT_EQ(type->m_commandId, face.typeFace);
    EXPECT_EQ(orientation->m_commandId, face.orientationFace);
    // No drawing window is active here: the commands wait for one.
    EXPECT_EQ(typeState.enabled, 0);
  }
}

}  // namespace
