// What every frame that shows a drawing page carries beside its window: the two rulers and the two
// scroller strips, laid out around the page's view.
#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>

#include "shell/frame/page_bars.h"

class QGridLayout;
class QScrollBar;
class QWidget;

// Bar ids of the strips and rulers.
inline constexpr uint32_t kHorzScrollerId = 100;
inline constexpr uint32_t kVertScrollerId = 101;
inline constexpr uint32_t kRulerId = 1;

// GetFrameKind of the base (the in-place frame, which this platform has not) and of the page frames.
inline constexpr int kFrameKindInPlace = 5;
inline constexpr int kFrameKindDrawing = 1;
inline constexpr int kFrameKindGroupEditing = 2;

class CBasePageFrame {
 public:
  CBasePageFrame();
  virtual ~CBasePageFrame();
  CBasePageFrame(const CBasePageFrame&) = delete;
  CBasePageFrame& operator=(const CBasePageFrame&) = delete;

  virtual CRulerBar* GetHorzRuler() const { return m_horzRuler; }
  virtual CRulerBar* GetVertRuler() const { return m_vertRuler; }
  virtual QScrollBar* GetHorzScrollBar() const;
  virtual QScrollBar* GetVertScrollBar() const;
  virtual int GetFrameKind() const { return kFrameKindInPlace; }
  // After the rulers were shown or hidden; the page frames lay themselves out again.
  virtual void OnRulersShown(bool shown) { (void)shown; }

  // Makes the strips, then the rulers, around `view` inside `owner`; true when all four exist.
  // A strip that fails ends it at once; a ruler that fails is dropped (its pointer stays null)
  // and what was made before stays.
  bool CreatePageBars(QWidget* owner, QWidget* view, bool pageNavigator);
  void ShowRulers(bool show);

  CScrollerBar* GetHorzScroller() const { return m_horzScroller; }
  CScrollerBar* GetVertScroller() const { return m_vertScroller; }

 protected:
  // Where the bars come from; tests hand in bars that fail.
  virtual std::unique_ptr<CRulerBar> NewRuler() { return std::make_unique<CRulerBar>(); }
  virtual std::unique_ptr<CScrollerBar> NewScroller() { return std::make_unique<CScrollerBar>(); }

 private:
  // Owned: deleted with the mix-in even when the window is still alive.
  QPointer<CRulerBar> m_horzRuler;
  QPointer<CRulerBar> m_vertRuler;
  QPointer<CScrollerBar> m_horzScroller;
  QPointer<CScrollerBar> m_vertScroller;
};
