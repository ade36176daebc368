/*
 * Keeps tasks in a tree of parent and child links, plus a flat list of every task in m_tasks. The
 * constructor enters a task in both and the destructor removes it from both, so neither keeps a
 * pointer to a deleted task. A parent owns its children, and the tree owns a root that stands
 * above the visible tasks. Tasks without children store their dates, while a parent's dates are
 * worked out from its children on each call.
 */
#include "wizards/planning/planning_task.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "platform/text_encoding.h"
#include "wizards/planning/planning_dates.h"

namespace kvwiz {

std::u16string NextPlanningTaskName() {
  // Shared by all trees in the process. Each constructed task uses up a number, the root included,
  // and numbers are not reused.
  static std::atomic<int> counter{0};
  return u"Task " + kvplatform::Utf8ToUtf16String(std::to_string(counter++));
}

CPPTask::CPPTask(CPPTask* parent, int index, CPPTaskTree* tree) : m_parent(parent), m_tree(tree) {
  if (m_parent != nullptr) {
    auto& siblings = m_parent->m_children;
    // A negative index inserts at the front and one past the end appends.
    const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
  }
  if (m_tree != nullptr) m_tree->m_tasks.push_back(this);
  m_name = NextPlanningTaskName();
  m_start = m_finish = NextWorkingSerial(std::floor(TodaySerial()));
}

// Deletes the subtree first. Each child's destructor detaches it from m_children, which is what
// ends the loop. Tasks must therefore come from new, as CreateChild does.
CPPTask::~CPPTask() {
  while (!m_children.empty()) delete m_children.back();
  Detach();
  if (m_tree != nullptr) {
    auto& all = m_tree->m_tasks;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
  }
}

// Only cuts the link to the parent. The task stays in m_tasks and has no owner until it gets a new
// parent or is deleted.
void CPPTask::Detach() {
  if (m_parent == nullptr) return;
  auto& siblings = m_parent->m_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_parent = nullptr;
}

CPPTask* CPPTask::CreateChild(int index) { return new CPPTask(this, index, m_tree); }

void CPPTask::SetName(const std::u16string& name) { m_name = name; }

double CPPTask::GetStart() const {
  if (m_children.empty()) return m_start;
  double start = 0.0;
  for (const CPPTask* child : m_children) {
    const double value = child->GetStart();
    // A date of 0 counts as not set and is passed over; if no child has a date, the result is 0.
    if (value == 0.0) continue;
    if (start == 0.0 || value < start) start = value;
  }
  return start;
}

double CPPTask::GetFinish() const {
  if (m_children.empty()) return m_finish;
  double finish = 0.0;
  for (const CPPTask* child : m_children) {
    const double value = child->GetFinish();
    if (value == 0.0) continue;
    if (finish == 0.0 || value > finish) finish = value;
  }
  return finish;
}

// For a parent this counts the working days of the whole span, gaps included. Children on Monday
// to Tuesday and Thursday to Friday give 5, while GetTotalDuration gives 4.
double CPPTask::GetDuration() const {
  if (m_zeroDuration) return 0.0;
  return static_cast<double>(CountWorkingDays(GetStart(), GetFinish()));
}

double CPPTask::GetTotalDuration() const {
  if (m_children.empty()) return GetDuration();
  double total = 0.0;
  for (const CPPTask* child : m_children) total += child->GetDuration();
  return total;
}

double CPPTask::GetCompletedDays() const {
  if (m_children.empty()) return m_complete * GetDuration() * 0.01;
  double done = 0.0;
  for (const CPPTask* child : m_children) done += child->GetCompletedDays();
  return done;
}

// Weights children by length: 4 days at 50 percent and 1 day at 100 percent make 3 of 5 days, so
// 60. With a total of 0 the division is skipped and the task's own stored percentage is used.
double CPPTask::GetComplete() const {
  if (!m_children.empty()) {
    const double total = GetTotalDuration();
    if (total > 0) return GetCompletedDays() / total * 100;
  }
  return m_complete;
}

void CPPTask::SetStart(double start) {
  if (IsSummary()) return;
  // Read before the start moves, since the duration is counted from the stored dates. SetDuration
  // then finds the finish that keeps the same number of working days.
  const double days = GetDuration();
  m_start = NextWorkingSerial(std::floor(start));
  SetDuration(days);
}

void CPPTask::SetFinish(double finish) {
  if (IsSummary()) return;
  m_finish = NextWorkingSerial(std::floor(finish));
  // A finish before the start pulls the start back with it, so the two are never out of order.
  if (m_start > m_finish) m_start = m_finish;
}

void CPPTask::SetDuration(double days) {
  if (IsSummary()) return;
  const double n = std::isnan(days) ? 0.0 : std::trunc(days);
  if (n <= 0) {
    // A flag is needed because equal start and finish dates would count as one working day.
    m_zeroDuration = true;
    SetFinish(m_start);
    return;
  }
  m_zeroDuration = false;
  // First guesses the finish as if there were no weekends, then adds the shortfall until the count
  // fits. Four days from Thursday 5 guess Sunday 8, which SetFinish moves to Monday 9. That counts
  // 3, so the next try is 10 and counts 4.
  double finish = m_start + n - 1;
  for (;;) {
    SetFinish(finish);
    const double counted = GetDuration();
    if (counted >= n) break;
    const double next = m_finish + (n - counted);
    // At the last date a serial may hold the count cannot grow any more.
    if (next <= finish || m_finish >= kPlanningLastSerial) break;
    finish = next;
  }
}

void CPPTask::SetComplete(double percent) {
  if (IsSummary()) return;
  m_complete = std::isnan(percent) || percent < 0 ? 0.0 : percent;
}

void CPPTask::MoveTo(CPPTask* parent, int index) {
  // Moving a task under itself or one of its descendants would cut a loop off from the root, so it
  // is refused.
  if (parent == nullptr || parent == this || IsAncestorOf(parent)) return;
  Detach();
  m_parent = parent;
  auto& siblings = parent->m_children;
  // The index counts the siblings left after the detach, which matters when moving within the same
  // parent.
  const size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool CPPTask::IsAncestorOf(const CPPTask* task) const {
  for (const CPPTask* up = task ? task->m_parent : nullptr; up != nullptr; up = up->m_parent) {
    if (up == this) return true;
  }
  return false;
}

// The root, having no parent, gives -1.
int CPPTask::IndexInParent() const {
  if (m_parent == nullptr) return -1;
  const auto& siblings = m_parent->m_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The root is level 0, so top-level tasks are level 1.
int CPPTask::GetLevel() const {
  int level = 0;
  for (const CPPTask* up = m_parent; up != nullptr; up = up->m_parent) ++level;
  return level;
}

// Created in the body because the task's constructor adds itself to m_tasks, which has to exist by
// then.
CPPTaskTree::CPPTaskTree() { m_root = new CPPTask(nullptr, 0, this); }

CPPTaskTree::~CPPTaskTree() { delete m_root; }

CPPTask* CPPTaskTree::CreateTask(CPPTask* parent, int index) {
  return (parent != nullptr ? parent : m_root)->CreateChild(index);
}

bool CPPTaskTree::MoveUp(CPPTask* task) {
  if (task == nullptr || task->m_parent == nullptr) return false;
  const int index = task->IndexInParent();
  if (index <= 0) return false;
  auto& siblings = task->m_parent->m_children;
  std::swap(siblings[index - 1], siblings[index]);
  return true;
}

bool CPPTaskTree::MoveDown(CPPTask* task) {
  if (task == nullptr || task->m_parent == nullptr) return false;
  const int index = task->IndexInParent();
  auto& siblings = task->m_parent->m_children;
  if (index < 0 || index + 1 >= static_cast<int>(siblings.size())) return false;
  std::swap(siblings[index], siblings[index + 1]);
  return true;
}

void CPPTaskTree::DeleteAll() {
  while (!m_root->m_children.empty()) delete m_root->m_children.back();
}

// Keeps only tasks with no ancestor in the list, in their old order. Without this, deleting a
// parent would free a nested task whose pointer is still waiting in the list.
void CPPTaskTree::RemoveNested(std::vector<CPPTask*>& tasks) {
  std::vector<CPPTask*> kept;
  for (CPPTask* task : tasks) {
    const bool nested = std::any_of(tasks.begin(), tasks.end(),
                                    [task](const CPPTask* other) { return other->IsAncestorOf(task); });
    if (!nested) kept.push_back(task);
  }
  tasks = std::move(kept);
}

void CPPTaskTree::DeleteTask(CPPTask* task) {
  // The root has no parent, so this can't delete it.
  if (task != nullptr && task->m_parent != nullptr) delete task;
}

// The task becomes the last child of the sibling above it; a first child has none and stays put.
bool CPPTaskTree::IndentTask(CPPTask* task) {
  if (task == nullptr || task->m_parent == nullptr) return false;
  const int index = task->IndexInParent();
  if (index <= 0) return false;
  CPPTask* previous = task->m_parent->m_children[index - 1];
  task->MoveTo(previous, static_cast<int>(previous->m_children.size()));
  return true;
}

bool CPPTaskTree::OutdentTask(CPPTask* task) {
  if (task == nullptr || task->m_parent == nullptr) return false;
  CPPTask* parent = task->m_parent;
  CPPTask* grandparent = parent->m_parent;
  if (grandparent == nullptr) return false;
  const int index = task->IndexInParent();
  // Copied before any move, since MoveTo changes the vector it comes from.
  const std::vector<CPPTask*> after(parent->m_children.begin() + index + 1, parent->m_children.end());
  task->MoveTo(grandparent, parent->IndexInParent() + 1);
  // Later siblings become children of the moved task, which keeps the order of rows. With A, B and
  // C under P, outdenting B leaves A under P, puts B after P and C under B.
  for (CPPTask* sibling : after) sibling->MoveTo(task, static_cast<int>(task->m_children.size()));
  return true;
}

std::vector<CPPTask*> CPPTaskTree::PreOrder() const {
  std::vector<CPPTask*> order;
  order.reserve(m_tasks.size());
  // Children are pushed in reverse so that the first is popped first. An explicit stack keeps deep
  // trees from using up the call stack, and the root itself is left out.
  std::vector<CPPTask*> stack(m_root->m_children.rbegin(), m_root->m_children.rend());
  while (!stack.empty()) {
    CPPTask* task = stack.back();
    stack.pop_back();
    order.push_back(task);
    stack.insert(stack.end(), task->m_children.rbegin(), task->m_children.rend());
  }
  return order;
}

}  // namespace kvwiz
