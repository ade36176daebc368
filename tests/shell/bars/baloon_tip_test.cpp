// The balloon tip waits half a second on a resting pointer before it shows below and right of
// the point it was given, keeps waiting through repeated calls for the same text and point, and
// goes at Hide. Its size follows the text's one-line width and the line breaks of its words.
#include "shell/tips/baloon_tip_wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "tests/app/support/app_qt_application.h"

namespace {

// A clock the test steps by hand, one millisecond at a time.
class ManualTipClock : public KVTipClock {
 public:
  void Start(int milliseconds, std::function<void()> tick) override {
    m_interval = milliseconds;
    m_elapsed = 0;
    m_tick = std::move(tick);
    m_running = true;
  }
  void Stop() override { m_running = false; }
  void Advance(int milliseconds) {
    for (int i = 0; i < milliseconds && m_running; ++i) {
      if (++m_elapsed % m_interval == 0) m_tick();
    }
  }

 private:
  int m_interval = 1;
  int m_elapsed = 0;
  bool m_running = false;
  std::function<void()> m_tick;
};

// Every character 7 pixels wide, lines 13 pixels high, whatever fonts the machine has.
class FixedMeasureTip : public CBaloonTipWnd {
 public:
  using CBaloonTipWnd::CBaloonTipWnd;
  SIZE MeasureText(const std::u16string& text) override { return SIZE{static_cast<int32_t>(7 * text.size()), 13}; }
};

// The owner notes where the pointer is, as the window under it sees it.
class TipOwner : public QWidget {
 public:
  TipOwner() { setMouseTracking(true); }
  QPoint pointer;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override { pointer = event->globalPosition().toPoint(); }
};

class BaloonTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    m_owner = std::make_unique<TipOwner>();
    m_owner->setGeometry(100, 80, 600, 400);
    m_owner->show();
    QApplication::processEvents();
    // Qt leaves out a move to where the pointer already is: start each test from a corner no
    // test rests on.
    QTest::mouseMove(m_owner.get(), QPoint(1, 1));
    auto clock = std::make_unique<ManualTipClock>();
    m_clock = clock.get();
    m_tip = std::make_unique<FixedMeasureTip>(std::move(clock));
    ASSERT_TRUE(m_tip->Create(m_owner.get()));
    m_tip->SetPointerSource([this] { return m_owner->pointer; });
  }
  void TearDown() override {
    m_tip.reset();
    m_owner.reset();
  }
  // Moves the pointer to a point of the owner and gives its screen point.
  QPoint MoveTo(QPoint local) {
    QTest::mouseMove(m_owner.get(), local);
    return m_owner->mapToGlobal(local);
  }
  // Shows the tip where the pointer now is.
  QPoint ShowAt(const std::u16string& text, QPoint local) {
    const QPoint screen = MoveTo(local);
    m_tip->Show(text, screen.x(), screen.y());
    return screen;
  }

  std::unique_ptr<TipOwner> m_owner;
  ManualTipClock* m_clock = nullptr;
  std::unique_ptr<FixedMeasureTip> m_tip;
};

TEST_F(BaloonTipTest, ShowsOnlyWhenThePointerRestedHalfASecondNearThePoint) {
  struct RestCase {
    const char* what;
    QPoint moveBy;  // after Show, before the wait ends
    bool shown;
  } cases[] = {
      {"still", {0, 0}, true},
      {"3 pixels right", {3, 0}, true},
      {"4 pixels up", {0, -4}, true},
      {"5 pixels right", {5, 0}, false},
      {"3 right and 3 down", {3, 3}, false},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_tip->Hide();
    const QPoint anchor = ShowAt(u"Pumpe P1", {200, 150});
    MoveTo(QPoint(200, 150) + c.moveBy);
    m_clock->Advance(kTipWaitMilliseconds - 1);
    EXPECT_FALSE(m_tip->isVisible()) << "not before the wait is over";
    m_clock->Advance(1);
    EXPECT_EQ(m_tip->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(m_tip->geometry(), QRect(anchor + QPoint(kTipOffset, kTipOffset), QSize(8 * 7 + 4, 13 + 4)));
    }
  }
}

