// Task files as a script or another program may leave them: reading keeps what parses, and what
// it read writes out and reads back to the same tasks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvwiz::CPPTaskTree tree;
  kvwiz::ReadTaskText(std::string_view(reinterpret_cast<const char*>(data), size), tree);
  const std::string written = kvwiz::WriteTaskText(tree);
  kvwiz::CPPTaskTree again;
  if (kvwiz::ReadTaskText(written, again) != tree.PreOrder().size()) std::abort();
  for (const kvwiz::CPPTask* task : again.PreOrder()) {
    if (task->GetLevel() < 1 || task->GetLevel() > kvwiz::kPlanningMaxTaskLevel) std::abort();
  }
  return 0;
}
