/*
 * Changes the document's settings, from paper, scale and units to connector values, print layout
 * and the preview, and keeps the old values for undo. A typical setter returns early when nothing
 * changes, adds a command with the old value if a history is recording, and only then writes the
 * new one. ReplaySettingCommand sends a recorded value back through the same setter, which records
 * the value it replaces and so produces the opposite step. The state is spread over m_props,
 * m_fileState and the document's own cells and members. Paper settings are stored first, and the
 * page size cells are then derived from them, as a rule by UpdatePageSize.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document/document_records.h"
#include "model/base/length_units.h"

namespace {

// Units are numbered from 0, so SetUnit accepts 0 to 11.
constexpr int32_t kHighestUnit = 11;
// Option bits in the order of their commands 223-238.
constexpr int32_t kOptionBits[] = {0x1,   0x2,   0x4,    0x8,    0x10,   0x20,   0x40,    0x80,
                                   0x100, 0x200, 0x400,  0x800,  0x1000, 0x2000, 0x4000, 0x100000};

// A flag's position in kOptionBits is its distance from command 223: 0x8 stands at position 3 and
// gives 226, and 0x100000 at position 15 gives 238. A value with two bits, such as 0x3, matches no
// entry and gives 0. Reordering the table would make recorded commands replay onto the wrong flag.
int32_t OptionCommand(int32_t flag) {
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kOptionBits)); ++i) {
    if (kOptionBits[i] == flag) return kCmdFirstOptionFlag + i;
  }
  return 0;
}

// The record's fields are filled in order, so callers write {value} for an integer and {0, 0, x,
// y} for doubles. ReplaySettingCommand must read back the same fields.
std::unique_ptr<CKVCommand> SettingCommand(int32_t type, CKVObject* document, KVSettingRecord record) {
  return MakeRecordCommand(type, document, record);
}

std::u16string FormatLengthText(double value, int32_t unit) {
  std::u16string text;
  FormatLengthWithUnits(text, value, unit, true);
  return text;
}

}  // namespace

// Derives the page size cells from the paper settings in m_props, so it has to run after those
// have been written.
void CKVDocument::UpdatePageSize() {
  KV_DPOINT size;
  if (m_props->GetPageSizeKind() == CKVDocProps::kStoredPaper) {
    const double a = m_props->GetStoredPaperWidth();
    const double b = m_props->GetStoredPaperHeight();
    const bool portrait = m_props->GetStoredPaperOrientation() == 1;
    // Orientation 1 puts the shorter side across whichever way round the paper was stored: 297 by
    // 210 becomes 210 wide and 297 high. Other values put the longer side across.
    size = {portrait ? std::min(a, b) : std::max(a, b), portrait ? std::max(a, b) : std::min(a, b)};
  } else {
    std::vector<KV_DRECT> bounds;
    // Bounds are collected only for a page that fits its drawing; for the other kinds the list
    // goes in empty.
    if (m_props->GetPageSizeKind() == CKVDocProps::kFitToDrawing) {
      for (const auto& page : m_pages) {
        for (const auto& paint : page->Children()) bounds.push_back(paint->GetWorldBounds());
      }
    }
    size = m_props->GetPageSize(true, bounds);
  }
  // No history is passed because the size is a derived value: undoing the paper setting comes
  // through here again and works it out anew.
  SetDoubleValue(&m_pageSizeX, kPropDocPageSizeX, size.x, nullptr, 0);
  SetDoubleValue(&m_pageSizeY, kPropDocPageSizeY, size.y, nullptr, 0);
}

// Records whatever is needed to bring back the paper now in force: its index, its two texts, or
// just its kind. Must be called before m_props changes, or it would store the new paper. The
// standard and custom commands need no separate kind, since the setters that replay them set it
// too.
void CKVDocument::RecordPaperUndo(CKVCommandHistory* history) {
  if (history == nullptr) return;
  switch (m_props->GetPageSizeKind()) {
    case CKVDocProps::kStandardPaper:
      history->AddCommand(SettingCommand(kCmdStandardPaper, this, {m_props->GetPaperIndex()}));
      break;
    case CKVDocProps::kCustom:
      history->AddCommand(MakeRecordCommand(
          kCmdCustomPaper, this,
          KVSettingTextsRecord{m_props->GetCustomWidthText(), m_props->GetCustomHeightText()}));
      break;
    default:
      history->AddCommand(SettingCommand(kCmdPageSizeKind, this, {m_props->GetPageSizeKind()}));
      break;
  }
}

void CKVDocument::SetPageSizeKind(int32_t kind, bool record) {
  if (kind == m_props->GetPageSizeKind()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdPageSizeKind, this, {m_props->GetPageSizeKind()}));
  }
  m_props->SetPageSizeKind(kind);
  UpdatePageSize();
}

void CKVDocument::SetStandardPaper(int32_t index, bool record) {
  if (index < 0 || index >= CKVDocProps::kPaperCount) return;
  // Both kind and index must match: picking the same index while another kind is in force is still
  // a change.
  if (m_props->GetPageSizeKind() == CKVDocProps::kStandardPaper && m_props->GetPaperIndex() == index) {
    return;
  }
  RecordPaperUndo(RecordingHistory(record));
  m_props->SetPageSizeKind(CKVDocProps::kStandardPaper);
  m_props->SetPaperIndex(index);
  UpdatePageSize();
}

void CKVDocument::SetCustomPaper(const std::u16string& width, const std::u16string& height,
                                 bool record) {
  const double x = ParseLengthWithUnits(width, m_props->GetUnit());
  const double y = ParseLengthWithUnits(height, m_props->GetUnit());
  // The comparison is between lengths, not texts, so another spelling of the current custom size
  // changes nothing and the old texts stay.
  if (m_props->GetPageSizeKind() == CKVDocProps::kCustom && x == m_pageSizeX.GetDouble() &&
      y == m_pageSizeY.GetDouble()) {
    return;
  }
  RecordPaperUndo(RecordingHistory(record));
  m_props->SetPageSizeKind(CKVDocProps::kCustom);
  m_props->SetCustomTexts(width, height);
  UpdatePageSize();
}

// Only switches the kind; the dimensions come from the stored paper that SetStoredPaperSize keeps.
void CKVDocument::SetPrinterPaper(bool record) {
  RecordPaperUndo(RecordingHistory(record));
  m_props->SetPageSizeKind(CKVDocProps::kStoredPaper);
  UpdatePageSize();
}

void CKVDocument::SetStoredPaperSize(int32_t width, int32_t height, bool record) {
  // Compared as given, so 210 by 297 replaces 297 by 210 here even though UpdatePageSize orders
  // the sides by orientation and arrives at the same page.
  if (width == m_props->GetStoredPaperWidth() && height == m_props->GetStoredPaperHeight()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdStoredPaper, this,
                                       {m_props->GetStoredPaperWidth(), m_props->GetStoredPaperHeight()}));
  }
  m_props->SetStoredPaperSize(width, height);
  // The stored paper is remembered under every kind, but only a page that follows it changes size.
  if (m_props->GetPageSizeKind() == CKVDocProps::kStoredPaper) UpdatePageSize();
}

void CKVDocument::SetPageOrientation(int32_t orientation, bool record) {
  if (orientation == m_props->GetOrientation()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdPageOrientation, this, {m_props->GetOrientation()}));
  }
  m_props->SetOrientation(orientation);
  UpdatePageSize();
}

// Has to run before the scale kind, pair or texts change, since it reads the old ones from
// m_props.
void CKVDocument::RecordScaleUndo(CKVCommandHistory* history) {
  if (history == nullptr) return;
  // A predefined ratio comes back as its pair, anything else as its two texts.
  if (m_props->GetScaleKind() == CKVDocProps::kPredefinedScale) {
    history->AddCommand(SettingCommand(kCmdScaleRatio, this,
                                       {m_props->GetScaleTable(), m_props->GetScaleIndex()}));
  } else {
    history->AddCommand(MakeRecordCommand(
        kCmdScaleTexts, this,
        KVSettingTextsRecord{m_props->GetScalePageText(), m_props->GetScaleDrawingText()}));
  }
}

// Shared end of SetScaleTexts and SetDrawingScale. The scale comes in beside the texts because
// SetDrawingScale's texts are rounded and would not give the exact number back. A null history
// makes the change without an undo step.
void CKVDocument::StoreScaleTexts(const std::u16string& page, const std::u16string& drawing,
                                  double scale, CKVCommandHistory* history) {
  RecordScaleUndo(history);
  m_props->SetScaleKind(CKVDocProps::kCustomScale);
  m_props->SetScaleTexts(page, drawing);
  SetDoubleValue(&m_docScale, kPropDocScale, scale, nullptr, 0);
  RedrawRulers();
}

// The pair is checked through its own texts: an empty page text, or a length that is not above
// zero, leaves the document as it was.
void CKVDocument::SetScaleRatio(int32_t table, int32_t index, bool record) {
  const std::u16string page = CKVDocProps::GetScalePageText(table, index);
  const std::u16string drawing = CKVDocProps::GetScaleDrawingText(table, index);
  // The table's unit is used for both texts, not the document's, so a predefined ratio means the
  // same whatever unit the document shows.
  const int32_t unit = m_props->GetScaleTableUnit(table);
  const double pageLength = ParseLengthWithUnits(page, unit);
  const double drawingLength = ParseLengthWithUnits(drawing, unit);
  if (page.empty() || !(pageLength > 0.0) || !(drawingLength > 0.0)) return;
  if (m_props->GetScaleKind() == CKVDocProps::kPredefinedScale &&
      m_props->GetScaleTable() == table && m_props->GetScaleIndex() == index) {
    return;
  }
  RecordScaleUndo(RecordingHistory(record));
  m_props->SetScaleKind(CKVDocProps::kPredefinedScale);
  m_props->SetScaleRatio(table, index);
  std::u16string pageText;
  std::u16string drawingText;
  // The texts are built after the pair has been stored and are then kept beside it, so
  // GetScalePageText and GetScaleDrawingText follow the chosen ratio.
  m_props->BuildScaleTexts(pageText, drawingText);
  m_props->SetScaleTexts(pageText, drawingText);
  // A page text of 1 cm against a drawing text of 1 m gives a scale of 100.
  const double scale = drawingLength / pageLength;
  // Two pairs can share one ratio, as 1:2 and 2:4 do. Then the new pair is kept, but the cell and
  // the rulers need no update.
  if (scale != m_docScale.GetDouble()) {
    SetDoubleValue(&m_docScale, kPropDocScale, scale, nullptr, 0);
    RedrawRulers();
  }
}

void CKVDocument::SetScaleTexts(const std::u16string& page, const std::u16string& drawing,
                                bool record) {
  const double pageLength = ParseLengthWithUnits(page, m_props->GetUnit());
  const double drawingLength = ParseLengthWithUnits(drawing, m_props->GetUnit());
  // The negated comparisons also refuse NaN, and a positive page length makes the division below
  // possible.
  if (!(pageLength > 0.0) || !(drawingLength > 0.0) || !std::isfinite(drawingLength)) return;
  const double scale = drawingLength / pageLength;
  // The texts count as well as the number: going from 1:50 to 2:100 keeps the scale at 50 but
  // still stores the new texts.
  if (scale == m_docScale.GetDouble() && page == m_props->GetScalePageText() &&
      drawing == m_props->GetScaleDrawingText()) {
    return;
  }
  StoreScaleTexts(page, drawing, scale, RecordingHistory(record));
}

// Makes no undo record. False means that the scale was unusable or already in force, so a caller
// can tell whether anything changed.
bool CKVDocument::SetDrawingScale(double scale) {
  // Compared with the value the cell holds: a scale is the drawing length of one page unit.
  if (!std::isfinite(scale) || scale <= 0.0 || scale == m_docScale.GetDouble()) return false;
  const int32_t unit = m_props->GetUnit();
  const std::u16string one = m_props->OneUnitText();
  // The text that is not `one` is worked out from this length so that it is never the smaller of
  // the two: a scale of 50 gives one unit on the page for 50 in the drawing, and 0.5 gives two
  // units on the page for one in the drawing.
  const double length = ParseLengthWithUnits(one, unit);
  // One unit on the page stands for `scale` units of the drawing, or the other way round.
  const std::u16string page = scale >= 1.0 ? one : FormatLengthText(length / scale, unit);
  const std::u16string drawing = scale >= 1.0 ? FormatLengthText(length * scale, unit) : one;
  // The texts are rounded for reading; the cell keeps the scale as given.
  StoreScaleTexts(page, drawing, scale, nullptr);
  return true;
}

// A unit outside the range is ignored silently. No length is converted here; the rulers are
// redrawn to show the new unit.
void CKVDocument::SetUnit(int32_t unit, bool record) {
  if (unit < 0 || unit > kHighestUnit || unit == m_props->GetUnit()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdUnit, this, {m_props->GetUnit()}));
  }
  m_props->SetUnit(unit);
  RedrawRulers();
}

void CKVDocument::SetUnitSetting(int32_t value, bool record) {
  if (value == m_props->GetUnitSetting()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdUnitSetting, this, {m_props->GetUnitSetting()}));
  }
  m_props->SetUnitSetting(value);
}

// Both coordinates share one command, so a single undo step brings back the pair even if only one
// of them changed.
void CKVDocument::SetShadowOffset(double x, double y, bool record) {
  const KV_DPOINT old = GetShadowOffset();
  if (x == old.x && y == old.y) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdShadowOffset, this, {0, 0, old.x, old.y}));
  }
  SetDoubleValue(&m_shadowOffsetX, kPropDocShadowOffsetX, x, nullptr, 0);
  SetDoubleValue(&m_shadowOffsetY, kPropDocShadowOffsetY, y, nullptr, 0);
}

void CKVDocument::SetSnapSensitivity(int16_t value, bool record) {
  if (value == m_snapSens.GetShort()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    // The short is widened to fit the record's integer, and ReplaySettingCommand narrows it again.
    history->AddCommand(SettingCommand(kCmdSnapSensitivity, this, {m_snapSens.GetShort()}));
  }
  SetShortValue(&m_snapSens, kPropDocSnapSens, value, nullptr, 0);
}

// No command is recorded for the limit, and the replay of its command type does nothing either.
void CKVDocument::SetUndoLimit(int32_t count) {
  if (count != m_history.GetUndoLimit()) m_history.SetUndoLimit(count);
}

// Takes the history itself instead of a record flag, so the caller decides directly whether the
// change can be undone; ReplaySettingCommand passes on the one it was given.
void CKVDocument::SetViewRecord(CKVCommandHistory* history, int32_t a, int32_t b, int32_t c,
                                int32_t d) {
  std::array<int32_t, 4>& current = m_fileState->viewRecord;
  const std::array<int32_t, 4> values{a, b, c, d};
  if (values == current) return;
  if (history != nullptr) {
    // `current` refers to the live array, so the old numbers must be copied out before the
    // assignment below overwrites them.
    KVViewRecordValues old;
    std::copy(current.begin(), current.end(), old.values);
    history->AddCommand(MakeRecordCommand(kCmdViewRecord, this, old));
  }
  current = values;
}

int32_t CKVDocument::GetViewFlags() const { return m_fileState->viewFlags; }

void CKVDocument::SetRulersVisible(bool on) {
  int32_t& flags = m_fileState->viewFlags;
  // Only the ruler bit changes and the other view flags keep their state. No undo step is made.
  flags = on ? (flags | kViewRulersShown) : (flags & ~kViewRulersShown);
}

KV_DPOINT CKVDocument::GetRulerZeroPoint() const {
  return {m_fileState->rulerOriginX, m_fileState->rulerOriginY};
}

// False is returned only for a coordinate that is not finite. A point equal to the current one
// counts as success but records nothing and sends no notice.
bool CKVDocument::SetRulerZeroPoint(KV_DPOINT point, bool record) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return false;
  if (point.x == m_fileState->rulerOriginX && point.y == m_fileState->rulerOriginY) return true;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdRulerZeroPoint, this, {0, 0, m_fileState->rulerOriginX, m_fileState->rulerOriginY}));
  }
  m_fileState->rulerOriginX = point.x;
  m_fileState->rulerOriginY = point.y;
  // Called once both coordinates are in place, so that whoever reacts never sees half of the new
  // point.
  RulerZeroPointChanged();
  return true;
}

// The offset is subtracted: a dx of 10 takes each object to an x that is 10 lower. Only the direct
// children of the pages are moved here, each passing the history on to its own MoveBy.
void CKVDocument::ShiftAllObjects(double dx, double dy, bool record) {
  if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0 && dy == 0.0)) return;
  CKVCommandHistory* history = RecordingHistory(record);
  for (const auto& page : m_pages) {
    for (const auto& paint : page->Children()) paint->MoveBy({-dx, -dy}, history);
  }
}

void CKVDocument::SetConnectionPointsShown(bool on) {
  int32_t& flags = m_fileState->viewFlags;
  flags = on ? (flags | kViewConnectionPointsShown) : (flags & ~kViewConnectionPointsShown);
}

// False means that the flag has no command and so cannot be set through here; a flag already in
// the wanted state gives true without a record.
bool CKVDocument::SetOptionFlag(int32_t flag, bool on, bool record) {
  const int32_t type = OptionCommand(flag);
  if (type == 0) return false;
  const int32_t flags = m_optionFlags.GetInt();
  const bool wasOn = (flags & flag) != 0;
  if (wasOn == on) return true;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    // The old state fits in the command itself as 1 or 0, so there is no separate record, and the
    // replay reads it with GetValue.
    history->AddCommand(MakeInPlaceCommand(type, this, wasOn ? 1u : 0u));
  }
  SetIntValue(&m_optionFlags, kPropNone, on ? (flags | flag) : (flags & ~flag), nullptr, 0);
  return true;
}

void CKVDocument::SetMaxNumOfLegs(int32_t value, bool record) {
  if (value == m_kneeLimit.GetLong()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdMaxNumOfLegs, this, {m_kneeLimit.GetLong()}));
  }
  SetLongValue(&m_kneeLimit, kPropConnectorKneeLimit, value, nullptr, 0);
}

void CKVDocument::SetMinDistToShapes(double value, bool record) {
  // A NaN differs from every value and so passes the first test; the second one stops it.
  if (value == m_minDistToShapes || !std::isfinite(value)) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdMinDistToShapes, this, {0, 0, m_minDistToShapes}));
  }
  m_minDistToShapes = value;
  // Every obstacle box grows by it.
  CountPlacementValueChange();
}

void CKVDocument::SetFlowAroundObjects(bool on, bool record) {
  if (on == m_connectMode.GetBool()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeInPlaceCommand(kCmdFlowAroundObjects, this, m_connectMode.GetBool()));
  }
  SetBoolValue(&m_connectMode, kPropConnectMode, on, nullptr, 0);
}

void CKVDocument::SetConnectBypassGroups(bool bypass, bool record) {
  if (bypass == m_connectBypassGroups.GetBool()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(
        MakeInPlaceCommand(kCmdConnectBypassGroups, this, m_connectBypassGroups.GetBool()));
  }
  SetBoolValue(&m_connectBypassGroups, kPropConnectBypassGroups, bypass, nullptr, 0);
}

void CKVDocument::SetLineJumpOrient(int32_t value, bool record) {
  if (value == m_lineJumpOrient) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdLineJumpOrient, this, {m_lineJumpOrient}));
  }
  m_lineJumpOrient = value;
}

void CKVDocument::SetLineJumpType(int32_t value, bool record) {
  if (value == m_lineJumpType) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdLineJumpType, this, {m_lineJumpType}));
  }
  m_lineJumpType = value;
}

void CKVDocument::SetLineJumpSize(double value, bool record) {
  if (value == m_lineJumpSize || !std::isfinite(value)) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdLineJumpSize, this, {0, 0, m_lineJumpSize}));
  }
  m_lineJumpSize = value;
}

// The description serves as the fallback: a value outside the named ones lands there too, so a
// cell is always returned.
CKVRefStringProp& CKVDocument::DocTextCell(DocText which) {
  switch (which) {
    case DocText::kTitle: return GetTitleCell();
    case DocText::kSubject: return GetSubjectCell();
    case DocText::kAuthor: return GetAuthorCell();
    case DocText::kCompany: return GetCompanyCell();
    case DocText::kDescription: break;
  }
  return GetDescriptionCell();
}

std::u16string CKVDocument::GetDocText(DocText which) { return DocTextCell(which).GetText(); }

void CKVDocument::SetDocText(DocText which, const std::u16string& text, bool record) {
  if (text == GetDocText(which)) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    // The DocText value doubles as the command type, and ReplaySettingCommand casts it back. The
    // enumeration must therefore keep to the numbers from kCmdFirstDocText to kCmdLastDocText.
    history->AddCommand(MakeRecordCommand(static_cast<int32_t>(which), this,
                                          KVSettingTextsRecord{GetDocText(which), {}}));
  }
  switch (which) {
    case DocText::kTitle: SetTitle(text); break;
    case DocText::kSubject: SetSubject(text); break;
    case DocText::kAuthor: SetAuthor(text); break;
    case DocText::kCompany: SetCompany(text); break;
    case DocText::kDescription: SetDescription(text); break;
  }
}

// Puts back the value a command holds. With a history the setter records what it replaces: after a
// change from unit 2 to 5 the command holds 2, and replaying it sets 2 and records 5. True means
// that the type is a setting handled here, even if its record is absent and nothing changes; false
// leaves the command to the caller.
bool CKVDocument::ReplaySettingCommand(CKVCommand& command, CKVCommandHistory* history) {
  const bool record = history != nullptr;
  const int32_t type = command.GetType();
  if (type >= kCmdFirstDocText && type <= kCmdLastDocText) {
    if (const auto* old = command.GetRecord<KVSettingTextsRecord>()) {
      SetDocText(static_cast<DocText>(type), old->first, record);
    }
    return true;
  }
  if (type >= kCmdFirstOptionFlag && type <= kCmdLastOptionFlag) {
    // The reverse of OptionCommand: type 226 is position 3 and so flag 0x8. The range test above
    // keeps the index inside the table.
    SetOptionFlag(kOptionBits[type - kCmdFirstOptionFlag], command.GetValue() != 0, record);
    return true;
  }
  switch (type) {
    case kCmdFlowAroundObjects: SetFlowAroundObjects(command.GetValue() != 0, record); return true;
    case kCmdViewRecord:
      if (const auto* old = command.GetRecord<KVViewRecordValues>()) {
        SetViewRecord(history, old->values[0], old->values[1], old->values[2], old->values[3]);
      }
      return true;
    case kCmdConnectBypassGroups: SetConnectBypassGroups(command.GetValue() != 0, record); return true;
    case kCmdPreviewPicture:
      if (auto* picture = command.GetRecord<KVPreviewPictureRecord>()) {
        // The picture is moved out of the command, not copied, so the record is empty afterwards
        // and the command can give it back only once.
        SetPreviewPicture(std::move(picture->picture), record);
      }
      return true;
    case kCmdCustomPaper:
    case kCmdScaleTexts:
      if (const auto* texts = command.GetRecord<KVSettingTextsRecord>()) {
        // Both types keep two texts in the same kind of record, so only the type tells paper from
        // scale.
        if (type == kCmdCustomPaper) {
          SetCustomPaper(texts->first, texts->second, record);
        } else {
          SetScaleTexts(texts->first, texts->second, record);
        }
      }
      return true;
    default:
      break;
  }
  // The types from here on share one record layout: integers in first and second, doubles in x and
  // y. Each case must read the fields its setter filled.
  const KVSettingRecord* old = command.GetRecord<KVSettingRecord>();
  if ((type >= kCmdFirstPrintSetting && type <= kCmdLastPrintSetting) || type == kCmdPrintBackgrounds) {
    // For these commands the type number is also the PrintSetting value, and x holds the old value
    // whatever its real type.
    if (old) SetPrintSetting(static_cast<PrintSetting>(type), old->x, record);
    return true;
  }
  switch (type) {
    case kCmdPreviewKind: if (old) SetPreviewKind(old->first, record); return true;
    case kCmdPageSizeKind: if (old) SetPageSizeKind(old->first, record); return true;
    case kCmdStandardPaper: if (old) SetStandardPaper(old->first, record); return true;
    case kCmdStoredPaper: if (old) SetStoredPaperSize(old->first, old->second, record); return true;
    case kCmdPageOrientation: if (old) SetPageOrientation(old->first, record); return true;
    case kCmdScaleRatio: if (old) SetScaleRatio(old->first, old->second, record); return true;
    case kCmdUnit: if (old) SetUnit(old->first, record); return true;
    case kCmdUnitSetting: if (old) SetUnitSetting(old->first, record); return true;
    // A lower limit replayed inside a step could drop that very step: the limit stays.
    case kCmdUndoLimit: return true;
    case kCmdSnapSensitivity: if (old) SetSnapSensitivity(static_cast<int16_t>(old->first), record); return true;
    case kCmdShadowOffset: if (old) SetShadowOffset(old->x, old->y, record); return true;
    case kCmdRulerZeroPoint: if (old) SetRulerZeroPoint({old->x, old->y}, record); return true;
    case kCmdMaxNumOfLegs: if (old) SetMaxNumOfLegs(old->first, record); return true;
    case kCmdMinDistToShapes: if (old) SetMinDistToShapes(old->x, record); return true;
    case kCmdLineJumpSize: if (old) SetLineJumpSize(old->x, record); return true;
    case kCmdLineJumpOrient: if (old) SetLineJumpOrient(old->first, record); return true;
    case kCmdLineJumpType: if (old) SetLineJumpType(old->first, record); return true;
    default: return false;
  }
}

// Makes the page exactly as large as the drawing on all pages together and shifts every page by
// the same amount. Objects spanning 30 to 130 across and 20 to 70 down give a page of 100 by 50,
// and each pin moves by -30 and -20.
void CKVDocument::FitPageToDrawing(bool record) {
  KV_DRECT box;
  bool any = false;
  for (const auto& page : m_pages) {
    for (const auto& paint : page->Children()) {
      KV_DRECT bounds = paint->GetWorldBounds();
      // The union below takes minima of left and top and maxima of right and bottom, which holds
      // only for boxes whose sides are in order.
      bounds.Normalize();
      if (!any) {
        box = bounds;
        any = true;
      } else {
        box = {std::min(box.left, bounds.left), std::min(box.top, bounds.top),
               std::max(box.right, bounds.right), std::max(box.bottom, bounds.bottom)};
      }
    }
  }
  const double width = box.right - box.left;
  const double height = box.bottom - box.top;
  // An empty document, or a drawing without width or height such as a single straight horizontal
  // line with flat bounds, has no usable page size and is left alone.
  if (!any || !(width > 0.0) || !(height > 0.0)) return;
  if (m_props->GetPageSizeKind() == CKVDocProps::kCustom && width == m_pageSizeX.GetDouble() &&
      height == m_pageSizeY.GetDouble()) {
    return;
  }
  CKVCommandHistory* history = RecordingHistory(record);
  // Comes before the kind and texts are replaced, because it saves the paper that was in force
  // until now.
  RecordPaperUndo(history);
  m_props->SetPageSizeKind(CKVDocProps::kCustom);
  m_props->SetCustomTexts(FormatLengthText(width, m_props->GetUnit()),
                          FormatLengthText(height, m_props->GetUnit()));
  // The measured size goes straight into the cells. UpdatePageSize would derive it from the texts
  // just stored, which are rounded for reading, and the page could then miss the drawing by a
  // fraction.
  SetDoubleValue(&m_pageSizeX, kPropDocPageSizeX, width, nullptr, 0);
  SetDoubleValue(&m_pageSizeY, kPropDocPageSizeY, height, nullptr, 0);
  // The drawing moves to start at the page origin.
  for (const auto& page : m_pages) {
    for (const auto& paint : page->Children()) {
      // Unlike the page size, the pins are not derived from a setting, so each change goes into
      // the history as its own cell command.
      paint->SetDoubleValue(&paint->GetPinXCell(), kPropGPinX,
                            paint->GetPinXCell().GetDouble() - box.left, history, kCmdCellDouble);
      paint->SetDoubleValue(&paint->GetPinYCell(), kPropGPinY,
                            paint->GetPinYCell().GetDouble() - box.top, history, kCmdCellDouble);
    }
  }
}

// Every setting is given as a double, whatever its stored type, so that one setter and one record
// field can serve them all.
double CKVDocument::GetPrintSetting(PrintSetting setting) const {
  const CKVDocProps::PrintLayout& print = m_props->GetPrintLayout();
  switch (setting) {
    case PrintSetting::kUsePlacing: return print.usePlacing;
    case PrintSetting::kPlacementMethod: return print.placementMethod;
    case PrintSetting::kSizeType: return print.sizeType;
    case PrintSetting::kZoom: return print.zoom;
    case PrintSetting::kLayoutInteger: return print.layoutInteger;
    case PrintSetting::kJustification: return print.justification;
    case PrintSetting::kPaperOrientation: return m_props->GetStoredPaperOrientation();
    case PrintSetting::kLayoutFlag: return print.layoutFlag;
    case PrintSetting::kBackgroundsSeparately: return print.backgroundsSeparately;
  }
  return 0.0;
}

void CKVDocument::SetPrintSetting(PrintSetting setting, double value, bool record) {
  // The comparison uses the value as passed, before it is cut to a whole number.
  if (!std::isfinite(value) || value == GetPrintSetting(setting)) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(static_cast<int32_t>(setting), this,
                                       {0, 0, GetPrintSetting(setting)}));
  }
  CKVDocProps::PrintLayout& print = m_props->GetPrintLayout();
  // Converting a double outside the integer's range is undefined in C++, hence the clamp first:
  // 3000000000 becomes 2147483647. The cast drops the fraction, so 1.9 becomes 1; only the zoom is
  // stored uncut.
  const auto whole = static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
  switch (setting) {
    case PrintSetting::kUsePlacing: print.usePlacing = static_cast<uint8_t>(whole); break;
    case PrintSetting::kPlacementMethod: print.placementMethod = whole; break;
    case PrintSetting::kSizeType: print.sizeType = whole; break;
    case PrintSetting::kZoom: print.zoom = value; break;
    case PrintSetting::kLayoutInteger: print.layoutInteger = whole; break;
    case PrintSetting::kJustification: print.justification = whole; break;
    case PrintSetting::kPaperOrientation: m_props->SetStoredPaperOrientation(whole); break;
    case PrintSetting::kLayoutFlag: print.layoutFlag = static_cast<uint8_t>(whole); break;
    case PrintSetting::kBackgroundsSeparately: print.backgroundsSeparately = whole != 0 ? 1 : 0; break;
  }
  // A page that follows the printer paper turns with it, on undo as well.
  if (setting == PrintSetting::kPaperOrientation && m_props->GetPageSizeKind() == CKVDocProps::kStoredPaper) {
    UpdatePageSize();
  }
}

void CKVDocument::SetPreviewKind(int32_t kind, bool record) {
  if (kind == m_props->GetPreviewKind()) return;
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(SettingCommand(kCmdPreviewKind, this, {m_props->GetPreviewKind()}));
  }
  m_props->SetPreviewKind(kind);
}

namespace {

// Two absent pictures are the same, while an absent and a present one differ. The dimensions
// matter besides the pixels, since a 2 by 8 and a 4 by 4 picture can hold equal data.
bool SamePicture(const KVPreviewBitmap* a, const KVPreviewBitmap* b) {
  if (a == nullptr || b == nullptr) return a == b;
  return a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

}  // namespace

// Takes ownership of the picture; null removes the present one. A picture equal to the present one
// is dropped, and no undo step is made.
void CKVDocument::SetPreviewPicture(std::unique_ptr<KVPreviewBitmap> picture, bool record) {
  KVPreviewBlock& preview = m_fileState->preview;
  if (SamePicture(picture.get(), preview.GetPreviewBitmap())) return;
  // The old picture is taken out before the new one goes in, so that it can move into the undo
  // record without a copy. If nothing is recording, it is freed when this call ends.
  std::unique_ptr<KVPreviewBitmap> old = preview.TakePreviewBitmap();
  preview.SetPreviewBitmap(std::move(picture));
  if (CKVCommandHistory* history = RecordingHistory(record)) {
    history->AddCommand(MakeRecordCommand(kCmdPreviewPicture, this, KVPreviewPictureRecord{std::move(old)}));
  }
}
