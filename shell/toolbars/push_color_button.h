// A small push button that shows one solid colour inside a sunken-looking double frame; the
// preferences pages put one beside each colour they let the user change. The owning page sets
// the colour before the button is drawn.
#pragma once

#include <QAbstractButton>

#include "model/base/draw/device_types.h"

class CKVMetaDC;
class CKVSGlobalData;

class CPushColorButton : public QAbstractButton {
 public:
  explicit CPushColorButton(QWidget* parent = nullptr);

  COLORREF m_color = 0;

  // The whole face in `rect`: the two raised frames, the colour, and the border that shows the
  // focus with a dark inner frame.
  static void DrawItem(CKVMetaDC& port, const RECT& rect, COLORREF color, bool focused, const CKVSGlobalData& colors);
  static void DrawRaisedFrame(CKVMetaDC& port, const RECT& rect, const CKVSGlobalData& colors);
  static void DrawButtonBorder(CKVMetaDC& port, const RECT& rect, bool focused, const CKVSGlobalData& colors);

  QSize sizeHint() const override { return {40, 22}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
