// The library bars in the running program: a click on a list row makes its library current (the
// program's too), a row dragged onto another bar's list moves the library there and dragged away
// gives it a bar of its own, an emptied bar goes at the next idle pass, and the list paints the
// bar's current library pressed and the program's current one blue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <string>
#include <vector>

#include "model/base/draw/system_colors.h"
#include "model/base/preferences.h"
#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/lib_list_window.h"
#include "panels/library/library_bar.h"
#include "panels/library/library_bar_windows.h"
#include "panels/library/library_row_painter.h"
#include "render/ports/port_dc.h"
#include "shell/app_context.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// Writes down the fills, frames and texts a window paints, and paints them too.
class LibraryRowRecordingPort : public CKVScreenDC {
 public:
  explicit LibraryRowRecordingPort(QPainter* painter) : CKVScreenDC(nullptr, painter) {}

  struct Text {
    std::u16string text;
    RECT box;
    COLORREF color;
  };
  struct Fill {
    RECT box;
    COLORREF color;
  };
  void FillSolidRectR(const RECT& r, COLORREF c) override {
    fills.push_back({r, c});
    CKVScreenDC::FillSolidRectR(r, c);
  }
  void DrawText(const std::u16string& text, const RECT& box, unsigned flags) override {
    texts.push_back({text, box, GetFont() != nullptr ? GetFont()->color : COLORREF(0xFFFFFFFF)});
    CKVScreenDC::DrawText(text, box, flags);
  }
  // The colour filled over the one-pixel line at the top inside a row's black frame.
  COLORREF TopEdgeOf(const RECT& row) const {
    COLORREF found = 0xFFFFFFFF;
    for (const Fill& f : fills)
      if (f.box.top == row.top + 1 && f.box.bottom == row.top + 2 && f.box.left == row.left + 1) found = f.color;
    return found;
  }

  std::vector<Text> texts;
  std::vector<Fill> fills;
};

class LibraryBarTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    app = Start();
    ASSERT_TRUE(started);
    CSplashWnd::HideSplashScreen();
    Drain();
  }
  void TearDown() override {
    if (app) ShutDown(app);
    MainWindowTest::TearDown();
  }
  // A new library, shown in the bar that shows libraries now.
  CKVLibrary* NewLibrary() {
    CKVLibrary* library = app->NewLibrary();
    Drain();
    return library;
  }
  CKVLibrary* NewLibraryInOwnBar(QPoint screenAt) {
    CKVLibrary* library = NewLibrary();
    CLibraryBar* bar = FindLibraryBar(library);
    bar->RemoveLibrary(library);
    InstalledLibraryBarWindows()->AddLibrary(*library, true, &screenAt);
    Drain();
    return library;
  }
  static QPoint ScreenMiddle() { return QGuiApplication::primaryScreen()->geometry().center(); }
  static QPoint RowCentre(CLibraryBar& bar, int row) {
    return {bar.ListWindow().width() / 2, row * kLibraryRowHeight + kLibraryRowHeight / 2};
  }
  // Presses the row, moves in steps to the screen point and lets go there.
  static void DragRow(CLibraryBar& bar, int row, QPoint screenTarget) {
    CLibListWindow& list = bar.ListWindow();
    const QPoint start = RowCentre(bar, row);
    QTest::mousePress(&list, Qt::LeftButton, {}, start);
    const QPoint end = list.mapFromGlobal(screenTarget);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(&list, start + (end - start) * step / 4);
    QTest::mouseRelease(&list, Qt::LeftButton, {}, end);
    Drain();
  }
  static std::vector<CKVLibrary*> LibrariesOf(const CLibraryBar* bar) {
    std::vector<CKVLibrary*> libraries;
    for (int32_t i = 0; bar != nullptr && i < bar->Libraries().GetCount(); ++i)
      libraries.push_back(bar->Libraries().GetLibrary(i));
    return libraries;
  }

  std::unique_ptr<CKalvenstromApp> app;
};

