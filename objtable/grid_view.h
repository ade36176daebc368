// The object table's view: every property cell of one cell owner as a stack of section grids,
// with a cell focus moved by mouse and keys, scrolling, display modes and refresh. The cell being
// edited travels through the edit box on the frame's tool bar (CGridFrame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QRect>

#include "shell/base_view.h"

class CGridFrame;
class CKVDocument;
class CKVMetaDC;
class CKVObject;
class CKVPaint;
class CKVProperty;
class CKVSIOwner;
class CKVSITable;
class CKVSCmdUI;
class QScrollBar;
struct KVViewState;

// What a point of the view hits (CGridView::HitTest).
enum KVTableHit : int32_t {
  kTableHitNone = 0,
  kTableHitCaption = 1,   // a caption cell: text only
  kTableHitProperty = 2,  // a cell bound to a property cell
  kTableHitTitle = 3,     // the section title area
  kTableHitCollapse = 4,  // the focused, expanded section's title: a click collapses it
  kTableHitExpand = 5,    // the focused, collapsed section's title: a click expands it
};

// Cursor resources the view shows over its parts.
inline constexpr int32_t kTableCursorArrow = 3029;
inline constexpr int32_t kTableCursorCross = 3055;
inline constexpr int32_t kTableCursorCollapse = 3056;
inline constexpr int32_t kTableCursorExpand = 3057;

// Space around and between the grids of the stack, in pixels.
inline constexpr int32_t kTableMargin = 5;
// The section mask's bit for formula mode in a saved window state.
inline constexpr int32_t kTableFormulaModeBit = 0x10000000;

// The font selected into every drawing of the grids.
struct KVTableGridFont {
  std::u16string faceName;  // empty: the default face
  double angle = 0.0;
  int32_t size = 11;  // points
  uint8_t style = 0;
  int32_t faceIndex = -1;  // look up by name
};

class CGridView : public CBaseView {
 public:
  explicit CGridView(QWidget* parent = nullptr);
  ~CGridView() override;

  // ---- binding and refresh ----
  // Shows the cells of `owner` (not owned): the grids are built anew, the first gets the focus.
  void BindOwner(CKVSIOwner* owner);
  // Builds the grids of the same owner again, keeping the focus as near as the new grids allow.
  void Rebuild();
  // Binds the same owner again and gives the focus back to the same section, row and column.
  void Rebind();
  // The document's refresh after a completed change: rebuilds when pending, refills the edit box.
  void Refresh();
  // The document's change notification: repaints the changed cells of the owner in place and
  // rebuilds at the next refresh; nothing when the owner is not among `changed`.
  void OnObjectsChanged(const std::vector<CKVSIOwner*>& changed);
  void OnUpdate(CBaseView* sender, int64_t hint) override;
  void OnInitialUpdate() override;
  // The size and id panes speak of a drawing's selection, which a cell edit here may change.
  bool ClearsStatusTexts() const override { return true; }

  CKVSIOwner* GetOwner() const { return m_owner; }
  // Whether the owner is the object or lies inside it (a member of a group that goes).
  bool ShowsPartOf(const CKVObject* object) const;
  // The drawing the owner lives in (the view's document's model); null without one.
  CKVDocument* GetModel() const;
  // The drawing's measurement unit and unit setting, as the grids' texts take them.
  int32_t GetLengthUnit() const;
  int32_t GetAngleUnit() const;

  // ---- the grids ----
  const std::vector<std::unique_ptr<CKVSITable>>& GetSections() const { return m_sections; }
  int32_t GetSectionCount() const { return static_cast<int32_t>(m_sections.size()); }
  // Null outside the stack.
  CKVSITable* GetSection(int32_t index) const {
    return index >= 0 && index < GetSectionCount() ? m_sections[static_cast<size_t>(index)].get() : nullptr;
  }
  // Where a section lies in content coordinates; empty for a hidden one or outside the stack.
  QRect GetSectionRect(int32_t index) const;
  // The grid's top left in client coordinates (the content position less the offsets).
  QPoint GetSectionOrigin(int32_t index) const;

