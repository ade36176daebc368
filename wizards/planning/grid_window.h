// The planning grid's window: a scroll area whose viewport the grid paints through the drawing
// port, whose mouse, key and scroll-bar input it hands to the grid's listeners (keys turned into
// the codes the grid knows), and which offers the grid its drawing and scrolling services.
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>
#include <memory>
#include <vector>

#include "model/base/draw/font_spec.h"
#include "wizards/planning/grid_interfaces.h"

class QFont;
class QScrollBar;

namespace kvwiz {

// The Qt font of a font description: its face at its pixel size and style.
QFont PlanningGridQtFont(const FontSpec& wanted);

class CPPGridCrossWindow : public QAbstractScrollArea, public IDraw, public IScrollBroadcaster {
 public:
  // The control id the grid's window takes in its dialog.
  static constexpr int kControlId = 2222;

  explicit CPPGridCrossWindow(QWidget* parent);
  ~CPPGridCrossWindow() override;

  void SetDrawListener(IDrawListener* listener) { m_drawListener = listener; }
  CPPMouseListeners& MouseListeners() { return m_mouse; }
  CPPKeyListeners& KeyListeners() { return m_keys; }
  // The key code and modifiers the grid gets for a key press; code 0 for keys it never sees.
  static int GridKeyCode(int qtKey, const QString& text);
  static int GridModifiers(Qt::KeyboardModifiers modifiers);
  // Calls every key listener in order; the last one's answer.
  int BroadcastKey(int code, int mods);

  // IDraw
  bool GetClientRect(RECT* rect) override;
  COLORREF GetSysColor(int index) override;
  const FontSpec& GetFontSpec() override { return m_font; }
  void InvalidateRect(const RECT* rect) override;
  void InvalidateAll() override;
  void SetCursorKind(int kind) override;
  int GetTextWidth(const std::u16string& text) override;
  void SetFocus() override;
  void InvertRect(const RECT* rect) override;
  // IScrollBroadcaster
  int GetVertPos() override;
  int GetHorzPos() override;
  void SetHorzPos(int pos) override;
  void SetVertPos(int pos) override;
  void SetHorzPage(int page) override;
  void SetVertPage(int page) override;
  void SetHorzMin(int min) override;
  void SetVertMin(int min) override;
  void SetHorzMax(int max) override;
  void SetVertMax(int max) override;
  void Scroll(int dx, int dy, const RECT* rect) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  struct BarRange {
    int min = 0, max = 0, page = 0;
  };
  void ApplyRange(QScrollBar* bar, const BarRange& range);
  void OnBarAction(bool horizontal, int action);
  void BroadcastMouse(int index, QMouseEvent* event);

  IDrawListener* m_drawListener = nullptr;
  CPPMouseListeners m_mouse;
  CPPKeyListeners m_keys;
  FontSpec m_font;
  BarRange m_horz, m_vert;
  std::vector<RECT> m_inverted;  // feedback lines shown over the grid
};

class CPPGridCross;

// Makes the window, then the grid on it, in place of a dialog's placeholder item; deletes both.
class CPPGridCrossBuilder {
 public:
  CPPGridCrossBuilder() = default;
  ~CPPGridCrossBuilder();
  bool Create(const QRect& rect, QWidget* dialog);
  bool CreateAtControl(int controlId, QWidget* dialog);
  CPPGridCross* GetGrid() const { return m_grid.get(); }
  CPPGridCrossWindow* GetWindow() const { return m_window; }

 private:
  std::unique_ptr<CPPGridCross> m_grid;
  QPointer<CPPGridCrossWindow> m_window;  // a child of the dialog, which may delete it first
};

}  // namespace kvwiz
