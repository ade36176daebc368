// The page navigator: one row per page of a document with four columns (the name, a mark on the
// page the active view shows, a mark on background pages, the name of the page's background
// page). In it the user shows a page, turns pages into background pages and back, chooses a
// page's background page, renames and reorders pages, and drops shapes dragged from a drawing
// onto a page. Every change is one user action of the document; the rows follow the document
// through RefreshPages and the row operations the page-navigator services call.
#pragma once

#include <cstdint>
#include <string>

#include <QComboBox>
#include <QPoint>
#include <QPointer>
#include <QTreeWidget>

class CKVDocument;
class CKVPage;
class CPageNavListCtrl;
class QLabel;
class QLineEdit;

// The in-place chooser of a page's background page: "None" and the other background pages.
class CPageComboBox : public QComboBox {
 public:
  CPageComboBox(CPageNavListCtrl& list, QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void OnSelEndOk(int entry);

  CPageNavListCtrl& m_list;
};

class CPageNavListCtrl : public QTreeWidget {
 public:
  // Column widths (pixels) when every row fits, and when the list scrolls.
  static constexpr int kAllFitWidths[4] = {72, 30, 30, 72};
  static constexpr int kScrollingWidths[4] = {77, 24, 24, 77};
  // A page row's text keeps at most this many characters.
  static constexpr int kRowTextLimit = 50;

  explicit CPageNavListCtrl(QWidget* parent);
  ~CPageNavListCtrl() override;

  // ---- what the panel and the services call ----
  void SetDocument(CKVDocument* document);
  CKVDocument* GetDocument() const { return m_document; }
  void RefreshPages();
  void InsertPageRow(int32_t index);
  // False when the row showed another page and was deleted.
  bool UpdatePageRow(int32_t index);
  void DeletePageRow(int32_t index);
  void SelectPageRow(const CKVPage* page);
  void SelectRowRemember(int32_t row);
  void DeselectRow(int32_t row);
  void DeselectAllRows();
  // The first selected row, -1 when none.
  int32_t GetFirstSelectedRow() const;
  // The in-place rename of the row's name.
  void BeginRename(int32_t row);

  // 1 wide columns, 0 narrow ones, -1 not set yet.
  int GetWidthMode() const { return m_widthMode; }
  void SetWidthMode(bool allFit);
  // How many rows fit the list's height.
  int RowsPerPage() const;
  // The page a row shows, null for none.
  CKVPage* GetRowPage(int32_t row) const;
  int32_t GetRowPageId(int32_t row) const;

  // While open (tests look at them).
  CPageComboBox* GetChooser() const { return m_chooser.data(); }
  int32_t GetChooserRow() const { return m_chooserRow; }
  QLineEdit* GetRenameEdit() const { return m_renameEdit.data(); }
  bool IsReordering() const { return m_reordering; }
  int32_t GetDropTargetRow() const { return m_dropTarget; }

  // The chooser took an entry (page id, 0 for "None") for the chooser row; the chooser closes.
  void OnChooserSelected(int32_t backgroundId);
  void CloseChooser();
  // The name typed into the rename field becomes the page's name; Escape drops it.
  void EndRename(bool commit);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  struct RowRecord;
  RowRecord* RecordOf(int32_t row) const;
  int32_t RowCount() const { return topLevelItemCount(); }
  // Row under the point (viewport coordinates) and its column; -1 for none.
  int32_t HitCell(QPoint point, int& column) const;
  // The row's name from the first row whose background page is `pageId` on.
  void RedrawUsersOf(int32_t pageId);
  void RedrawRow(int32_t row);
  bool IsCurrentPage(const CKVPage* page) const;
  // The page the document's active view shows (without one, the current page).
  CKVPage* ShownPage() const;
  void ApplyWidths(const int (&widths)[4]);
  bool HasWidths(const int (&widths)[4]) const;
  void ShowPage(CKVPage* page);
  void ToggleBackground(int32_t row, CKVPage& page);
  void OpenChooser(int32_t row);
  void BeginReorder(int32_t row);
  void TrackReorder(QPoint point);
  void EndReorder();
  void CancelReorder();

  CKVDocument* m_document = nullptr;  // not owned
  bool m_reordering = false;
  int32_t m_dragSource = -1;
  int32_t m_dropTarget = -1;
  QPoint m_dragOffset;         // of the press within the dragged row
  QPoint m_pressPoint;         // where a press on a name began, for a row drag
  int32_t m_pressRow = -1;
  QPointer<QLabel> m_dragImage;
  QPointer<CPageComboBox> m_chooser;
  int32_t m_chooserRow = -1;
  QPointer<QLineEdit> m_renameEdit;
  int32_t m_renameRow = -1;
  int m_widthMode = -1;
  int32_t m_rememberedPage = 0;
};
