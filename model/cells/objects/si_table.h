// Section grids: the table of named cells the object table shows for one section of an object.
// Row 0 is the caption row (the section's title and perhaps caption cells); the data rows pair
// caption cells with cells bound to the owner's property cells. Columns are 100 pixels wide and
// rows 16 high. The grid paints itself into a drawing port at a given top left in device pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/object.h"
#include "model/cells/property_ids.h"

// A row or section number as a grid caption shows it.
std::u16string GridNumberText(int64_t number);

class CKVMetaDC;
class CKVProperty;
class CKVSIOwner;
struct RECT;

// Display types of a property cell in a grid.
enum KVGridDisplay : int32_t {
  kGridPlain = 0,
  kGridLength = 1,
  kGridAngle = 2,
  kGridHidden = 3,
  kGridFlag = 4,
  kGridColor = 5,
  kGridText = 6,
};

// The section a grid shows.
enum KVSectionBit : int32_t {
  kSectionTransform = 0x1,
  kSectionLine = 0x2,
  kSectionFill = 0x4,
  kSectionProtection = 0x8,
  kSectionControls = 0x10,
  kSectionMiscellaneous = 0x20,
  kSectionGeometry = 0x40,
  kSectionConnect = 0x80,
  kSectionVariables = 0x100,
  kSectionCharacter = 0x200,
  kSectionParagraph = 0x400,
  kSectionTextBlock = 0x800,
  kSectionTextTransform = 0x1000,
  kSectionEndPoints = 0x2000,
  kSectionActions = 0x4000,
  kSectionTextField = 0x8000,
  kSectionCustomProperties = 0x10000,
  kSectionTabs = 0x20000,
  kSectionGlueInfo = 0x40000,
};

// The caption a section's grid carries ("Transform", ...); empty for an unknown bit.
const char16_t* SectionCaption(int32_t sectionBit);

inline constexpr int32_t kGridColumnWidth = 100;
inline constexpr int32_t kGridRowHeight = 16;
// The angle unit code of degrees.
inline constexpr int32_t kGridAngleDegrees = 14;

// What a hit test or a row's classification found.
enum KVGridHit : int32_t { kGridHitNone = 0, kGridHitCell = 1, kGridHitProperty = 2, kGridHitTitle = 3 };

class CKVTableCell : public CKVObject {
 public:
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindTableCell, kind); }
  int32_t GetKindCode() const override { return 0; }
  void Serialize(CKVBinArch&) override {}

  virtual std::u16string GetText(bool formulaMode, bool formatted, int32_t lengthUnit,
                                 int32_t angleUnit) const = 0;
  virtual int32_t GetDisplayType() const { return kGridPlain; }
  virtual bool HasFormula() const { return false; }
};

class CKVTableCaptionCell : public CKVTableCell {
 public:
  explicit CKVTableCaptionCell(std::u16string text) : m_text(std::move(text)) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindTableCaptionCell, kind);
  }
  std::u16string GetText(bool, bool, int32_t, int32_t) const override { return m_text; }
  const std::u16string& Text() const { return m_text; }

 private:
  std::u16string m_text;
};

class CKVTablePropertyCell : public CKVTableCell {
 public:
  // `captured` is what formula mode shows: the formula's text as the owner writes it, taken now.
  CKVTablePropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display, std::u16string captured)
      : m_cell(cell), m_captured(std::move(captured)), m_propertyId(id), m_display(display) {}
  bool IsKindOf(int32_t kind) const override {
    return KVKindTreeContains(kKindTablePropertyCell, kind);
  }
  std::u16string GetText(bool formulaMode, bool formatted, int32_t lengthUnit,
                         int32_t angleUnit) const override;
  int32_t GetDisplayType() const override { return m_display; }
  bool HasFormula() const override;
  static bool IsNumericType(int32_t display) { return display >= kGridLength && display <= kGridHidden; }

  CKVProperty* GetCell() const { return m_cell; }
  KVPropertyId GetPropertyId() const { return m_propertyId; }

 private:
  CKVProperty* m_cell;  // not owned
  std::u16string m_captured;
  KVPropertyId m_propertyId;
  int32_t m_display;
};

class CKVTableRow : public CKVObject {
 public:
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindTableRow, kind); }
  int32_t GetKindCode() const override { return 0; }
  void Serialize(CKVBinArch&) override {}

  // Which kind of cell lies x pixels from the row's left edge, and its column.
  virtual int32_t Classify(int32_t x, int32_t& column) const;

  void AddCaptionCell(std::u16string text);
  // The captured text is the cell's formula text when it has a formula, else its value text.
  void AddPropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display);
  // With the formula text as the cell's owner writes it.
  void AddPropertyCell(CKVProperty* cell, KVPropertyId id, int32_t display,
                       std::u16string formulaText);
  // A formula shows as the text its owner writes for it (names in place of references), else
  // the cell's value text.
  void AddOwnedPropertyCell(CKVSIOwner& owner, CKVProperty& cell, KVPropertyId id,
                            int32_t display);
  // Null outside the row.
  CKVTableCell* CellAt(int32_t index) const;
  int32_t CellCount() const { return static_cast<int32_t>(m_cells.size()); }

 private:
  std::vector<std::unique_ptr<CKVTableCell>> m_cells;
};

