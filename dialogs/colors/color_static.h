// The colour dialog's picking windows: the current and old colour wells, the 16 x 16 grid of the
// document's palette and the hue strip. Each draws through the drawing port and turns a click
// into a change of its owner's current colour.
#pragma once

#include <QImage>
#include <QWidget>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"

class CKVDocument;
class CKVMetaDC;

// Palette entries on each side of the grid.
inline constexpr int kPaletteGridCells = 16;

// What the pickers need of the dialog they sit in.
class KVColorPickerOwner {
 public:
  virtual ~KVColorPickerOwner() = default;
  virtual CKVDocument* GetPickerDocument() const = 0;
  // The table palette indices resolve through; null without a document.
  virtual const KVColorTable* GetPickerColorTable() const = 0;
  virtual const KV_COLOR_WA& GetCurrentColor() const = 0;
  virtual const KV_COLOR_WA& GetOldColor() const = 0;
  // A pick: the owner takes the colour (word and extra bytes) and shows it everywhere.
  virtual void PickColor(const KV_COLOR_WA& colour) = 0;
  // The old well's click: the starting colour back, with whatever else the owner started with.
  virtual void RestoreOldColor() { PickColor(GetOldColor()); }
};

// The current-colour well, and the base of every picker.
class CColorStatic : public QWidget {
 public:
  // `shown` is the colour the well shows (kept by the owner); null for the grid and the strip.
  CColorStatic(KVColorPickerOwner& owner, const KV_COLOR_WA* shown, QWidget* parent);

  void Refresh() { update(); }
  // Places the window at the rectangle (pixels of the parent) and shows it.
  void Create(int32_t id, const QRect& rectangle);

  // What a paint draws, into any port.
  virtual void Draw(CKVMetaDC& port);

 protected:
  virtual void PaintBody();
  virtual void OnClick(int x, int y) { (void)x, (void)y; }
  virtual void OnHover(int x, int y) { (void)x, (void)y; }
  virtual void OnLeave() { SetPickCursor(); }
  virtual void SetPickCursor() { setCursor(Qt::ArrowCursor); }

  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  // The mouse coming back takes the pick cursor again, whatever leaving set.
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

  KVColorPickerOwner& Owner() const { return m_owner; }

 private:
  KVColorPickerOwner& m_owner;
  const KV_COLOR_WA* m_shown;  // not owned
};

// The old-colour well: a click brings the colour the dialog started with back.
class CColorStaticOLD : public CColorStatic {
 public:
  using CColorStatic::CColorStatic;

 protected:
  void OnClick(int x, int y) override;
  void SetPickCursor() override { setCursor(Qt::PointingHandCursor); }
};

// The document's 256 palette entries, 16 to a row; the cell under the mouse is framed.
class CPaletteStatic : public CColorStatic {
 public:
  CPaletteStatic(KVColorPickerOwner& owner, QWidget* parent);

  void SetCellSize(int width, int height);
  int CellWidth() const { return m_cellWidth; }
  int CellHeight() const { return m_cellHeight; }
  // -1 for none.
  int HighlightedCell() const { return m_highlighted; }
  // The palette index at a point of the grid; 0 outside it.
  int CellAt(int x, int y) const;
  QRect CellRect(int index) const;

  void Draw(CKVMetaDC& port) override;

 protected:
  void OnClick(int x, int y) override;
  void OnHover(int x, int y) override;
  void OnLeave() override;
  void SetPickCursor() override { setCursor(Qt::PointingHandCursor); }

 private:
  // The cell's rectangle grown past its frame, as a repaint must cover.
  void InvalidateCell(int index);

  int m_highlighted = -1;
  int m_cellWidth = 13;
  int m_cellHeight = 11;
};

// Hues by brightness, with a grey column and the no-colour cell at the right.
class CGammaStatic : public CColorStatic {
 public:
  CGammaStatic(KVColorPickerOwner& owner, QWidget* parent);

  void Draw(CKVMetaDC& port) override;

 protected:
  void PaintBody() override;
  void OnClick(int x, int y) override;
  void SetPickCursor() override { setCursor(Qt::CrossCursor); }

 private:
  QImage m_strip;  // the strip's pixels at the client size, made at the first paint
};
