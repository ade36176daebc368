/*
 * Changes a document's default line, fill and shadow cells and its line-end settings, with undo.
 * Each public setter joins a cell or setting with a command number and passes both to a Change
 * helper, which compares, records the old value and then stores the new one. Replay goes the other
 * way, from a command's number back to the setting, and runs through the same helpers, so
 * replaying a command records the value it replaces. The numbers are therefore the link between
 * the setters and Replay, and both must use the same one for a setting.
 */
#include "model/cells/objects/document_defaults.h"

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/property.h"

namespace {

// A setting added here needs its number both in its setter and in a case of Replay; without the
// case, Replay answers false for the recorded command and the old value is not put back.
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

// Inclusive upper limits that Replay applies to the values of commands; the setters themselves
// take a value as given.
constexpr int32_t kMaxLinePattern = 16;
constexpr int32_t kMaxLineWeight = 500;
constexpr int32_t kMaxArrow = 60;
constexpr int32_t kMaxLineEndSize = 4;

// Zero and the limit itself pass: for an arrow 0 and 60 are accepted, -1 and 61 are not.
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

// The owner is kept as a plain pointer and used by later changes, so it must outlive this object.
// The shadow pattern is set on the cell itself rather than through SetShadowPattern, so
// construction records no command and notes no change.
CKVDocumentDefaults::CKVDocumentDefaults(CKVSIOwner* owner) : m_owner(owner) {
  // Shapes are filled white (palette 15) with black (palette 0) as their pattern's second colour,
  // the parts' own defaults; a new document's shapes cast no shadow until one is asked for.
  m_shadow.pattern.SetValue(0);
}

// Without a history the change still takes place, but leaves no undo step. Every kind of old value
// travels as 32 bits: a signed number is cast, so -1 becomes 0xFFFFFFFF and Replay casts it back
// to -1.
void CKVDocumentDefaults::Record(CKVCommandHistory* history, int32_t type, uint32_t oldValue) {
  if (history) history->AddCommand(MakeInPlaceCommand(type, m_owner, oldValue));
}

// The lock is tested first, so a locked cell keeps its formula as well as its value. The formula
// goes before the caller compares values, so setting a cell to the value it already shows still
// turns it into a plain one. The removal is also recorded ahead of the value command.
bool CKVDocumentDefaults::PrepareChange(CKVProperty& cell, KVPropertyId id,
                                        CKVCommandHistory* history) {
  if (cell.IsValueLocked()) return false;
  if (cell.HasFormula()) m_owner->RemoveFormulaRecorded(history, &cell, id);
  return true;
}

// The order matters: the old value has to be recorded and the owner told while the cell still
// holds it. Changing a line weight from 1 to 5 records command 139 with the value 1, notes the
// cell, then stores 5.
void CKVDocumentDefaults::ChangeLong(CKVProperty& cell, KVPropertyId id, int32_t value,
                                     CKVCommandHistory* history, int32_t type) {
  if (!PrepareChange(cell, id, history) || cell.GetLong() == value) return;
  Record(history, type, static_cast<uint32_t>(cell.GetLong()));
  m_owner->NoteCellChanging(&cell);
  cell.SetLong(value);
}

// Colours are compared and recorded as whole words, the same form from which Replay rebuilds the
// KV_COLOR.
void CKVDocumentDefaults::ChangeColor(CKVProperty& cell, KVPropertyId id, const KV_COLOR& value,
                                      CKVCommandHistory* history, int32_t type) {
  if (!PrepareChange(cell, id, history) || cell.GetColor().GetWord() == value.GetWord()) return;
  Record(history, type, cell.GetColor().GetWord());
  m_owner->NoteCellChanging(&cell);
  cell.SetColor(value);
}

void CKVDocumentDefaults::ChangeByte(CKVProperty& cell, KVPropertyId id, uint8_t value,
                                     CKVCommandHistory* history, int32_t type) {
  if (!PrepareChange(cell, id, history) || cell.GetByte() == value) return;
  Record(history, type, cell.GetByte());
  m_owner->NoteCellChanging(&cell);
  cell.SetByte(value);
}

// The line ends are plain integers, not cells, so there is no lock or formula to check and no cell
// change to note.
void CKVDocumentDefaults::ChangeLineEnd(int32_t& setting, int32_t value,
                                        CKVCommandHistory* history, int32_t type) {
  if (setting == value) return;
  Record(history, type, static_cast<uint32_t>(setting));
  setting = value;
}

// In the cell setters below, cell, property id and command number must name the same attribute:
// the id goes with the removal of the formula, the number leads Replay back to the cell.
void CKVDocumentDefaults::SetLinePattern(CKVCommandHistory* history, int32_t pattern) {
  ChangeLong(m_line.pattern, kPropLinePattern, pattern, history, kCmdDefLinePattern);
}

void CKVDocumentDefaults::SetLineWeight(CKVCommandHistory* history, int32_t weight) {
  ChangeLong(m_line.weight, kPropLineWeight, weight, history, kCmdDefLineWeight);
}

void CKVDocumentDefaults::SetLineColor(CKVCommandHistory* history, const KV_COLOR& color) {
  ChangeColor(m_line.color, kPropLineColor, color, history, kCmdDefLineColor);
}

void CKVDocumentDefaults::SetLineTransparency(CKVCommandHistory* history, uint8_t percent) {
  // ChangeByte repeats both tests, but they are needed here first: otherwise a locked cell or an
  // equal percentage would still leave a colour command in the history.
  if (!PrepareChange(m_line.alpha, kPropLineAlpha, history) || m_line.GetAlpha() == percent) {
    return;
  }
  // The colour command names the step; the transparency's own command restores it.
  Record(history, kCmdDefLineColor, m_line.GetColor().GetWord());
  ChangeByte(m_line.alpha, kPropLineAlpha, percent, history, kCmdDefLineTransparency);
}

void CKVDocumentDefaults::SetFillPattern(CKVCommandHistory* history, int32_t pattern) {
  ChangeLong(m_fill.pattern, kPropFillPattern, pattern, history, kCmdDefFillPattern);
}

void CKVDocumentDefaults::SetFillColor(CKVCommandHistory* history, const KV_COLOR& color) {
  ChangeColor(m_fill.color, kPropFillColor, color, history, kCmdDefFillColor);
}

void CKVDocumentDefaults::SetFillPatternColor(CKVCommandHistory* history, const KV_COLOR& color) {
  ChangeColor(m_fill.patternColor, kPropFillPatColor, color, history, kCmdDefFillPatternColor);
}

void CKVDocumentDefaults::SetFillPatternTransparency(CKVCommandHistory* history, uint8_t percent) {
  ChangeByte(m_fill.patternAlpha, kPropFillPatAlpha, percent, history,
             kCmdDefFillPatternTransparency);
}

void CKVDocumentDefaults::SetFillTransparency(CKVCommandHistory* history, uint8_t percent) {
  ChangeByte(m_fill.alpha, kPropFillAlpha, percent, history, kCmdDefFillTransparency);
}

void CKVDocumentDefaults::SetShadowPattern(CKVCommandHistory* history, int32_t pattern) {
  ChangeLong(m_shadow.pattern, kPropShadowPattern, pattern, history, kCmdDefShadowPattern);
}

void CKVDocumentDefaults::SetShadowPatternColor(CKVCommandHistory* history,
                                                const KV_COLOR& color) {
  ChangeColor(m_shadow.patternColor, kPropShadowPatColor, color, history,
              kCmdDefShadowPatternColor);
}

void CKVDocumentDefaults::SetShadowColor(CKVCommandHistory* history, const KV_COLOR& color) {
  ChangeColor(m_shadow.color, kPropShadowColor, color, history, kCmdDefShadowColor);
}

void CKVDocumentDefaults::SetShadowPatternTransparency(CKVCommandHistory* history,
                                                       uint8_t percent) {
  ChangeByte(m_shadow.patternAlpha, kPropShadowPatAlpha, percent, history,
             kCmdDefShadowPatternTransparency);
}

void CKVDocumentDefaults::SetShadowTransparency(CKVCommandHistory* history, uint8_t percent) {
  ChangeByte(m_shadow.alpha, kPropShadowAlpha, percent, history, kCmdDefShadowTransparency);
}

void CKVDocumentDefaults::SetBeginArrow(CKVCommandHistory* history, int32_t arrow) {
  ChangeLineEnd(m_beginArrow, arrow, history, kCmdDefBeginArrow);
}

void CKVDocumentDefaults::SetEndArrow(CKVCommandHistory* history, int32_t arrow) {
  ChangeLineEnd(m_endArrow, arrow, history, kCmdDefEndArrow);
}

void CKVDocumentDefaults::SetLineEndSize(CKVCommandHistory* history, int32_t size) {
  ChangeLineEnd(m_lineEndSize, size, history, kCmdDefLineEndSize);
}

// True means that the command's type belongs to these defaults, not that anything changed: a value
// out of range, a locked cell or an equal value also gives true. With the weight at 5, replaying
// command 139 with the value 1 sets the weight to 1 and records 5 in the history passed in, which
// is what a step in the opposite direction needs.
bool CKVDocumentDefaults::Replay(const CKVCommand& command, CKVCommandHistory* history) {
  // One stored word is read three ways, and the case decides which reading counts: the word itself
  // for colours, a signed number for patterns, sizes and arrows, the low byte for transparencies.
  const uint32_t value = command.GetValue();
  const auto number = static_cast<int32_t>(value);
  const auto percent = static_cast<uint8_t>(value);
  switch (command.GetType()) {
    case kCmdDefLinePattern:
      // 16 is still set; 17, or a word such as 0xFFFFFFFF that reads as -1, leaves the pattern
      // alone.
      if (InRange(number, kMaxLinePattern)) SetLinePattern(history, number);
      return true;
    case kCmdDefLineWeight:
      if (InRange(number, kMaxLineWeight)) SetLineWeight(history, number);
      return true;
    // The colour command recorded beside a transparency carries the colour of that moment; if the
    // colour is still the same, ChangeColor finds equal words and records nothing.
    case kCmdDefLineColor: SetLineColor(history, KV_COLOR(value)); return true;
    case kCmdDefLineTransparency:
      // Goes straight to ChangeByte, because SetLineTransparency would record a further colour
      // command during the replay.
      ChangeByte(m_line.alpha, kPropLineAlpha, percent, history, kCmdDefLineTransparency);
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
    // Nothing has been changed or recorded at this point, so the caller can still hand the command
    // to other code.
    default: return false;
  }
}
