// A library bar and its windows on their own: which library follows a removed one, the script
// window answers, the list's scroll bar, resting on a row while shapes are dragged, moving a row
// within its list, and the drop effects a library window answers while only library windows take
// drops at all.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QMimeData>
#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/library.h"
#include "panels/holders/panel_dp_holder.h"
#include "panels/library/lib_list_window.h"
#include "panels/library/library_bar.h"
#include "shell/app_context.h"
#include "shell/clipboard/clipboard_formats.h"
#include "tests/app/support/app_qt_application.h"

namespace {

// Works without the main window: it owns the libraries and a bar, and sets the shared state that
// the program would otherwise keep, namely the current library and the list of open ones.
class LibraryListWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is made, and the bar is one.
    EnsureAppQtApplication();
    CurrentLibrary() = nullptr;
  }
  void TearDown() override {
    // The list of open libraries holds plain pointers, so they are taken out before the libraries
    // are freed. The bar goes before the libraries too. They stay in the vector, so a test that
    // calls this to start over has to clear it itself.
    for (const auto& library : libraries) AppContext().openLibraries.Remove(library.get());
    bar.reset();
    CurrentLibrary() = nullptr;
  }
  // Libraries named A, B, ... in a new bar, all open; the bar's first is current.
  void MakeBar(int count) {
    bar = std::make_unique<CLibraryBar>();
    for (int i = 0; i < count; ++i) {
      auto library = std::make_unique<CKVLibrary>();
      library->InitNewLibrary();
      // The title is a single letter counted from A, so index 2 gives C. Names relies on this to
      // write an order as one short string.
      library->SetTitle(std::u16string(1, static_cast<char16_t>(u'A' + i)));
      AppContext().openLibraries.Append(library.get());
      bar->AppendLibrary(library.get());
      libraries.push_back(std::move(library));
    }
    // This also sets the program's current library, which SetUp left null; the test of resting on
    // a row starts from that.
    if (count > 0) bar->SelectLibrary(Lib(0), true);
  }
  // The index is the order of making, not the place in the bar, so it names the same library after
  // rows are moved or removed.
  CKVLibrary* Lib(int i) const { return libraries[static_cast<size_t>(i)].get(); }
  // Joins the titles in the bar's present order: A, B, C without B reads AC.
  std::u16string Names() const {
    std::u16string names;
    for (int32_t i = 0; i < bar->Libraries().GetCount(); ++i)
      names += bar->Libraries().GetLibrary(i)->GetTitleCell().GetText();
    return names;
  }
  // A point five pixels below the top edge of a row, in window coordinates. It counts from the
  // first row shown, so the scroll position decides which library is there.
  static POINT Row(int row) { return {10, row * kLibraryRowHeight + 5}; }

  // Members are destroyed in reverse order, so the bar, declared after the libraries it points to,
  // goes first.
  std::vector<std::unique_ptr<CKVLibrary>> libraries;
  std::unique_ptr<CLibraryBar> bar;
};

TEST_F(LibraryListWindowTest, TheLibraryAtARemovedOnesPlaceFollowsItTheLastOneWhenItWasLast) {
  MakeBar(3);
  // Each step starts from what the one before left. Taking B from A, B, C puts C at its place, so
  // C follows; taking C, then the last, falls back to A. The third step asks for a library that is
  // no longer held and expects false with both current libraries unchanged.
  const struct {
    const char* what;
    int removed;  // index into the made libraries
    bool held;
    std::u16string left;
    int current;         // -1 for none
    int programCurrent;  // -1 for none
  } steps[] = {
      {"B of A B C, current", 1, true, u"AC", 2, -1},
      {"C, the last, current", 2, true, u"A", 0, -1},
      {"C again, gone already: nothing changes", 2, false, u"A", 0, 0},
      {"A, the only one", 0, true, u"", -1, -1},
  };
  bar->SelectLibrary(Lib(1), true);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(bar->RemoveLibrary(Lib(step.removed)), step.held);
    EXPECT_EQ(Names(), step.left);
    EXPECT_EQ(bar->GetCurLibrary(), step.current < 0 ? nullptr : Lib(step.current));
    // Removing the program's current library leaves none current.
    EXPECT_EQ(CurrentLibrary(), step.programCurrent < 0 ? nullptr : Lib(step.programCurrent));
    // Removal leaves the bar with a current library but the program with none. Selecting it again
    // brings the two together for the next step, which is why the third step expects A as the
    // program's current library.
    if (bar->GetCurLibrary() != nullptr) bar->SelectLibrary(bar->GetCurLibrary(), true);
  }
}

