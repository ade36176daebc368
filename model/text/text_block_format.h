// The format of a text block as a whole: vertical alignment, margins, background, the default
// tab step and the tab stops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/link_cells.h"

class CKVBinArch;
class CKVCommandHistory;
class CKVSIOwner;

class CKVTabStop {
 public:
  CKVByteProp m_align;  // Tab.Align: 0 left, 1 right, 2 centre, 3 decimal point, 4 decimal comma
  CKVFloatProp m_pos;   // Tab.Pos, model units from the left of the text area

  // Both cells, formulas included.
  void Assign(const CKVTabStop& source) {
    m_align.Assign(source.m_align);
    m_pos.Assign(source.m_pos);
  }
  bool OwnsCell(const CKVProperty* cell) const { return cell == &m_align || cell == &m_pos; }
};

class CKVTextBlockFormat {
 public:
  static constexpr float kDefaultTabStep = 127.0f;

  CKVTextBlockFormat();
  CKVTextBlockFormat(const CKVTextBlockFormat&) = delete;
  CKVTextBlockFormat& operator=(const CKVTextBlockFormat&) = delete;

  // All cells; the tab-stop vector takes the source's count and each stop is assigned.
  void Assign(const CKVTextBlockFormat& source);
  // The format as one section: the cells, the tab stops, then the background transparency.
  void Serialize(CKVBinArch& archive);
  // What the section holds. Cells go through `owner` when given, which also forgets the cells
  // of tab stops dropped on load.
  void SerializeCells(CKVBinArch& archive, CKVSIOwner* owner);
  // The cell of a format id (33-39, 164) or of tab stop `index` (40, 41); null otherwise.
  CKVProperty* GetCellById(int32_t id, int32_t index);
  // Whether the cell is one of the format's cells or a cell of one of its tab stops.
  bool IsOwnCell(const CKVProperty* cell) const;

  // With a style name, binds the seven format cells (not the background transparency, not the
  // tab stops) to the style through style-reference formulas; with null, removes exactly those
  // formulas. Locked cells are left alone.
  void ApplyStyle(const std::u16string* styleName, CKVSIOwner& owner,
                  CKVCommandHistory* history);

  // ---- tab stops, numbered from 1 as scripts see them ----
  int32_t GetTabStopCount() const { return static_cast<int32_t>(m_tabs.size()); }
  // Null outside 1..count.
  CKVTabStop* GetTabStop(int32_t number) const;
  // Appends a left-aligned stop one default step after the last (or at the default step).
  CKVTabStop& AddTabStop();
  // Removes stop `number` when it exists; the later stops move up with their values and
  // formulas. Answers the count afterwards.
  int32_t RemoveTabStop(int32_t number);

  // The eight format cells in their stored order.
  template <class F>
  void ForEachFormatCell(F f) {
    f(m_verticalAlign), f(m_leftMargin), f(m_rightMargin), f(m_topMargin), f(m_bottomMargin),
        f(m_background), f(m_backgroundAlpha), f(m_defTabStop);
  }

  CKVByteProp m_verticalAlign;   // VerticalAlign: 0 top, 1 middle, 2 bottom
  CKVFloatProp m_leftMargin;     // LeftMargin
  CKVFloatProp m_rightMargin;    // RightMargin
  CKVFloatProp m_topMargin;      // TopMargin
  CKVFloatProp m_bottomMargin;   // BottomMargin
  CKVColorProp m_background;     // TextBkgnd; the no-colour bit means no background
  CKVByteProp m_backgroundAlpha; // TextBkgndAlpha
  CKVFloatProp m_defTabStop;     // DefTabStop
  std::vector<std::unique_ptr<CKVTabStop>> m_tabs;  // in ascending position order
};
