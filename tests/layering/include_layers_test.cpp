// Every include of the source tree against the allowed order of the libraries, and the check
// itself on small tables where the answer is known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/layering/include_layers.h"

namespace {

namespace fs = std::filesystem;

// The walks over the tree start here. The table's folders are relative to this root, so paths are
// made relative to it before they are checked.
const fs::path kSourceRoot = KV_SOURCE_DIR;

// A missing file is recorded with EXPECT and not ASSERT, because ASSERT needs a function that
// returns void. The test then goes on with whatever the reader makes of the failed stream.
KVLayerTable TreeTable() {
  std::ifstream in(kSourceRoot / "tests/layering/allowed_dependencies.txt");
  EXPECT_TRUE(in) << "the table of allowed dependencies is missing";
  return ReadLayerTable(in);
}

// The comparison is exact and includes the dot, so x.CPP or a name without an extension is passed
// over.
bool IsSourceFile(const fs::path& path) {
  static const std::set<std::string> kExtensions = {".h", ".hpp", ".c", ".cc", ".cpp", ".cxx"};
  return kExtensions.count(path.extension().string()) != 0;
}

// Puts the messages into one string, so that a comparison with "" prints the whole list on
// failure. Each message ends in a newline, which an expected text has to include.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeLayers, TheTableIsReadableAndOneWay) {
  const KVLayerTable table = TreeTable();
  EXPECT_EQ(Joined(CheckLayerTable(table)), "");
  // Every folder the build names as a library has its place, before its first file too.
  std::ifstream in(kSourceRoot / "CMakeLists.txt");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string root = text.str();
  const size_t start = root.find("set(KV_FOLDERS");
  // The arithmetic below needs a real position: npos + 14 would wrap round to 13 and cut the text
  // at an unrelated place.
  ASSERT_NE(start, std::string::npos);
  // 14 is the length of "set(KV_FOLDERS". The piece runs from there to the next closing bracket,
  // so a bracket or a comment inside the list would change what is read as folder names.
  std::istringstream folders(root.substr(start + 14, root.find(')', start) - start - 14));
  size_t named = 0;
  for (std::string folder; folders >> folder; ++named) {
    EXPECT_EQ(table.libraries.count(folder), 1u) << folder;
  }
  // With an empty list the loop above would check nothing and still pass.
  EXPECT_GT(named, 0u);
}

// The targets of the whole tree are gathered before the check, since a link may name a target made
// in a CMakeLists.txt that the walk reaches later.
TEST(IncludeLayers, EveryLinkOfTheTreeFollowsTheTable) {
  const KVLayerTable table = TreeTable();
  std::vector<KVLinkedTarget> targets;
  // The iterator is written out because skipping a folder needs a call on the iterator itself,
  // which a range-based for would hide.
  for (auto it = fs::recursive_directory_iterator(kSourceRoot); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    // Matches the start of the name at any depth, so build-debug is left out, and so would be a
    // source folder called builders.
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
      // Has to come before the ++it that would otherwise step into the folder.
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || name != "CMakeLists.txt") continue;
    std::ifstream in(it->path());
    std::ostringstream text;
    text << in.rdbuf();
    // generic_string gives forward slashes on every platform, as the table uses. The
    // CMakeLists.txt of the root itself gets the folder ".".
    const std::string folder = it->path().parent_path().lexically_relative(kSourceRoot).generic_string();
    for (KVLinkedTarget& target : ReadLinkedTargets(folder, text.str())) targets.push_back(std::move(target));
  }
  EXPECT_GT(targets.size(), 0u);
  EXPECT_EQ(Joined(CheckLinks(table, targets)), "");
}

