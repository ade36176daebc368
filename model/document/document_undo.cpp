/*
 * Records user actions on a document as groups of commands and plays them back for undo, redo,
 * discard and revert. Setters that are given the history record the old value, so playing a
 * command back through the same setter yields the command for the other direction. Undo and redo
 * therefore share one path: open a fresh group, replay the step from its last command to its
 * first, flush the tracker, close the group. Each step also carries the id counters from before
 * and after it, which are put back once the replay is done. Rebuilds use the same tracker but
 * empty the history first.
 */
#include <algorithm>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/document/document_records.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/placed/glue_index.h"
#include "model/drawables/paint/paint_undo.h"
#include "model/cells/objects/si_owner.h"
#include "model/connectors/smart_connector.h"
#include "model/text/text_block.h"

namespace {

enum class CellKind { kNone, kBool, kByte, kShort, kInt, kLong, kDouble, kFloat, kText, kChars, kColor };

// Both ends are inclusive. The ranges in the table do not overlap, so their order does not matter,
// and a new entry must keep it that way because the first match wins.
struct CellKindRange {
  int32_t first;
  int32_t last;
  CellKind kind;
};

// The cell kind of every type a typed value setter records; a replay records the generic type
// of the kind (259-268).
constexpr CellKindRange kCellKinds[] = {
    {96, 108, CellKind::kBool},    {261, 261, CellKind::kBool},    {118, 119, CellKind::kByte},
    {152, 153, CellKind::kByte},   {163, 163, CellKind::kByte},    {171, 171, CellKind::kByte},
    {262, 262, CellKind::kByte},   {263, 263, CellKind::kShort},   {154, 157, CellKind::kInt},
    {159, 159, CellKind::kInt},    {162, 162, CellKind::kInt},     {188, 188, CellKind::kInt},
    {209, 209, CellKind::kInt},    {220, 220, CellKind::kInt},     {264, 264, CellKind::kInt},
    {120, 121, CellKind::kLong},   {132, 132, CellKind::kLong},    {135, 135, CellKind::kLong},
    {265, 265, CellKind::kLong},   {160, 160, CellKind::kDouble},  {164, 169, CellKind::kDouble},
    {172, 175, CellKind::kDouble}, {247, 247, CellKind::kDouble},  {259, 259, CellKind::kDouble},
    {260, 260, CellKind::kFloat},  {245, 246, CellKind::kText},    {266, 266, CellKind::kText},
    {267, 267, CellKind::kChars},  {122, 122, CellKind::kColor},   {133, 134, CellKind::kColor},
    {136, 137, CellKind::kColor},  {158, 158, CellKind::kColor},   {176, 176, CellKind::kColor},
    {268, 268, CellKind::kColor},
};

// Type 100 lies in 96 to 108 and gives kBool, while 170 falls between two entries and gives kNone,
// which callers read as "not a cell command".
CellKind CellKindOf(int32_t type) {
  for (const CellKindRange& range : kCellKinds) {
    if (type >= range.first && type <= range.last) return range.kind;
  }
  return CellKind::kNone;
}

template <class T>
const KVCellValueRecord<T>* CellRecord(CKVCommand& command) {
  // T must be the exact type the setter stored. A null result means the command holds some other
  // record, and callers then leave the command to another replayer.
  return command.GetRecord<KVCellValueRecord<T>>();
}

// Sets the recorded old value again through the owner's setter, which records the way forward.
bool ReplayCellCommand(CKVCommand& command, CKVCommandHistory* history) {
  const CellKind kind = CellKindOf(command.GetType());
  if (kind == CellKind::kNone) return false;
  CKVObject* target = command.GetTarget();
  CKVSIOwner* owner = target != nullptr ? target->AsSIOwner() : nullptr;
  // Without an owner there is no cell to set. The command still counts as handled, so the later
  // replayers are not asked about it.
  if (owner == nullptr) return true;
  switch (kind) {
    case CellKind::kBool:
      // The comma operator runs the setter and then returns true. A bool travels as a byte, and
      // any nonzero byte means true.
      if (auto* r = CellRecord<uint8_t>(command)) return owner->SetBoolValue(r->cell, 0, r->value != 0, history, kCmdCellBool), true;
      break;
    case CellKind::kByte:
      if (auto* r = CellRecord<uint8_t>(command)) return owner->SetByteValue(r->cell, 0, r->value, history, kCmdCellByte), true;
      break;
    case CellKind::kShort:
      if (auto* r = CellRecord<int16_t>(command)) return owner->SetShortValue(r->cell, 0, r->value, history, kCmdCellShort), true;
      break;
    case CellKind::kInt:
      if (auto* r = CellRecord<int32_t>(command)) return owner->SetIntValue(r->cell, 0, r->value, history, kCmdCellInt), true;
      break;
    case CellKind::kLong:
      // Longs and ints share the 32-bit record, so only the kind found from the type decides which
      // setter runs.
      if (auto* r = CellRecord<int32_t>(command)) return owner->SetLongValue(r->cell, 0, r->value, history, kCmdCellLong), true;
      break;
    case CellKind::kDouble:
      if (auto* r = CellRecord<double>(command)) return owner->SetDoubleValue(r->cell, 0, r->value, history, kCmdCellDouble), true;
      break;
    case CellKind::kFloat:
      if (auto* r = CellRecord<float>(command)) return owner->SetFloatValue(r->cell, 0, r->value, history, kCmdCellFloat), true;
      break;
    case CellKind::kText:
      if (auto* r = CellRecord<std::u16string>(command)) return owner->SetTextValue(r->cell, 0, r->value, history, kCmdCellText), true;
      break;
    case CellKind::kChars:
      if (auto* r = CellRecord<std::u16string>(command)) {
        owner->SetCharsValue(r->cell, 0, r->value.data(), static_cast<int32_t>(r->value.size()), history, kCmdCellChars);
        return true;
      }
      break;
    case CellKind::kColor:
      if (auto* r = CellRecord<KV_COLOR>(command)) return owner->SetColorValue(r->cell, 0, r->value, history, kCmdCellColor), true;
      break;
    case CellKind::kNone:
      break;
  }
  // A record of another width than the table says (a text's byte, short and float cells share
  // their types): the owner's own replay reads it.
  return false;
}

// A cell command of the same type holding the cell's current value.
template <class T, class Read>
std::unique_ptr<CKVCommand> CurrentCellCommand(CKVCommand& command, Read read) {
  // The original type is kept here, whereas a replay records the generic one: a type 100 command
  // holding 0 for a cell that is now true gives a type 100 command holding 1.
  const KVCellValueRecord<T>* record = CellRecord<T>(command);
  if (record == nullptr || record->cell == nullptr) return nullptr;
  return MakeRecordCommand(command.GetType(), command.GetTarget(),
                           KVCellValueRecord<T>{record->cell, read(*record->cell)});
}

// Reads the cells as they are at the time of the call, so it has to run before the command is
// applied; afterwards it would only capture the value just put back.
std::unique_ptr<CKVCommand> InverseCellCommand(CKVCommand& command) {
  switch (CellKindOf(command.GetType())) {
    case CellKind::kBool:
      return CurrentCellCommand<uint8_t>(command, [](CKVProperty& c) { return static_cast<uint8_t>(c.GetBool()); });
    case CellKind::kByte:
      return CurrentCellCommand<uint8_t>(command, [](CKVProperty& c) { return c.GetByte(); });
    case CellKind::kShort:
      return CurrentCellCommand<int16_t>(command, [](CKVProperty& c) { return c.GetShort(); });
    case CellKind::kInt:
      return CurrentCellCommand<int32_t>(command, [](CKVProperty& c) { return c.GetInt(); });
    case CellKind::kLong:
      return CurrentCellCommand<int32_t>(command, [](CKVProperty& c) { return c.GetLong(); });
    case CellKind::kDouble:
      return CurrentCellCommand<double>(command, [](CKVProperty& c) { return c.GetDouble(); });
    case CellKind::kFloat:
      return CurrentCellCommand<float>(command, [](CKVProperty& c) { return c.GetFloat(); });
    case CellKind::kText:
    case CellKind::kChars:
      return CurrentCellCommand<std::u16string>(command, [](CKVProperty& c) { return c.GetText(); });
    case CellKind::kColor:
      return CurrentCellCommand<KV_COLOR>(command, [](CKVProperty& c) { return c.GetColor(); });
    case CellKind::kNone:
      break;
  }
  return nullptr;
}

void ResetCompilerState() {
  if (KVFormulaEngine* compiler = FormulaEngine()) compiler->ResetCompileState();
}

}  // namespace

