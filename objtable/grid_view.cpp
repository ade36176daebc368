/*
 * Shows one owner's grids stacked from top to bottom, tracks the focused cell and keeps the
 * frame's edit box filled with its text. The focused section is held here but the row and column
 * in that section's grid, so they are lost with the grids and Rebind has to carry them over. A
 * change to the owner only repaints cells and sets m_rebuildPending; the next Refresh rebuilds.
 * Places are computed afresh from the visible grids' heights less the scroll offsets, and painting
 * must use the same arithmetic as the focus and cell rectangles.
 */
#include "objtable/grid_view.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "model/base/draw/font_spec.h"
#include "model/base/draw/system_colors.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/dependant_list.h"
#include "model/cells/objects/object_ids.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/objects/si_table.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "objtable/grid_frame.h"
#include "objtable/owner_section_tables.h"
#include "objtable/table_edit.h"
#include "render/ports/port_dc.h"
#include "shell/framework/base_document.h"

namespace {

constexpr COLORREF kTableGround = 0x808080;
constexpr COLORREF kTableFocusBlue = 0xFF0000;  // 0x00BBGGRR

// New tables start in the mode the user chose last; formulas at program start.
bool& DefaultFormulaMode() {
  // One value for all views; the reference lets the getter and the setter below share it.
  static bool formulas = true;
  return formulas;
}

// Adds the width because QRect::right() is one less than the edge: left 10 and width 5 give 15,
// not 14.
RECT ToRect(const QRect& rect) { return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }

}  // namespace

CGridView::CGridView(QWidget* parent) : CBaseView(parent), m_formulaMode(DefaultFormulaMode()) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt then clears nothing before painting, so PaintGrids has to fill the whole update area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::ArrowCursor);
  m_hBar = new QScrollBar(Qt::Horizontal, this);
  m_vBar = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {m_hBar, m_vBar}) {
    bar->hide();
    bar->setRange(0, 0);
    // A click on a bar leaves the keyboard focus where it was.
    bar->setFocusPolicy(Qt::NoFocus);
    const bool horizontal = bar == m_hBar;
    connect(bar, &QScrollBar::valueChanged, this, [this, horizontal](int value) { SetScrollPosition(horizontal, value); });
  }
}

CGridView::~CGridView() = default;

// ---- binding and refresh ----

bool CGridView::BuildGrids() {
  m_sections.clear();
  if (m_owner == nullptr) return false;
  // No grids at all counts as failure, which lets BindOwner take front() after a true result.
  return BuildOwnerSectionTables(*m_owner, m_sections) && !m_sections.empty();
}

void CGridView::ApplyFormulaModeToGrids() {
  for (const auto& grid : m_sections) grid->SetFormulaMode(m_formulaMode);
}

void CGridView::BindOwner(CKVSIOwner* owner) {
  m_font = KVTableGridFont{};
  m_sections.clear();
  m_owner = owner;
  // The old index must not outlive the old grids; it stays -1 when nothing could be built.
  m_focusedSection = -1;
  if (BuildGrids()) {
    for (const auto& grid : m_sections) grid->SetCurrentCell(-1, -1);
    m_sections.front()->SetActive(true);
    m_focusedSection = 0;
  }
  // New grids do not know the view's mode, so it is handed to them after every build here.
  ApplyFormulaModeToGrids();
  RecalcLayout();
  update();
}

void CGridView::Rebind() {
  // Read before BindOwner, which destroys the grids that hold the row and column.
  const int32_t section = m_focusedSection;
  const int32_t row = GetFocusedRow();
  const int32_t column = GetFocusedColumn();
  BindOwner(m_owner);
  // The new grids' focus is the first section's; the remembered one goes back unconditionally.
  if (CKVSITable* grid = GetFocusedGrid()) {
    grid->SetActive(false);
    grid->SetCurrentCell(-1, -1);
  }
  // With -1 here SelectCell finds no old grid to clear and does not take its early return for a
  // remembered section 0.
  m_focusedSection = -1;
  SelectCell(GetSection(section) != nullptr ? section : -1, row, column);
  update();
}

void CGridView::Refresh() {
  if (m_owner == nullptr) return;
  // The rebuild comes first so that the edit box gets its text from the new grids. While m_editing
  // is set the box is left alone and the user's unfinished text survives the refresh.
  if (m_rebuildPending) Rebuild();
  if (!m_editing && HasFocusedCell()) PutFocusedCellTextInEditBox();
  m_rebuildPending = false;
  update();
}

void CGridView::OnUpdate(CBaseView* sender, int64_t hint) {
  (void)sender;
  (void)hint;
  Refresh();
}

void CGridView::OnInitialUpdate() {
  RecalcLayout();
  PutFocusedCellTextInEditBox();
  // The keys go to the table first, not to its edit box.
  setFocus(Qt::OtherFocusReason);
}

