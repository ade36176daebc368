// The program's own hover tip: a small frameless pop-up that shows a text near the pointer once
// the pointer has rested for half a second. Each owner (the drawing view, the library windows)
// keeps one, calls Show while the pointer moves and Hide when the tip must go. Show with the same
// text and point changes nothing, so small moves do not restart the wait; any other call hides
// the tip and waits anew. While it waits or shows, the tip looks at the pointer every half second:
// within 4 pixels of the point Show was given, it is placed 10 pixels below and right of that point
// and shown without taking the focus; a pointer that moved away leaves it as it is until Hide.
#pragma once

#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/draw/font_spec.h"
#include "shell/tips/tip_clock.h"

class CKVMetaDC;

inline constexpr int kTipWaitMilliseconds = 500;
inline constexpr int kTipLineWidth = 350;    // a wider text is broken into lines of about this
inline constexpr int kTipMargin = 2;          // between the frame and the text, left and top
inline constexpr int kTipOffset = 10;         // from the anchor to the tip's top left corner
inline constexpr int kTipRestDistance2 = 16;  // squared pixels the pointer may stray and still rest
inline constexpr size_t kTipMaxCharacters = 1024;  // a longer text shows its start and "..."
inline constexpr int kTipMaxLines = 40;             // lines past these are cut off at the bottom

// The tip's size for a text measured on one line: one line up to kTipLineWidth, else as many
// lines of that width as the text needs, or the lines its words were broken into when those are
// more, so a tip is never cut off at its bottom.
struct KVTipLayout {
  int lines = 1;
  int width = 0;
  int height = 0;
};
KVTipLayout LayoutTipText(SIZE oneLine, int brokenLines = 1);

// The words of the text as lines no wider than `width` by the measure; a word wider than the
// line stands alone on its line. Line breaks in the text are kept.
std::vector<std::u16string> BreakTipText(const std::u16string& text, int width,
                                         const std::function<int(const std::u16string&)>& measure);

class CBaloonTipWnd : public QWidget {
 public:
  // The pointer's screen position (QCursor::pos by default).
  using PointerSource = std::function<QPoint()>;

  explicit CBaloonTipWnd(std::unique_ptr<KVTipClock> clock = nullptr);
  ~CBaloonTipWnd() override;

  // Makes the window a pop-up of the owner (null: of no window) and remembers the owner.
  bool Create(QWidget* owner);
  // x, y in screen coordinates.
  void Show(const std::u16string& text, int x, int y);
  void Hide();

  void SetPointerSource(PointerSource source) { m_pointer = std::move(source); }
  // Hides the tip and waits on this clock from now on (null: the event loop's).
  void SetClock(std::unique_ptr<KVTipClock> clock);
  QWidget* GetOwner() const { return m_owner; }
  const std::u16string& GetText() const { return m_text; }
  POINT GetAnchor() const { return m_anchor; }
  // 1 while the half-second beat runs, -1 when none.
  int GetTimer() const { return m_timer; }
  const RECT& GetTextRect() const { return m_textRect; }
  int GetTipWidth() const { return m_tipWidth; }
  int GetTipHeight() const { return m_tipHeight; }
  COLORREF GetBackgroundColor() const { return m_background; }

  // The frame in the current pen over the background colour, then the text in the tip font.
  void PaintTip(CKVMetaDC& port);
  // The text's extent on one line in the tip font.
  virtual SIZE MeasureText(const std::u16string& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnTimer();
  FontSpec TipFont() const;
  std::vector<std::u16string> TextLines(const std::u16string& text);

  std::u16string m_text;
  COLORREF m_background = 0;
  RECT m_textRect{kTipMargin, kTipMargin, 0, 0};
  int m_tipWidth = 0;
  int m_tipHeight = 0;
  QWidget* m_owner = nullptr;
  POINT m_anchor{0, 0};
  int m_timer = -1;
  std::unique_ptr<KVTipClock> m_clock;
  PointerSource m_pointer;
};
