// The two-column list of the text sheet's tab page: one row per tab stop, its position in the
// first column and its alignment in the second.
#pragma once

#include <cstdint>
#include <string>

#include <QTreeWidget>

class CTabStopListCtrl : public QTreeWidget {
 public:
  explicit CTabStopListCtrl(QWidget* parent = nullptr);

  // Inserts a row at the index (past the end: appended) with both texts; the new row's index,
  // -1 for a negative index.
  int32_t InsertRow(int32_t index, const std::u16string& first, const std::u16string& second);
  // Nothing for a row that does not exist.
  void SetSecondColumnText(int32_t row, const std::u16string& text);
  std::u16string GetText(int32_t row, int32_t column) const;
  int32_t GetRowCount() const { return topLevelItemCount(); }
  // The first selected row, -1 when none.
  int32_t GetSelectedIndex() const;
  // Only this row is selected and focused afterwards; a row that does not exist leaves none.
  void SelectRow(int32_t row);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // 60 % of the width for the position, 40 % for the alignment.
  void SizeColumns();
};
