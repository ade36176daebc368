// The planning grid: rows of cells under a header row, columns with titles and widths, a focus
// cell, a selection of ranges, one cell edited in place at a time, keyboard navigation, pixel
// scrolling and columns resized with the mouse. It reaches its window only through IDraw and
// IScrollBroadcaster; mouse input runs through a machine of small state objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/font_spec.h"
#include "wizards/planning/grid_interfaces.h"

namespace kvwiz {

// Only declared here, as is the state class, so code that uses either needs the full definition.
// The unique_ptr members below can still hold them.
class CPPGridCrossSelectManager;
class CPPGridCrossState;

// Cell flags.
inline constexpr uint32_t kCellAlignLeft = 1;
// Alignment is a two-bit field, not two separate flags: centre is 3, the bits of left and right
// together. Mask with kCellHorzMask or kCellVertMask and compare the result, because testing for
// kCellAlignRight alone would also match centred cells.
inline constexpr uint32_t kCellAlignRight = 2;
inline constexpr uint32_t kCellAlignCentre = 3;
inline constexpr uint32_t kCellHorzMask = 0x3;
inline constexpr uint32_t kCellVAlignBottom = 2 << 2;
inline constexpr uint32_t kCellVAlignCentre = 3 << 2;
inline constexpr uint32_t kCellVertMask = 0x3 << 2;
inline constexpr uint32_t kCellSelected = 0x10;
inline constexpr uint32_t kCellFocus = 0x20;
inline constexpr uint32_t kCellReadOnly = 0x40;

// Red goes in the low byte: GridRGB(74, 199, 208) gives 0x00D0C74A. Parts are not clamped, so each
// must lie in 0 to 255; a red of 256 would spill into green.
constexpr COLORREF GridRGB(int r, int g, int b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

struct CPPGridCrossCell {
  // A new cell starts as 1 | 12 | 0x40 = 0x4D: left aligned, vertically centred and read-only.
  uint32_t flags = kCellAlignLeft | kCellVAlignCentre | kCellReadOnly;
  std::u16string text;
};

class CPPGridCrossRow {
 public:
  std::vector<CPPGridCrossCell> cells;  // one a column, in column order
  bool header = false;
  int height = 20;
  // Untyped and not freed with the row. The in-place editors hand this pointer out as the object
  // behind the row being edited, so whoever sets it must agree on the type with whoever reads it
  // there.
  void* userData = nullptr;
};

struct CPPGridCrossColumnHeader {
  int width = 50;
  std::u16string title;
  CPPGridCrossInplaceEdit* editor = nullptr;  // not owned; null: the column is not edited
};

struct CPPGridCrossOptions {
  bool horzLines = true;
  bool vertLines = true;
  bool colSizing = true;
  bool rowSizing = false;
  bool tintFocusRow = true;
  bool tintFocusCol = false;
};

// Drags stop at this size, so a column or row cannot vanish under the pointer.
inline constexpr int kGridMinDraggedSize = 8;
// How near an edge the pointer sizes instead of selecting.
inline constexpr int kGridSizingMargin = 3;

// Rows, columns, mouse states and the selection are owned through unique_ptr; the window,
// scroller, listener lists, events listener and active editor are held as plain pointers. A row or
// column number is an index into m_rows or m_columns, so inserting or deleting shifts the numbers
// after it, and stored positions such as focus, anchor and edit cell have to be kept in step.
class CPPGridCross : public IScrollListener, public IDrawListener, public IMouseListener, public IKeyListener {
 public:
  CPPGridCross(IDraw* draw, IScrollBroadcaster* scroll, CPPMouseListeners* mouse, CPPKeyListeners* keys);
  // Defined out of line because destroying m_states and m_select needs the complete types, which
  // are not known at this point.
  ~CPPGridCross() override;
  // The selection manager keeps a plain pointer back to its grid, so a copied grid could not share
  // or duplicate it as it stands.
  CPPGridCross(const CPPGridCross&) = delete;
  CPPGridCross& operator=(const CPPGridCross&) = delete;

  void SetEventsListener(CPPGridCrossEventsListener* listener) { m_events = listener; }

  int AddColumn(int width, const std::u16string& title);
  // Since each row stores one cell a column in column order, a new column also needs a cell at the
  // same index in the rows that already exist.
  int InsertColumn(int index, int width, const std::u16string& title);
  void SetColumnEditor(int col, CPPGridCrossInplaceEdit* editor);
  int InsertNewRow(int index);
  int AppendRow();
  void DeleteRow(int index);
  void SetCellText(int row, int col, const std::u16string& text);
  void SetCellFlags(int row, int col, uint32_t flags);

  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  // Checks bounds only, so the -1 that marks no focus or edit cell fails, and so does any pair in
  // a grid without rows or columns. It does not look at the row's header flag.
  bool IsValidCell(int row, int col) const {
    return row >= 0 && col >= 0 && row < GetRowCount() && col < GetColumnCount();
  }
  // The grid keeps ownership. The pointer survives inserts, because the vector moves unique_ptrs
  // and not the rows themselves, but it dangles once the row is deleted.
  CPPGridCrossRow* GetRow(int row) const;
  const CPPGridCrossCell* GetCell(int row, int col) const;
  CPPGridCrossColumnHeader* GetColumn(int col) const;
  void SetColumnWidth(int col, int width);
  void SetRowHeight(int row, int height);
  // Just stores the number: existing rows keep their heights and no redraw is requested.
  void SetDefaultRowHeight(int height) { m_defaultRowHeight = height; }

  void GetFocusCell(int* row, int* col);
  int GetFocusRow();
  void SetFocusCell(int row, int col, bool clearSelection);

  // The text and number editors take a typed character below 32 as none, and then keep the cell's
  // text and select it.
  void BeginEdit(int row, int col, char16_t typed);
  void CommitEdit();
  void CancelEdit();
  bool IsEditing() const { return m_editor != nullptr; }
  int GetEditRow() const { return m_editRow; }
  int GetEditCol() const { return m_editCol; }

  void BeginUpdate();
  void EndUpdate();
  void RequestRedraw();

  void HitTest(int x, int y, bool includeFrozen, int* row, int* col);
  bool GetCellRect(int row, int col, RECT* rect);
  void EnsureVisible(int row, int col);
  void UpdateScrollBars();
  void SetState(int state);
  CPPGridCrossState* CurrentState();

  int GetFrozenRows() const { return m_frozenRows; }
  int GetFrozenCols() const { return static_cast<int>(m_frozenCols); }
  // Stored as given, with no comparison against the column count and no redraw.
  void SetFrozenCols(unsigned count) { m_frozenCols = count; }
  int FrozenRowsHeight() const;
  int FrozenColsWidth() const;
  int TotalHeight() const;
  int TotalWidth() const;
  int FirstVisibleRow();
  int FirstVisibleCol();
  // Last row and column that start before the client's bottom and right edges.
  void GetVisibleRange(int* firstRow, int* firstCol, int* lastRow, int* lastCol);

  CPPGridCrossSelectManager& Selection();
  std::vector<int> GetSelectedRows();

  // Gives out the live options, so the grid does not notice a change; call RequestRedraw after
  // changing something visible.
  CPPGridCrossOptions& Options() { return m_options; }
  void SetReadOnlyTextColor(COLORREF color) { m_readOnlyText = color; }

  // Dereferences without a test, so the constructor needs a real IDraw. Closing editors come
  // through here to give the grid the keyboard.
  IDraw& Draw() const { return *m_draw; }
  IScrollBroadcaster& Scroller() const { return *m_scroll; }

  // IScrollListener
  void LineLeft() override;
  void LineRight() override;
  void PageLeft() override;
  void PageRight() override;
  void ThumbHorz(int pos) override;
  void LineUp() override;
  void LineDown() override;
  void PageUp() override;
  void PageDown() override;
  void ThumbVert(int pos) override;
  // IDrawListener
  void OnDraw(CKVMetaDC& port) override;
  // IMouseListener
  int OnButtonUp(int mods, int x, int y) override;
  int OnButtonDown(int mods, int x, int y) override;
  int OnMouseMove(int mods, int x, int y) override;
  int OnDoubleClick(int mods, int x, int y) override;
  // IKeyListener
  int OnKey(int code, int mods) override;

 private:
  friend class CPPGridCrossSelectManager;

  void RefreshHeader();
  bool CellOrigin(int row, int col, POINT* origin);
  RECT ClientRect();
  // The pixels the first visible scrolling column or row lies from the first scrolling one.
  int ScrolledWidth();
  int ScrolledHeight();
  int HorzLimit();
  int VertLimit();
  void ScrollHorzTo(int pos);
  void ScrollVertTo(int pos);
  void PaintHeaderCell(CKVMetaDC& port, const RECT& rect, const CPPGridCrossCell& cell);
  void PaintDataCell(CKVMetaDC& port, const RECT& rect, const CPPGridCrossCell& cell, int row, int col);
  void PaintCellText(CKVMetaDC& port, const RECT& rect, const CPPGridCrossCell& cell);

  CPPGridCrossEventsListener* m_events = nullptr;
  IDraw* m_draw;
  IScrollBroadcaster* m_scroll;
  CPPMouseListeners* m_mouse;
  CPPKeyListeners* m_keys;
  // Held by pointer so that a row's address stays the same while the vector grows or shifts.
  std::vector<std::unique_ptr<CPPGridCrossRow>> m_rows;
  std::vector<std::unique_ptr<CPPGridCrossColumnHeader>> m_columns;
  std::map<int, std::unique_ptr<CPPGridCrossState>> m_states;
  // Borrowed, as ownership lies with m_states; null until a state is set.
  CPPGridCrossState* m_state = nullptr;
  std::unique_ptr<CPPGridCrossSelectManager> m_select;
  int m_frozenRows = 1;
  unsigned m_frozenCols = 0;
  // A flag and not a counter, so it cannot record how deeply updates are nested.
  bool m_redrawEnabled = true;
  bool m_redrawPending = false;
  // Being non-null is the whole test behind IsEditing, so it must change together with m_editRow
  // and m_editCol.
  CPPGridCrossInplaceEdit* m_editor = nullptr;
  int m_editRow = -1;
  int m_editCol = -1;
  int m_focusRow = -1;
  int m_focusCol = -1;
  int m_anchorRow = -1;
  int m_anchorCol = -1;
  CPPGridCrossOptions m_options;
  int m_defaultRowHeight = 20;
  COLORREF m_text = 0;
  COLORREF m_cellBack = 0;
  COLORREF m_headerText = 0;
  COLORREF m_headerBack = 0;
  COLORREF m_readOnlyText = 0;
  COLORREF m_focusTint = GridRGB(74, 199, 208);
  COLORREF m_shadow = 0;
  FontSpec m_font;
  int m_textMargin = 0;
  int m_horzMax = 0;
  int m_vertMax = 0;
  int m_horzPage = 0;
  int m_vertPage = 0;
  bool m_focusDirty = false;
};

class CPPGridCrossSelectManager {
 public:
  // The order differs from RECT, which starts with left: {2, 0, 4, 3} means rows 2 and 4, columns
  // 0 and 3.
  struct Range {
    int top, left, bottom, right;
  };
  explicit CPPGridCrossSelectManager(CPPGridCross* grid) : m_grid(grid) {}
  void AddRange(int top, int left, int bottom, int right);
  void SetLastRange(int top, int left, int bottom, int right);
  void AddCell(int row, int col);
  void Clear();
  bool IsCellSelected(int row, int col) const;
  std::vector<int> GetSelectedRows() const;
  // A view of the live list: adding or clearing ranges can invalidate references and iterators
  // taken from it.
  const std::vector<Range>& Ranges() const { return m_ranges; }
  void Apply();

 private:
  CPPGridCross* m_grid;
  std::vector<Range> m_ranges;
  bool m_dirty = true;
};

}  // namespace kvwiz
