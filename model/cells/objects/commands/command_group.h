// One undo step: the commands of one user action in recording order, with the menu texts the
// step was given when it was recorded.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CKVCommand;

// The highest object id (-1: not known) and the sub-id counter of each page, by page id.
struct KVIdCounters {
  int32_t highestId = -1;
  int32_t nextResourceHandle = -1;
  std::vector<std::pair<int32_t, int32_t>> pageSubIds;
};

class CKVCommandGroup {
 public:
  using Commands = std::vector<std::unique_ptr<CKVCommand>>;

  CKVCommandGroup();
  ~CKVCommandGroup();
  CKVCommandGroup(const CKVCommandGroup&) = delete;
  CKVCommandGroup& operator=(const CKVCommandGroup&) = delete;

  // Destroys the commands, newest first.
  void Clear();

  size_t size() const { return m_commands.size(); }
  bool empty() const { return m_commands.empty(); }
  const std::unique_ptr<CKVCommand>& operator[](size_t i) const { return m_commands[i]; }
  Commands::const_iterator begin() const { return m_commands.begin(); }
  Commands::const_iterator end() const { return m_commands.end(); }
  Commands::const_reverse_iterator rbegin() const { return m_commands.rbegin(); }
  Commands::const_reverse_iterator rend() const { return m_commands.rend(); }
  void push_back(std::unique_ptr<CKVCommand> command);
  Commands& GetCommands() { return m_commands; }

  // The menu texts stay those of the action that made the step: a replay rewrites the commands
  // into generic ones whose own description would say less (or something else).
  bool HasDescription() const { return m_described; }
  const std::u16string& GetUndoDescription() const { return m_undoText; }
  const std::u16string& GetRedoDescription() const { return m_redoText; }
  void SetDescription(std::u16string undoText, std::u16string redoText);

  // The document's id counters before and after the action. Undo puts the first back and Redo
  // the second, so that a step that made objects leaves the counters (which the file keeps) as
  // it found them.
  const KVIdCounters& GetCountersBefore() const { return m_countersBefore; }
  const KVIdCounters& GetCountersAfter() const { return m_countersAfter; }
  void SetCountersBefore(KVIdCounters counters) { m_countersBefore = std::move(counters); }
  void SetCountersAfter(KVIdCounters counters) { m_countersAfter = std::move(counters); }

 private:
  Commands m_commands;
  std::u16string m_undoText;
  std::u16string m_redoText;
  bool m_described = false;
  KVIdCounters m_countersBefore;
  KVIdCounters m_countersAfter;
};
