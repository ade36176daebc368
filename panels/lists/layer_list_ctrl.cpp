/*
 * Turns mouse, key and drag events on the layer rows into changes of the attached document, and
 * paints the rows from the layers' current state. Clicks, header clicks, renames and drops run
 * between BeginUserAction and EndUserAction, with the history from Collector handed to each
 * setter. Hiding or locking a layer also takes its objects out of the selection, through
 * DeselectLayerObjects. During a drag the selected row marks the target: OnListDragEnter sets
 * m_dragAccepted, OnListDragOver selects the row under the pointer, and OnListDrop reads that
 * row's layer id.
 */
#include "panels/lists/layer_list_ctrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <array>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/colors/color_dlg.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/object_ids.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/document/view.h"
#include "model/placed/place_object.h"
#include "panels/dlg_form.h"
#include "panels/lists/ellipsize_text.h"
#include "panels/lists/layer_list_pictures.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/frame/active_window.h"
#include "shell/panelvalues/panel_ids.h"

namespace {

// One function-local source is shared by all lists; it starts empty, which LayerListActiveView
// takes as the cue to use the active window.
KVActiveMainViewSource& ActiveViewSource() {
  static KVActiveMainViewSource source;
  return source;
}

// Yields null while the history is not recording, so setters are then called without a history. It
// is evaluated after BeginUserAction in every caller.
CKVCommandHistory* Collector(CKVDocument& document) {
  return document.GetHistory().IsRecording() ? &document.GetHistory() : nullptr;
}

// The wide set adds up to 203 pixels and the narrow one to 186, so 17 pixels become free for the
// scroll bar. The order follows KVLayerColumn.
constexpr std::array<int, 6> kWideWidths = {68, 24, 24, 24, 24, 39};
constexpr std::array<int, 6> kNarrowWidths = {62, 22, 21, 21, 21, 39};
constexpr int kCellPicture = 13;
constexpr QRgb kRowLine = qRgb(128, 128, 128);
constexpr QRgb kActiveName = qRgb(0, 0, 255);
constexpr QRgb kActiveSelectedName = qRgb(0, 255, 255);

// Objects without a layer cell (none but drawables and services have one) lie on no layer.
CKVSubIdObj* LayerHolder(CKVPlaceObject* object) { return object != nullptr ? object->GetSubIdObj() : nullptr; }

int32_t LayerOf(CKVPlaceObject* object) {
  CKVSubIdObj* holder = LayerHolder(object);
  return holder != nullptr ? holder->GetLayer() : 0;
}

// Where column `column` begins in a row whose cells start at `left`.
int ColumnLeft(const CKVReportList& list, int left, int column) {
  // Sums actual widths, not the constants. With 68, 24, 24, 24, 24 in front, the colour column (5)
  // begins 164 pixels right of `left`.
  for (int cell = 0; cell < column; ++cell) left += list.GetColumnWidth(cell);
  return left;
}

}  // namespace

void SetLayerListActiveViewSource(KVActiveMainViewSource source) { ActiveViewSource() = std::move(source); }

CKVView* LayerListActiveView() {
  // A source that is set decides alone, even when it returns null. Otherwise the cast gives null
  // for an active window whose view is no CKVView, so callers must check.
  if (ActiveViewSource()) return ActiveViewSource()();
  return dynamic_cast<CKVView*>(GetActiveFrameView());
}

// The seven pictures are rendered once here and DrawItem only chooses among them. m_dropTarget
// names the list as its QObject parent but is a member, so it is destroyed before the QObject base
// deletes its children.
CLayerListCtrl::CLayerListCtrl(QWidget* parent)
    : CKVReportList(parent),
      m_dropTarget(this),
      m_activeMark(LayerListPicture(kLayerActivePicture)),
      m_visible(LayerListPicture(kLayerVisiblePicture)),
      m_hidden(LayerListPicture(kLayerHiddenPicture)),
      m_locked(LayerListPicture(kLayerLockedPicture)),
      m_unlocked(LayerListPicture(kLayerUnlockedPicture)),
      m_printable(LayerListPicture(kLayerPrintablePicture)),
      m_coloredMark(LayerListPicture(kLayerColoredPicture)) {
  connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
}

CLayerListCtrl::~CLayerListCtrl() = default;

// Keeps a plain pointer without owning the document. Rows are neither refilled nor repainted here.
void CLayerListCtrl::SetDocument(CKVDocument* document) {
  if (document != m_document) m_document = document;
}

void CLayerListCtrl::RedrawAllRows() { RedrawItems(0, GetItemCount()); }

