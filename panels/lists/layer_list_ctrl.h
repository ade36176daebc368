// The Layers panel's list: one row per layer of the attached document with its name and five
// picture columns (active, visible, locked, printable, colour). A click in a cell changes that
// layer as one undo step, a header click sets or clears a flag on all layers, F2 or a double
// click renames, and objects dragged out of a drawing view drop onto a row to move to its layer.
// Rows carry only layer ids: every paint and click looks the layer up again.
#pragma once

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>

#include "panels/lists/list_drop_operations.h"
#include "panels/lists/list_drop_target.h"
#include "panels/lists/report_list.h"

class CKVDocument;
class CKVView;
class CKVLayer;

// The list's columns, in their fixed order.
enum KVLayerColumn : int {
  kLayerColumnName = 0,
  kLayerColumnActive = 1,
  kLayerColumnVisible = 2,
  kLayerColumnLocked = 3,
  kLayerColumnPrintable = 4,
  kLayerColumnColor = 5,
};
// The left part of the colour cell that holds the coloured mark.
inline constexpr int kLayerColorMarkWidth = 14;

// The active drawing view, whose selection the list trims; by default the active window's view.
using KVActiveMainViewSource = std::function<CKVView*()>;
void SetLayerListActiveViewSource(KVActiveMainViewSource source);
CKVView* LayerListActiveView();

class CLayerListCtrl : public CKVReportList, public IKVListDropOperations {
 public:
  explicit CLayerListCtrl(QWidget* parent = nullptr);
  ~CLayerListCtrl() override;

  // Stores the document when it differs; null detaches.
  void SetDocument(CKVDocument* document);
  CKVDocument* GetDocument() const { return m_document; }
  void RedrawAllRows();
  // The layer id of the first selected row, 0 when none.
  int32_t GetSelectedLayerId() const;
  // Wide: 68, 24, 24, 24, 24, 39 pixels; narrow (a scroll bar shows): 62, 22, 21, 21, 21, 39.
  void SetColumnWidths(bool wide);
  CLayerDropTarget& GetDropTarget() { return m_dropTarget; }

  // The 16-pixel picture shrunk to 13 pixels, centred in the cell and ANDed onto it; nothing
  // when the cell is narrower than the picture.
  static void DrawCellBitmap(QPainter& painter, const QRect& cell, const QImage& bitmap);
  // Takes the layer's objects out of the active view's selection and, with `allViews`, out of
  // every other view of the document.
  void DeselectLayerObjects(int32_t layerId, bool allViews);
  // A click on a column's header.
  void OnColumnClick(int column);

  // IKVListDropOperations
  bool OnListDrop(const QMimeData& data, Qt::DropAction effect, QPoint point) override;
  Qt::DropAction OnListDragEnter(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) override;
  Qt::DropAction OnListDragOver(const QMimeData& data, Qt::KeyboardModifiers keys, QPoint point) override;
  void OnListDragLeave() override;
  Qt::DropAction OnListDragScroll(QWidget& window, Qt::KeyboardModifiers keys, QPoint point) override;

  // CKVReportList
  std::u16string GetItemText(int row, int column) const override;
  void OnEndLabelEdit(int row, const std::u16string& text) override;
  void DrawItem(QPainter& painter, const KVListRowDraw& row) const override;

 protected:
  // Whether the rename was kept or cancelled, the keyboard goes back to the drawing.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  CKVLayer* LayerOfRow(int row) const;
  void OnCellClick(int row, int column, int x);
  void ChooseLayerColor(CKVLayer& layer);
  void ReturnFocusToView();

  CLayerDropTarget m_dropTarget;
  QImage m_activeMark;
  QImage m_visible;
  QImage m_hidden;
  QImage m_locked;
  QImage m_unlocked;
  QImage m_printable;
  QImage m_coloredMark;
  CKVDocument* m_document = nullptr;
  bool m_allVisible = false;
  bool m_allLocked = false;
  bool m_allColored = false;
  bool m_allPrintable = false;
  bool m_dragAccepted = false;
};
