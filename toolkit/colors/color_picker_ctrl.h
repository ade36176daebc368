// The owner-drawn colour picker of the toolkit's colours dialog: a preview of the new over the
// current colour, a luminance bar, a hue-by-saturation spectrum, a honeycomb of colour cells or
// a row of greys. Every pick is sent at once to the parent (a CKVSCommandTarget) as the
// control's id with kBnClicked, a double click in the spectrum and the cells as kBnDoubleClicked.
#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QWidget>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"
#include "toolkit/colors/color_cells.h"

class CKVMetaDC;

class CKVSColorPickerCtrl : public QWidget {
 public:
  enum Mode { kPreview = 0, kLuminanceBar = 1, kSpectrum = 2, kHexagons = 3, kGreys = 4 };
  static constexpr uint32_t kBnClicked = 0;
  static constexpr uint32_t kBnDoubleClicked = 5;

  explicit CKVSColorPickerCtrl(uint32_t controlId = 0, QWidget* parent = nullptr);
  ~CKVSColorPickerCtrl() override;

  uint32_t ControlId() const { return m_controlId; }
  // A new mode builds its own cells at the next paint.
  void SetMode(int mode);
  int Mode() const { return m_mode; }

  // Takes hue, saturation and luminance from the colour and repaints.
  void SetColor(COLORREF color);
  // Leaves hue, saturation and luminance as they are; no repaint.
  void SetColorOnly(int red, int green, int blue);
  COLORREF GetColor() const { return m_color; }
  // The preview's lower half; no repaint.
  void SetSecondColor(COLORREF color) { m_secondColor = color; }
  COLORREF GetSecondColor() const { return m_secondColor; }
  // -1 leaves a component as it is; the others are held to 0..1.
  void SetHsl(double hue, double luminance, double saturation, bool redraw);
  void GetHsl(double* hue, double* luminance, double* saturation) const;
  // The colours of palette displays; not owned. Drops the cached spectrum.
  void SetPalette(const KVColorTable* palette);
  // At most three quarters of the control's width.
  void SetBarWidth(int width);
  int BarWidth() const { return m_barWidth; }

  // What a paint draws, into any port; the cells are built on the first one.
  void DrawItem(CKVMetaDC& port);
  // The cells of the honeycomb or grey modes, built from the present size if not yet built.
  const std::vector<CKVSColorCell>& Cells();
  // Where the marker of the luminance and spectrum modes stands; empty in the other modes.
  RECT MarkerRect() const;

 protected:
  virtual void DrawMarker(CKVMetaDC& port, const RECT& marker);

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DrawPreview(CKVMetaDC& port, const RECT& client);
  void DrawLuminanceStrip(CKVMetaDC& port, const RECT& client);
  void DrawSpectrum(CKVMetaDC& port);
  void DrawCells(CKVMetaDC& port);
  const QImage& Spectrum();
  // Rows of the luminance strip: the client shrunk by its margin.
  int StripTop() const;
  int StripBottom() const;
  double LuminanceAtRow(int y) const;
  int RowOfLuminance(double luminance) const;
  bool PaletteDisplay() const;
  // A PALETTEINDEX colour as the colour of its palette entry.
  COLORREF ScreenColor(COLORREF color) const;

  void Pick(QPoint at, Qt::KeyboardModifiers modifiers, uint32_t code);
  void InvalidateMarker(const RECT& marker);
  void Notify(uint32_t code);

  uint32_t m_controlId;
  int m_mode = kSpectrum;
  double m_luminance = 0.5;
  double m_saturation = 0;
  double m_hue = 0;
  COLORREF m_color = 0;
  COLORREF m_secondColor = 0;
  int m_barWidth = 20;
  const KVColorTable* m_palette = nullptr;
  QImage m_spectrum;  // cached; null until drawn
  std::vector<CKVSColorCell> m_cells;
  bool m_tracking = false;  // the mouse is captured by a press
};