TEST_F(LibraryBarTest, ClickingARowMakesItsLibraryCurrentForTheBarAndTheProgram) {
  CKVLibrary* first = NewLibrary();
  CKVLibrary* second = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(first);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(FindLibraryBar(second), bar) << "both libraries share the shown bar";
  bar->resize(220, 320);
  Drain();
  ASSERT_GE(bar->ListWindow().height(), 2 * kLibraryRowHeight);
  const struct {
    const char* what;
    QPoint at;
    CKVLibrary* current;
  } cases[] = {
      {"the first row", RowCentre(*bar, 0), first},
      {"the second row", RowCentre(*bar, 1), second},
      {"the first row's top pixel", {5, 0}, first},
      {"the second row's top pixel", {5, kLibraryRowHeight}, second},
      {"the first row's last pixel", {5, kLibraryRowHeight - 1}, first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTest::mouseClick(&bar->ListWindow(), Qt::LeftButton, {}, c.at);
    EXPECT_EQ(bar->GetCurLibrary(), c.current);
    EXPECT_EQ(CurrentLibrary(), c.current);
    EXPECT_EQ(app->GetCurrentLibrary(), c.current);
  }
  // A click that moves more than three pixels before letting go still only selects: it drags
  // the row onto its own list, which keeps both libraries in their bar.
  EXPECT_EQ(LibrariesOf(bar), (std::vector<CKVLibrary*>{first, second}));
}

TEST_F(LibraryBarTest, ARowDraggedOntoAnotherBarsListMovesTheLibraryThere) {
  CKVLibrary* a = NewLibrary();
  CKVLibrary* b = NewLibrary();
  CLibraryBar* left = FindLibraryBar(a);
  ASSERT_NE(left, nullptr);
  CKVLibrary* c = NewLibraryInOwnBar(ScreenMiddle());
  CLibraryBar* floating = FindLibraryBar(c);
  ASSERT_NE(floating, nullptr);
  ASSERT_NE(floating, left);
  // B, the second row of the docked bar, onto C's row of the floating bar: it follows C.
  DragRow(*left, 1, floating->ListWindow().mapToGlobal(RowCentre(*floating, 0)));
  EXPECT_EQ(LibrariesOf(left), (std::vector<CKVLibrary*>{a}));
  EXPECT_EQ(LibrariesOf(floating), (std::vector<CKVLibrary*>{c, b}));
  EXPECT_EQ(floating->GetCurLibrary(), b);
  EXPECT_EQ(CurrentLibrary(), b);
  EXPECT_FALSE(LibraryRowDragging());
  EXPECT_FALSE(left->ListWindow().DragImage().IsActive());
  // A bar's only library dragged onto its own list stays where it is.
  DragRow(*left, 0, left->ListWindow().mapToGlobal(RowCentre(*left, 0) + QPoint(0, 8)));
  EXPECT_EQ(LibrariesOf(left), (std::vector<CKVLibrary*>{a}));
  EXPECT_EQ(FindLibraryBar(a), left);
}

TEST_F(LibraryBarTest, ARowDraggedAwayGetsABarOfItsOwnWithTheSameView) {
  CKVLibrary* a = NewLibrary();
  CKVLibrary* b = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(a);
  ASSERT_NE(bar, nullptr);
  bar->SetContentViewMode(kContentModeText);
  // Below the screen, where no window of the program lies.
  const QPoint away = QGuiApplication::primaryScreen()->geometry().bottomLeft() + QPoint(40, 200);
  DragRow(*bar, 0, away);
  CLibraryBar* own = FindLibraryBar(a);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, bar);
  EXPECT_EQ(LibrariesOf(bar), (std::vector<CKVLibrary*>{b}));
  EXPECT_EQ(LibrariesOf(own), (std::vector<CKVLibrary*>{a}));
  EXPECT_EQ(own->GetContentViewMode(), kContentModeText);
  EXPECT_TRUE(own->IsFloating());
  EXPECT_EQ(CurrentLibrary(), a);
}

