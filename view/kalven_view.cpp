#include "view/kalven_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "documents/kalven_doc.h"
#include "model/base/view_options.h"
#include "model/cells/objects/object_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "shell/frame/base_page_frame.h"
#include "shell/frame/page_bars.h"
#include "toolkit/menus/menu_model.h"
#include "view/commands/combo_commands.h"
#include "view/interaction/zoom_rules.h"

namespace {

// The snap option bit of the document's snap and glue options.
constexpr int32_t kSnapOptionOn = 0x1;

}  // namespace

CKalvenView::CKalvenView(QWidget* parent) : CBaseView(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Composed characters and non-Latin input arrive through the input method, for the text editor.
  setAttribute(Qt::WA_InputMethodEnabled, true);
  setAcceptDrops(true);
  RecreateBackBuffer();
}

CKalvenView::~CKalvenView() {
  StopAutoScroll();
  m_selection.Entries().clear();
  if (m_document != nullptr) {
    m_document->RemoveSelectionView(this);
    ForgetComboDocument(*m_document);
  }
}

// ---- document and page ----

void CKalvenView::SetDocument(CKVDocument* document) {
  ClearSelection();
  EmptyDirtyLists();
  m_drawnExtents.clear();
  // The document takes the objects it loses out of this view's selection, whichever way they go.
  if (m_document != nullptr && m_document != document) {
    m_document->RemoveSelectionView(this);
    ForgetComboDocument(*m_document);
  }
  if (document != nullptr && m_document != document) document->AddSelectionView(this);
  m_document = document;
  m_page = nullptr;
  AttachDocumentPage(document != nullptr ? document->GetPageAt(0) : nullptr);
  if (m_page != nullptr) CenterPageInWindow();
  RenderBackBuffer(nullptr);
  InvalidateAll();
}

void CKalvenView::ForgetDocument() {
  m_selection.Entries().clear();
  m_lastDuplicated = nullptr;
  m_document = nullptr;
  m_page = nullptr;
}

void CKalvenView::ResetDuplicateOffset() {
  m_duplicateOffset = {33.0, 33.0};
  m_duplicateOffsetValid = 0;
  m_lastDuplicated = nullptr;
}

void CKalvenView::AttachDocumentPage(CKVPage* page) {
  m_page = page;
  if (page != nullptr) m_tool.SetModelOrigin(page->GetOriginX(), page->GetOriginY());
  const double scale = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  m_tool.SetZoom(scale > 0 ? scale : 1.0, m_zoomer.GetZoom());
  ApplyRulerZeroPoint(&m_tool, GetKalvenDoc());
  m_backgroundStale = 1;
  UpdateScrollSteps();
  UpdateScrollBars();
}

void CKalvenView::SetCurrentPage(CKVPage* page) {
  if (page == m_page) return;
  ClearSelectionInDocumentViews();
  EmptyDirtyLists();
  m_drawnExtents.clear();
  m_page = page;
  if (page != nullptr) m_tool.SetModelOrigin(page->GetOriginX(), page->GetOriginY());
  ApplyRulerZeroPoint(&m_tool, GetKalvenDoc());
  RenderBackBuffer(nullptr);
  InvalidateAll();
  // Another page: other window numbers and this window's caption, and the page switchers.
  if (CKalvenDoc* document = GetKalvenDoc()) document->UpdateFrameCounts();
  if (CKalvenDoc* document = GetKalvenDoc()) document->RefreshPageCombos();
}

CKVMasterGroup* CKalvenView::GetShownContainer() const { return m_page; }

void CKalvenView::ShowPage(CKVPage* page) {
  // The edited text belongs to the page being left.
  if (m_textEditor.IsEditing()) m_textEditor.FinishTextEdit();
  SetCurrentPage(page);
  UpdateDirtyArea();
}

double CKalvenView::GetPageWidth() const {
  return m_document != nullptr ? m_document->GetPageWidth() : 0.0;
}

double CKalvenView::GetPageHeight() const {
  return m_document != nullptr ? m_document->GetPageHeight() : 0.0;
}

KV_DPOINT CKalvenView::GetPageSizeDevice() const {
  if (m_page == nullptr) return {0.0, 0.0};
  return {GetPageWidth() * m_tool.m_basePixelsPerUnitX * m_zoomer.GetZoom(),
          GetPageHeight() * m_tool.m_basePixelsPerUnitY * m_zoomer.GetZoom()};
}