// With newGroup false the action adds to whatever group is already recording, or to none. The
// counters are captured before the action can hand out ids, so that undo can return to them.
void CKVDocument::BeginUserAction(bool newGroup) {
  if (newGroup) {
    m_history.BeginGroup();
    m_history.GetRecordingGroup()->SetCountersBefore(CaptureIdCounters());
  }
  ResetCompilerState();
  m_tracker.Clear();
}

bool CKVDocument::EndUserAction(bool refreshViews) {
  if (m_tracker.IsScopeOpen()) {
    ResetCompilerState();
    // The changed owners are looked at before the flush is committed, while the tracker still has
    // the list of this action.
    if (!m_tracker.GetChangedOwners().empty()) {
      SetModified(true);
      TouchEventTimer();
    }
    TouchEventIdle();
    m_tracker.CommitFlush();
  }
  if (CKVCommandHistory::Group* recording = m_history.GetRecordingGroup()) {
    // Captured after the flush, so ids handed out during it are counted, and before EndGroup,
    // while the group can still be reached as the recording one.
    recording->SetCountersAfter(CaptureIdCounters());
  }
  if (m_history.IsRecording() && m_history.EndGroup()) SetModified(true);
  // The result tells whether the views were refreshed, not whether the action changed anything.
  if (!refreshViews) return false;
  RefreshViews();
  return true;
}

