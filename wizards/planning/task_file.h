// The task file: one line a task in pre-order, tab-separated: level, summary flag, name,
// duration, start, finish, complete. Written as UTF-8 through a temporary file renamed over the
// old one; read as UTF-8, a line that is not UTF-8 as Latin-1.
#pragma once

#include <string>
#include <string_view>

namespace kvwiz {

class CPPTaskTree;

// Trees deeper than this come only from damaged files; deeper lines join the deepest level.
inline constexpr int kPlanningMaxTaskLevel = 200;

// The file's text for the tree.
std::string WriteTaskText(const CPPTaskTree& tree);
// Replaces the tree's tasks with those of the text; reading stops at the first line that does not
// parse, keeping the tasks read before it. Answers the number of lines read.
size_t ReadTaskText(std::string_view text, CPPTaskTree& tree);

class CPPTaskStore {
 public:
  virtual bool Load() = 0;
  virtual bool Save() = 0;
  virtual ~CPPTaskStore() = default;
};

class CPPTaskStoreFile : public CPPTaskStore {
 public:
  CPPTaskStoreFile(std::u16string path, CPPTaskTree* tree);
  // A file that is missing or cannot be read leaves the tree empty and still answers true.
  bool Load() override;
  // False, the old file kept, when the file cannot be written; LastError() then says why.
  bool Save() override;
  const std::u16string& LastError() const { return m_error; }

 private:
  CPPTaskTree* m_tree;
  std::u16string m_path;
  std::u16string m_error;
};

}  // namespace kvwiz
