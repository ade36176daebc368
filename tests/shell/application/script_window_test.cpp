// Scripts that reach windows through the WINDOW class: each member reaches the window's own
// operation, and a window that offers nothing gives the neutral answers without an error.
#include <string>
#include <vector>

#include "shell/script/script_window.h"
#include "tests/app/support/app_script_support.h"

namespace {

// A window that keeps its rectangle and zoom and records what scripts asked of it.
class FakeScriptWindow : public CKVWindow {
 public:
  // The answers differ from those of the base class, which ScriptEditorWindow exposes, so a member
  // that failed to reach this override would be noticed.
  int16_t GetType() override { return kWindowKindDocumentView; }
  int32_t GetId() override { return 4711; }
  int32_t GetState() override { return state; }
  int32_t GetLeft() override { return left; }
  int32_t GetTop() override { return top; }
  int32_t GetWidth() override { return width; }
  int32_t GetHeight() override { return height; }
  double GetZoom() override { return zoom; }
  void SetZoom(double value) override { zoom = value; }
  double GetCenterX() override { return 12.5; }
  double GetCenterY() override { return -3.25; }
  // Records the index exactly as the window receives it, after any conversion on the script side.
  // The null result must turn into Nothing in the script. Services go into the same list, so their
  // order relative to shapes is visible too.
  CKVPaint* GetSelectedShape(int32_t index) override {
    selectedIndexes.push_back(index);
    return nullptr;
  }
  CKVServiceObj* GetSelectedService(int32_t index) override {
    selectedIndexes.push_back(index);
    return nullptr;
  }
  // Answers true for one id only, so the script's SELECT is shown to pass on the result and not a
  // fixed value.
  bool SelectById(int32_t id) override {
    selectedIds.push_back(id);
    return id == 7;
  }
  bool SelectAll() override { return true; }
  int32_t GetSelectionCount() override { return 3; }
  // Only counts. A test that expects no call can then tell a 0 given on the script side from one
  // given by this window, which would answer 1.
  int32_t FindLibrary(CKVLibrary*) override {
    ++findLibraryCalls;
    return 1;
  }
  void SetWindowRect(int32_t l, int32_t t, int32_t w, int32_t h) override {
    left = l;
    top = t;
    width = w;
    height = h;
  }
  // The three states are kept apart by number: 2 minimized, 1 maximized, 0 restored.
  void Minimize() override { state = 2; }
  void Maximize() override { state = 1; }
  void Restore() override { state = 0; }
  void ScrollTo(double x, double y) override { scrolls.push_back({x, y}); }