TEST(IncludeLayers, LinksAgainstTheOrderAreNamed) {
  std::istringstream in(R"(
library low:
library middle: low
library high: middle
library tests/high: high
)");
  const KVLayerTable table = ReadLayerTable(in);
  std::vector<KVLinkedTarget> targets;
  // Each entry is a folder and the text of its CMakeLists.txt. kv_options, Qt6::Widgets and
  // QT_FONTS give no message because no kv_library here makes them, and the call after the # must
  // not count.
  const std::pair<const char*, const char*> kLists[] = {
      {"low", "kv_library(kv_low)  # kv_library(kv_commented DEPENDS kv_high)"},
      {"middle", "kv_library(kv_middle DEPENDS kv_low Qt6::Widgets)"},
      {"middle/parts", "add_library(kv_parts OBJECT x.cpp)\ntarget_link_libraries(kv_parts PUBLIC kv_options\n  kv_high)"},
      {"high", "kv_library(kv_high DEPENDS kv_middle)\ntarget_link_libraries(kv_middle INTERFACE kv_high)"},
      {"tests/high", "kv_test_suite(high DEPENDS kv_high kv_low QT_FONTS)"},
      {"low/tool", "kv_benchmark(low_bench SOURCES a.cpp DEPENDS kv_middle)"},
  };
  for (const auto& [folder, text] : kLists) {
    for (KVLinkedTarget& target : ReadLinkedTargets(folder, text)) targets.push_back(std::move(target));
  }
  // A message names the file that holds the link but judges the library that made the target:
  // kv_middle linked from high's file is still held to what middle may include. low/tool has no
  // line in the table and falls under low. The messages follow the order in which the lists were
  // added.
  EXPECT_EQ(Joined(CheckLinks(table, targets)),
            "middle/parts/CMakeLists.txt: kv_parts links kv_high of high, which middle may not include\n"
            "high/CMakeLists.txt: kv_middle links kv_high of high, which middle may not include\n"
            "low/tool/CMakeLists.txt: low_bench links kv_middle of middle, which low may not include\n");
}

TEST(IncludeLayers, EveryIncludeOfTheTreeFollowsTheTable) {
  const KVLayerTable table = TreeTable();
  std::vector<std::string> problems;
  // Both checks below add to this one set, so the search for unused exceptions has to come after
  // the two of them.
  std::set<std::pair<std::string, std::string>> usedExceptions;
  std::vector<KVSourceText> files;
  for (auto it = fs::recursive_directory_iterator(kSourceRoot); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !IsSourceFile(it->path())) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string path = it->path().lexically_relative(kSourceRoot).generic_string();
    for (std::string& problem : CheckIncludes(table, path, text.str(), &usedExceptions)) {
      problems.push_back(std::move(problem));
    }
    // Kept until the walk ends, because the header that defines a class may be read after the file
    // that declares it ahead.
    files.push_back({path, text.str()});
  }
  EXPECT_GT(files.size(), 0u);
  EXPECT_EQ(Joined(problems), "");
  EXPECT_EQ(Joined(CheckClassNames(table, files, &usedExceptions)), "");
  // An exception nothing needs any more leaves the table, so the list only shrinks.
  for (const auto& exception : table.exceptions) {
    EXPECT_EQ(usedExceptions.count(exception), 1u)
        << "exception " << exception.first << " " << exception.second << " is no longer needed";
  }
}