RECT CKalvenView::GetPageRectDevice() const {
  const KV_DPOINT size = GetPageSizeDevice();
  const int32_t left = m_tool.GetDeviceOriginX();
  const int32_t top = m_tool.GetDeviceOriginY();
  return {left, top, SaturateToInt32(left + size.x), SaturateToInt32(top + size.y)};
}

bool CKalvenView::GetClipRectDevice(RECT& rect) const {
  KV_DRECT bounds;
  if (!GetObjectsBounds(bounds)) return false;
  const POINT a = ModelToDevice({bounds.left, bounds.top});
  const POINT b = ModelToDevice({bounds.right, bounds.bottom});
  rect = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

void CKalvenView::ClampMinimumSize(KV_DPOINT anchor, KV_DPOINT& corner) const {
  const double minimum = m_document != nullptr ? m_document->GetDrawingScale() : 1.0;
  const auto clamp = [minimum](double from, double& to) {
    if (std::fabs(to - from) < minimum) to = from + (to < from ? -minimum : minimum);
  };
  clamp(anchor.x, corner.x);
  clamp(anchor.y, corner.y);
}

double CKalvenView::GetSpinStep() const {
  if (m_document == nullptr) return 0.0;
  // The small step of each measurement unit in model units: yards and feet, inches, the metric
  // units, miles, pixels and points.
  static constexpr double kSmallSteps[] = {10.0584, 10.0584, 10.0584, 10.0584, 10.16, 10.16, 10.0,
                                           10.0,    10.0,    10.0,    10.0008, 9.9835, 9.9835};
  const int32_t unit = m_document->GetDocProps().GetUnit();
  const double small = unit >= 0 && unit < static_cast<int32_t>(std::size(kSmallSteps)) ? kSmallSteps[unit] : 10.0;
  return std::max(0.0, 3.0 * small * m_document->GetDrawingScale());
}

bool CKalvenView::GetObjectsBounds(KV_DRECT& bounds) const {
  CKVMasterGroup* shown = GetShownContainer();
  if (shown == nullptr || shown->GetPaintCount() == 0) return false;
  bool first = true;
  for (int32_t i = 0; i < shown->GetPaintCount(); ++i) {
    const KV_DRECT box = shown->GetPaintAt(i)->GetWorldBounds();
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
        !std::isfinite(box.bottom)) {
      continue;
    }
    const KV_DRECT ordered{std::min(box.left, box.right), std::min(box.top, box.bottom),
                           std::max(box.left, box.right), std::max(box.top, box.bottom)};
    if (first) {
      bounds = ordered;
      first = false;
    } else {
      bounds = {std::min(bounds.left, ordered.left), std::min(bounds.top, ordered.top),
                std::max(bounds.right, ordered.right), std::max(bounds.bottom, ordered.bottom)};
    }
  }
  return !first;
}

RECT CKalvenView::GetClientRectDevice() const { return {0, 0, width(), height()}; }

CBaloonTipWnd& CKalvenView::GetTipWindow() {
  if (m_tipWindow == nullptr) {
    m_tipWindow = std::make_unique<CBaloonTipWnd>();
    m_tipWindow->Create(this);
  }
  return *m_tipWindow;
}

void CKalvenView::HideTip() {
  m_tipText.clear();
  if (m_tipWindow != nullptr) m_tipWindow->Hide();
}

void CKalvenView::ShowTip(const std::u16string& text, POINT device) {
  if (text.empty()) {
    HideTip();
    return;
  }
  m_tipText = text;
  const QPoint screen = mapToGlobal(QPoint(device.x, device.y));
  GetTipWindow().Show(text, screen.x(), screen.y());
}

KV_DPOINT CKalvenView::DeviceToModel(POINT point) const {
  return m_tool.DeviceToModelPoint(point, true);
}

POINT CKalvenView::ModelToDevice(KV_DPOINT point) const {
  return m_tool.ModelToDevicePoint(point, true);
}

double CKalvenView::GetCenterX() { return DeviceToModel({width() / 2, height() / 2}).x; }
double CKalvenView::GetCenterY() { return DeviceToModel({width() / 2, height() / 2}).y; }

// ---- tools and modes ----

