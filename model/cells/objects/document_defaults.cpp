#include "model/cells/objects/document_defaults.h"

#include "model/cells/objects/command.h"
#include "model/cells/objects/command_history.h"

namespace {

enum : int32_t {
  kCmdDefLinePattern = 138,
  kCmdDefLineWeight = 139,
  kCmdDefLineColor = 140,
  kCmdDefBeginArrow = 141,
  kCmdDefEndArrow = 142,
  kCmdDefLineEndSize = 143,
  kCmdDefShadowPattern = 144,
  kCmdDefShadowPatternColor = 145,
  kCmdDefShadowColor = 146,
  kCmdDefFillPattern = 147,
  kCmdDefFillColor = 148,
  kCmdDefFillPatternColor = 149,
  // The line transparency has a command of its own, so that undo restores it; it carries no
  // menu text, and the colour command recorded with it names the step.
  kCmdDefLineTransparency = 287,
  kCmdDefFillPatternTransparency = 289,
  kCmdDefFillTransparency = 290,
  kCmdDefShadowPatternTransparency = 291,
  kCmdDefShadowTransparency = 292,
};

constexpr int32_t kMaxLinePattern = 16;
constexpr int32_t kMaxLineWeight = 500;
constexpr int32_t kMaxArrow = 60;
constexpr int32_t kMaxLineEndSize = 4;

bool InRange(int32_t value, int32_t high) { return value >= 0 && value <= high; }

}  // namespace

void CopyPenCells(const CKVBasePen& from, CKVBasePen& to) {
  to.SetPattern(from.GetPattern());
  to.SetWeight(from.GetWeight());
  to.SetColor(from.GetColor());
  to.SetAlpha(from.GetAlpha());
}

CKVPen PenWithValuesOf(const CKVBasePen& from) {
  CKVPen pen;
  CopyPenCells(from, pen);
  return pen;
}

void CopyBrushCells(const CKVBaseBrush& from, CKVBaseBrush& to) {
  to.SetPatColor(from.GetPatColor());
  to.SetFillColor(from.GetFillColor());
  to.SetPattern(from.GetPattern());
  to.SetPatAlpha(from.GetPatAlpha());
  to.SetFillAlpha(from.GetFillAlpha());
}

CKVDocumentDefaults::CKVDocumentDefaults(CKVObject* commandTarget)
    : m_commandTarget(commandTarget) {
  // Shapes are filled white (palette 15) with black (palette 0) as their pattern's second colour.
  m_fill.patternColor = KV_COLOR(0);
  m_fill.fillColor = KV_COLOR(15);
  // A new document's shapes cast no shadow until one is asked for.
  m_shadow.pattern = 0;
  m_shadow.patternColor = KV_COLOR(0);
  m_shadow.fillColor = KV_COLOR(15);
}

void CKVDocumentDefaults::Record(CKVCommandHistory* history, int32_t type, uint32_t oldValue) {
  if (history) history->AddCommand(MakeInPlaceCommand(type, m_commandTarget, oldValue));
}

void CKVDocumentDefaults::SetLinePattern(CKVCommandHistory* history, int32_t pattern) {
  Record(history, kCmdDefLinePattern, static_cast<uint32_t>(m_pen.pattern));
  m_pen.pattern = pattern;
}

void CKVDocumentDefaults::SetLineWeight(CKVCommandHistory* history, int32_t weight) {
  Record(history, kCmdDefLineWeight, static_cast<uint32_t>(m_pen.weight));
  m_pen.weight = weight;
}

void CKVDocumentDefaults::SetLineColor(CKVCommandHistory* history, const KV_COLOR& color) {
  Record(history, kCmdDefLineColor, m_pen.color.GetWord());
  m_pen.color.SetWord(color.GetWord());
}

void CKVDocumentDefaults::SetLineTransparency(CKVCommandHistory* history, uint8_t percent) {
  Record(history, kCmdDefLineColor, m_pen.color.GetWord());
  Record(history, kCmdDefLineTransparency, m_pen.transparency);
  m_pen.transparency = percent;
}

void CKVDocumentDefaults::SetFillPattern(CKVCommandHistory* history, int32_t pattern) {
  Record(history, kCmdDefFillPattern, static_cast<uint32_t>(m_fill.pattern));
  m_fill.pattern = pattern;
}

void CKVDocumentDefaults::SetFillColor(CKVCommandHistory* history, const KV_COLOR& color) {
  Record(history, kCmdDefFillColor, m_fill.fillColor.GetWord());
  m_fill.fillColor.SetWord(color.GetWord());
}

void CKVDocumentDefaults::SetFillPatternColor(CKVCommandHistory* history, const KV_COLOR& color) {
  Record(history, kCmdDefFillPatternColor, m_fill.patternColor.GetWord());
  m_fill.patternColor.SetWord(color.GetWord());
}

