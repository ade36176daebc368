// The page list of the reorder dialog: rows that hold a page name and its page id, moved as a
// selection by whole rows, either by a step from the dialog's arrows or by dragging a row onto
// another with the mouse.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <cstdint>
#include <string>

class CPageListCtrl : public QObject {
 public:
  CPageListCtrl() = default;

  // Takes over the list: several rows may be selected, rows follow a drag of the mouse.
  void Attach(QTreeWidget* list);
  QTreeWidget* List() const { return m_list.data(); }

  void AddRow(const std::u16string& name, int32_t pageId);
  int32_t GetRowCount() const;
  int32_t GetRowPageId(int32_t row) const;
  std::u16string GetRowName(int32_t row) const;
  // Selects and focuses the row alone.
  void SelectRow(int32_t row);
  // -1 without one.
  int32_t GetFocusedRow() const;

  // Moves every selected row by `delta` rows, keeping it selected; the walk starts at the end the
  // rows move to, and stops at the first row that is already at that end.
  void MoveSelection(int32_t delta);

  // Called after rows moved.
  std::function<void()> onRowsMoved;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t RowAt(const QPoint& point) const;

  QPointer<QTreeWidget> m_list;  // an item of the dialog
  int32_t m_dragRow = -1;        // the row the mouse went down on
  int32_t m_hoverRow = -1;       // the row under the cursor while dragging
};
