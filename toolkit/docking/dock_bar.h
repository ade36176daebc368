// One docking site on a side of a toolkit frame: it holds bars in rows and lays them out along the
// side. Its slot array keeps the rows in order, a null slot ending each row, as the sizing bars'
// row operations expect.
#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "model/base/draw/device_types.h"

// Control ids of the four dock bars; any other parent id means the bar floats.
inline constexpr uint32_t kDockBarTop = 59419;
inline constexpr uint32_t kDockBarLeft = 59420;
inline constexpr uint32_t kDockBarRight = 59421;
inline constexpr uint32_t kDockBarBottom = 59422;

inline bool IsDockBarId(uint32_t id) { return id >= kDockBarTop && id <= kDockBarBottom; }
inline bool IsHorzDockBarId(uint32_t id) { return id == kDockBarTop || id == kDockBarBottom; }

class CKVSToolDockBar : public QWidget {
 public:
  CKVSToolDockBar(QWidget* frame, uint32_t id);
  ~CKVSToolDockBar() override;

  uint32_t GetDockBarId() const { return m_id; }
  bool IsHorizontal() const { return IsHorzDockBarId(m_id); }

  // Puts the bar into row `row` at `position` (clamped); a row index past the last opens a new
  // row. The bar becomes a child of this dock bar.
  void DockBar(QWidget* bar, int row, int position);
  // Docks at a point in this dock bar's coordinates: into the row under the point, before the
  // first bar that starts after it, else a new row at the far side.
  void DockBarAt(QWidget* bar, QPoint point);
  // The bar alone in a new row that becomes row `row`.
  void InsertRow(QWidget* bar, int row);
  // True when the bar was here; its row closes when it empties.
  bool RemoveBar(QWidget* bar);

  int RowCount() const;
  // The bars of one row, hidden ones included.
  std::vector<QWidget*> RowBars(int row) const;
  // Row and position of a bar; false when it is not here.
  bool FindBar(const QWidget* bar, int* row, int* position) const;
  // Slots with null row ends, for the row operations of the sizing bars.
  std::vector<QWidget*>& Slots() { return m_slots; }
  const std::vector<QWidget*>& Slots() const { return m_slots; }

  // Lays the rows out for a side of `length` and answers the thickness the dock bar takes.
  int CalcThickness(int length);
  // Places every bar inside the current geometry.
  void LayoutBars();

 protected:
  // A bar deleted or moved elsewhere leaves its slot.
  void childEvent(QChildEvent* event) override;

 private:
  void DropEmptyRows();
  void WrapRows(int length);

  uint32_t m_id;
  int m_length = 0;  // of the side at the last layout
  std::vector<QWidget*> m_slots;  // bars not owned; they are children
  // Bars that start a row only because the row before ran out of room.
  std::vector<QWidget*> m_wrappedRowStarts;
};

// The length a docked bar takes along its row and its thickness across it.
SIZE DockedBarSize(QWidget* bar, bool horizontal);
