// The borderless picture shown centred over the main frame while it builds its bars and panels.
// It goes at the first key or mouse-button press (which it swallows) or when its timer runs out;
// the timer only runs once the event loop does, so the picture stays up for all of start-up.
#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class CSplashWnd : public QWidget {
 public:
  static constexpr int kSplashWidth = 502;
  static constexpr int kSplashHeight = 402;
  static constexpr int kSplashMilliseconds = 750;

  ~CSplashWnd() override;

  // Set from the command line; embedding and automation starts leave it off.
  static void EnableSplashScreen(bool enable);
  static bool IsSplashScreenEnabled();
  // Shows the one splash window over the parent (the main frame, may be null) when enabled.
  static void ShowSplashScreen(QWidget* parent);
  // True when the event closed the splash window and must not reach any other window.
  static bool PreTranslateAppMessage(const QEvent& event);
  static void HideSplashScreen();
  // The splash window shown now, or null.
  static CSplashWnd* Current();

  // The picture the window shows.
  static QPixmap PaintSplashPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CSplashWnd(QWidget* parent, QPixmap picture);

  QPixmap m_picture;
  QTimer m_timer;
};