void CKVDocument::DiscardUserAction(bool refreshViews) {
  // Without a recording group the commands put back here record nothing.
  if (std::unique_ptr<CKVCommandHistory::Group> recorded = m_history.TakeRecordingGroup()) {
    // Newest first matters when a cell was set twice: going from 1 to 2 to 3 records 1 and then 2,
    // and the reverse walk sets 2 and ends on 1.
    for (auto it = recorded->rbegin(); it != recorded->rend(); ++it) ApplyCommand(**it);
  }
  if (m_tracker.IsScopeOpen()) {
    ResetCompilerState();
    m_tracker.CommitFlush();
  }
  if (refreshViews) RefreshViews();
}

bool CKVDocument::Undo() {
  if (!m_history.CanUndo()) return false;
  CKVCommandHistory::Group* step = m_history.StepBack();
  ApplyCommandGroup(*step);
  // The step is read again after its replay, so it must outlive the EndGroup call that receives it
  // and keep its counters. Restoring last overrides whatever the replay did to the counters.
  RestoreIdCounters(step->GetCountersBefore());
  return true;
}

bool CKVDocument::Redo() {
  if (!m_history.CanRedo()) return false;
  CKVCommandHistory::Group* step = m_history.StepForward();
  ApplyCommandGroup(*step);
  RestoreIdCounters(step->GetCountersAfter());
  return true;
}

KVIdCounters CKVDocument::CaptureIdCounters() {
  KVIdCounters counters;
  counters.highestId = GetIdManager().GetHighest();
  counters.nextResourceHandle = GetResources().GetNextHandle();
  for (const std::unique_ptr<CKVPage>& page : m_pages) {
    // Pages are noted by id rather than by pointer, so the entry stays usable when the page object
    // itself is gone by the time of the restore.
    counters.pageSubIds.emplace_back(page->GetId(), page->GetSubIdCounter());
  }
  return counters;
}

