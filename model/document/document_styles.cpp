// The document's undoable style operations and the lookup of style cells by name.
#include "model/document/document.h"

#include "model/document/containers/style.h"
#include "model/document/containers/style_commands.h"

namespace {

// Sets the target cell to the source cell's value through the owner's tracked setters, so that a
// change records its own command.
void SetCellFrom(CKVDocument& owner, CKVProperty* target, const CKVProperty* source,
                 KVPropertyId id, CKVCommandHistory* history) {
  // The target's kind picks both the getter and the setter, so the two cells must be of the same
  // kind. A cell of any kind not listed keeps its value, without an error.
  switch (target->GetKindCode()) {
    case kKindIntProp:
      owner.SetIntValue(target, id, source->GetInt(), history, kCmdCellInt);
      break;
    case kKindLongProp:
      owner.SetLongValue(target, id, source->GetLong(), history, kCmdCellLong);
      break;
    case kKindShortProp:
      owner.SetShortValue(target, id, source->GetShort(), history, kCmdCellShort);
      break;
    case kKindByteProp:
      owner.SetByteValue(target, id, source->GetByte(), history, kCmdCellByte);
      break;
    case kKindFloatProp:
      owner.SetFloatValue(target, id, source->GetFloat(), history, kCmdCellFloat);
      break;
    case kKindColorProp:
      owner.SetColorValue(target, id, source->GetColor(), history, kCmdCellColor);
      break;
    default: break;
  }
}

// SetStyleValues copies cell values only for the groups named here, so a group left out would keep
// its old values.
constexpr int32_t kStyleGroups[] = {CKVStyle::kLine,      CKVStyle::kLineEnds,  CKVStyle::kFill,
                                    CKVStyle::kShadow,    CKVStyle::kCharacter, CKVStyle::kParagraph,
                                    CKVStyle::kTextBlock};

}  // namespace

// An unknown name gives index -1, for which GetAt is expected to return null, so the caller gets
// null rather than a cell.
CKVProperty* CKVDocument::GetStyleCell(const std::u16string& styleName, KVPropertyId id) {
  CKVStyle* style = GetStyles().GetAt(GetStyles().IndexOfName(styleName));
  return style != nullptr ? style->GetStyleCell(id) : nullptr;
}

// Names are the key for lookup and undo, so a name already in the list is refused. The style
// passed in is then destroyed with its pointer.
bool CKVDocument::AddStyle(std::unique_ptr<CKVStyle> style, bool record) {
  if (style == nullptr || GetStyles().IndexOfName(style->GetName()) != -1) return false;
  if (record) {
    // The command is made before the move below, which leaves style null. The name is enough for
    // it, since undoing an addition is a removal by name.
    m_history.AddCommand(
        MakeRecordCommand(kCmdStyleAdded, this, KVTextRecord{style->GetName()}));
  }
  GetStyles().Append(std::move(style));
  OnStylesChanged();
  return true;
}

void CKVDocument::RemoveStyle(const std::u16string& name, bool record) {
  const int32_t index = GetStyles().IndexOfName(name);
  if (index == -1) return;
  CKVCommandHistory* history = record ? &m_history : nullptr;
  // The cells are dropped while the style is still in the list, and these commands enter the
  // history ahead of the removal. An undo running backwards thus has the style in place again
  // before it reaches them.
  m_tracker.DropStyleCells(name, history);
  std::unique_ptr<CKVStyle> removed = GetStyles().RemoveAt(index);
  if (record) {
    // The command takes ownership of the style and keeps its index, so that undo can put the same
    // object back at its old position.
    m_history.AddCommand(
        MakeRecordCommand(kCmdStyleRemoved, this, KVStyleRecord{std::move(removed), index}));
  }
  OnStylesChanged();
}

void CKVDocument::RenameStyle(const std::u16string& oldName, const std::u16string& newName,
                              bool record) {
  CKVStyle* style = GetStyles().GetAt(GetStyles().IndexOfName(oldName));
  if (style == nullptr) return;
  style->SetName(newName);
  // The tracker takes the new name first, the reverse of this method's own parameters.
  m_tracker.RenameStyleInFormulas(newName, oldName);
  if (record) {
    m_history.AddCommand(
        MakeRecordCommand(kCmdStyleRenamed, this, KVStyleRenameRecord{newName, oldName}));
  }
  OnStylesChanged();
}

void CKVDocument::ModifyStyle(const CKVStyle* values, int32_t index, bool record) {
  SetStyleValues(values, index, true, record);
}