void CKVDocumentDefaults::SetFillPatternTransparency(CKVCommandHistory* history, uint8_t percent) {
  Record(history, kCmdDefFillPatternTransparency, m_fill.patternTransparency);
  m_fill.patternTransparency = percent;
}

void CKVDocumentDefaults::SetFillTransparency(CKVCommandHistory* history, uint8_t percent) {
  Record(history, kCmdDefFillTransparency, m_fill.fillTransparency);
  m_fill.fillTransparency = percent;
}

void CKVDocumentDefaults::SetShadowPattern(CKVCommandHistory* history, int32_t pattern) {
  Record(history, kCmdDefShadowPattern, static_cast<uint32_t>(m_shadow.pattern));
  m_shadow.pattern = pattern;
}

void CKVDocumentDefaults::SetShadowPatternColor(CKVCommandHistory* history,
                                                const KV_COLOR& color) {
  Record(history, kCmdDefShadowPatternColor, m_shadow.patternColor.GetWord());
  m_shadow.patternColor.SetWord(color.GetWord());
}

void CKVDocumentDefaults::SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color) {
  Record(history, kCmdDefShadowColor, m_shadow.fillColor.GetWord());
  m_shadow.fillColor.SetWord(color.GetWord());
}

void CKVDocumentDefaults::SetShadowPatternTransparency(CKVCommandHistory* history,
                                                       uint8_t percent) {
  Record(history, kCmdDefShadowPatternTransparency, m_shadow.patternTransparency);
  m_shadow.patternTransparency = percent;
}

void CKVDocumentDefaults::SetShadowTransparency(CKVCommandHistory* history, uint8_t percent) {
  Record(history, kCmdDefShadowTransparency, m_shadow.fillTransparency);
  m_shadow.fillTransparency = percent;
}

void CKVDocumentDefaults::SetBeginArrow(CKVCommandHistory* history, int32_t arrow) {
  Record(history, kCmdDefBeginArrow, static_cast<uint32_t>(m_beginArrow));
  m_beginArrow = arrow;
}

void CKVDocumentDefaults::SetEndArrow(CKVCommandHistory* history, int32_t arrow) {
  Record(history, kCmdDefEndArrow, static_cast<uint32_t>(m_endArrow));
  m_endArrow = arrow;
}

void CKVDocumentDefaults::SetLineEndSize(CKVCommandHistory* history, int32_t size) {
  Record(history, kCmdDefLineEndSize, static_cast<uint32_t>(m_lineEndSize));
  m_lineEndSize = size;
}

bool CKVDocumentDefaults::Replay(const CKVCommand& command, CKVCommandHistory* history) {
  const uint32_t value = command.GetValue();
  const auto number = static_cast<int32_t>(value);
  const auto percent = static_cast<uint8_t>(value);
  switch (command.GetType()) {
    case kCmdDefLinePattern:
      if (InRange(number, kMaxLinePattern)) SetLinePattern(history, number);
      return true;
    case kCmdDefLineWeight:
      if (InRange(number, kMaxLineWeight)) SetLineWeight(history, number);
      return true;
    case kCmdDefLineColor: SetLineColor(history, KV_COLOR(value)); return true;
    case kCmdDefLineTransparency:
      Record(history, kCmdDefLineTransparency, m_pen.transparency);
      m_pen.transparency = percent;
      return true;
    case kCmdDefBeginArrow:
      if (InRange(number, kMaxArrow)) SetBeginArrow(history, number);
      return true;
    case kCmdDefEndArrow:
      if (InRange(number, kMaxArrow)) SetEndArrow(history, number);
      return true;
    case kCmdDefLineEndSize:
      if (InRange(number, kMaxLineEndSize)) SetLineEndSize(history, number);
      return true;
    case kCmdDefShadowPattern: SetShadowPattern(history, number); return true;
    case kCmdDefShadowPatternColor: SetShadowPatternColor(history, KV_COLOR(value)); return true;
    case kCmdDefShadowColor: SetShadowColor(history, KV_COLOR(value)); return true;
    case kCmdDefFillPattern: SetFillPattern(history, number); return true;
    case kCmdDefFillColor: SetFillColor(history, KV_COLOR(value)); return true;
    case kCmdDefFillPatternColor: SetFillPatternColor(history, KV_COLOR(value)); return true;
    case kCmdDefFillPatternTransparency: SetFillPatternTransparency(history, percent); return true;
    case kCmdDefFillTransparency: SetFillTransparency(history, percent); return true;
    case kCmdDefShadowPatternTransparency:
      SetShadowPatternTransparency(history, percent);
      return true;
    case kCmdDefShadowTransparency: SetShadowTransparency(history, percent); return true;
    default: return false;
  }
}