void CGridView::OnObjectsChanged(const std::vector<CKVSIOwner*>& changed) {
  if (m_owner == nullptr || std::find(changed.begin(), changed.end(), m_owner) == changed.end()) return;
  // The cells bound to the changed property cells paint again now; the grids are built anew at
  // the next refresh, which may add or remove rows.
  CKVDocument* model = GetModel();
  CKVChangeTracker* tracker = model != nullptr ? model->GetChangeTracker() : nullptr;
  if (tracker != nullptr) {
    for (const KVCellAndOwner& entry : tracker->GetPending()) {
      const QRect cell = FindPropertyCellRect(entry.cell);
      if (!cell.isEmpty()) update(cell);
    }
  }
  // Several notices before the next Refresh still lead to one rebuild.
  m_rebuildPending = true;
}

QRect CGridView::FindPropertyCellRect(const CKVProperty* cell) const {
  if (cell == nullptr) return {};
  for (int32_t s = 0; s < GetSectionCount(); ++s) {
    const CKVSITable& grid = *m_sections[static_cast<size_t>(s)];
    if (!grid.IsVisible() || grid.IsCollapsed()) continue;
    for (int32_t r = 0; r < grid.RowCount(); ++r) {
      const CKVTableRow& row = *grid.GetRow(r);
      for (int32_t c = 0; c < row.CellCount(); ++c) {
        const auto* bound = dynamic_cast<const CKVTablePropertyCell*>(row.CellAt(c));
        if (bound == nullptr || bound->GetCell() != cell) continue;
        const QPoint origin = GetSectionOrigin(s);
        // Row 0 sits one column further right than the others: its cell 1 is drawn in column 2,
        // while cell 1 of row 3 is in column 1, three row heights down. FocusedCellRect uses the
        // same shift, and the two must agree.
        return QRect(origin.x() + (c + (r == 0 ? 1 : 0)) * kGridColumnWidth, origin.y() + r * kGridRowHeight,
                     kGridColumnWidth, kGridRowHeight);
      }
    }
  }
  return {};
}

// True for the bound owner and for its ancestors, not for objects below it. The climb ends at the
// first parent that is no CKVSIOwner.
bool CGridView::ShowsPartOf(const CKVObject* object) const {
  if (object == nullptr) return false;
  for (CKVSIOwner* at = m_owner; at != nullptr;) {
    if (static_cast<const CKVObject*>(at) == object) return true;
    CKVObject* parent = at->GetParent();
    at = parent != nullptr ? parent->AsSIOwner() : nullptr;
  }
  return false;
}

CKVDocument* CGridView::GetModel() const {
  if (CBaseDocument* document = GetBaseDocument()) {
    // The view's own document comes first; the owner's serves while the view has none or that one
    // has no model.
    if (CKVDocument* model = document->GetModelDocument()) return model;
  }
  return m_owner != nullptr ? dynamic_cast<CKVDocument*>(m_owner->GetDocument()) : nullptr;
}

int32_t CGridView::GetLengthUnit() const {
  CKVDocument* model = GetModel();
  return model != nullptr ? model->GetDocProps().GetUnit() : 0;
}

int32_t CGridView::GetAngleUnit() const {
  CKVDocument* model = GetModel();
  return model != nullptr ? model->GetDocProps().GetUnitSetting() : 0;
}

// ---- the grids' places ----

QRect CGridView::GetSectionRect(int32_t index) const {
  // Unscrolled coordinates. Hidden grids take neither height nor margin: two visible grids 60 and
  // 40 high start at one margin and at two margins plus 60, whatever is hidden between them.
  int32_t top = kTableMargin;
  for (int32_t i = 0; i < GetSectionCount(); ++i) {
    const CKVSITable& grid = *m_sections[static_cast<size_t>(i)];
    if (!grid.IsVisible()) continue;
    if (i == index) return QRect(kTableMargin, top, std::max(grid.GetWidth(), kGridColumnWidth), grid.GetHeight());
    top += grid.GetHeight() + kTableMargin;
  }
  return {};
}

QPoint CGridView::GetSectionOrigin(int32_t index) const {
  // An empty rectangle has its corner at 0,0, so the point means nothing for a hidden or unknown
  // section; the cell rectangle methods test visibility first.
  return GetSectionRect(index).topLeft() - QPoint(m_hOffset, m_vOffset);
}

// ---- focus ----

int32_t CGridView::GetFocusedRow() const {
  const CKVSITable* grid = GetFocusedGrid();
  // The row counts only when a column is set too, and the other way round below, so callers get a
  // full position or a -1.
  return grid != nullptr && grid->GetCurrentColumn() >= 0 ? grid->GetCurrentRow() : -1;
}

