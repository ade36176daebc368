/*
 * Checks the splash window through its static functions: an enable flag decides whether it may
 * appear, and at most one is current at a time. The splash is a child of an owner window that
 * counts the input reaching it, so the tests can tell swallowed events from delivered ones.
 * Closing clears the current splash at once, while the object itself goes with a deferred delete
 * that the fixture flushes by hand. Because flag and splash are shared by the whole process, the
 * fixture resets both around each test.
 */
#include "shell/splash_window.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <memory>

#include "tests/app/support/app_qt_application.h"

namespace {

// Counts the key and button presses that get through. Any event the splash swallows leaves the
// counters as they were.
class SplashOwnerWindow : public QWidget {
 public:
  int keys = 0;
  int presses = 0;

 protected:
  void keyPressEvent(QKeyEvent*) override { ++keys; }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class SplashWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first, as Qt allows no widget before the application object exists.
    EnsureAppQtApplication();
    // Each test starts as a program does: no splash shown, none enabled.
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(false);
    m_ownerWindow = std::make_unique<SplashOwnerWindow>();
    m_ownerWindow->setGeometry(100, 80, 1000, 800);
    m_ownerWindow->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(false);
    // The splash belongs to the owner window, so its pending delete is carried out before the
    // owner is destroyed.
    FlushDeletes();
    m_ownerWindow.reset();
  }
  // deleteLater normally waits for a running event loop, which these tests mostly lack, so the
  // delete events are sent explicitly.
  static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::unique_ptr<SplashOwnerWindow> m_ownerWindow;
};

TEST_F(SplashWindowTest, ShownOnceCentredOverItsOwnerOnlyWhenEnabled) {
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  EXPECT_EQ(CSplashWnd::Current(), nullptr);  // an embedding start never enables it

  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  CSplashWnd* first = CSplashWnd::Current();
  ASSERT_NE(first, nullptr);
  // A second request while one is showing must neither replace the splash nor add another, hence
  // the check on the number of children.
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  EXPECT_EQ(CSplashWnd::Current(), first);
  EXPECT_EQ(m_ownerWindow->findChildren<CSplashWnd*>().size(), 1);

  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->size(), QSize(502, 402));
  EXPECT_TRUE(first->windowFlags().testFlag(Qt::FramelessWindowHint));
  // Allows two pixels in total, because the centre of a rectangle with an even size is rounded to
  // whole pixels.
  EXPECT_LE((first->geometry().center() - m_ownerWindow->frameGeometry().center()).manhattanLength(), 2);
}

TEST_F(SplashWindowTest, PictureFillsTheWindow) {
  const QImage picture = CSplashWnd::PaintSplashPicture().toImage();
  ASSERT_EQ(picture.size(), QSize(502, 402));
  EXPECT_NE(picture.pixel(5, 5), picture.pixel(251, 180));  // the name is drawn over the background
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  // Images in different formats do not compare as equal even when they look the same, so the grab
  // is converted first.
  const QImage shown = CSplashWnd::Current()->grab().toImage().convertToFormat(picture.format());
  EXPECT_EQ(shown, picture);
}

TEST_F(SplashWindowTest, FirstKeyOrButtonClosesItAndIsSwallowed) {
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  // QPointer turns null when the object is destroyed, which separates a splash that was merely
  // closed from one that was deleted.
  QPointer<CSplashWnd> splash = CSplashWnd::Current();
  QTest::mouseMove(m_ownerWindow.get(), QPoint(10, 10));
  EXPECT_NE(CSplashWnd::Current(), nullptr);  // moving the mouse is no answer
  // The key goes to the owner, not to the splash, so the splash has to catch input meant for other
  // windows.
  QTest::keyClick(m_ownerWindow.get(), Qt::Key_A);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  EXPECT_EQ(m_ownerWindow->keys, 0);
  FlushDeletes();
  EXPECT_TRUE(splash.isNull());
  QTest::keyClick(m_ownerWindow.get(), Qt::Key_A);
  EXPECT_EQ(m_ownerWindow->keys, 1);  // keys after it reach the window

  // Closing by key does not switch the enable flag off, so the splash can be shown again for the
  // mouse case.
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  QTest::mouseClick(m_ownerWindow.get(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  EXPECT_EQ(m_ownerWindow->presses, 0);
}

TEST_F(SplashWindowTest, TimerClosesItOnceTheEventLoopRuns) {
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen(m_ownerWindow.get());
  QElapsedTimer clock;
  // Started after the splash is shown. The loop below gives up after 5 seconds, so a timer that
  // never fires fails the test instead of hanging it.
  clock.start();
  while (CSplashWnd::Current() != nullptr && clock.elapsed() < 5000) QTest::qWait(20);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  // Qt's coarse timers may fire up to 5% early.
  EXPECT_GE(clock.elapsed(), CSplashWnd::kSplashMilliseconds * 95 / 100);
}

}  // namespace
