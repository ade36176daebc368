// The document's undo history: undo steps oldest first, the position of the step Undo replays
// next, the group being recorded, the limit on the number of steps and the menu texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/commands/command_group.h"

class CKVCommand;
class CKVObject;

class CKVCommandHistory {
 public:
  using Group = CKVCommandGroup;
  static constexpr int32_t kDefaultUndoLimit = 30;

  CKVCommandHistory();
  ~CKVCommandHistory();
  CKVCommandHistory(const CKVCommandHistory&) = delete;
  CKVCommandHistory& operator=(const CKVCommandHistory&) = delete;

  // Opens a new recording group, discarding one still open.
  void BeginGroup();
  // Appends to the recording group. Without one the command is destroyed, nothing is recorded
  // and the position moves to the last step.
  void AddCommand(std::unique_ptr<CKVCommand> command);
  // Closes the recording group. Without a target it becomes the newest step (the redo steps
  // and, at the limit, the oldest step go); with one, the target's commands are replaced by the
  // recorded ones and the target keeps its place and its menu texts. False, with nothing kept,
  // when no group is open or it is empty.
  bool EndGroup(Group* target = nullptr);
  // Closes the recording group without making it a step: the caller gets its commands.
  std::unique_ptr<Group> TakeRecordingGroup() { return std::move(m_recording); }
  // False when the newest recorded command says the object was just added by this step.
  bool ShouldRecordFor(const CKVObject* object) const;
  // Turns the step at the position back into the recording group; unless `discardRecorded`,
  // the commands recorded so far are appended to it first. False without a recording group or
  // without steps.
  bool ReopenLastStep(bool discardRecorded);

  // The step at the position, then the position moves back; callers check CanUndo first.
  Group* StepBack();
  // The position moves forward and its step is answered; callers check CanRedo first.
  Group* StepForward();
  // Null when the position is outside the list.
  Group* GetCurrentStep();
  bool DeleteCurrentStep();
  void DropRedoSteps();
  // Drops the recording group; the position becomes the newest step (-1 when none).
  void ResetPosition();
  // Deletes every step and the recording group; the position becomes -1.
  void Clear();
  // At least 1. Surplus steps go whole: the redo steps first, then the oldest.
  void SetUndoLimit(int32_t limit);
  int32_t GetUndoLimit() const { return m_limit; }

  bool CanUndo() const { return m_position != -1; }
  bool CanRedo() const { return m_position + 1 != static_cast<int32_t>(m_steps.size()); }
  // Menu texts: "&Undo" / "&Redo", the step's description and the accelerator, or "Can't Undo"
  // / "Can't Redo" when there is nothing to replay.
  std::u16string GetUndoText() const;
  std::u16string GetRedoText() const;

  bool IsRecording() const { return m_recording != nullptr; }
  const Group* GetRecordingGroup() const { return m_recording.get(); }
  Group* GetRecordingGroup() { return m_recording.get(); }
  const std::vector<std::unique_ptr<Group>>& GetSteps() const { return m_steps; }
  int32_t GetPosition() const { return m_position; }

 private:
  void DropOldestSteps(size_t count);

  std::vector<std::unique_ptr<Group>> m_steps;
  std::unique_ptr<Group> m_recording;
  int32_t m_position = -1;
  int32_t m_limit = kDefaultUndoLimit;
};