TEST_F(LibraryBarTest, APressThatMovesThreePixelsDragsNothingFourPixelsDrags) {
  NewLibrary();
  CKVLibrary* second = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(second);
  ASSERT_NE(bar, nullptr);
  const struct {
    QPoint move;
    bool drags;
  } cases[] = {{{3, 0}, false}, {{0, -3}, false}, {{2, 2}, false}, {{4, 0}, true}, {{0, 4}, true}, {{3, 3}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x() << "," << c.move.y());
    CLibListWindow& list = bar->ListWindow();
    const QPoint start = RowCentre(*bar, 1);
    QTest::mousePress(&list, Qt::LeftButton, {}, start);
    QTest::mouseMove(&list, start + c.move);
    EXPECT_EQ(LibraryRowDragging(), c.drags);
    EXPECT_EQ(list.DragImage().IsActive(), c.drags);
    // Let go where it started: over its own list the library stays in its place.
    QTest::mouseRelease(&list, Qt::LeftButton, {}, start);
    Drain();
    EXPECT_FALSE(LibraryRowDragging());
    EXPECT_EQ(FindLibraryBar(second), bar);
  }
}

TEST_F(LibraryBarTest, ABarEmptiedOfLibrariesGoesAtTheNextIdlePass) {
  CKVLibrary* a = NewLibrary();
  CKVLibrary* b = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(a);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(app->CloseLibrary(a, false, 0));
  Drain();
  EXPECT_EQ(FindLibraryBar(b), bar) << "a bar that still holds a library stays";
  // The caption's close button closes the bar's libraries; the bar itself stays until idle.
  QPoint closeButton;
  for (int i = 0; i < 2; ++i) {
    const KVSCaptionButton& button = bar->CaptionButton(i);
    if (button.hitCode == kHitHideButton) closeButton = QPoint(button.position.x + 4, button.position.y + 4);
  }
  ASSERT_EQ(bar->NcHitTest({closeButton.x(), closeButton.y()}), kHitHideButton);
  QTest::mousePress(bar, Qt::LeftButton, {}, closeButton);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, closeButton);
  EXPECT_EQ(FindLibraryBar(b), nullptr);
  EXPECT_EQ(AppContext().openLibraries.GetCount(), 0);
  EXPECT_EQ(CurrentLibrary(), nullptr);
  Drain();
  EXPECT_TRUE(LibraryBarList().empty());
  // The next library gets a new bar.
  CKVLibrary* c = NewLibrary();
  ASSERT_NE(FindLibraryBar(c), nullptr);
  EXPECT_EQ(LibraryBarList().size(), 1u);
  EXPECT_TRUE(IsWindowShown(FindLibraryBar(c)));
}