  int32_t state = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 640;
  int32_t height = 480;
  double zoom = 1.0;
  std::vector<int32_t> selectedIndexes;
  std::vector<int32_t> selectedIds;
  int findLibraryCalls = 0;
  std::vector<std::pair<double, double>> scrolls;
};

// A script editor window: everything but its kind is the neutral base.
class ScriptEditorWindow : public CKVWindow {
 public:
  int16_t GetType() override { return kWindowKindScriptEditor; }
};

class ScriptWindowTest : public AppScriptTest {
 protected:
  // Binds both windows under fixed script names, passing them as their common base class. They are
  // fixture members, so what a script did to them can still be checked after the run, and several
  // runs within one test share their state.
  AppScriptRun RunOn(const std::string& source) {
    return Run(source, {{"win", static_cast<CKVWindow*>(&m_window), "WINDOW"},
                        {"editor", static_cast<CKVWindow*>(&m_editor), "WINDOW"}});
  }
  FakeScriptWindow m_window;
  ScriptEditorWindow m_editor;
};

// Goes through the members in one script, with one trace line per group, so the single expected
// string covers both values and their order. MAXIMIZE, MINIMIZE() and Call RESTORE() also cover
// the three ways a script can write a call without arguments.
TEST_F(ScriptWindowTest, MembersReachTheWindowsOperations) {
  const AppScriptRun run = RunOn(
      "Trace win.ID & \" \" & win.TYPE & \" \" & VarType(win.TYPE)\n"
      "win.VIEWZOOM = 2.5\n"
      "Trace win.VIEWZOOM & \" \" & win.VIEWCENTERX & \" \" & win.VIEWCENTERY\n"
      "win.SETWINDOWRECT(10, 20, 300, 200)\n"
      "Trace win.LEFT & \" \" & win.TOP & \" \" & win.WIDTH & \" \" & win.HEIGHT\n"
      "win.MAXIMIZE\nTrace win.STATE\nwin.MINIMIZE()\nTrace win.STATE\nCall win.RESTORE()\nTrace win.STATE\n"
      "Trace win.SELECT(7) & \" \" & win.SELECT(8) & \" \" & win.SELECTALL & \" \" & win.SELECTEDNUM\n"
      "win.SCROLLVIEWTO(1.5, 2.5)\n");
  // The message after << is evaluated only when the assertion fails, so errors[0] is not touched
  // while the list is empty.
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  // The first line reads id 4711, kind 1, and VarType 2, which is VBScript's Integer: TYPE must
  // arrive as a 16-bit number. The 1, 2 and 0 are the states after maximizing, minimizing and
  // restoring.
  EXPECT_EQ(run.trace, "4711 1 2\n2.5 12.5 -3.25\n10 20 300 200\n1\n2\n0\nTRUE FALSE TRUE 3\n");
  EXPECT_EQ(m_window.selectedIds, (std::vector<int32_t>{7, 8}));
  ASSERT_EQ(m_window.scrolls.size(), 1u);
  EXPECT_EQ(m_window.scrolls[0], (std::pair<double, double>{1.5, 2.5}));
}

// Scripts count selected objects from 1; 0 also means the first, and a negative index reaches
// the window unchanged for it to refuse.
TEST_F(ScriptWindowTest, SelectedObjectsAreCountedFromOne) {
  const AppScriptRun run = RunOn(
      "Dim s, o\n"
      "Set s = win.GETSELECTEDSHAPE(1)\nSet s = win.GETSELECTEDSHAPE(0)\nSet s = win.GETSELECTEDSHAPE(-1)\n"
      "Set s = win.GETSELECTEDSHAPE(3)\nSet o = win.GETSELECTEDSERVICE(2)\n"
      "Trace s Is Nothing And o Is Nothing\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  // The calls in order: shape 1 becomes 0, shape 0 stays 0, -1 stays -1, shape 3 becomes 2, and
  // service 2 becomes 1. Lowering every index by one would turn 0 into -1 and -1 into -2.
  EXPECT_EQ(m_window.selectedIndexes, (std::vector<int32_t>{0, 0, -1, 2, 1}));
  EXPECT_EQ(run.trace, "TRUE\n");
}

// The editor overrides only its kind, so the other answers come from the base class. Calls it
// cannot carry out must pass silently, since a script error here would break scripts that run over
// windows of different kinds.
TEST_F(ScriptWindowTest, AWindowThatOffersNothingGivesNeutralAnswers) {
  const AppScriptRun run = RunOn(
      "Trace editor.TYPE & \" \" & editor.VIEWZOOM & \" \" & editor.ID & \" \" & editor.LIBSNUM\n"
      "editor.VIEWZOOM = 3\nTrace editor.VIEWZOOM\n"
      "Trace editor.SELECTALL & \" \" & editor.DESELECT(1) & \" \" & editor.FINDLIB(editor)\n"
      "Trace editor.DOCUMENT Is Nothing And editor.LIB(1) Is Nothing And editor.LIBBYNAME(\"x\") Is Nothing\n"
      "editor.SETWINDOWRECT(1, 2, 3, 4)\neditor.MAXIMIZE\neditor.SCROLLVIEWTO(1, 1)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  // The first line is kind 4, zoom 1, id 0 and no libraries. Assigning zoom 3 raises no error and
  // has no effect, so the next line is still 1.
  EXPECT_EQ(run.trace, "4 1 0 0\n1\nFALSE FALSE 0\nTRUE\n");
}

// FINDLIB hands the window only libraries: another object (here a window) is not one of its
// libraries and never reaches it as one.
TEST_F(ScriptWindowTest, FindLibraryOfAnObjectThatIsNoLibraryGivesZero) {
  const AppScriptRun run = RunOn("Trace win.FINDLIB(editor)\nTrace win.FINDLIB(Nothing)\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "0\n0\n");
  // The window would have answered 1, so the zeros above and this count together show that both
  // arguments were turned away before the call. Nothing is treated like an object of the wrong
  // class.
  EXPECT_EQ(m_window.findLibraryCalls, 0);
}

TEST_F(ScriptWindowTest, PositionAndSizeCannotBeAssigned) {
  for (const char* member : {"LEFT", "TOP", "WIDTH", "HEIGHT", "STATE", "ID", "TYPE", "VIEWCENTERX", "DOCUMENT"}) {
    // Each member gets a script of its own, so an error on one assignment cannot hide a missing
    // error on the next.
    const AppScriptRun run = RunOn(std::string("win.") + member + " = 5\n");
    // Stops the test before errors[0] is read when an assignment was wrongly accepted.
    ASSERT_EQ(run.errors.size(), 1u) << member;
    EXPECT_NE(run.errors[0].find("is read-only"), std::string::npos) << run.errors[0];
  }
}

}  // namespace