int32_t CLayerListCtrl::GetSelectedLayerId() const {
  const int row = GetNextSelectedRow();
  return row < 0 ? 0 : static_cast<int32_t>(GetItemData(row));
}

void CLayerListCtrl::SetColumnWidths(bool wide) {
  const auto& widths = wide ? kWideWidths : kNarrowWidths;
  // Bounded by both the array and the columns that exist, so a call before all six columns are
  // added sets just those present.
  for (int column = 0; column < static_cast<int>(widths.size()) && column < GetColumnCount(); ++column) {
    setColumnWidth(column, FitToHeading(column, widths[static_cast<size_t>(column)]));
  }
}

// Null when no document is attached, the row is out of range or the id no longer names a layer. A
// row can outlast its layer, so callers test the result before using it.
CKVLayer* CLayerListCtrl::LayerOfRow(int row) const {
  if (m_document == nullptr || row < 0 || row >= GetItemCount()) return nullptr;
  return m_document->FindLayerById(static_cast<int32_t>(GetItemData(row)));
}

// ---- painting ----

void CLayerListCtrl::DrawCellBitmap(QPainter& painter, const QRect& cell, const QImage& bitmap) {
  // A 24-pixel cell puts the picture 5 pixels in ((24 - 13) / 2); the 14-pixel mark area of the
  // colour column puts it at the very left.
  const int x = cell.left() + (cell.width() - kCellPicture) / 2;
  const int y = cell.top() + (cell.height() - kCellPicture) / 2;
  if (x < cell.left()) return;
  painter.save();
  // With AND, white source pixels leave the row as it is and black ones stay black. save and
  // restore keep this mode from reaching the drawing that follows.
  painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(x, y, kCellPicture, kCellPicture), bitmap);
  painter.restore();
}

