// The default drawing attributes of a document: the line, fill and shadow cells new objects take
// (value and formula) and the three line-end settings. The setters follow the owner's cell rule:
// a locked cell refuses, a formula is dropped first (its command recorded into the history when
// given one), an equal value changes nothing, and a change records the old value.
#pragma once

#include <cstdint>

#include "model/base/color/pen_brush.h"
#include "model/cells/property_ids.h"
#include "model/cells/style_cells.h"

class CKVCommand;
class CKVCommandHistory;
class CKVProperty;
class CKVSIOwner;

// The values of one line (fill) part go into another, whatever holds them.
void CopyPenCells(const CKVBasePen& from, CKVBasePen& to);
void CopyBrushCells(const CKVBaseBrush& from, CKVBaseBrush& to);
// A plain pen with another pen's values: what a drawable draws its line cells with.
CKVPen PenWithValuesOf(const CKVBasePen& from);

class CKVDocumentDefaults {
 public:
  // `owner` is the document: the recorded commands name it, it drops the cells' formulas and
  // notes their changes for its change tracker.
  explicit CKVDocumentDefaults(CKVSIOwner* owner);
  CKVDocumentDefaults(const CKVDocumentDefaults&) = delete;
  CKVDocumentDefaults& operator=(const CKVDocumentDefaults&) = delete;

  const CKVPropPen& GetLine() const { return m_line; }
  const CKVPropBrush& GetFill() const { return m_fill; }
  const CKVPropShadow& GetShadow() const { return m_shadow; }
  // The cells themselves, for storage and for scripts' COLOR objects (DEFPENCOLOR and its kin),
  // which change them without undo.
  CKVPropPen& GetLine() { return m_line; }
  CKVPropBrush& GetFill() { return m_fill; }
  CKVPropShadow& GetShadow() { return m_shadow; }
  int32_t GetBeginArrow() const { return m_beginArrow; }
  int32_t GetEndArrow() const { return m_endArrow; }
  int32_t GetLineEndSize() const { return m_lineEndSize; }

  // Each of the fourteen attribute cells with its property id, line, fill then shadow.
  template <class Visit>
  void VisitCells(Visit visit) {
    visit(m_line.pattern, kPropLinePattern);
    visit(m_line.weight, kPropLineWeight);
    visit(m_line.color, kPropLineColor);
    visit(m_line.alpha, kPropLineAlpha);
    visit(m_fill.patternColor, kPropFillPatColor);
    visit(m_fill.color, kPropFillColor);
    visit(m_fill.pattern, kPropFillPattern);
    visit(m_fill.patternAlpha, kPropFillPatAlpha);
    visit(m_fill.alpha, kPropFillAlpha);
    visit(m_shadow.patternColor, kPropShadowPatColor);
    visit(m_shadow.color, kPropShadowColor);
    visit(m_shadow.pattern, kPropShadowPattern);
    visit(m_shadow.patternAlpha, kPropShadowPatAlpha);
    visit(m_shadow.alpha, kPropShadowAlpha);
  }

  void SetLinePattern(CKVCommandHistory* history, int32_t pattern);
  void SetLineWeight(CKVCommandHistory* history, int32_t weight);
  void SetLineColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetLineTransparency(CKVCommandHistory* history, uint8_t percent);
  void SetFillPattern(CKVCommandHistory* history, int32_t pattern);
  void SetFillColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillPatternColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetFillPatternTransparency(CKVCommandHistory* history, uint8_t percent);
  void SetFillTransparency(CKVCommandHistory* history, uint8_t percent);
  void SetShadowPattern(CKVCommandHistory* history, int32_t pattern);
  void SetShadowPatternColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color);
  void SetShadowPatternTransparency(CKVCommandHistory* history, uint8_t percent);
  void SetShadowTransparency(CKVCommandHistory* history, uint8_t percent);
  void SetBeginArrow(CKVCommandHistory* history, int32_t arrow);
  void SetEndArrow(CKVCommandHistory* history, int32_t arrow);
  void SetLineEndSize(CKVCommandHistory* history, int32_t size);

  // Replays a command one of the setters recorded; false for any other type. Values outside
  // a setting's range are ignored.
  bool Replay(const CKVCommand& command, CKVCommandHistory* history);

 private:
  void Record(CKVCommandHistory* history, int32_t type, uint32_t oldValue);
  // False for a locked cell; otherwise the cell has lost its formula.
  bool PrepareChange(CKVProperty& cell, KVPropertyId id, CKVCommandHistory* history);
  void ChangeLong(CKVProperty& cell, KVPropertyId id, int32_t value, CKVCommandHistory* history,
                  int32_t type);
  void ChangeColor(CKVProperty& cell, KVPropertyId id, const KV_COLOR& value,
                   CKVCommandHistory* history, int32_t type);
  void ChangeByte(CKVProperty& cell, KVPropertyId id, uint8_t value, CKVCommandHistory* history,
                  int32_t type);
  void ChangeLineEnd(int32_t& setting, int32_t value, CKVCommandHistory* history, int32_t type);

  CKVSIOwner* m_owner;  // not owned
  CKVPropPen m_line;
  CKVPropBrush m_fill;
  CKVPropShadow m_shadow;
  int32_t m_beginArrow = 0;
  int32_t m_endArrow = 0;
  int32_t m_lineEndSize = 0;
};
