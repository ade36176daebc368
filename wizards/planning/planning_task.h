// A project's tasks: a tree under a hidden root. A task with children is a summary task and takes
// its dates, duration and completion from them; a leaf keeps a start and finish on working days.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvwiz {

class CPPTaskTree;

class CPPTask {
 public:
  // Joins the parent's children at the index (appended past the end), dated today.
  CPPTask(CPPTask* parent, int index, CPPTaskTree* tree);
  virtual ~CPPTask();
  CPPTask(const CPPTask&) = delete;
  CPPTask& operator=(const CPPTask&) = delete;

  CPPTask* CreateChild(int index);

  const std::u16string& GetName() const { return m_name; }
  void SetName(const std::u16string& name);
  double GetStart() const;
  void SetStart(double start);
  double GetFinish() const;
  void SetFinish(double finish);
  double GetDuration() const;
  void SetDuration(double days);
  double GetComplete() const;
  void SetComplete(double percent);
  double GetTotalDuration() const;
  double GetCompletedDays() const;
  bool HasZeroDurationMark() const { return m_zeroDuration; }

  void MoveTo(CPPTask* parent, int index);
  bool IsAncestorOf(const CPPTask* task) const;

  CPPTask* GetParent() const { return m_parent; }
  const std::vector<CPPTask*>& GetChildren() const { return m_children; }
  bool IsSummary() const { return !m_children.empty(); }
  int IndexInParent() const;
  // Ancestors counting the root: 1 for a top-level task.
  int GetLevel() const;

 private:
  friend class CPPTaskTree;
  void Detach();

  CPPTask* m_parent = nullptr;
  std::vector<CPPTask*> m_children;
  CPPTaskTree* m_tree = nullptr;
  std::u16string m_name;
  double m_start = 0.0;
  double m_finish = 0.0;
  double m_complete = 0.0;
  bool m_zeroDuration = false;
};

class CPPTaskTree {
 public:
  CPPTaskTree();
  ~CPPTaskTree();
  CPPTaskTree(const CPPTaskTree&) = delete;
  CPPTaskTree& operator=(const CPPTaskTree&) = delete;

  CPPTask* GetRoot() const { return m_root; }
  // The child of the parent (the root when null) at the index.
  CPPTask* CreateTask(CPPTask* parent, int index);
  bool MoveUp(CPPTask* task);
  bool MoveDown(CPPTask* task);
  void DeleteAll();
  static void RemoveNested(std::vector<CPPTask*>& tasks);
  static void DeleteTask(CPPTask* task);
  static bool IndentTask(CPPTask* task);
  static bool OutdentTask(CPPTask* task);

  // Every task but the root, a task before its children.
  std::vector<CPPTask*> PreOrder() const;
  size_t TaskCount() const { return m_tasks.size(); }

 private:
  friend class CPPTask;
  CPPTask* m_root = nullptr;
  std::vector<CPPTask*> m_tasks;  // every task, the root included; not owned here
};

// The name a new task takes: "Task" and the next value of a counter the process shares.
std::u16string NextPlanningTaskName();

}  // namespace kvwiz
