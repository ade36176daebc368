// The report list both panel lists are: rows of fixed height that carry one 32-bit item each,
// columns of fixed order under a clickable header, every row painted by the list itself, texts
// asked for when shown (nothing is cached), and an in-place editor for the first column.
#pragma once

#include <QPixmap>
#include <QTreeView>
#include <cstdint>
#include <string>
#include <vector>

class CKVReportListModel;

// What the list paints one row with.
struct KVListRowDraw {
  int row = -1;
  QRect bounds;          // the whole row, from its left edge over every column
  bool selected = false;
  bool focused = false;
};

class CKVReportList : public QTreeView {
 public:
  explicit CKVReportList(QWidget* parent = nullptr);
  ~CKVReportList() override;

  // ---- columns ----
  void InsertColumn(int column, const std::u16string& header, int width);
  // A picture in place of the header's text.
  void SetHeaderPicture(int column, const QPixmap& picture);
  int GetColumnCount() const;
  int GetColumnWidth(int column) const { return columnWidth(column); }
  // The width, or more when the column's heading text would not show whole in it: the widths
  // the panels give their columns suit a narrower header font.
  int FitToHeading(int column, int width) const;

  // ---- rows ----
  int GetItemCount() const;
  // Inserts a row at `row` (clamped to the count) whose texts come from GetItemText; its index.
  int InsertCallbackRow(int row, uint32_t itemData);
  void DeleteAllItems();
  uint32_t GetItemData(int row) const;
  // The row's bounds in viewport coordinates, from its left edge over all columns; empty for a
  // row that does not exist.
  QRect GetItemRect(int row) const;
  int GetTopIndex() const;
  // Rows that fit whole in the viewport.
  int GetCountPerPage() const;
  void SetRowHeight(int height);
  int GetRowHeight() const { return m_rowHeight; }
  void RedrawItems(int first, int last);

  // ---- row states ----
  bool IsRowSelected(int row) const;
  bool IsRowFocused(int row) const;
  void SetRowState(int row, bool selected, bool focused);
  // The first selected row, -1 when none.
  int GetNextSelectedRow() const;

  // ---- the in-place editor of column 0 ----
  void EditLabel(int row);
  bool IsEditingLabel() const { return state() == QAbstractItemView::EditingState; }
  // The open editor, null when none.
  QWidget* GetEditControl() const;
  // The open editor closes, keeping what was typed, as when it loses the focus.
  void EndLabelEdit();
  // Characters the editor takes.
  static constexpr int kLabelTextLimit = 50;

  // The text of a cell, asked whenever it is shown or edited; empty by default.
  virtual std::u16string GetItemText(int row, int column) const;
  // The editor closed with a new text; the list keeps showing GetItemText's answer.
  virtual void OnEndLabelEdit(int row, const std::u16string& text);
  // Paints one row; nothing by default.
  virtual void DrawItem(QPainter& painter, const KVListRowDraw& row) const;

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  CKVReportListModel* m_model;
  int m_rowHeight = 17;
};

// Appends a row with its text by callback and the item data; the new row's index.
int AppendCallbackRow(CKVReportList& list, uint32_t itemData);
// The row under a viewport point with the column it lies in (0 when none); -1 when no row.
int HitTestListCell(const CKVReportList& list, QPoint point, int& column);
// Makes the row the only selected and focused one.
void SelectListRowOnly(CKVReportList& list, int row);
// After the list scrolled (a QAbstractSlider action and the new position): a step up or a
// dragged thumb has the row at the position drawn again.
void ListOnVScroll(CKVReportList& list, int action, int position);