void CKalvenView::SetTool(int32_t tool) {
  if (tool == m_toolId) return;
  for (KVSelectionEntry& entry : m_selection) InvalidateWithFeedback(entry.object);
  m_previousToolId = m_toolId;
  m_toolId = tool;
  const QPoint cursor = mapFromGlobal(QCursor::pos());
  if (rect().contains(cursor)) UpdateHover(DeviceToModel({cursor.x(), cursor.y()}));
  for (KVSelectionEntry& entry : m_selection) entry.marks.clear();
  if (!m_selection.empty()) {
    for (KVSelectionEntry& entry : m_selection) InvalidateWithFeedback(entry.object);
    m_textEditor.FinishTextEdit();
    m_tool.SetVisibleArea(GetClientRectDevice(), true);
    UpdateDirtyArea();
  }
}

void CKalvenView::SetTrackingMode(int32_t mode) {
  // Moving with Ctrl held drags copies once the duplicate command exists; until then the
  // originals move.
  m_trackingMode = mode;
}

int CKalvenView::GetModifierFlags() const {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  int flags = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) flags |= m_leftShift != 0 ? 1 : 2;
  if (modifiers.testFlag(Qt::ControlModifier)) flags |= kModifierCtrl;
  if (modifiers.testFlag(Qt::AltModifier)) flags |= kModifierAlt;
  m_leftShift = 0;
  return flags;
}

// ---- pointer records ----

void CKalvenView::BeginPointerPress(int32_t value, void* pointer, double x, double y) {
  m_currentPoint.value = value;
  m_currentPoint.pointer = pointer;
  m_pressPoint = m_currentPoint;
  m_previousPoint = m_currentPoint;
  m_trackingRect = {0, 0, 0, 0};
  for (KVMousePoint* record : {&m_pressPoint, &m_currentPoint, &m_previousPoint}) {
    record->raw = {x, y};
    record->snapped = {x, y};
  }
  if (IsSnapActive()) m_pressPoint.snapped = SnapPoint(m_pressPoint.snapped);
  m_currentPoint.snapped = m_pressPoint.snapped;
  m_currentPoint.hit.d = 1;
}

void CKalvenView::UpdatePointer(double x, double y) {
  m_previousPoint.raw = m_currentPoint.raw;
  m_previousPoint.snapped = m_currentPoint.snapped;
  m_currentPoint.raw = {x, y};
  m_currentPoint.snapped = {x, y};
  if (IsSnapActive()) m_currentPoint.snapped = SnapPoint(m_currentPoint.snapped);
}

bool CKalvenView::IsSnapActive() const {
  const bool snap = m_document != nullptr && (m_document->GetOptionFlags() & kSnapOptionOn) != 0;
  return snap != IsAltDown();
}