TEST_F(BaloonTipTest, TheSameTextAndPointKeepTheWaitAnythingElseStartsItAgain) {
  struct RepeatCase {
    const char* what;
    std::u16string text;
    QPoint at;
    bool shownAfterTheFirstWait;
  } cases[] = {
      {"same text and point", u"Router", {200, 150}, true},
      {"same text, another point", u"Router", {201, 150}, false},
      {"another text, same point", u"Switch", {200, 150}, false},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_tip->Hide();
    ShowAt(u"Router", {200, 150});
    m_clock->Advance(300);
    ShowAt(c.text, c.at);
    m_clock->Advance(kTipWaitMilliseconds - 300);
    EXPECT_EQ(m_tip->isVisible(), c.shownAfterTheFirstWait);
    m_clock->Advance(300);
    EXPECT_TRUE(m_tip->isVisible()) << "a full wait after the last change";
    EXPECT_EQ(m_tip->GetText(), c.text);
  }
}

TEST_F(BaloonTipTest, AShownTipStaysWhenThePointerLeavesAndGoesAtHide) {
  const QPoint anchor = ShowAt(u"Server", {300, 200});
  m_clock->Advance(kTipWaitMilliseconds);
  ASSERT_TRUE(m_tip->isVisible());
  MoveTo({400, 300});
  m_clock->Advance(3 * kTipWaitMilliseconds);
  EXPECT_TRUE(m_tip->isVisible()) << "only the owner hides it";
  EXPECT_EQ(m_tip->pos(), anchor + QPoint(kTipOffset, kTipOffset));
  m_tip->Hide();
  EXPECT_FALSE(m_tip->isVisible());
  EXPECT_EQ(m_tip->GetTimer(), -1);
  EXPECT_EQ(m_tip->GetText(), u"");
  // Nothing waits any more: a pointer back at the point brings nothing.
  MoveTo({300, 200});
  m_clock->Advance(3 * kTipWaitMilliseconds);
  EXPECT_FALSE(m_tip->isVisible());
  // Shown again at the same text and point after Hide: a new wait.
  ShowAt(u"Server", {300, 200});
  EXPECT_EQ(m_tip->GetTimer(), 1);
  m_clock->Advance(kTipWaitMilliseconds);
  EXPECT_TRUE(m_tip->isVisible());
}

TEST_F(BaloonTipTest, TheTipIsAPopUpOfItsOwnerThatTakesNoFocus) {
  m_owner->activateWindow();
  m_owner->setFocus();
  QApplication::processEvents();
  QWidget* focusBefore = QApplication::focusWidget();
  ShowAt(u"Firewall", {100, 100});
  m_clock->Advance(kTipWaitMilliseconds);
  QApplication::processEvents();
  ASSERT_TRUE(m_tip->isVisible());
  EXPECT_TRUE(m_tip->isWindow());
  EXPECT_EQ(m_tip->GetOwner(), m_owner.get());
  EXPECT_EQ(m_tip->parentWidget(), m_owner.get());
  EXPECT_EQ(QApplication::focusWidget(), focusBefore);
  EXPECT_EQ(m_tip->objectName(), QStringLiteral("KalvenTipWnd"));
}