TEST_F(LibraryBarTest, TheListPaintsTheBarsCurrentLibraryPressedAndTheProgramsCurrentBlue) {
  CKVLibrary* a = NewLibrary();
  CKVLibrary* b = NewLibrary();
  CLibraryBar* docked = FindLibraryBar(a);
  CKVLibrary* c = NewLibraryInOwnBar(ScreenMiddle());
  CLibraryBar* floating = FindLibraryBar(c);
  ASSERT_NE(docked, nullptr);
  ASSERT_NE(floating, nullptr);
  docked->SelectLibrary(a, false);  // the docked bar shows A, the program's current library is C
  ASSERT_EQ(CurrentLibrary(), c);
  const COLORREF white = 0xFFFFFF, shadow = KVGetSysColor(kSysButtonShadow);
  const struct {
    const char* what;
    CLibraryBar* bar;
    int row;
    std::u16string name;
    COLORREF text;
    COLORREF topEdge;  // white raised, the shadow pressed
  } cases[] = {
      {"A: the docked bar's own", docked, 0, a->GetTitleCell().GetText(), kLibraryRowText, shadow},
      {"B: neither", docked, 1, b->GetTitleCell().GetText(), kLibraryRowText, white},
      {"C: the floating bar's and the program's", floating, 0, c->GetTitleCell().GetText(), kLibraryRowCurrentText,
       shadow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    LibraryRowRecordingPort port(&painter);
    c.bar->ListWindow().Draw(port, {0, 0, 200, 100});
    ASSERT_GT(port.texts.size(), static_cast<size_t>(c.row));
    const LibraryRowRecordingPort::Text& text = port.texts[c.row];
    EXPECT_EQ(text.text, c.name);
    EXPECT_EQ(text.color, c.text);
    EXPECT_GE(text.box.top, c.row * kLibraryRowHeight);
    EXPECT_LE(text.box.bottom, (c.row + 1) * kLibraryRowHeight + 1);
    EXPECT_EQ(port.TopEdgeOf({0, c.row * kLibraryRowHeight, 200, (c.row + 1) * kLibraryRowHeight}), c.topEdge);
  }
  // Making A the program's current library turns C black in the floating bar and A blue.
  docked->SelectLibrary(a, true);
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  LibraryRowRecordingPort dockedPort(&painter), floatingPort(&painter);
  docked->ListWindow().Draw(dockedPort, {0, 0, 200, 100});
  floating->ListWindow().Draw(floatingPort, {0, 0, 200, 100});
  ASSERT_FALSE(dockedPort.texts.empty());
  ASSERT_FALSE(floatingPort.texts.empty());
  EXPECT_EQ(dockedPort.texts[0].color, kLibraryRowCurrentText);
  EXPECT_EQ(floatingPort.texts[0].color, kLibraryRowText);
}

TEST_F(LibraryBarTest, TheWindowPaintsOffScreenAndKeepsItsImageForTheSameSize) {
  CKVLibrary* a = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(a);
  ASSERT_NE(bar, nullptr);
  CLibListWindow& list = bar->ListWindow();
  list.RedrawNow();
  ASSERT_FALSE(list.OffscreenImage().isNull());
  const uchar* before = list.OffscreenImage().constBits();
  list.resize(list.size());
  list.RedrawNow();
  EXPECT_EQ(list.OffscreenImage().constBits(), before);
  // The pressed row's light inner edge lies at its bottom: the off-screen image shows it.
  const QImage& image = list.OffscreenImage();
  EXPECT_EQ(image.pixel(5, kLibraryRowHeight - 2) & 0xFFFFFF, 0xFFFFFFu);
  list.resize(list.width() + 10, list.height());
  list.RedrawNow();
  EXPECT_EQ(list.OffscreenImage().width(), list.ClientSize().cx);
}

TEST_F(LibraryBarTest, ARightClickMakesTheRowCurrentAndTheListsMenuOffersTheLibraryCommands) {
  CKVLibrary* first = NewLibrary();
  CKVLibrary* second = NewLibrary();
  CLibraryBar* bar = FindLibraryBar(first);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(CurrentLibrary(), second);
  CLibListWindow& list = bar->ListWindow();
  QTest::mousePress(&list, Qt::RightButton, {}, RowCentre(*bar, 0));
  QTest::mouseRelease(&list, Qt::RightButton, {}, RowCentre(*bar, 0));
  EXPECT_EQ(CurrentLibrary(), first);
  EXPECT_EQ(bar->GetCurLibrary(), first);
  const QPoint at = RowCentre(*bar, 0);
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list.mapToGlobal(at));
  QCoreApplication::sendEvent(&list, &menu);
  Drain();
  CKVSPopupMenu* popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr);
  std::vector<std::u16string> texts;
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  for (int r = 0; r < rows->GetCount(); ++r)
    // The label without the shortcut the menu adds after a tab.
    if (!rows->GetButton(r)->IsSeparator()) texts.push_back(rows->GetButton(r)->m_text.substr(0, rows->GetButton(r)->m_text.find(u'\t')));
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"New", u"Open...", u"Close", u"Close All", u"Save", u"Save as...",
                                                u"Properties...", u"View as Icons", u"View as Text",
                                                u"View as Icons and Text"}));
  popup->CloseChain();
  Drain();
}

