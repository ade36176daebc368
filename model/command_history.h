// The document's undo history as far as the model foundation records into it: undo steps of
// commands and the group being recorded. Replaying, limits and menu texts come with the document.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CKVCommand;

class CKVCommandHistory {
 public:
  using Group = std::vector<std::unique_ptr<CKVCommand>>;

  CKVCommandHistory();
  ~CKVCommandHistory();
  CKVCommandHistory(const CKVCommandHistory&) = delete;
  CKVCommandHistory& operator=(const CKVCommandHistory&) = delete;

  // Opens a new recording group, discarding one still open.
  void BeginGroup();
  // Appends to the recording group. Without one the command is destroyed, nothing is recorded
  // and the position moves to the last step.
  void AddCommand(std::unique_ptr<CKVCommand> command);
  // Closes the recording group as the newest step; false (and nothing kept) when it is empty.
  bool EndGroup();
  // Deletes every step and the recording group; the position becomes -1.
  void Clear();

  bool IsRecording() const { return m_recording != nullptr; }
  const Group* GetRecordingGroup() const { return m_recording.get(); }
  const std::vector<std::unique_ptr<Group>>& GetSteps() const { return m_steps; }
  int32_t GetPosition() const { return m_position; }

 private:
  std::vector<std::unique_ptr<Group>> m_steps;
  std::unique_ptr<Group> m_recording;
  int32_t m_position = -1;
};