void CKVDocument::ReplaceStyle(const CKVStyle* values, int32_t index, bool record) {
  SetStyleValues(values, index, false, record);
}

// With keepGroups the flags are united, otherwise those of values replace them: flags 1 and 4 give
// 5 in the first case and 4 in the second.
void CKVDocument::SetStyleValues(const CKVStyle* values, int32_t index, bool keepGroups, bool record) {
  CKVStyle* style = GetStyles().GetAt(index);
  if (values == nullptr || style == nullptr) return;
  CKVCommandHistory* history = record ? &m_history : nullptr;
  // A new name goes through RenameStyle, so formulas follow it and the rename gets its own
  // command.
  if (style->GetName() != values->GetName()) RenameStyle(style->GetName(), values->GetName(), record);
  style->SetFlags(keepGroups ? style->GetFlags() | values->GetFlags() : values->GetFlags());
  for (int32_t group : kStyleGroups) {
    if (!style->HasGroup(group)) continue;
    auto targets = style->GetGroupCells(group);
    auto sources = values->GetGroupCells(group);
    // Cells are paired by position, so both styles must list a group's cells in the same order and
    // sources may not be the shorter list.
    for (size_t i = 0; i < targets.size(); ++i) {
      SetCellFrom(*this, targets[i].second, sources[i].second, targets[i].first, history);
    }
  }
  // Formulas that read the cells of groups the style lacks recalculate without them.
  for (KVPropertyId id = kPropStyleFirst; id <= kPropStyleLast; ++id) {
    // Group 0 marks an id within the range that belongs to no group.
    const int32_t group = CKVStyle::GroupOfId(id);
    if (group != 0 && !style->HasGroup(group)) {
      m_tracker.DropReferencedCell(style->GetCellById(id), history);
    }
  }
  OnStylesChanged();
}

void CKVDocument::SetCurrentStyleIndex(int32_t index, bool record) {
  if (record) {
    m_history.AddCommand(MakeInPlaceCommand(kCmdCurrentStyle, this,
                                            static_cast<uint32_t>(GetStyles().GetCurrentIndex())));
  }
  // With three styles, -1 to 2 are accepted and any other index leaves the current one as it is.
  // The value -1 selects no style.
  if (index >= -1 && index < GetStyles().GetCount()) GetStyles().SetCurrentIndex(index);
  OnStylesChanged();
}

// Carries out the inverse of a command and, given a history, records the opposite one there. False
// means only that the type is not handled here; a command with nothing left to do still returns
// true.
bool CKVDocument::ReplayStyleCommand(CKVCommand& command, CKVCommandHistory* history) {
  const bool record = history != nullptr;
  switch (command.GetType()) {
    case kCmdStyleRemoved: {
      // The command gives up the very style it kept.
      KVStyleRecord* removed = command.GetRecord<KVStyleRecord>();
      if (removed == nullptr || removed->style == nullptr) return true;
      if (GetStyles().IndexOfName(removed->style->GetName()) != -1) return true;
      // Name and index are copied out first, because the move empties the record's style pointer
      // and the name is needed again for the new command.
      const std::u16string name = removed->style->GetName();
      const int32_t index = removed->index;
      GetStyles().InsertAt(index, std::move(removed->style));
      if (record) history->AddCommand(MakeRecordCommand(kCmdStyleAdded, this, KVTextRecord{name}));
      OnStylesChanged();
      return true;
    }
    case kCmdStyleAdded: {
      const KVTextRecord* added = command.GetRecord<KVTextRecord>();
      if (added != nullptr) RemoveStyle(added->text, record);
      return true;
    }
    case kCmdStyleRenamed: {
      const KVStyleRenameRecord* renamed = command.GetRecord<KVStyleRenameRecord>();
      // Renaming A to B stores B as newName and A as oldName. Replaying renames B to A and stores
      // the pair swapped, ready for the opposite step.
      if (renamed != nullptr) RenameStyle(renamed->newName, renamed->oldName, record);
      return true;
    }
    case kCmdCurrentStyle:
      // The command keeps the index that was current before; -1 comes back from its bits.
      SetCurrentStyleIndex(static_cast<int32_t>(command.GetValue()), record);
      return true;
    default: return false;
  }
}

const CKVAttributeStyle* CKVDocument::GetCurrentStyle() {
  CKVStyleList& styles = GetStyles();
  return styles.GetAt(styles.GetCurrentIndex());
}