TEST_F(BaloonTipTest, ATextOfAnyLengthGivesATipAScreenHolds) {
  struct LongCase {
    const char* what;
    std::u16string text;
  } cases[] = {
      {"one word of 100000 characters", std::u16string(100000, u'x')},
      {"100000 short lines", [] {
         std::u16string lines;
         for (int i = 0; i < 100000; ++i) lines += u"a\n";
         return lines;
       }()},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_tip->Hide();
    const QPoint anchor = ShowAt(c.text, {50, 50});
    EXPECT_EQ(m_tip->GetText().substr(0, 10), c.text.substr(0, 10));
    EXPECT_EQ(m_tip->GetText().substr(m_tip->GetText().size() - 3), u"...");
    // The same long text again keeps the wait.
    m_clock->Advance(300);
    m_tip->Show(c.text, anchor.x(), anchor.y());
    m_clock->Advance(kTipWaitMilliseconds - 300);
    ASSERT_TRUE(m_tip->isVisible());
    EXPECT_LE(m_tip->height(), kTipMaxLines * 13 + 4);
    EXPECT_LE(m_tip->width(), 354);
  }
}

TEST(BaloonTipLayout, OneLineUpTo350PixelsThenLinesOfThatWidth) {
  struct LayoutCase {
    SIZE oneLine;
    int brokenLines;
    KVTipLayout expected;
  } cases[] = {
      {{10, 13}, 1, {1, 14, 17}},
      {{350, 13}, 1, {1, 354, 17}},
      {{351, 13}, 1, {2, 354, 30}},
      {{700, 13}, 1, {2, 354, 30}},
      {{701, 13}, 1, {3, 354, 43}},
      {{351, 13}, 3, {2, 354, 43}},  // the words needed more lines than the estimate
      {{0, 0}, 1, {1, 4, 4}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.oneLine.cx);
    const KVTipLayout layout = LayoutTipText(c.oneLine, c.brokenLines);
    EXPECT_EQ(layout.lines, c.expected.lines);
    EXPECT_EQ(layout.width, c.expected.width);
    EXPECT_EQ(layout.height, c.expected.height);
  }
}

TEST(BaloonTipLayout, WordsBreakBetweenThemAndKeepTheTextsOwnLineBreaks) {
  struct BreakCase {
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"aaa bbb", 70, {u"aaa bbb"}},
      {u"aaa bbb", 60, {u"aaa", u"bbb"}},
      {u"aaa  bbb ccc", 70, {u"aaa bbb", u"ccc"}},
      {u"a toolongword b", 50, {u"a", u"toolongword", u"b"}},
      {u"one\r\ntwo", 200, {u"one", u"two"}},
      {u"", 50, {u""}},
  };
  const auto measure = [](const std::u16string& part) { return static_cast<int>(10 * part.size()); };
  for (const BreakCase& c : cases) {
    EXPECT_EQ(BreakTipText(c.text, c.width, measure), c.lines);
  }
}

TEST_F(BaloonTipTest, ALongTextWrapsInsideAFramedBackground) {
  // 58 characters of 7 pixels: 406 pixels on one line, two lines of at most 350.
  const std::u16string text = u"Core router of the second floor, rack B, uplink to the WAN";
  ASSERT_EQ(text.size(), 58U);
  ShowAt(text, {50, 50});
  m_clock->Advance(kTipWaitMilliseconds);
  ASSERT_TRUE(m_tip->isVisible());
  EXPECT_EQ(m_tip->size(), QSize(354, 2 * 13 + 4));
  EXPECT_EQ(m_tip->GetTextRect().left, 2);
  EXPECT_EQ(m_tip->GetTextRect().right, 354);
  const QImage picture = m_tip->grab().toImage();
  const COLORREF background = m_tip->GetBackgroundColor();
  const QRgb backgroundPixel = qRgb(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF);
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0U) << "the frame";
  EXPECT_EQ(picture.pixel(353, 29) & 0xFFFFFF, 0U) << "the frame";
  EXPECT_EQ(picture.pixel(1, 1), backgroundPixel);
  // Text in both halves: the second line is drawn too.
  const auto hasInk = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 2; x < 352; ++x)
        if (picture.pixel(x, y) != backgroundPixel) return true;
    return false;
  };
  EXPECT_TRUE(hasInk(2, 15));
  EXPECT_TRUE(hasInk(15, 28));
}

}  // namespace