bool CKalvenView::IsAltDown() const {
  return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

CKalvenDoc* CKalvenView::GetKalvenDoc() { return dynamic_cast<CKalvenDoc*>(GetBaseDocument()); }

void CKalvenView::OnInitialUpdate() {
  // The frame's scroll bars show the view's.
  if (auto* frame = dynamic_cast<CBasePageFrame*>(GetParentFrame())) {
    GetHorizontalBar().AttachWidget(frame->GetHorzScrollBar());
    GetVerticalBar().AttachWidget(frame->GetVertScrollBar());
  }
  if (CBaseDocument* document = GetBaseDocument(); document != nullptr) SetDocument(document->GetModelDocument());
  // A drawing saved with its rulers hidden opens without them.
  if (m_document != nullptr) ShowRulers((m_document->GetViewFlags() & kViewRulersShown) != 0);
  if (CKalvenDoc* document = GetKalvenDoc()) document->UpdateFrameCounts();
  if (CKalvenDoc* document = GetKalvenDoc()) document->RefreshPageCombos();
}

void CKalvenView::OnFrameScroll(bool horizontal, int32_t code, int32_t position) {
  // The other axis's code 255 leaves it where it is.
  const auto value = static_cast<uint32_t>(code) & 0xFFu;
  ScrollByCode(horizontal ? (value | 0xFF00u) : (0xFFu | (value << 8)), position);
}

void CKalvenView::OnUpdate(CBaseView* sender, int64_t hint) {
  switch (hint) {
    case kHintRedrawAll: InvalidateAll(); return;
    case kHintFlushUpdates: UpdateDirtyArea(); return;
    case kHintRedrawRulers:
      RefreshScrollBarsAndRulers();
      RedrawRulers();
      return;
    case kHintRulerZeroPoint:
      // The objects are drawn from the zero point too.
      ApplyRulerZeroPoint(&m_tool, GetKalvenDoc());
      InvalidateAll();
      RedrawRulers();
      return;
    case kHintSelectTool: SetTool(0); return;
    case kHintRulersShown:
      if (m_document != nullptr) ShowRulers((m_document->GetViewFlags() & kViewRulersShown) != 0);
      InvalidateAll();
      return;
    default: CBaseView::OnUpdate(sender, hint); return;
  }
}

std::u16string CKalvenView::GetFrameTitle(int viewKind) {
  if (CKalvenDoc* document = GetKalvenDoc()) return document->GetFrameTitle(*this, viewKind);
  return CBaseView::GetFrameTitle(viewKind);
}

// What a document keeps of an open view: the frame's placement, the page shown, the zoom, the
// scroll position and the tool, taken from the view and given back to it.
namespace {

// Show states as the stored records number them.
constexpr int32_t kRecordShowNormal = 1;
constexpr int32_t kRecordShowMinimized = 2;
constexpr int32_t kRecordShowMaximized = 3;

}  // namespace

void CKalvenView::CaptureViewRecord(KVViewState& record) {
  record.kind = KVViewState::kPageView;
  record.targetId = m_page != nullptr ? static_cast<CKVIdObj*>(m_page)->GetId() : 0;
  switch (GetState()) {
    case kFrameStateMinimized: record.showState = kRecordShowMinimized; break;
    case kFrameStateMaximized: record.showState = kRecordShowMaximized; break;
    default: record.showState = kRecordShowNormal; break;
  }
  record.left = GetLeft();
  record.top = GetTop();
  record.right = GetLeft() + GetWidth();
  record.bottom = GetTop() + GetHeight();
  record.zoom = m_zoomer.GetZoom();
  const POINT scroll = GetScrollPositions();
  record.scrollX = scroll.x;
  record.scrollY = scroll.y;
  record.mode = m_toolId;
  record.reserved = 0;
}

void CKalvenView::ApplyViewRecord(const KVViewState& record) {
  if (GetParentFrame() != nullptr && record.right > record.left && record.bottom > record.top) {
    SetWindowRect(record.left, record.top, record.right - record.left, record.bottom - record.top);
    if (record.showState == kRecordShowMaximized) Maximize();
    if (record.showState == kRecordShowMinimized) Minimize();
  }
  // A damaged record's zoom is limited like any other; a NaN takes the smallest.
  ZoomTo(record.zoom);
  SetScrollPositions(record.scrollX, record.scrollY, false);
  SetToolId(record.mode);
  InvalidateAll();
}

// What the document asks of every view showing it: give up the tracked gesture, drop the selection.
void CKalvenView::CancelUserOperation(int) {
  if (IsTracking()) CancelTracking();
}

void CKalvenView::ClearSelectionForDocument() { ClearSelection(); }

// A selection never spans pages: a window turning to another page empties the others' selections.
void CKalvenView::ClearSelectionInOtherViews() {
  CKalvenDoc* document = GetKalvenDoc();
  if (document == nullptr) return;
  for (CBaseView* view : document->GetViews()) {
    auto* other = dynamic_cast<CKalvenView*>(view);
    if (other != nullptr && other != this && other->m_document == m_document) other->ClearSelection();
  }
}

// Keeps the other windows of a drawing in step with this one: the area this view paints again
// because the drawing changed is painted again in the windows on the same page, and the windows
// that show this page behind their own draw their background again.
void CKalvenView::ShareDirtyAreaWithOtherWindows() {
  // The other windows paint without sharing back.
  static bool sharing = false;
  CKalvenDoc* document = sharing || m_page == nullptr ? nullptr : GetKalvenDoc();
  if (document == nullptr) return;
  std::vector<CKalvenView*> samePage;
  std::vector<CKalvenView*> behind;
  for (CBaseView* view : document->GetViews()) {
    auto* other = dynamic_cast<CKalvenView*>(view);
    if (other == nullptr || other == this || other->m_document != m_document) continue;
    if (other->m_page == m_page) {
      samePage.push_back(other);
    } else if (other->GetBackgroundPage() == m_page) {
      behind.push_back(other);
    }
  }
  // Most drawings have one window: then nothing is merged.
  if (samePage.empty() && behind.empty()) return;
  KV_DQUADLIST area;
  m_tool.MergeDirtyAreas(area, true, false);
  if (area.Quads().empty()) return;
  sharing = true;
  for (CKalvenView* other : samePage) {
    other->m_tool.AddDirtyArea(area);
    other->UpdateDirtyArea();
  }
  for (CKalvenView* other : behind) {
    other->m_backgroundStale = 1;
    other->InvalidateAll();
  }
  sharing = false;
}