TEST_F(LibraryBarTest, ScriptsReachTheShownBarsThroughTheApplication) {
  EXPECT_EQ(app->GetCurrentLibraryWindow(), nullptr);
  EXPECT_EQ(app->GetFirstLibraryWindow(), nullptr);
  CKVLibrary* a = NewLibrary();
  CKVLibrary* b = NewLibraryInOwnBar(ScreenMiddle());
  CLibraryBar* docked = FindLibraryBar(a);
  CLibraryBar* floating = FindLibraryBar(b);
  ASSERT_NE(docked, nullptr);
  ASSERT_NE(floating, nullptr);
  ASSERT_NE(docked->GetId(), floating->GetId()) << "each bar has an id of its own";
  EXPECT_EQ(app->GetLibraryBarCount(), 2);
  EXPECT_EQ(app->GetCurrentLibraryWindow(), static_cast<CKVWindow*>(floating));
  EXPECT_EQ(app->GetLibraryBarByHandle(docked->GetId()), static_cast<CKVWindow*>(docked));
  EXPECT_EQ(app->GetLibraryBarByHandle(-1), nullptr);
  EXPECT_EQ(app->GetFirstLibraryWindow(), static_cast<CKVWindow*>(docked));
  EXPECT_EQ(app->GetNextLibraryWindow(), static_cast<CKVWindow*>(floating));
  EXPECT_EQ(app->GetNextLibraryWindow(), nullptr);
  // A hidden bar is not counted.
  docked->Hide();
  Drain();
  EXPECT_EQ(app->GetLibraryBarCount(), 1);
  EXPECT_EQ(app->GetFirstLibraryWindow(), static_cast<CKVWindow*>(floating));
}

// A library window that writes down when it is asked to show or hide its tip.
class TipRecordingLibWindow : public CSysLibWindow {
 public:
  void Draw(CKVMetaDC&, const RECT&) override {}
  void OnContextMenuAt(POINT) override {}
  bool CanAcceptDrop(POINT, const std::vector<uint8_t>*, const std::vector<uint8_t>*) override { return false; }
  void TrackDrop(POINT) override {}
  void EndDropFeedback() override {}
  void AcceptDrop(POINT, const KVDroppedObjects&) override {}
  void ShowTipAt(POINT point) override { calls.push_back("show " + std::to_string(point.x) + "," + std::to_string(point.y)); }
  void HideTip() override {
    calls.push_back("hide");
    CSysLibWindow::HideTip();
  }
  std::vector<std::string> calls;
};

TEST_F(LibraryBarTest, MovingThePointerAsksForATipOnlyWithLibraryTipsOnAndNoButtonHeld) {
  const struct {
    const char* what;
    bool tipsOn, captured;
    std::vector<std::string> calls;
  } cases[] = {
      {"tips on", true, false, {"show 12,7"}},
      {"tips off", false, false, {}},
      {"an item held", true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    app->GetPreferences().m_libraryTips = c.tipsOn ? 1 : 0;
    TipRecordingLibWindow window;
    window.resize(100, 60);
    window.show();
    Drain();
    window.calls.clear();
    if (c.captured) window.SetCapture();
    // A move with no button down, as the window hears it while it tracks the pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 7), window.mapToGlobal(QPointF(12, 7)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &move);
    EXPECT_EQ(window.calls, c.calls);
    window.ReleaseCapture();
  }
  app->GetPreferences().m_libraryTips = 1;
  // Every press takes the tip away before the window hears of it.
  TipRecordingLibWindow window;
  window.resize(100, 60);
  window.show();
  Drain();
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    window.calls.clear();
    QTest::mousePress(&window, button, {}, {20, 20});
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.front(), "hide");
    QTest::mouseRelease(&window, button, {}, {20, 20});
  }
}

// Rows of the list for a client height and a number of libraries.
TEST(LibraryBarLayoutTest, TheListTakesHalfTheHeightInWholeRowsLeavingTheMastersACell) {
  const struct {
    int height, libraries, list;
  } cases[] = {
      {200, 3, 60},  {200, 10, 100}, {100, 4, 20}, {1000, 30, 240}, {1000, 2, 40},
      {30, 5, 20},   {0, 3, 20},     {200, 0, 0},  {180, 9, 80},    {104, 2, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " high, " << c.libraries << " libraries");
    EXPECT_EQ(CLibraryBar::ListHeightFor(c.height, c.libraries), c.list);
  }
}

}  // namespace
