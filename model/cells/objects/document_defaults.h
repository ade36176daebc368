// The default drawing attributes of a document: the line, fill and shadow new objects take and
// the three line-end settings. Every setter records the old value into a history when given one.
#pragma once

#include <cstdint>

#include "model/base/pen_brush.h"

class CKVCommand;
class CKVCommandHistory;
class CKVObject;

// The values of one line (fill) part go into another, whatever holds them.
void CopyPenCells(const CKVBasePen& from, CKVBasePen& to);
void CopyBrushCells(const CKVBaseBrush& from, CKVBaseBrush& to);
// A plain pen with another pen's values: what a drawable draws its line cells with.
CKVPen PenWithValuesOf(const CKVBasePen& from);

class CKVDocumentDefaults {
 public:
  // `commandTarget` is the document the recorded commands name.
  explicit CKVDocumentDefaults(CKVObject* commandTarget);

  const CKVPen& GetPen() const { return m_pen; }
  const CKVBrush& GetFill() const { return m_fill; }
  const CKVBrush& GetShadow() const { return m_shadow; }
  // Scripts change the default colours in place (DEFPENCOLOR and its kin).
  CKVPen& GetPen() { return m_pen; }
  CKVBrush& GetFill() { return m_fill; }
  CKVBrush& GetShadow() { return m_shadow; }
  int32_t GetBeginArrow() const { return m_beginArrow; }
  int32_t GetEndArrow() const { return m_endArrow; }
  int32_t GetLineEndSize() const { return m_lineEndSize; }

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

  CKVObject* m_commandTarget;  // not owned
  CKVPen m_pen;
  CKVBrush m_fill;
  CKVBrush m_shadow;
  int32_t m_beginArrow = 0;
  int32_t m_endArrow = 0;
  int32_t m_lineEndSize = 0;
};