TEST_F(LibraryListWindowTest, ScriptsSeeTheBarsLibrariesByOneBasedIndexAndByName) {
  MakeBar(2);
  EXPECT_EQ(bar->GetType(), kWindowKindLibraryPanel);
  EXPECT_EQ(bar->GetLibraryCount(), 2);
  // Both ends are tried: 0 and -1 lie below the first library, 3 lies past the second, and all
  // three answer null.
  const struct {
    int32_t index;
    CKVLibrary* library;
  } byIndex[] = {{0, nullptr}, {1, Lib(0)}, {2, Lib(1)}, {3, nullptr}, {-1, nullptr}};
  for (const auto& c : byIndex) EXPECT_EQ(bar->GetLibraryAt(c.index), c.library) << c.index;
  EXPECT_EQ(bar->GetLibraryByName(u"B"), Lib(1));
  EXPECT_EQ(bar->GetLibraryByName(u"b"), nullptr) << "names compare with their case";
  EXPECT_EQ(bar->FindLibrary(Lib(1)), 2);
  CKVLibrary stranger;
  // FindLibrary gives the one-based place, so 0 is free to mean that the bar does not hold the
  // library.
  EXPECT_EQ(bar->FindLibrary(&stranger), 0);
  // Selection by master id in the current library.
  auto master = std::make_unique<CKVMasterObject>();
  // AddMaster takes ownership, and the pointer it returns is used from here on. The first library
  // is current since MakeBar, so its ids are the ones searched; it has this one item, so the id
  // plus 100 belongs to none.
  CKVMasterObject* added = Lib(0)->AddMaster(std::move(master));
  EXPECT_FALSE(bar->DeselectAll()) << "nothing was selected";
  EXPECT_FALSE(bar->SelectById(added->GetId() + 100));
  EXPECT_TRUE(bar->SelectById(added->GetId()));
  EXPECT_EQ(bar->GetSelectionCount(), 1);
  EXPECT_EQ(GetSelectedLibraryItem(), added);
  // An unknown id must leave the selection alone: the next call can still take the real item out
  // of it.
  EXPECT_FALSE(bar->DeselectById(added->GetId() + 100));
  EXPECT_TRUE(bar->DeselectById(added->GetId()));
  EXPECT_EQ(GetSelectedLibraryItem(), nullptr);
}

TEST_F(LibraryListWindowTest, TheScrollBarShowsWhenTheRowsOutgrowTheListAndFollowsTheCurrentLibrary) {
  MakeBar(12);
  CLibListWindow& list = bar->ListWindow();
  list.setGeometry(0, 0, 180, 100);
  // Nothing here shows the bar, and Qt holds back resize events for hidden widgets, so the scroll
  // bar is brought up to date by hand after each change of size.
  list.UpdateScrollBar();
  ASSERT_TRUE(list.IsScrollBarShown());
  EXPECT_EQ(list.ScrollMinimum(), 0);
  // The range ends at the last row's index, 11, and not at 12 - 5 = 7, so even the last library
  // can be scrolled to the top.
  EXPECT_EQ(list.ScrollMaximum(), 11);
  EXPECT_EQ(list.ScrollPage(), 5);
  // From position 0 the rows 0 to 4 are shown, so selecting 3 or 4 does not scroll, while 5 and 8
  // come to the top. From 6, row 2 lies above and comes to the top as well. The last library is
  // expected at the top even from 7.
  const struct {
    const char* what;
    int start, current, position;
  } cases[] = {
      {"8 below the shown rows", 0, 8, 8},
      {"3 among them", 0, 3, 0},
      {"4, the last shown", 0, 4, 0},
      {"5, just below", 0, 5, 5},
      {"2 above them", 6, 2, 2},
      {"11, the last, from 7", 7, 11, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case sets its own start, because the one before may have scrolled.
    list.SetScrollPosition(c.start);
    bar->SelectLibrary(Lib(c.current), false);
    EXPECT_EQ(list.GetScrollPos(), c.position);
    // The rows start at the scroll position.
    EXPECT_EQ(list.LibraryAt(Row(0)), Lib(c.position));
  }
  // Twelve rows fit into 240 pixels: no scroll bar, every library from the top.
  list.setGeometry(0, 0, 180, 240);
  list.UpdateScrollBar();
  EXPECT_FALSE(list.IsScrollBarShown());
  // The position was 11 after the last case; once all rows fit it has to return to 0, or the upper
  // rows would be out of reach without a scroll bar.
  EXPECT_EQ(list.GetScrollPos(), 0);
  EXPECT_EQ(list.LibraryAt(Row(11)), Lib(11));
  EXPECT_EQ(list.LibraryAt(Row(12)), nullptr);
}

TEST_F(LibraryListWindowTest, ScrollingMovesByRowsAndPagesWithinTheRange) {
  MakeBar(12);
  CLibListWindow& list = bar->ListWindow();
  list.setGeometry(0, 0, 180, 100);
  list.UpdateScrollBar();
  // The steps build on each other with a page of 5 rows: 0, 1, 1 + 5 = 6, 6 + 5 = 11. Results are
  // held within 0 to 11, so a page up from 3 gives 0 and a thumb at 40 gives 11. The thumb value
  // counts only for kScrollThumbTrack.
  const struct {
    int code, thumb;
    bool changed;
    int position;
  } steps[] = {
      {kScrollLineUp, 0, false, 0},     {kScrollLineDown, 0, true, 1},  {kScrollPageDown, 0, true, 6},
      {kScrollPageDown, 0, true, 11},   {kScrollLineDown, 0, false, 11}, {kScrollThumbTrack, 3, true, 3},
      {kScrollPageUp, 0, true, 0},      {kScrollThumbTrack, 40, true, 11}, {kScrollEnd, 0, false, 11},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "code " << s.code << " to " << s.position);
    // Scroll returns whether the position changed, so a line up at 0 or a line down at 11 answers
    // false.
    EXPECT_EQ(list.Scroll(s.code, s.thumb), s.changed);
    EXPECT_EQ(list.GetScrollPos(), s.position);
  }
}

