// The page navigator: one row per page of a document with four columns (the name, a mark on the
// page the active view shows, a mark on background pages, the name of the page's background
// page). In it the user shows a page, turns pages into background pages and back, chooses a
// page's background page, renames and reorders pages, and drops shapes dragged from a drawing
// onto a page. Every change is one user action of the document; the rows follow the document
// through RefreshPages and the row operations the page-navigator services call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QPoint>
#include <QPointer>

#include "panels/lists/list_drop_operations.h"
#include "panels/lists/list_drop_target.h"
#include "panels/lists/report_list.h"

class CKVDocument;
class CKVPage;
class CPageNavListCtrl;
class QLabel;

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

class CPageNavListCtrl : public CKVReportList, public IKVListDropOperations {
 public:
  // Column widths (pixels) when every row fits, and when the list scrolls.
  static constexpr int kAllFitWidths[4] = {72, 30, 30, 72};
  static constexpr int kScrollingWidths[4] = {77, 24, 24, 77};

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
  void BeginRenameAt(QPoint point);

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
  QWidget* GetRenameEdit() const { return GetEditControl(); }
  bool IsReordering() const { return m_reordering; }
  int32_t GetDropTargetRow() const { return m_dropRow; }

  // The chooser took an entry (page id, 0 for "None") for the chooser row; the chooser closes.
  void OnChooserSelected(int32_t backgroundId);
  void CloseChooser();
  // The drop target the panel registers (RegisterListDropTarget).
  CPageNavDropTarget& GetDropTarget() { return m_dropTarget; }
  // Called when a rename ended, so the panel can give the keyboard back to the drawing.
  std::function<void()> onRenameEnded;

  // ---- the report list's callbacks ----
  std::u16string GetItemText(int row, int column) const override;
  void OnEndLabelEdit(int row, const std::u16string& text) override;
  void DrawItem(QPainter& painter, const KVListRowDraw& row) const override;

  // ---- shapes dragged from a drawing ----
  bool OnListDrop(const QMimeData& data, Qt::DropAction effect, QPoint point) override;
  Qt::DropAction OnListDragEnter(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) override;
  Qt::DropAction OnListDragOver(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) override;
  void OnListDragLeave() override;
  Qt::DropAction OnListDragScroll(QWidget& window, Qt::KeyboardModifiers keys, QPoint point) override;

 protected:
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct RowRecord {
    int32_t pageId = 0;
    std::u16string name;
    bool current = false;
    bool background = false;
    int32_t backgroundId = 0;
  };
  RowRecord* RecordOf(int32_t row) const;
  int32_t RowCount() const { return static_cast<int32_t>(m_records.size()); }
  void RemoveRow(int32_t row);
  // Whether row i shows page i, for every page.
  bool RowsMatchPages() const;
  // Every row whose background page is `pageId` shows that page's name in column 3.
  void RedrawUsersOf(int32_t pageId);
  // Commits an open rename.
  void CommitRename();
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
  void SetDropRow(int32_t row);
  void TrackReorder(QPoint point);
  void EndReorder();
  void CancelReorder();
  void FitRowHeight();

  CPageNavDropTarget m_dropTarget;
  CKVDocument* m_document = nullptr;  // not owned
  std::vector<std::unique_ptr<RowRecord>> m_records;  // one per row, in row order
  bool m_reordering = false;
  int32_t m_dragSource = -1;
  int32_t m_dropRow = -1;
  Qt::DropAction m_overAction = Qt::IgnoreAction;  // the last answer to a drag over a row
  QPoint m_dragOffset;         // of the press within the dragged row
  QPoint m_pressPoint;         // where a press on a name began, for a row drag
  int32_t m_pressRow = -1;
  QPointer<QLabel> m_dragImage;
  QPointer<CPageComboBox> m_chooser;
  int32_t m_chooserRow = -1;
  int m_widthMode = -1;
  int32_t m_rememberedPage = 0;
};
