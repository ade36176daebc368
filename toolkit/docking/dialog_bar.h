// A dockable bar built around a form of controls: its size is the form's own unless it is made
// resizable, when it sizes like any sizing bar. The program itself never makes one.
#pragma once

#include <cstdint>

#include "toolkit/docking/sizing_control_bar.h"

class CKVSDialogBar : public CKVSSizingControlBar {
 public:
  explicit CKVSDialogBar(QWidget* parent = nullptr);

  // The form the bar shows; its size hint becomes the bar's template size.
  void SetForm(QWidget* form);
  SIZE TemplateSize() const { return m_templateSize; }
  void SetTemplateSize(SIZE size) { m_templateSize = size; }
  bool IsResizable() const { return m_resizable; }
  void SetResizable(bool on) { m_resizable = on; }

  // A fixed bar: the template size plus the bar's borders, stretched to the whole side when
  // asked; a resizable one: the sizing bar's.
  SIZE CalcFixedLayout(bool stretch, bool horizontal);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SIZE m_templateSize{0, 0};
  bool m_resizable = false;
};