class CKVCaptionRow : public CKVTableRow {
 public:
  bool IsKindOf(int32_t kind) const override { return KVKindTreeContains(kKindCaptionRow, kind); }
  // The title takes the first column; the row's cells follow it.
  int32_t Classify(int32_t x, int32_t& column) const override;
  void SetTitle(std::u16string title) { m_title = std::move(title); }
  const std::u16string& GetTitle() const { return m_title; }

 private:
  std::u16string m_title;
};

class CKVSITable {
 public:
  explicit CKVSITable(int32_t sectionBit);
  virtual ~CKVSITable();
  CKVSITable(const CKVSITable&) = delete;
  CKVSITable& operator=(const CKVSITable&) = delete;

  void SetCaption(std::u16string text);
  const std::u16string& GetCaption() const;
  int32_t GetSectionBit() const { return m_sectionBit; }
  CKVCaptionRow& GetCaptionRow() const;
  // Appends a data row and answers it.
  CKVTableRow& AddRow();
  int32_t RowCount() const { return static_cast<int32_t>(m_rows.size()); }
  CKVTableRow* GetRow(int32_t row) const;
  CKVTableCell* GetCell(int32_t row, int32_t column) const;
  // The cell's text in the grid's formula mode, formatted.
  std::u16string GetCellText(int32_t row, int32_t column, int32_t lengthUnit,
                             int32_t angleUnit) const;

  // 100 x the most cells of a data row; -1 without data rows.
  int32_t GetWidth() const;
  int32_t GetHeight() const;
  int32_t MaxCellCount() const;
  int32_t HitTest(int32_t x, int32_t y, int32_t& row, int32_t& column) const;

  // Moves to the next or previous editable (non-caption) cell; false at the end.
  bool NextInRow(int32_t& row, int32_t& column) const;
  bool PrevInRow(int32_t& row, int32_t& column) const;
  bool NextInColumn(int32_t& row, int32_t& column) const;
  bool PrevInColumn(int32_t& row, int32_t& column) const;
  bool FirstEditable(bool rowOrder, int32_t& row, int32_t& column) const;
  bool LastEditable(bool rowOrder, int32_t& row, int32_t& column) const;

  // Painting at (x, y), the grid's top left in device pixels; only rows and cells meeting the
  // update rectangle are painted.
  void Draw(CKVMetaDC& port, int32_t x, int32_t y, const RECT& update, int32_t lengthUnit,
            int32_t angleUnit) const;
  void DrawCollapsed(CKVMetaDC& port, int32_t x, int32_t y) const;
  void DrawCaptionRow(CKVMetaDC& port, int32_t x, int32_t y) const;
  void DrawCell(CKVMetaDC& port, int32_t row, int32_t column, const RECT& box,
                int32_t lengthUnit, int32_t angleUnit) const;
  void DrawGridLines(CKVMetaDC& port, int32_t x, int32_t y) const;
  void DrawCaptionLines(CKVMetaDC& port, int32_t x, int32_t y) const;
  void DrawFocus(CKVMetaDC& port, int32_t x, int32_t y) const;
  // Repaints the grid cell bound to `cell`; false when the grid shows no such cell.
  bool RedrawPropertyCell(CKVMetaDC& port, int32_t x, int32_t y, const RECT& update,
                          const CKVProperty* cell, int32_t lengthUnit, int32_t angleUnit) const;

  // The title, then each data row's cell texts padded to 20 characters, as UTF-8.
  void DumpText(std::string& out, int32_t lengthUnit, int32_t angleUnit) const;

  bool IsCollapsed() const { return m_collapsed; }
  void SetCollapsed(bool on) { m_collapsed = on; }
  bool IsActive() const { return m_active; }
  void SetActive(bool on) { m_active = on; }
  bool IsFormulaMode() const { return m_formulaMode; }
  void SetFormulaMode(bool on) { m_formulaMode = on; }
  bool IsVisible() const { return m_visible; }
  void SetVisible(bool on) { m_visible = on; }
  int32_t GetCurrentRow() const { return m_currentRow; }
  int32_t GetCurrentColumn() const { return m_currentColumn; }
  void SetCurrentCell(int32_t row, int32_t column) {
    m_currentRow = row;
    m_currentColumn = column;
  }

 private:
  bool IsEditable(int32_t row, int32_t column) const;
  // Frames the caption row's title box and its cells' boxes.
  void FrameCaptionBoxes(CKVMetaDC& port, int32_t x, int32_t y) const;

  bool m_collapsed = false;
  bool m_active = false;
  bool m_formulaMode = false;
  bool m_visible = true;
  int32_t m_currentRow = 1;
  int32_t m_currentColumn = 1;
  std::vector<std::unique_ptr<CKVTableRow>> m_rows;
  int32_t m_sectionBit;
};
