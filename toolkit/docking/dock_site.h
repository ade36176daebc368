// A frame's docking: the four dock bars around the client area, the bars it knows by id, and the
// floating frames it made. The frame's layout runs here, at once or once the event queue drains.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

#include "model/base/draw/device_types.h"

class CKVSToolDockBar;
class CKVSMiniDockFrameWnd;
class QWidget;

class CKVSDockSite : public QObject {
 public:
  explicit CKVSDockSite(QWidget* frame);
  ~CKVSDockSite() override;

  QWidget* Frame() const { return m_frame; }
  CKVSToolDockBar* GetDockBar(uint32_t id) const;
  const std::vector<CKVSToolDockBar*>& DockBars() const { return m_dockBars; }
  void SetCentralWidget(QWidget* widget);
  QWidget* CentralWidget() const { return m_central; }
  // The status bar: the whole width of the frame below every dock row, while it is shown.
  void SetStatusWidget(QWidget* widget);

  // A bar the frame knows; it is found again by its id when a layout is applied.
  void AddControlBar(QWidget* bar, uint32_t id);
  QWidget* ControlBarById(uint32_t id) const;
  uint32_t ControlBarId(const QWidget* bar) const;
  const std::vector<QPointer<QWidget>>& ControlBars() const { return m_bars; }

  void DockControlBar(QWidget* bar, uint32_t dockBarId, int row = -1, int position = 0);
  CKVSMiniDockFrameWnd* FloatControlBar(QWidget* bar, QPoint screenTopLeft);
  void ShowControlBar(QWidget* bar, bool show);
  // The side a bar last sat on, for toggling back from floating.
  uint32_t LastDockBarId(const QWidget* bar) const;

  void RecalcLayout();
  void DelayRecalcLayout();
  bool IsLayoutPending() const { return m_layoutPending; }
  // The client area left between the dock bars, in frame coordinates.
  RECT RemainingClientRect() const;

  // The site a bar belongs to, docked or floating.
  static CKVSDockSite* ForWidget(QWidget* widget);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ForgetFloatingFrame(QWidget* bar);
  void RememberOtherSide(QWidget* bar, uint32_t dockBarId);

  QPointer<QWidget> m_frame;
  std::vector<CKVSToolDockBar*> m_dockBars;  // children of the frame
  QPointer<QWidget> m_central;
  QPointer<QWidget> m_status;
  std::vector<QPointer<QWidget>> m_bars;
  std::vector<uint32_t> m_barIds;
  std::vector<uint32_t> m_lastSides;
  // The last sides of bars docked here that the frame does not know by id (the panel containers).
  std::vector<std::pair<QPointer<QWidget>, uint32_t>> m_otherLastSides;
  std::vector<QPointer<CKVSMiniDockFrameWnd>> m_floating;
  RECT m_remaining{};
  bool m_layoutPending = false;
};