// A clock the test sets by hand, so that 800 ms pass without waiting. ListTestTicks is a plain
// function without access to the test object, hence the global.
uint32_t g_listTestNow = 0;
uint32_t ListTestTicks() { return g_listTestNow; }

TEST_F(LibraryListWindowTest, ShapesRestingEightHundredMillisecondsOnARowOpenItsLibrary) {
  MakeBar(3);
  CLibListWindow& list = bar->ListWindow();
  list.setGeometry(0, 0, 180, 60);
  list.SetTickSource(&ListTestTicks);
  g_listTestNow = 1000;
  ASSERT_TRUE(list.CanAcceptDrop(Row(1), nullptr, nullptr));
  // The wait counts from the first TrackDrop on a row and ends at exactly 800 ms: 1800 - 1000
  // opens B. Going to C at 1900 starts it again, so 2600 is only 700 ms on C, and 2700 opens it.
  const struct {
    const char* what;
    uint32_t at;
    POINT point;
    CKVLibrary* current;
  } steps[] = {
      {"the timing starts", 1000, Row(1), Lib(0)},
      {"799 ms later", 1799, Row(1), Lib(0)},
      {"800 ms later B opens", 1800, Row(1), Lib(1)},
      {"onto C: the wait starts anew", 1900, Row(2), Lib(1)},
      {"back on C past B's time, still waiting", 2600, Row(2), Lib(1)},
      {"800 ms on C", 2700, Row(2), Lib(2)},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // The clock is set before TrackDrop, which reads the time through the tick source.
    g_listTestNow = s.at;
    list.TrackDrop(s.point);
    EXPECT_EQ(CurrentLibrary(), s.current);
  }
  // While a library row is dragged, resting opens nothing.
  LibraryRowDragging() = true;
  g_listTestNow = 5000;
  list.TrackDrop(Row(0));
  g_listTestNow = 9000;
  list.TrackDrop(Row(0));
  EXPECT_EQ(CurrentLibrary(), Lib(2));
  LibraryRowDragging() = false;
}