  // ---- focus ----
  int32_t GetFocusedSection() const { return m_focusedSection; }
  CKVSITable* GetFocusedGrid() const { return GetSection(m_focusedSection); }
  // -1 without a focused section or cell.
  int32_t GetFocusedRow() const;
  int32_t GetFocusedColumn() const;
  bool HasFocusedCell() const { return GetFocusedRow() >= 0 && GetFocusedColumn() >= 0; }
  // Moves the focus to the cell (section -1: none), brings it into view and puts its text into
  // the edit box. Nothing when it is the focus already.
  void SelectCell(int32_t section, int32_t row, int32_t column);
  // Focuses the section without a cell.
  void SelectSection(int32_t section);

  // ---- display mode and editing ----
  bool IsFormulaMode() const { return m_formulaMode; }
  // The mode of every grid, and the default of tables opened later.
  void SetFormulaMode(bool formulas);
  static bool GetDefaultFormulaMode();
  static void SetDefaultFormulaMode(bool formulas);
  bool IsEditing() const { return m_editing; }
  void SetEditing(bool editing) { m_editing = editing; }
  bool IsRebuildPending() const { return m_rebuildPending; }
  void SetRebuildPending(bool pending = true) { m_rebuildPending = pending; }

  // The text a cell gives the edit box or the clipboard, chosen by the modifier keys
  // (kModifierAlt, kModifierCtrl) as the editing rules say; empty for no cell.
  std::u16string GetCellEditText(int32_t section, int32_t row, int32_t column, int modifiers) const;
  // The focused cell's text with the keys held now; empty without a focused cell.
  std::u16string GetFocusedCellEditText() const;
  // The focused cell's text goes into the edit box and the editing flag is cleared.
  void PutFocusedCellTextInEditBox();

  // ---- the frame's edit box ----
  CGridFrame* GetGridFrame() const;
  void SetEditBoxText(const std::u16string& text);
  std::u16string GetEditBoxText() const;
  // Gives the edit box the keyboard focus, with its whole text selected or its selection kept.
  void TakeEditBoxFocus(bool selectAll);
  // Replaces the edit box's selection by the text, the caret after it.
  void InsertEditBoxText(const std::u16string& text);
  bool EditBoxHasFocus() const;

  // ---- layout and scrolling ----
  // The extent of the stack and the scroll bars, after a size or visibility change.
  void RecalcLayout();
  int32_t GetContentWidth() const { return m_contentWidth; }
  int32_t GetContentHeight() const { return m_contentHeight; }
  int32_t GetHorizontalOffset() const { return m_hOffset; }
  int32_t GetVerticalOffset() const { return m_vOffset; }
  int32_t GetLineStep(bool horizontal) const { return horizontal ? m_hLineStep : m_vLineStep; }
  int32_t GetPageStep(bool horizontal) const { return horizontal ? m_hPageStep : m_vPageStep; }
  QScrollBar* GetScrollBar(bool horizontal) const;
  // The part of the view the grids are drawn in: the view less the shown scroll bars.
  QRect ClientRect() const;
  // Scrolls by a delta in pixels, within the scroll bar's limits.
  void ScrollBy(bool horizontal, int32_t delta);
  // The wheel's scroll: steps of the axis's line step, the sign as a wheel notch gives it.
  void ScrollByWheelSteps(bool horizontal, int32_t steps);
  // A scroll-bar action (QAbstractSlider::SliderAction) on one axis.
  void OnScrollAction(bool horizontal, int action);
  void InvalidateView(bool erase = true);

  // What a client point hits: the code, the section index (hidden ones counted), row and column.
  int32_t HitTest(QPoint point, int32_t& section, int32_t& row, int32_t& column) const;
  int32_t GetCurrentCursorId() const { return m_cursorId; }

  // ---- saved window state ----
  void CaptureViewRecord(KVViewState& record) const;
  void ApplyViewRecord(const KVViewState& record);
  bool SaveViewRecord(KVViewState& record) override {
    CaptureViewRecord(record);
    return true;
  }
  bool RestoreViewRecord(const KVViewState& record) override {
    ApplyViewRecord(record);
    return true;
  }
  // The OR of the kinds of the visible grids, with kTableFormulaModeBit in formula mode.
  int32_t GetSectionMask() const;

