// The 20 colour cells of the button image editor; a click selects a cell and tells the owner.
#pragma once

#include <array>
#include <functional>

#include <QRect>
#include <QWidget>

#include "model/base/draw/device_types.h"
#include "toolkit/customize/images/image_colors.h"

class CKVSImagePalette : public QWidget {
 public:
  explicit CKVSImagePalette(QWidget* parent = nullptr);

  // Selects the first cell holding exactly the colour and notifies; false when none holds it.
  bool SelectColor(COLORREF color);
  COLORREF SelectedColor() const { return m_colors[m_selected]; }
  int SelectedIndex() const { return m_selected; }
  // The cell of a colour index, laid out for the current size.
  QRect CellRect(int index);
  // A click on a cell other than the selected one (the editor's BN_CLICKED).
  void SetOnClicked(std::function<void()> callback) { m_onClicked = std::move(callback); }
  // The system colours changed: the standard colours follow.
  void ReloadColors();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Layout();
  void Select(int index);

  std::array<COLORREF, kImagePaletteColors> m_colors;
  std::array<QRect, kImagePaletteColors> m_cells;
  bool m_laidOut = false;
  int m_selected = 0;
  std::function<void()> m_onClicked;
};
