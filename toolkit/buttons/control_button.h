// A tool-bar button that carries a live control (a combo box, an edit box) while its bar lies
// horizontal; in a vertical bar the control hides and the button acts as an ordinary one.
#pragma once

#include <cstdint>

#include "toolkit/bars/tool_bar_button.h"

class QWidget;

class CKVSToolbarControlButton : public CKVSToolbarButton {
 public:
  CKVSToolbarControlButton() = default;
  // The width 0 gives the default width.
  CKVSToolbarControlButton(uint32_t commandId, int image, uint32_t controlStyle, int width);

  SIZE CalcSize(CKVMetaDC& port, SIZE defaultSize, bool horizontal) override;
  bool OnClick(CKVSToolBar* bar, bool delayed) override;
  bool IsStretchable() const override { return true; }
  void OnSize(int width) override { m_width = width; }
  bool ShowsHotFrame() const override { return !ControlVisible(); }
  void SetStyle(uint32_t style) override;

  int Width() const { return m_width; }

 protected:
  // The live control; null while the button has none.
  virtual QWidget* ControlWidget() const = 0;
  bool ControlVisible() const;
  // Lays the visible control over the button, `height` pixels tall, centred above the label.
  void PlaceControl(int height);
  // Shows the control without taking the focus from the window that has it.
  void ShowControlQuietly();

  uint32_t m_controlStyle = 0;
  int m_width = kDefaultControlWidth;
  bool m_horizontal = true;

 private:
  static constexpr int kDefaultControlWidth = 150;
};