// side and middle both stand on low but not on each other, which gives a forbidden include between
// neighbours as well as upward ones.
constexpr const char* kSmallTable = R"(
library low:
library middle: low
library high: middle gui
library high/plugins: high
library side: low system
headers gui: <Gui*
headers system: <unistd.h> <sys/*>
exception side/legacy.cpp middle/old.h: kept until the old reader goes
)";

struct IncludeLayerCase {
  const char* path;
  const char* text;
  const char* problem;  // a part of the one message expected; null: no message
};

TEST(IncludeLayers, IncludesAgainstTheOrderAreNamed) {
  std::istringstream in(kSmallTable);
  const KVLayerTable table = ReadLayerTable(in);
  // A mistake in the table itself would otherwise show up as puzzling results in the cases below.
  ASSERT_EQ(Joined(CheckLayerTable(table)), "");
  // Relative includes count from the file's own folder: "../b.h" in high/plugins is high/b.h,
  // which is allowed, while "../../high/c.h" in middle/x is high/c.h, which is not. A quoted name
  // without a folder gives no message.
  const IncludeLayerCase cases[] = {
      {"high/a.cpp", "#include \"low/b.h\"\n", nullptr},  // reached through middle
      {"high/plugins/a.cpp", "#include \"high/c.h\"\n", nullptr},
      {"high/a.cpp", "#include \"high/plugins/p.h\"\n", "belongs to high/plugins, which high may not"},
      {"low/a.cpp", "  #  include \"middle/m.h\"\n", "belongs to middle, which low may not include"},
      {"side/a.cpp", "#include \"middle/m.h\"\n", "belongs to middle, which side may not include"},
      {"side/legacy.cpp", "#include \"middle/old.h\"\n", nullptr},
      {"side/legacy.cpp", "#include \"middle/new.h\"\n", "which side may not include"},
      {"middle/a.cpp", "#include \"nowhere/x.h\"\n", "is in no library of the table"},
      {"middle/a.cpp", "#include \"local.h\"\n#include <vector>\n", nullptr},
      {"high/plugins/a.cpp", "#include \"../b.h\"\n", nullptr},
      {"middle/x/a.cpp", "#include \"../../high/c.h\"\n", "belongs to high, which middle may not"},
      {"high/a.cpp", "#include <GuiWindow>\n", nullptr},
      {"high/plugins/a.cpp", "#include <GuiWindow>\n", "is a gui header, which high/plugins may not"},
      {"side/a.cpp", "#include <sys/stat.h>\n", nullptr},
      {"middle/a.cpp", "#include <unistd.h>\n", "is a system header, which middle may not include"},
      {"elsewhere/a.cpp", "", "no library of the table holds this file"},
  };
  for (const IncludeLayerCase& c : cases) {
    const std::vector<std::string> problems = CheckIncludes(table, c.path, c.text, nullptr);
    if (c.problem == nullptr) {
      EXPECT_EQ(Joined(problems), "") << c.path << " " << c.text;
    } else {
      // ASSERT, because problems[0] is read next. It ends the test, so the cases after a failing
      // one do not run.
      ASSERT_EQ(problems.size(), 1u) << c.path << " " << c.text;
      EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
  }
}

TEST(IncludeLayers, LowerLibrariesNameNoHigherClasses) {
  std::istringstream in(kSmallTable);
  const KVLayerTable table = ReadLayerTable(in);
  // KVShared is defined in both high and low, and the definition within reach is enough for
  // low/archive.h. CUnknown is defined nowhere and gives no message. high/plugins may include
  // high, so its CWindow passes.
  const std::vector<KVSourceText> files = {
      {"high/window.h", "class CWindow : public CBase {\n};\nstruct KVShared {};\n"},
      {"low/shared.h", "struct KVShared {\n};\n"},
      {"low/archive.h", "class CWindow;\nclass CUnknown;\nstruct KVShared;\n"},
      {"middle/user.h", "class CWindow;\n"},
      {"high/plugins/p.h", "class CWindow;\n"},
      {"side/page.cpp", "class CWindow final {};\n"},  // a source file's own class is its alone
      {"low/other.h", "class CLater;  // defined below\nclass CLater {};\n"},
  };
  const std::vector<std::string> problems = CheckClassNames(table, files);
  ASSERT_EQ(problems.size(), 2u) << Joined(problems);
  EXPECT_EQ(problems[0], "low/archive.h:1: CWindow is defined in high, which low may not include");
  EXPECT_EQ(problems[1], "middle/user.h:1: CWindow is defined in high, which middle may not include");
}

TEST(IncludeLayers, TablesThatCannotHoldAreRefused) {
  // The first table's cycle shows only when the names are followed from a to b to c and back to a;
  // no library there names itself.
  const struct {
    const char* table;
    const char* problem;
  } cases[] = {
      {"library a: b\nlibrary b: c\nlibrary c: a\n", "the libraries form a cycle"},
      {"library a: nothing\n", "names nothing, which is neither"},
      {"library a:\nexception a/x.cpp b/y.h:\n", "exception without its reason"},
      {"library a:\nexception z/x.cpp b/y.h: old\n", "which no library holds"},
      {"library a:\nlibrary a:\n", "given twice"},
      {"a b c\n", "no 'kind name:'"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.table);
    // Lines the reader could not take have to come out of CheckLayerTable too, since its result is
    // all that is searched.
    const std::string problems = Joined(CheckLayerTable(ReadLayerTable(in)));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << c.table << " gave: " << problems;
  }
}

}  // namespace
