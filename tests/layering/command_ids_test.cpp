// Command ids are stored in settings (tool-bar records, key customisations), so each value has one
// name, in one header, and that name has a row in the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kCommandSourceRoot = KV_SOURCE_DIR;
constexpr const char* kCommandIdsHeader = "toolkit/commands/command_ids.h";

std::string CommandSourceText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsCommandSourceFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".h" || extension == ".cpp";
}

TEST(CommandIds, EachIdIsDefinedOnceUnderOneNameInTheCommandHeader) {
  const std::regex definition(
      R"(constexpr\s+(?:uint32_t|int32_t|uint16_t|int|unsigned)\s+(kCommand\w+)\s*=\s*(0x[0-9A-Fa-f]+|\d+))");
  std::map<uint32_t, std::string> nameOfValue;
  std::map<std::string, std::string> whereDefined;
  for (auto it = fs::recursive_directory_iterator(kCommandSourceRoot); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsCommandSourceFile(it->path())) continue;
    const std::string path = it->path().lexically_relative(kCommandSourceRoot).generic_string();
    if (path.starts_with("tests/")) continue;  // test fixtures make up ids of their own
    std::istringstream lines(CommandSourceText(it->path()));
    for (std::string line; std::getline(lines, line);) {
      // The expression runs only on the few lines that can hold a definition.
      std::smatch m;
      if (line.find("constexpr") == std::string::npos || line.find("kCommand") == std::string::npos) continue;
      if (!std::regex_search(line, m, definition)) continue;
      const std::string constant = m[1];
      EXPECT_EQ(path, kCommandIdsHeader) << constant << " is defined outside the command header";
      const auto value = static_cast<uint32_t>(std::stoul(m[2], nullptr, 0));
      const auto [known, added] = nameOfValue.emplace(value, constant);
      EXPECT_TRUE(added) << value << " is both " << known->second << " and " << constant << " (" << path << ")";
      EXPECT_TRUE(whereDefined.emplace(constant, path).second) << constant << " is defined twice";
    }
  }
  EXPECT_FALSE(nameOfValue.empty());

  // The names the registry's rows mention: a single command's, or a range's first and last.
  std::set<std::string> registered;
  std::istringstream registry(CommandSourceText(kCommandSourceRoot / "toolkit/commands/command_registry.cpp"));
  const std::regex word(R"(kCommand\w+)");
  for (std::string line; std::getline(registry, line);) {
    if (line.find("KV_COMMAND") == std::string::npos) continue;
    for (std::sregex_iterator m(line.begin(), line.end(), word); m != std::sregex_iterator(); ++m) {
      registered.insert(m->str());
    }
  }
  for (const auto& [constant, path] : whereDefined) {
    EXPECT_EQ(registered.count(constant), 1u) << constant << " has no registry row";
  }
}

}  // namespace