TEST_F(LibraryListWindowTest, MovingARowWithinItsListPutsItAfterTheRowItIsLetGoOn) {
  // The moved row is taken out first and then put after the one it was let go on: A onto C leaves
  // BC and gives BCA. Let go on itself, it finds no such row any more and goes to the end, as it
  // does below the last row.
  const struct {
    const char* what;
    int libraries;
    int moved;
    int ontoRow;  // a row of the list, past the last for below them
    std::u16string order;
  } cases[] = {
      {"A onto C", 3, 0, 2, u"BCA"},
      {"C onto A", 3, 2, 0, u"ACB"},
      {"C onto itself, the last", 3, 2, 2, u"ABC"},
      {"A onto itself goes to the end", 3, 0, 0, u"BCA"},
      {"B below the rows", 3, 1, 5, u"ACB"},
      {"the only library onto itself", 1, 0, 0, u"A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new bar in the original order. TearDown takes the old libraries out of the
    // open list and drops the bar, and only then may the vector free them.
    TearDown();
    libraries.clear();
    MakeBar(c.libraries);
    bar->ListWindow().setGeometry(0, 0, 180, 120);
    // The library to move is named by its number and not by a pointer; the call after the loop
    // uses a number that no open library has.
    bar->ListWindow().MoveLibraryHere(Row(c.ontoRow), Lib(c.moved)->GetNumber());
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(bar->GetCurLibrary(), Lib(c.moved));
    EXPECT_EQ(CurrentLibrary(), Lib(c.moved));
  }
  // An id no open library has moves nothing.
  bar->ListWindow().MoveLibraryHere(Row(0), -5);
  EXPECT_EQ(Names(), u"A");
}

// A library window that writes down what its drop operations were given.
class RecordingLibWindow : public CSysLibWindow {
 public:
  void Draw(CKVMetaDC&, const RECT&) override {}
  void OnContextMenuAt(POINT) override {}
  bool CanAcceptDrop(POINT, const std::vector<uint8_t>* descriptor, const std::vector<uint8_t>* icon) override {
    sawDescriptor = descriptor != nullptr ? static_cast<int>(descriptor->size()) : -1;
    sawIcon = icon != nullptr ? static_cast<int>(icon->size()) : -1;
    return accepts;
  }
  void TrackDrop(POINT) override {}
  void EndDropFeedback() override {}
  void AcceptDrop(POINT, const KVDroppedObjects&) override {}
  bool accepts = true;
  int sawDescriptor = -2, sawIcon = -2;
};

QString LibDropMime(std::string_view format) {
  const std::string_view mime = ClipboardMimeType(format);
  return QString::fromUtf8(mime.data(), static_cast<qsizetype>(mime.size()));
}

TEST(LibraryWindowDropTest, CtrlCopiesAcceptedObjectsOtherwiseTheyMoveAndForeignDataDropsNowhere) {
  EnsureAppQtApplication();
  // The sizes expected are those of the bytes set below: 3 for abc, 2 for ic. Ctrl turns an
  // accepted move into a copy but cannot overrule a refusal. Without objects the window is not
  // even asked, so both stay at -2 although it would accept.
  const struct {
    const char* what;
    bool objects, descriptor, icon, accepts, ctrl;
    KVDropEffect effect;
    int sawDescriptor, sawIcon;  // -1 for none given
  } cases[] = {
      {"accepted, no Ctrl", true, true, true, true, false, KVDropEffect::Move, 3, 2},
      {"accepted with Ctrl", true, true, true, true, true, KVDropEffect::Copy, 3, 2},
      {"refused with Ctrl", true, true, true, false, true, KVDropEffect::None, 3, 2},
      {"without descriptor and icon", true, false, false, true, false, KVDropEffect::Move, -1, -1},
      {"no objects", false, true, true, true, true, KVDropEffect::None, -2, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingLibWindow window;
    window.accepts = c.accepts;
    QMimeData data;
    if (c.objects) data.setData(LibDropMime(kClipFormatObject), "objects");
    if (c.descriptor) data.setData(LibDropMime(kClipFormatDragInfo), "abc");
    if (c.icon) data.setData(LibDropMime(kClipFormatObjectIcon), "ic");
    EXPECT_EQ(window.OnDragEnterData(data, c.ctrl, {4, 4}), c.effect);
    EXPECT_EQ(window.sawDescriptor, c.sawDescriptor);
    EXPECT_EQ(window.sawIcon, c.sawIcon);
    // Moving over it answers Ctrl's copy or what was decided on entering.
    EXPECT_EQ(window.OnDragOverData(data, false, {5, 5}), c.effect == KVDropEffect::None ? KVDropEffect::None
                                                                                         : KVDropEffect::Move);
    // Leaving clears the remembered effect, so a later drag cannot inherit this one's answer.
    window.OnDragLeaveData();
    EXPECT_EQ(window.RememberedEffect(), KVDropEffect::None);
  }
}

TEST(LibraryWindowDropTest, OnlyLibraryWindowsHearOfADragThroughTheDropTarget) {
  EnsureAppQtApplication();
  QMimeData data;
  data.setData(LibDropMime(kClipFormatObject), "objects");
  RecordingLibWindow library;
  // A panel holder registers the same target as every holder, and its own drag handling would
  // answer a move.
  CPanelDpHolder holder(nullptr, nullptr);
  // The casts give the list one element type, since the two windows are of different classes.
  for (QWidget* window : {static_cast<QWidget*>(&library), static_cast<QWidget*>(&holder)}) {
    const bool isLibrary = window == &library;
    SCOPED_TRACE(isLibrary ? "library window" : "panel holder");
    // The events are sent straight to the widget, so no real drag or mouse is needed, and
    // isAccepted tells whether the window took them.
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_EQ(enter.isAccepted(), isLibrary);
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_EQ(drop.isAccepted(), isLibrary);
    EXPECT_EQ(CLibDropTarget::PassesOn(window), isLibrary);
  }
  // The change from -2 to -1 shows that the event did reach CanAcceptDrop, with a null descriptor
  // because the data holds objects alone.
  EXPECT_EQ(library.sawDescriptor, -1);
}

}  // namespace