int32_t CGridView::GetFocusedColumn() const {
  const CKVSITable* grid = GetFocusedGrid();
  return grid != nullptr && grid->GetCurrentRow() >= 0 ? grid->GetCurrentColumn() : -1;
}

QRect CGridView::FocusedCellRect() const {
  const CKVSITable* grid = GetFocusedGrid();
  if (grid == nullptr || !grid->IsVisible() || !HasFocusedCell()) return {};
  const int32_t row = grid->GetCurrentRow();
  // A collapsed grid shows only row 0, so a focus further down has no rectangle.
  if (grid->IsCollapsed() && row != 0) return {};
  const QPoint origin = GetSectionOrigin(m_focusedSection);
  const int32_t column = grid->GetCurrentColumn() + (row == 0 ? 1 : 0);
  return QRect(origin.x() + column * kGridColumnWidth, origin.y() + row * kGridRowHeight, kGridColumnWidth,
               kGridRowHeight);
}

void CGridView::SelectCell(int32_t section, int32_t row, int32_t column) {
  // Choosing the same cell again leaves the edit box as it is, with anything typed into it. For
  // section -1 the row and column do not matter.
  if (section == m_focusedSection && (section == -1 || (GetFocusedGrid() != nullptr &&
                                                        GetFocusedGrid()->GetCurrentRow() == row &&
                                                        GetFocusedGrid()->GetCurrentColumn() == column))) {
    return;
  }
  if (CKVSITable* old = GetFocusedGrid()) {
    // The old places are marked for repainting before the current cell is cleared; afterwards
    // FocusedCellRect would be empty and the old frame would stay on screen.
    update(FocusedCellRect().adjusted(-1, -1, 1, 1));
    update(QRect(GetSectionOrigin(m_focusedSection), QSize(old->GetWidth() + 1, kGridRowHeight + 1)));
    old->SetActive(false);
    old->SetCurrentCell(-1, -1);
  }
  CKVSITable* grid = GetSection(section);
  // A section without a grid means no focus at all, and the edit box is emptied below.
  if (grid == nullptr) section = -1;
  m_focusedSection = section;
  if (grid != nullptr) {
    grid->SetActive(true);
    grid->SetCurrentCell(row, column);
    update(QRect(GetSectionOrigin(section), QSize(grid->GetWidth() + 1, kGridRowHeight + 1)));
    update(FocusedCellRect().adjusted(-1, -1, 1, 1));
    BringCellIntoView();
  }
  PutFocusedCellTextInEditBox();
}

void CGridView::SelectSection(int32_t section) {
  // A section that already has the focus keeps its current cell; only a change of section leaves
  // it without one.
  if (section == m_focusedSection) return;
  if (CKVSITable* old = GetFocusedGrid()) {
    update(FocusedCellRect().adjusted(-1, -1, 1, 1));
    update(QRect(GetSectionOrigin(m_focusedSection), QSize(old->GetWidth() + 1, kGridRowHeight + 1)));
    old->SetActive(false);
    old->SetCurrentCell(-1, -1);
  }
  CKVSITable* grid = GetSection(section);
  m_focusedSection = grid != nullptr ? section : -1;
  if (grid != nullptr) {
    grid->SetActive(true);
    grid->SetCurrentCell(-1, -1);
    update(QRect(GetSectionOrigin(section), QSize(grid->GetWidth() + 1, kGridRowHeight + 1)));
  }
  PutFocusedCellTextInEditBox();
}

void CGridView::BringCellIntoView() {
  const QRect cell = FocusedCellRect();
  if (cell.isEmpty()) return;
  const QRect client = ClientRect();
  const int32_t cellBottom = cell.top() + cell.height();
  const int32_t cellRight = cell.left() + cell.width();
  const int32_t clientBottom = client.top() + client.height();
  const int32_t clientRight = client.left() + client.width();
  // The near edge is tested first, so a cell larger than the window is lined up at its top. With
  // the client top at 0, a cell at -30 asks for a scroll of -30 less the margin.
  if (cell.top() < client.top()) {
    ScrollBy(false, cell.top() - client.top() - kTableMargin);
  } else if (cellBottom > clientBottom) {
    ScrollBy(false, cellBottom - clientBottom + kTableMargin);
  }
  // Keeps one column's width free to the left of the cell, so the cell does not end up in the
  // window's first column.
  if (cell.left() < client.left() + kGridColumnWidth) {
    ScrollBy(true, cell.left() - client.left() - kGridColumnWidth - kTableMargin);
  } else if (cellRight > clientRight) {
    ScrollBy(true, cellRight - clientRight + kTableMargin);
  }
}

std::u16string CGridView::GetFocusedCellEditText() const {
  if (!HasFocusedCell()) return {};
  return GetCellEditText(m_focusedSection, GetFocusedRow(), GetFocusedColumn(), GetModifierFlags());
}