void CKVDocument::RestoreIdCounters(const KVIdCounters& counters) {
  // An id given back here may still belong to an object the history keeps; NewObjectId passes
  // over the ids of registered objects, and a container never goes below its members' sub-ids.
  CKVIDManager& ids = GetIdManager();
  // A negative highest id, like a handle of zero or less below, is skipped and leaves the current
  // counter alone.
  if (counters.highestId >= 0 && ids.GetHighest() != counters.highestId) {
    // The qualified name calls the base class's Reset directly, not one declared in CKVIDManager.
    ids.CKVIDSuperManager::Reset(counters.highestId);
  }
  if (counters.nextResourceHandle > 0) GetResources().PutNextHandleBack(counters.nextResourceHandle);
  for (const auto& [pageId, subIds] : counters.pageSubIds) {
    if (CKVPage* page = FindPageById(pageId)) page->PutSubIdCounterBack(subIds);
  }
}

// Unlike Undo, this opens no group of its own and deletes the step at the end, so the step cannot
// be redone. Deletion comes last because the loop still walks the step's commands.
void CKVDocument::RevertLastStep() {
  CKVCommandHistory::Group* step = m_history.GetCurrentStep();
  if (step == nullptr) return;
  m_history.ResetPosition();
  m_tracker.Clear();
  for (auto it = step->rbegin(); it != step->rend(); ++it) ApplyCommand(**it);
  m_tracker.CommitFlush();
  m_history.DeleteCurrentStep();
}

void CKVDocument::ApplyCommandGroup(CKVCommandHistory::Group& step) {
  // Opening the group first makes ApplyCommand pass the history on, so the replay is recorded.
  // Setting A then B is undone as B, A and recorded in that order; the next backward walk gives A,
  // B again.
  m_history.BeginGroup();
  m_tracker.Clear();
  std::vector<CKVObject*> changed;
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    CKVObject* object = ApplyCommand(**it);
    // Keeps each object once, in the order first touched, so that the pass below recalculates it a
    // single time.
    if (object != nullptr && std::find(changed.begin(), changed.end(), object) == changed.end()) {
      changed.push_back(object);
    }
  }
  // An object put back by this step gets its formulas again only with the later commands; the
  // values they give are current as they were when the step was recorded.
  for (CKVObject* object : changed) {
    CKVPaint* paint = object->AsPaint();
    CKVMasterGroup* container = paint != nullptr ? paint->GetContainer() : nullptr;
    // A paint this step took out may still name a container that no longer lists it; its index is
    // then negative and it is left alone.
    if (container != nullptr && container->IndexOfMember(paint) >= 0) paint->RecalculateStaleCells();
  }
  TouchEventTimer();
  // The flush runs while the group is still open, so commands it causes are recorded with this
  // step.
  m_tracker.CommitFlush();
  m_history.EndGroup(&step);
  OnAfterReplay();
}

