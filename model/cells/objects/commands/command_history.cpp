/*
 * Holds the undo steps in one list, oldest first, with a position that splits it: the steps up to
 * the position can be undone, those after it redone. Commands collect in a recording group between
 * BeginGroup and EndGroup, which makes them the newest step or hands them to a target step.
 * StepBack and StepForward only shift the position and hand out the group; the caller does the
 * replaying. Every removal of steps has to keep the position on a valid index or at -1.
 */
#include "model/cells/objects/commands/command_history.h"

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_description.h"

namespace {
constexpr int32_t kCmdObjectAdded = 91;
}  // namespace

CKVCommandHistory::CKVCommandHistory() = default;

CKVCommandHistory::~CKVCommandHistory() { Clear(); }

void CKVCommandHistory::BeginGroup() { m_recording = std::make_unique<Group>(); }

void CKVCommandHistory::AddCommand(std::unique_ptr<CKVCommand> command) {
  if (!command) return;
  if (m_recording) {
    m_recording->push_back(std::move(command));
    return;
  }
  command.reset();
  ResetPosition();
}

bool CKVCommandHistory::EndGroup(Group* target) {
  // Moving the group out first ends the recording on every path, also when the answer is false.
  std::unique_ptr<Group> group = std::move(m_recording);
  if (!group || group->empty()) return false;
  if (target != nullptr) {
    target->Clear();
    for (auto& command : group->GetCommands()) target->push_back(std::move(command));
    group->GetCommands().clear();
    return true;
  }
  // The redo steps go before the limit is tested, so they don't push out old steps that would
  // still fit.
  DropRedoSteps();
  if (static_cast<int32_t>(m_steps.size()) >= m_limit) {
    // Makes room for the step about to be added: 30 steps at limit 30 give 30 - 30 + 1 = 1 step
    // dropped.
    DropOldestSteps(m_steps.size() - static_cast<size_t>(m_limit) + 1);
  }
  // The way back that an undo records names the action as the step's own undo text does
  // (the redo text of a page put back is " Add Page ", of a group dissolved " Group "): the
  // step keeps one text both ways.
  const std::u16string description = DescribeStep(*group, false);
  group->SetDescription(description, description);
  m_steps.push_back(std::move(group));
  m_position = static_cast<int32_t>(m_steps.size()) - 1;
  return true;
}

bool CKVCommandHistory::ShouldRecordFor(const CKVObject* object) const {
  if (!m_recording || m_recording->empty()) return true;
  // Only the newest command counts: once another command follows the add, the answer is true
  // again.
  const CKVCommand& last = *(*m_recording)[m_recording->size() - 1];
  return !(last.GetType() == kCmdObjectAdded && last.GetTarget() == object);
}

bool CKVCommandHistory::ReopenLastStep(bool discardRecorded) {
  if (!m_recording || m_steps.empty()) return false;
  Group* current = GetCurrentStep();
  if (current == nullptr) return false;
  if (!discardRecorded) {
    for (auto& command : m_recording->GetCommands()) current->push_back(std::move(command));
    m_recording->GetCommands().clear();
  }
  m_recording.reset();
  // The move leaves an empty slot in the list, so the erase must follow at once. With three steps
  // and position 2, two steps and position 1 remain.
  m_recording = std::move(m_steps[static_cast<size_t>(m_position)]);
  m_steps.erase(m_steps.begin() + m_position);
  --m_position;
  return true;
}

// The step stays in the list, which still owns it, and becomes the next one to redo.
CKVCommandHistory::Group* CKVCommandHistory::StepBack() {
  Group* step = m_steps[static_cast<size_t>(m_position)].get();
  --m_position;
  return step;
}

CKVCommandHistory::Group* CKVCommandHistory::StepForward() {
  ++m_position;
  return m_steps[static_cast<size_t>(m_position)].get();
}

CKVCommandHistory::Group* CKVCommandHistory::GetCurrentStep() {
  if (m_position < 0 || m_position >= static_cast<int32_t>(m_steps.size())) return nullptr;
  return m_steps[static_cast<size_t>(m_position)].get();
}

bool CKVCommandHistory::DeleteCurrentStep() {
  if (GetCurrentStep() == nullptr) return false;
  m_steps.erase(m_steps.begin() + m_position);
  // Falls to the step before, or to -1 after the first one; later steps remain redoable.
  --m_position;
  return true;
}

void CKVCommandHistory::DropRedoSteps() {
  // Newest first, as the steps were recorded on top of one another.
  while (static_cast<int32_t>(m_steps.size()) > m_position + 1) m_steps.pop_back();
}

void CKVCommandHistory::DropOldestSteps(size_t count) {
  if (count == 0) return;
  if (count > m_steps.size()) count = m_steps.size();
  for (size_t i = 0; i < count; ++i) m_steps[i].reset();
  m_steps.erase(m_steps.begin(), m_steps.begin() + static_cast<std::ptrdiff_t>(count));
  // Keeps the position on the same step after the indexes shift: position 4 less 2 dropped steps
  // is 2.
  m_position -= static_cast<int32_t>(count);
  if (m_position < -1) m_position = -1;
}

void CKVCommandHistory::ResetPosition() {
  m_recording.reset();
  m_position = static_cast<int32_t>(m_steps.size()) - 1;
}

void CKVCommandHistory::Clear() {
  while (!m_steps.empty()) m_steps.pop_back();
  ResetPosition();
}

void CKVCommandHistory::SetUndoLimit(int32_t limit) {
  if (limit < 1) limit = 1;
  if (static_cast<int32_t>(m_steps.size()) > limit) {
    // With 10 steps, position 5 and a new limit of 4, the redo steps go first and leave 6; then
    // the 2 oldest go and the position becomes 3.
    DropRedoSteps();
    if (static_cast<int32_t>(m_steps.size()) > limit) {
      DropOldestSteps(m_steps.size() - static_cast<size_t>(limit));
    }
  }
  m_limit = limit;
}

std::u16string CKVCommandHistory::GetUndoText() const {
  if (m_position == -1) return u"Can't Undo";
  const Group& step = *m_steps[static_cast<size_t>(m_position)];
  return u"&Undo" + step.GetUndoDescription() + u"\tCtrl+Z";
}

std::u16string CKVCommandHistory::GetRedoText() const {
  if (!CanRedo()) return u"Can't Redo";
  // Redo names the step after the position, undo the one at it: at position 2 these are steps 3
  // and 2.
  const Group& step = *m_steps[static_cast<size_t>(m_position + 1)];
  return u"&Redo" + step.GetRedoDescription() + u"\tCtrl+Y";
}