// Overwrites whatever is in the box, and empties it when no cell has the focus; a caller that must
// keep typed text tests m_editing first, as Refresh does.
void CGridView::PutFocusedCellTextInEditBox() {
  SetEditBoxText(GetFocusedCellEditText());
  // Setting the text reports it as typed; it was not.
  m_editing = false;
}

// ---- display modes ----

void CGridView::SetFormulaMode(bool formulas) {
  m_formulaMode = formulas;
  // Tables opened later start in this mode too; other open views keep their own.
  SetDefaultFormulaMode(formulas);
  ApplyFormulaModeToGrids();
  update();
}

bool CGridView::GetDefaultFormulaMode() { return DefaultFormulaMode(); }
void CGridView::SetDefaultFormulaMode(bool formulas) { DefaultFormulaMode() = formulas; }

// ---- the frame's edit box ----

CGridFrame* CGridView::GetGridFrame() const { return dynamic_cast<CGridFrame*>(GetParentFrame()); }

void CGridView::SetEditBoxText(const std::u16string& text) {
  if (CGridFrame* frame = GetGridFrame()) frame->SetEditText(text);
}

std::u16string CGridView::GetEditBoxText() const {
  CGridFrame* frame = GetGridFrame();
  return frame != nullptr ? frame->GetEditText() : std::u16string();
}

void CGridView::TakeEditBoxFocus(bool selectAll) {
  if (CGridFrame* frame = GetGridFrame()) frame->TakeEditFocus(selectAll);
}

void CGridView::InsertEditBoxText(const std::u16string& text) {
  if (CGridFrame* frame = GetGridFrame()) frame->InsertEditText(text);
}

bool CGridView::EditBoxHasFocus() const {
  CGridFrame* frame = GetGridFrame();
  return frame != nullptr && frame->GetTableEdit() != nullptr && frame->GetTableEdit()->hasFocus();
}

// ---- saved window state ----

int32_t CGridView::GetSectionMask() const {
  int32_t mask = 0;
  for (const auto& grid : m_sections) {
    // Grids of one kind share a bit, so the mask tells that a kind has a visible grid, not how
    // many.
    if (grid->IsVisible()) mask |= grid->GetSectionBit();
  }
  return m_formulaMode ? mask | kTableFormulaModeBit : mask;
}

// ---- script window side ----

int16_t CGridView::GetType() { return kWindowKindTableView; }

CKVPaint* CGridView::GetShape() { return dynamic_cast<CKVPaint*>(m_owner); }

CKVDocument* CGridView::GetDocument() { return GetModel(); }

int32_t CGridView::GetShownPageId() const {
  if (m_owner == nullptr) return 0;
  // Only the direct parent is asked; 0 means that it has no id or that there is none.
  auto* container = dynamic_cast<CKVIdObj*>(m_owner->GetParent());
  return container != nullptr ? container->GetId() : 0;
}

// ---- painting ----

void CGridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect update = event->rect() & ClientRect();
  painter.setClipRect(update);
  CKVPortDC port(GetModel(), &painter);
  PaintGrids(port, update);
}

void CGridView::PaintGrids(CKVMetaDC& port, const QRect& update) {
  FontSpec font;
  font.faceName = m_font.faceName;
  font.angle = m_font.angle;
  // Points to pixels: 10 points at 96 pixels per inch are 960 / 72, about 13.
  font.size = m_font.size * std::max(port.GetLogPixelsY(), 1) / 72;
  font.style = m_font.style;
  FontSpec* previous = port.SelectFont(&font);
  const RECT box = ToRect(update);
  port.FillSolidRectR(box, kTableGround);
  const int32_t lengthUnit = GetLengthUnit();
  const int32_t angleUnit = GetAngleUnit();
  int32_t top = kTableMargin - m_vOffset;
  for (const auto& grid : m_sections) {
    if (!grid->IsVisible()) continue;
    // The tops only grow from here on, so no later grid can reach into the update area.
    if (top > box.bottom) break;
    // The same place as GetSectionRect gives, less the scroll offsets; a change to one has to be
    // made in both.
    const QRect place(kTableMargin - m_hOffset, top, std::max(grid->GetWidth(), kGridColumnWidth), grid->GetHeight());
    if (place.intersects(update)) grid->Draw(port, place.left(), place.top(), box, lengthUnit, angleUnit);
    top += grid->GetHeight() + kTableMargin;
  }
  // Drawn after the grids, which would otherwise paint over the frame.
  const QRect focus = FocusedCellRect();
  if (!focus.isEmpty()) port.FrameBox(ToRect(focus.adjusted(2, 2, -2, -2)), kTableFocusBlue);
  // `font` is local, so the port must not keep it selected after the return.
  port.SelectFont(previous);
}