// Offers the command to one replayer after another, and the first that accepts it ends the search.
// The result is the object whose stale cells ApplyCommandGroup should recalculate; null means
// there is none, or that no replayer took the command.
CKVObject* CKVDocument::ApplyCommand(CKVCommand& command) {
  // A null history makes the replay record nothing, which DiscardUserAction relies on.
  CKVCommandHistory* history = m_history.IsRecording() ? &m_history : nullptr;
  CKVObject* target = command.GetTarget();
  if (target != nullptr && target != this && target->AsLayer() == nullptr) OnObjectChanged(target);
  if (ReplayPageCommand(command, history)) return nullptr;
  if (ReplayLayerCommand(command, history)) return nullptr;
  if (ReplaySettingCommand(command, history)) return nullptr;
  if (target == this && ReplayStyleCommand(command, history)) return nullptr;
  // The flag says whether the command was handled, because the object returned may be null even
  // then.
  bool member = false;
  if (CKVObject* moved = ReplayMemberCommand(command, history, member); member) return moved;
  if (command.GetType() == kCmdGroupDissolved || command.GetType() == kCmdGroupCreated) {
    return ReplayGroupCommand(command, history);
  }
  if (target == this && m_defaults->Replay(command, history)) return nullptr;
  // The formula a setter dropped from one of the document's own cells (its defaults among them).
  if (target == this && command.GetType() == kCmdCellFormula) {
    ReplayFormulaCommand(command, history);
    return nullptr;
  }
  // Asked before the generic cell replay, so a type both could accept goes to the connector.
  if (ReplaySmartConnectorCommand(command, history)) return target;
  if (command.GetType() == kCmdReverseGlueLinks) {
    GetGlueIndex().ReverseLinks(static_cast<int32_t>(command.GetValue()), history);
    return nullptr;
  }
  if (ReplayCellCommand(command, history)) return target;
  if (target != nullptr) {
    if (CKVText* text = target->AsText()) {
      if (text->ReplayCommand(command, history)) return text;
    }
    if (ReplayDrawableCommand(command, history)) return target;
    if (CKVGroup* group = target->AsGroup(); group != nullptr && command.GetType() == CKVGroup::kCmdGroupFlags) {
      group->SetGroupFlags(static_cast<uint8_t>(command.GetValue()), history);
      return group;
    }
    if (CKVMasterGroup* group = target->AsMasterGroup()) {
      if (group->ApplyZOrderCommand(command, history)) return nullptr;
    }
    if (CKVPlaceObject* placed = target->AsPlaceObject()) {
      if (placed->ReplayPlacementCommand(command, history)) return placed;
    }
    if (CKVServiceObj* service = target->AsServiceObj()) {
      if (service->ReplayPinCommand(command, history)) return service;
    }
  }
  return nullptr;
}

// Builds the opposite of a command from the document's present state, so it must be called before
// that command is applied. Null means no inverse can be made at this point.
std::unique_ptr<CKVCommand> CKVDocument::MakeInverseCommand(CKVCommand& command) {
  switch (command.GetType()) {
    case kCmdGroupDissolved: {
      // The group comes back around the paints it lists, which stay where they are now.
      const KVGroupRecord* record = command.GetRecord<KVGroupRecord>();
      if (record == nullptr) return nullptr;
      KVGroupRecord places{{}, record->container, record->index};
      for (const KVGroupMemberPlace& member : record->members) {
        CKVObject* parent = member.paint != nullptr ? member.paint->GetParent() : nullptr;
        CKVMasterGroup* container = parent != nullptr ? parent->AsMasterGroup() : nullptr;
        // One member without a container gives up the whole command, so no group record with
        // members left out is ever produced.
        if (container == nullptr) return nullptr;
        // A paint now fifth on its page is listed with that page and index 4.
        places.members.push_back({member.paint, container, container->IndexOfMember(member.paint)});
      }
      return MakeRecordCommand(kCmdGroupCreated, command.GetTarget(), std::move(places));
    }
    case kCmdGroupCreated:
      // Command 3 keeps the group it dissolves, so only the ungroup, once it holds the group,
      // can make it.
      return nullptr;
    case kCmdCurrentStyle:
      return MakeInPlaceCommand(kCmdCurrentStyle, this, static_cast<uint32_t>(GetStyles().GetCurrentIndex()));
    default:
      return InverseCellCommand(command);
  }
}

void CKVDocument::StartRebuild() {
  // An open scope belongs to an action or rebuild already under way. Returning here keeps its
  // history and leaves the rebuild count unchanged.
  if (m_tracker.IsScopeOpen()) return;
  m_history.Clear();
  ResetCompilerState();
  m_tracker.Clear();
  ++m_rebuildCount;
}

void CKVDocument::EndRebuild() {
  // A count of zero means the open scope was not started by a rebuild, so it is left for
  // EndUserAction and only the views are refreshed. After one StartRebuild the count goes from 1
  // to 0 here, and a second call finds nothing to close.
  if (m_tracker.IsScopeOpen() && m_rebuildCount > 0) {
    --m_rebuildCount;
    ResetCompilerState();
    if (!m_tracker.GetChangedOwners().empty()) {
      SetModified(true);
      TouchEventTimer();
    }
    TouchEventIdle();
    m_tracker.CommitFlush();
  }
  RefreshViews();
}