  // ---- script window side ----
  int16_t GetType() override;
  CKVPaint* GetShape() override;
  CKVDocument* GetDocument() override;
  // The id of the container that holds the owner; 0 without owner.
  int32_t GetShownPageId() const;

  // ---- commands of the view (display modes and page keys: grid_view_modes.cpp) ----
  void OnViewValues();
  void OnViewFormulas();
  void OnUpdateViewValues(CKVSCmdUI& ui);
  void OnUpdateViewFormulas(CKVSCmdUI& ui);
  void OnPageUp();
  void OnPageDown();
  // The edit box's own command: the box stays enabled; its text is read when accepted.
  void OnEditBox() {}

  // ---- editing commands (grid_view_commands.cpp) ----
  void OnTableCancel();
  void OnTableAccept();
  void OnEditTextChanged();
  void OnContextCopy();
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnEditUndo();
  void OnEditRedo();
  void OnInsertSection();
  void OnViewSections();
  void OnAddRow();
  void OnDeleteRow();
  void OnSaveTable();
  void OnNewWindow();
  void OnUpdateContextCopy(CKVSCmdUI& ui);
  void OnUpdateEditUndo(CKVSCmdUI& ui);
  void OnUpdateEditRedo(CKVSCmdUI& ui);
  void OnUpdateAddRow(CKVSCmdUI& ui);
  void OnUpdateDeleteRow(CKVSCmdUI& ui);

  // One row of the view's command table: the handler, and the update rule (null: enabled).
  struct CommandRow {
    uint32_t id;
    void (CGridView::*handler)();
    void (CGridView::*update)(CKVSCmdUI&);
  };
  // Null for an id the view does not handle.
  static const CommandRow* FindCommandRow(uint32_t id);

  // The key presses a user makes in the view (arrows, Enter, F2, characters).
  bool HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
  // Before the frame's accelerators: the view's own keys while it has the focus, and the edit
  // box's Enter and Escape while the box has it.
  bool PreTranslateKey(const QKeyEvent& event) override;

 protected:
  bool OnViewCommand(uint32_t command, bool update) override;
  bool OnViewUpdate(CKVSCmdUI& ui) override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Paints the grey ground, the grids meeting `update` and the focus frame.
  void PaintGrids(CKVMetaDC& port, const QRect& update);
  // The focused cell's rectangle in client coordinates; empty without one.
  QRect FocusedCellRect() const;
  // Where the first visible, expanded grid shows the property cell; empty when none does.
  QRect FindPropertyCellRect(const CKVProperty* cell) const;
  void BringCellIntoView();
  void MoveFocusByArrow(int key);
  void OnMouseDown(QPoint point);
  void UpdateCursor(QPoint point);
  void ApplyFormulaModeToGrids();
  // Deletes the grids and builds the owner's again; false when the owner built none.
  bool BuildGrids();
  void SetScrollPosition(bool horizontal, int32_t position);

  // Members in the order the table's description lists them.
  KVTableGridFont m_font;
  std::vector<std::unique_ptr<CKVSITable>> m_sections;
  CKVSIOwner* m_owner = nullptr;  // not owned
  int32_t m_focusedSection = 0;
  bool m_formulaMode;
  bool m_editing = false;
  bool m_rebuildPending = false;
  bool m_mouseTracked = false;
  int32_t m_hOffset = 0;
  int32_t m_vOffset = 0;
  int32_t m_hPageStep = 0;
  int32_t m_vPageStep = 0;
  int32_t m_hLineStep = 0;
  int32_t m_vLineStep = 0;
  int32_t m_contentWidth = kTableMargin;
  int32_t m_contentHeight = kTableMargin;
  int32_t m_cursorId = -1;

  QScrollBar* m_hBar = nullptr;
  QScrollBar* m_vBar = nullptr;
};
