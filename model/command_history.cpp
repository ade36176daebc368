/*
 * Collects commands into a recording group between BeginGroup and EndGroup, which turns a
 * non-empty group into the newest undo step.
 */
#include "model/command_history.h"

#include "model/command.h"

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
  m_position = static_cast<int32_t>(m_steps.size()) - 1;
}

bool CKVCommandHistory::EndGroup() {
  std::unique_ptr<Group> group = std::move(m_recording);
  if (!group || group->empty()) return false;
  // m_position + 1 is the number of steps kept: at 2, steps 0 to 2 stay and the new one becomes 3;
  // at -1 none stay.
  m_steps.resize(static_cast<size_t>(m_position + 1));  // a new step drops the redo steps
  m_steps.push_back(std::move(group));
  m_position = static_cast<int32_t>(m_steps.size()) - 1;
  return true;
}

void CKVCommandHistory::Clear() {
  // Commands go last first, as a step destroys them.
  for (auto& step : m_steps) {
    while (!step->empty()) step->pop_back();
  }
  m_steps.clear();
  m_recording.reset();
  m_position = -1;
}