void CLayerListCtrl::DrawItem(QPainter& painter, const KVListRowDraw& row) const {
  CKVLayer* layer = LayerOfRow(row.row);
  if (layer == nullptr) return;
  const QPalette& colours = palette();
  const QRect bounds = row.bounds;
  painter.fillRect(bounds.adjusted(1, 1, -1, -1), colours.color(QPalette::Base));

  // The name, shortened to its cell.
  QRect cell(bounds.left(), bounds.top(), GetColumnWidth(kLayerColumnName), bounds.height());
  cell.adjust(1, 1, -1, -1);
  const bool active = layer->GetId() == m_document->GetActiveLayerId();
  // Below 4 pixels there is no room for text, so the name, its highlight and the focus frame are
  // all left out.
  if (cell.width() > 3) {
    const QString name = QString::fromStdU16String(EllipsizeText(painter.fontMetrics(), layer->GetName(), cell.width()));
    constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    if (row.selected) {
      const QRect marked = cell.adjusted(0, 1, 0, 0);
      painter.fillRect(marked, colours.color(QPalette::Highlight));
      painter.setPen(colours.color(QPalette::HighlightedText));
      painter.drawText(marked, kFlags, name);
      painter.setPen(QPen(colours.color(QPalette::HighlightedText), 1, Qt::DotLine));
      painter.drawRect(marked.adjusted(0, 0, -1, -1));
    } else {
      painter.setPen(colours.color(QPalette::Text));
      painter.drawText(cell, kFlags, name);
    }
    // The active layer's name is painted a second time over the first in its own colour. The
    // rectangle must match the one used above, shifted down by 1 when selected, or the two would
    // not coincide.
    if (active) {
      painter.setPen(QColor(row.selected ? kActiveSelectedName : kActiveName));
      painter.drawText(row.selected ? cell.adjusted(0, 1, 0, 0) : cell, kFlags, name);
    }
  }

  // The picture columns, each where the one before ended.
  cell.adjust(-1, -1, 1, 1);
  // Moves `cell` on as a side effect, so it must be called once per column in order, even when
  // nothing is drawn there. QRect::right() is the last pixel inside: a cell from 0 with width 68
  // ends at 67 and the next starts at 68. The adjust above undoes the name's 1-pixel inset for
  // this reason.
  auto nextCell = [&](int column) {
    cell = QRect(cell.right() + 1, bounds.top(), GetColumnWidth(column), bounds.height());
    return cell;
  };
  if (active) DrawCellBitmap(painter, nextCell(kLayerColumnActive), m_activeMark);
  else nextCell(kLayerColumnActive);
  DrawCellBitmap(painter, nextCell(kLayerColumnVisible), layer->IsVisible() ? m_visible : m_hidden);
  DrawCellBitmap(painter, nextCell(kLayerColumnLocked), layer->IsLocked() ? m_locked : m_unlocked);
  nextCell(kLayerColumnPrintable);
  if (layer->IsPrintable()) DrawCellBitmap(painter, cell, m_printable);

  // The colour: the mark on the left, the swatch beside it.
  const QRect colour = nextCell(kLayerColumnColor).adjusted(2, 2, -2, -1);
  // A 39-pixel column leaves 35 pixels after the insets and a swatch of 19 after the 14-pixel mark
  // and 2 more on the right. In a very narrow column the rectangle turns invalid and the swatch is
  // skipped.
  const QRect swatch = colour.adjusted(kLayerColorMarkWidth, 0, -2, 0);
  if (swatch.isValid()) {
    const uint32_t rgb = layer->GetColor().ToRGB(&m_document->GetColorTable());
    // COLORREF keeps red in the low byte.
    painter.fillRect(swatch, QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                    static_cast<int>((rgb >> 16) & 0xFF)));
    painter.setPen(QPen(colours.color(QPalette::Text), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen draws the right and bottom edges just outside the given rectangle, so it is
    // shrunk by 1 to keep the frame on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
  }
  if (layer->IsColored()) {
    DrawCellBitmap(painter, QRect(colour.left(), colour.top(), kLayerColorMarkWidth, colour.height()), m_coloredMark);
  }

  painter.setPen(QPen(QColor(kRowLine), 1, Qt::SolidLine));
  painter.drawLine(bounds.left(), bounds.bottom(), bounds.right(), bounds.bottom());
}

std::u16string CLayerListCtrl::GetItemText(int row, int column) const {
  const CKVLayer* layer = LayerOfRow(row);
  if (layer == nullptr || column != kLayerColumnName) return {};
  return layer->GetName();
}

// ---- clicks ----

void CLayerListCtrl::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (IsEditingLabel()) {
    CKVReportList::mousePressEvent(event);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  int column = 0;
  const QPoint point = event->position().toPoint();
  const int row = HitTestListCell(*this, point, column);
  if (row < 0 || m_document == nullptr) return;
  OnCellClick(row, column, point.x());
}

// Needs an attached document and a valid row, which mousePressEvent checks. A click on the name
// falls to the default case and merely selects the row, inside an action that changes nothing.
void CLayerListCtrl::OnCellClick(int row, int column, int x) {
  CKVDocument& document = *m_document;
  const auto layerId = static_cast<int32_t>(GetItemData(row));
  CKVLayer* layer = document.FindLayerById(layerId);
  const bool active = layerId == document.GetActiveLayerId();
  document.BeginUserAction(true);
  if (layer != nullptr) {
    switch (column) {
      case kLayerColumnActive: document.SetActiveLayer(Collector(document), layerId); break;
      case kLayerColumnVisible:
        if (active) break;
        document.SetLayerVisible(Collector(document), layerId, !layer->IsVisible());
        // Reads the flag again after the change, so objects are deselected only if the layer
        // really ended up hidden. The locked case works the same way.
        if (!layer->IsVisible()) DeselectLayerObjects(layerId, true);
        break;
      case kLayerColumnLocked:
        if (active) break;
        document.SetLayerLocked(Collector(document), layerId, !layer->IsLocked());
        if (layer->IsLocked()) DeselectLayerObjects(layerId, true);
        break;
      case kLayerColumnPrintable:
        layer->SetPrintable(Collector(document), !layer->IsPrintable());
        document.LayersChanged(false);
        break;
      case kLayerColumnColor: {
        // The press position decides between two actions: the first 14 pixels of the cell toggle
        // the coloured flag, the rest opens the colour dialog.
        const int markLeft = ColumnLeft(*this, GetItemRect(row).left(), kLayerColumnColor);
        if (x >= markLeft && x < markLeft + kLayerColorMarkWidth) {
          document.SetLayerColored(Collector(document), layerId, !layer->IsColored());
        } else {
          ChooseLayerColor(*layer);
        }
        break;
      }
      default: break;
    }
  }
  document.EndUserAction(false);
  viewport()->update(GetItemRect(row));
  SelectListRowOnly(*this, row);
  document.RedrawViews();
}

// Runs inside the action opened by OnCellClick, so the flag and the colour fall into the same
// step. Cancelling returns before either is touched. The dialog starts from the layer's colour
// resolved to RGB through the document's colour table.
void CLayerListCtrl::ChooseLayerColor(CKVLayer& layer) {
  CKVDocument& document = *m_document;
  const KV_COLOR current = KV_COLOR::FromRgb(layer.GetColor().ToRGB(&document.GetColorTable()));
  CKVColorDlg dialog(current, nullptr);
  if (dialog.DoModal() != kIdOk) return;
  const int32_t layerId = layer.GetId();
  // Choosing a colour turns the layer's colour on.
  document.SetLayerColored(Collector(document), layerId, true);
  document.SetLayerColor(Collector(document), layerId, KV_COLOR(dialog.GetColor().GetWord()));
}

void CLayerListCtrl::OnColumnClick(int column) {
  if (m_document == nullptr || column < kLayerColumnVisible || column > kLayerColumnColor) return;
  CKVDocument& document = *m_document;
  const int32_t activeId = document.GetActiveLayerId();
  // The flags remember the last header click, not the layers' state. They start false, so the
  // first click on the visible header shows all layers, even if all are visible already, and the
  // second hides all but the active one.
  bool& state = column == kLayerColumnVisible  ? m_allVisible
                : column == kLayerColumnLocked ? m_allLocked
                : column == kLayerColumnPrintable ? m_allPrintable
                                                  : m_allColored;
  state = !state;
  document.BeginUserAction(true);
  CKVCommandHistory* history = Collector(document);
  for (int row = 0; row < GetItemCount(); ++row) {
    CKVLayer* layer = LayerOfRow(row);
    if (layer == nullptr) continue;
    const int32_t layerId = layer->GetId();
    switch (column) {
      case kLayerColumnVisible:
        // The active layer is never hidden or locked from here.
        if (layerId == activeId) break;
        layer->SetVisible(history, state);
        if (!state) DeselectLayerObjects(layerId, false);
        break;
      case kLayerColumnLocked:
        if (layerId == activeId) break;
        layer->SetLocked(history, state);
        if (state) DeselectLayerObjects(layerId, false);
        break;
      case kLayerColumnPrintable: layer->SetPrintable(history, state); break;
      // Only the colour column gets here, since the range check at the top lets through columns 2
      // to 5 alone.
      default: layer->SetColored(history, state); break;
    }
  }
  // The layers were changed directly, so the document is told once after the loop instead of once
  // per row.
  document.LayersChanged(false);
  document.EndUserAction(true);
  RedrawAllRows();
  // What prints shows nowhere on the screen.
  if (column != kLayerColumnPrintable) document.RedrawViews();
}

// Works from the active view's selection: with `allViews` the other views lose those same objects.
// Without an active view nothing is deselected anywhere.
void CLayerListCtrl::DeselectLayerObjects(int32_t layerId, bool allViews) {
  CKVView* active = LayerListActiveView();
  if (active == nullptr || m_document == nullptr) return;
  // Deselecting in the active view would change the list being walked, so its objects are gathered
  // first and taken out after the loop.
  std::vector<CKVPlaceObject*> leaving;
  for (const KVSelectionEntry& entry : active->GetSelectionList()) {
    if (LayerOf(entry.object) != layerId) continue;
    leaving.push_back(entry.object);
    if (!allViews) continue;
    for (CKVView* other : m_document->GetSelectionViews()) {
      if (other != active) other->Deselect(entry.object);
    }
  }
  for (CKVPlaceObject* object : leaving) active->Deselect(object);
  m_document->RedrawViews();
}

// ---- renaming ----

bool CLayerListCtrl::event(QEvent* event) {
  // F2 renames here before any shortcut of the window takes it.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2 &&
      GetNextSelectedRow() >= 0 && !IsEditingLabel()) {
    // An accepted ShortcutOverride makes Qt deliver the key as a normal key press, which
    // keyPressEvent turns into EditLabel. With no row selected it is not accepted, and F2 stays
    // available to the window's shortcuts.
    event->accept();
    return true;
  }
  return CKVReportList::event(event);
}

void CLayerListCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F2 && !IsEditingLabel()) {
    const int row = GetNextSelectedRow();
    if (row >= 0) {
      EditLabel(row);
      return;
    }
  }
  CKVReportList::keyPressEvent(event);
}

// Qt sends the first press to mousePressEvent and the second one here, so a double click on a flag
// column toggles the flag once, not twice.
void CLayerListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (IsEditingLabel() || event->button() != Qt::LeftButton) return;
  int column = 0;
  const int row = HitTestListCell(*this, event->position().toPoint(), column);
  if (row >= 0 && column == kLayerColumnName) EditLabel(row);
}

void CLayerListCtrl::mouseMoveEvent(QMouseEvent* event) {
  // A press here is a click on a cell: moving on selects nothing of its own.
  if (IsEditingLabel()) CKVReportList::mouseMoveEvent(event);
}

void CLayerListCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (IsEditingLabel()) CKVReportList::mouseReleaseEvent(event);
}

void CLayerListCtrl::OnEndLabelEdit(int row, const std::u16string& text) {
  if (m_document == nullptr) return;
  const auto layerId = static_cast<int32_t>(GetItemData(row));
  m_document->BeginUserAction(true);
  m_document->SetLayerName(Collector(*m_document), layerId, text);
  m_document->EndUserAction(true);
}

void CLayerListCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The base class closes the editor first; only then does the focus move on to the drawing.
  CKVReportList::closeEditor(editor, hint);
  ReturnFocusToView();
}

// Climbs to the nearest CDlgForm and stops there, whether or not it is the Layers panel; only that
// panel passes the focus on.
void CLayerListCtrl::ReturnFocusToView() {
  for (QWidget* parent = parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
    if (auto* form = dynamic_cast<CDlgForm*>(parent)) {
      if (form->GetDialogId() == kLayersPanelId) form->ReturnFocusToView();
      return;
    }
  }
}

// ---- dropping objects onto a layer ----

Qt::DropAction CLayerListCtrl::OnListDragEnter(const QMimeData& data, Qt::KeyboardModifiers, QPoint) {
  const QString format = QString::fromLatin1(kMimeDragInfo.data(), static_cast<qsizetype>(kMimeDragInfo.size()));
  if (!data.hasFormat(format) || m_document == nullptr || m_document->GetSelectionViews().empty()) {
    return Qt::IgnoreAction;
  }
  const QByteArray bytes = data.data(format);
  KVDragInfo info;
  if (!DecodeDragInfo(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), info)) {
    return Qt::IgnoreAction;
  }
  // OnListDrop moves the document's current selection and never reads the dragged data, so only an
  // object drag begun in this running instance makes sense here.
  if (info.instance != ApplicationInstanceStamp() || info.kind != kDragKindObjects) return Qt::IgnoreAction;
  m_dragAccepted = true;
  return Qt::CopyAction;
}

Qt::DropAction CLayerListCtrl::OnListDragOver(const QMimeData&, Qt::KeyboardModifiers, QPoint point) {
  if (!m_dragAccepted) return Qt::IgnoreAction;
  int column = 0;
  const int row = HitTestListCell(*this, point, column);
  if (row < 0) return Qt::IgnoreAction;
  const int selected = GetNextSelectedRow();
  for (int other = 0; other < GetItemCount(); ++other) {
    // Clears the one selected row, or every row when none is selected, before the row under the
    // pointer is selected. The drop relies on this, as it takes its target from the selection.
    if (selected < 0 || other == selected) SetRowState(other, false, IsRowFocused(other));
  }
  SetRowState(row, true, IsRowFocused(row));
  return Qt::CopyAction;
}

void CLayerListCtrl::OnListDragLeave() { m_dragAccepted = false; }

Qt::DropAction CLayerListCtrl::OnListDragScroll(QWidget&, Qt::KeyboardModifiers, QPoint point) {
  if (!m_dragAccepted) return Qt::IgnoreAction;
  const int top = GetTopIndex();
  QScrollBar* bar = verticalScrollBar();
  // Rows scroll one at a time: the bar's step is a row.
  if (GetItemRect(top).contains(point)) {
    bar->setValue(bar->value() - 1);
  } else if (GetItemRect(top + GetCountPerPage()).contains(point)) {
    bar->setValue(bar->value() + 1);
  }
  return Qt::IgnoreAction;
}

bool CLayerListCtrl::OnListDrop(const QMimeData&, Qt::DropAction, QPoint) {
  if (!m_dragAccepted) return false;
  // Cleared before anything else can return, so the next drag has to pass OnListDragEnter again.
  m_dragAccepted = false;
  if (m_document == nullptr) return false;
  CKVDocument& document = *m_document;
  bool refused = false;
  document.BeginUserAction(true);
  const int32_t target = GetSelectedLayerId();
  for (CKVView* view : document.GetSelectionViews()) {
    for (const KVSelectionEntry& entry : view->GetSelectionList()) {
      CKVSubIdObj* holder = LayerHolder(entry.object);
      if (holder == nullptr) continue;
      holder->SetLayer(Collector(document), target);
      // The objects move to a locked or hidden layer all the same. `refused` only leads to the
      // active view's selection being cleared, as objects on such a layer are not kept selected.
      if (document.IsLayerLocked(target) || !document.IsLayerVisible(target)) refused = true;
    }
  }
  if (refused) {
    if (CKVView* active = LayerListActiveView()) active->ClearSelection();
  }
  document.EndUserAction(true);
  return true;
}
