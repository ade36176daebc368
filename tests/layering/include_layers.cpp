/*
 * Checks source and CMake texts against a table that says which library may use which.
 * ReadLayerTable builds the table, and the check functions take it together with texts the caller
 * has read; nothing here opens a file. One rule serves includes, forward declarations and links
 * alike: a library may use itself and whatever it reaches through the libraries it names. Each
 * check returns its problems as texts, and an empty list means that it found none. Exceptions that
 * were needed are noted in a set the caller may pass.
 */
#include "tests/layering/include_layers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>

namespace {

// Counts '\r' as blank, so a table with Windows line ends reads the same.
std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  // A text of blanks alone ends here; substr would throw if it were given npos as its start.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// Splits at any white space, newlines included, so a CMake call spread over several lines gives
// the same words as one on a single line.
std::vector<std::string> Words(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A '*' counts only at the end of a pattern, where it matches any rest: "<Q*" matches
// "<QProcess>". Without it the whole header must be equal, brackets included.
bool HeaderMatches(std::string_view pattern, std::string_view header) {
  if (!pattern.empty() && pattern.back() == '*') {
    return header.substr(0, pattern.size() - 1) == pattern.substr(0, pattern.size() - 1);
  }
  return header == pattern;
}

// Every library `library` reaches through the libraries it names, itself left out unless a
// cycle leads back to it.
std::set<std::string> ReachedLibraries(const KVLayerTable& table, const std::string& library) {
  std::set<std::string> reached;
  std::function<void(const std::string&)> visit = [&](const std::string& from) {
    const auto found = table.libraries.find(from);
    if (found == table.libraries.end()) return;
    for (const std::string& name : found->second) {
      // insert succeeds only for a name not met before, which ends the walk even when the
      // libraries form a cycle. With a naming b and b naming a, the walk from a collects both, and
      // finding a in its own set is how CheckLayerTable notices the cycle. Names of header groups
      // are passed over.
      if (table.libraries.count(name) != 0 && reached.insert(name).second) visit(name);
    }
  };
  visit(library);
  return reached;
}

// The header an include line names: "folder/file.h" without its quotes, <header> with its
// brackets. False for any other line.
bool IncludedHeader(std::string_view line, bool& quoted, std::string& header) {
  // Blanks may stand before and after the '#', as the preprocessor allows.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string_view::npos || line.substr(at, 7) != "include") return false;
  at = line.find_first_not_of(" \t", at + 7);
  // Also turns away longer words such as include_next, where an underscore follows the seven
  // letters.
  if (at == std::string_view::npos || (line[at] != '"' && line[at] != '<')) return false;
  quoted = line[at] == '"';
  const size_t end = line.find(quoted ? '"' : '>', at + 1);
  if (end == std::string_view::npos) return false;
  // For "a/b.h" the quotes are dropped, so the rest can be used as a path. For <vector> the
  // brackets stay, and patterns of header groups have to contain them.
  header = quoted ? std::string(line.substr(at + 1, end - at - 1)) : std::string(line.substr(at, end - at + 1));
  return true;
}

// isalnum is undefined for negative values, which a plain char may hold, hence the cast.
bool IsNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The class or struct a line starts with, and whether the line only declares it ahead (';') or
// defines it ('{', ':', "final"). False for any other line.
bool ClassOfLine(std::string_view line, std::string& name, bool& aheadOnly) {
  // The keyword must start the line, so indented declarations, such as nested classes, are not
  // seen.
  size_t at = 0;
  if (line.starts_with("class ")) {
    at = 6;
  } else if (line.starts_with("struct ")) {
    at = 7;
  } else {
    return false;
  }
  const size_t end = std::find_if_not(line.begin() + at, line.end(), IsNameCharacter) - line.begin();
  if (end == at) return false;
  name = std::string(line.substr(at, end - at));
  std::string_view rest = line.substr(end);
  // find_first_not_of gives npos when nothing but spaces is left. min turns that into the whole
  // length, since removing more than the view holds is undefined.
  rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(' ')));
  if (rest.starts_with(";")) {
    aheadOnly = true;
    return true;
  }
  aheadOnly = false;
  // Anything else after the name, as in "struct A* next;", gives false. `name` has been set by
  // then, so callers may use it only when the result is true.
  return rest.starts_with("{") || rest.starts_with(":") || rest.starts_with("final");
}

}  // namespace

KVLayerTable ReadLayerTable(std::istream& in) {
  KVLayerTable table;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    // Everything from '#' on is a comment. Without one, find gives npos and the whole line is
    // kept.
    const std::string text = Trimmed(line.substr(0, line.find('#')));
    if (text.empty()) continue;
    const size_t colon = text.find(':');
    // The first colon divides the line: "exception a/b.cpp c/d.h: reason" gives three words before
    // it and "reason" after it. The number of words then tells which kinds of line it can be.
    const std::vector<std::string> head = Words(text.substr(0, colon));
    const std::string rest = colon == std::string::npos ? std::string() : Trimmed(text.substr(colon + 1));
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (colon == std::string::npos || head.empty()) {
      table.problems.push_back(where + "no 'kind name:' at the start");
    } else if (head[0] == "library" && head.size() == 2) {
      // emplace leaves an existing entry alone, so of two lines for one library the first one
      // counts.
      if (!table.libraries.emplace(head[1], Words(rest)).second) {
        table.problems.push_back(where + "library " + head[1] + " given twice");
      }
    } else if (head[0] == "headers" && head.size() == 2) {
      table.headerGroups[head[1]] = Words(rest);
    } else if (head[0] == "exception" && head.size() == 3) {
      // The reason is what makes an exception honest: one without it is refused.
      if (rest.empty()) table.problems.push_back(where + "exception without its reason");
      // Stored even when the reason is missing. That problem is already noted, and the include it
      // covers is not reported on top of it.
      table.exceptions.emplace(head[1], head[2]);
    } else {
      table.problems.push_back(where + "not a library, headers or exception line");
    }
  }
  return table;
}

// Finds the library with the longest folder that holds the path, so with "model" and
// "model/document" in the table, "model/document/a.h" belongs to the second. Returns an empty
// string if no folder fits.
std::string LibraryOf(const KVLayerTable& table, std::string_view path) {
  std::string best;
  for (const auto& [folder, names] : table.libraries) {
    // The path must be longer than the folder, which keeps the index below in range. The '/' right
    // after it stops "model" from claiming "models/a.h".
    if (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
        path[folder.size()] == '/' && folder.size() > best.size()) {
      best = folder;
    }
  }
  return best;
}

// An empty `to`, meaning no library, is refused for every real library, as no set of reached names
// contains it.
bool MayInclude(const KVLayerTable& table, const std::string& from, const std::string& to) {
  return from == to || ReachedLibraries(table, from).count(to) != 0;
}

// Works in two passes: the first gathers definitions and forward declarations from all files, the
// second judges the declarations. A single pass would miss classes defined in a file that comes
// later in the list.
std::vector<std::string> CheckClassNames(const KVLayerTable& table, const std::vector<KVSourceText>& files,
                                         std::set<std::pair<std::string, std::string>>* usedExceptions) {
  std::map<std::string, std::set<std::string>> definedIn;  // class -> libraries whose headers define it
  struct AheadDeclaration {
    std::string file;
    std::string where;
    std::string library;
    std::string name;
  };
  std::vector<AheadDeclaration> ahead;
  for (const KVSourceText& file : files) {
    const std::string library = LibraryOf(table, file.path);
    if (library.empty()) continue;  // the include check names the file already
    // Only headers count as the place of a definition, since a class defined in a .cpp file cannot
    // be included by others.
    const bool header = file.path.ends_with(".h");
    std::istringstream in(file.text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      std::string name;
      bool aheadOnly = false;
      if (!ClassOfLine(line, name, aheadOnly)) continue;
      if (aheadOnly) {
        ahead.push_back({file.path, file.path + ":" + std::to_string(lineNumber), library, name});
      } else if (header) {
        definedIn[name].insert(library);
      }
    }
  }
  std::vector<std::string> problems;
  for (const AheadDeclaration& declaration : ahead) {
    const auto found = definedIn.find(declaration.name);
    // No header given here defines the class, so there is no owner to judge by; classes of outside
    // libraries end here.
    if (found == definedIn.end()) continue;
    // Several libraries may define a class of the same name. One that the declaring library may
    // include is enough.
    const bool reachable = std::any_of(found->second.begin(), found->second.end(), [&](const std::string& owner) {
      return MayInclude(table, declaration.library, owner);
    });
    if (reachable) continue;
    // Class exceptions share the table with include exceptions: the second part of the pair is a
    // class name here and a header there.
    const std::pair<std::string, std::string> key(declaration.file, declaration.name);
    if (table.exceptions.count(key) != 0) {
      if (usedExceptions != nullptr) usedExceptions->insert(key);
      continue;
    }
    // The set is sorted, so with several owners the message names the first in alphabetical order.
    problems.push_back(declaration.where + ": " + declaration.name + " is defined in " + *found->second.begin() +
                       ", which " + declaration.library + " may not include");
  }
  return problems;
}

std::vector<std::string> CheckLayerTable(const KVLayerTable& table) {
  // Starts from the problems found while reading, so the caller gets both kinds in one list.
  std::vector<std::string> problems = table.problems;
  for (const auto& [library, names] : table.libraries) {
    for (const std::string& name : names) {
      if (table.libraries.count(name) == 0 && table.headerGroups.count(name) == 0) {
        problems.push_back(library + " names " + name + ", which is neither a library nor a header group");
      }
    }
    // True for every library on a cycle, each of which is reported. A library that merely leads
    // into the cycle does not reach itself and is not.
    if (ReachedLibraries(table, library).count(library) != 0) {
      problems.push_back(library + " reaches itself: the libraries form a cycle");
    }
  }
  for (const auto& [file, header] : table.exceptions) {
    // Checks only the file's folder. Whether the exception is still needed shows in the
    // usedExceptions of the other checks.
    if (LibraryOf(table, file).empty()) problems.push_back("exception for " + file + ", which no library holds");
  }
  return problems;
}

std::vector<std::string> CheckIncludes(const KVLayerTable& table, std::string_view path,
                                       std::string_view text,
                                       std::set<std::pair<std::string, std::string>>* usedExceptions) {
  std::vector<std::string> problems;
  const std::string library = LibraryOf(table, path);
  if (library.empty()) return {std::string(path) + ": no library of the table holds this file"};
  // at() cannot throw, as LibraryOf returns only keys of this map or an empty string, and that has
  // been handled.
  const std::vector<std::string>& named = table.libraries.at(library);
  const std::set<std::string> reached = ReachedLibraries(table, library);
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    bool quoted = false;
    std::string header;
    if (!IncludedHeader(line, quoted, header)) continue;
    const std::string where = std::string(path) + ":" + std::to_string(lineNumber) + ": " + header;
    // Called last in the conditions below, after the ordinary rules have failed. An exception is
    // therefore marked as used only if the include would be refused without it.
    const auto allowedAsException = [&] {
      const std::pair<std::string, std::string> key(std::string(path), header);
      if (table.exceptions.count(key) == 0) return false;
      if (usedExceptions != nullptr) usedExceptions->insert(key);
      return true;
    };
    if (quoted) {
      if (header.find('/') == std::string::npos) continue;  // beside the file, in its own folder
      // A path from the file's own folder ("../x.h") is read from the source root like the others.
      const std::string fromRoot =
          header.starts_with(".") ? (std::filesystem::path(path).parent_path() / header).lexically_normal().generic_string()
                                  : header;
      // From "model/a/b.cpp", the header "../x.h" has become "model/x.h" here. A header in no
      // library gives an empty target, which equals neither this library nor a reached one, so
      // only an exception lets it through.
      const std::string target = LibraryOf(table, fromRoot);
      if (target == library || reached.count(target) != 0 || allowedAsException()) continue;
      problems.push_back(where + (target.empty() ? " is in no library of the table"
                                                 : " belongs to " + target + ", which " + library +
                                                       " may not include"));
      continue;
    }
    // Headers in angle brackets are judged by group. The first group that matches, in order of
    // name, decides, and a header that matches none is allowed.
    for (const auto& [group, patterns] : table.headerGroups) {
      const bool inGroup = std::any_of(patterns.begin(), patterns.end(),
                                       [&](const std::string& pattern) { return HeaderMatches(pattern, header); });
      if (!inGroup) continue;
      // Looks in the library's own line only: unlike libraries, header groups are not passed on by
      // the libraries it names.
      if (std::find(named.begin(), named.end(), group) != named.end() || allowedAsException()) break;
      problems.push_back(where + " is a " + group + " header, which " + library + " may not include");
      break;
    }
  }
  return problems;
}

namespace {

// The calls `function(...)` of a CMake text, each as its words; comments are left out.
std::vector<std::vector<std::string>> CMakeCalls(std::string_view text, std::string_view function) {
  std::string uncommented;
  for (size_t at = 0; at < text.size();) {
    // The last line may lack its newline; min then sets its end to the end of the text, and the
    // next step ends the loop.
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    uncommented.append(line.substr(0, line.find('#')));
    uncommented.push_back('\n');
    at = end + 1;
  }
  std::vector<std::vector<std::string>> calls;
  const std::string opening = std::string(function) + "(";
  for (size_t at = uncommented.find(opening); at != std::string::npos; at = uncommented.find(opening, at + 1)) {
    // Skips a longer name that merely ends in this one, such as "my_kv_library(" when looking for
    // "kv_library(".
    if (at > 0 && (IsNameCharacter(uncommented[at - 1]) || uncommented[at - 1] == '$')) continue;
    const size_t close = uncommented.find(')', at);
    // With no ')' left in the text, no later call can be closed either, so the search ends.
    if (close == std::string::npos) break;
    const size_t first = at + opening.size();
    calls.push_back(Words(std::string_view(uncommented).substr(first, close - first)));
  }
  return calls;
}

bool IsLinkKeyword(const std::string& word) {
  return word == "PUBLIC" || word == "PRIVATE" || word == "INTERFACE";
}

}  // namespace

// Lists the targets that the calls in one folder's CMake text name, each with the libraries it
// links. A target named in several calls gets one entry for each, and CheckLinks brings them
// together by name.
std::vector<KVLinkedTarget> ReadLinkedTargets(std::string_view folder, std::string_view cmakeText) {
  std::vector<KVLinkedTarget> targets;
  for (const char* function : {"kv_library", "kv_test_suite", "kv_benchmark"}) {
    for (const std::vector<std::string>& words : CMakeCalls(cmakeText, function)) {
      if (words.empty()) continue;
      KVLinkedTarget target{std::string(folder), words[0], {}};
      // The suite's argument is not yet the target's name: "model" stands for the target
      // "model_tests".
      if (std::string_view(function) == "kv_test_suite") target.name += "_tests";
      const auto depends = std::find(words.begin(), words.end(), "DEPENDS");
      // Without DEPENDS the loop starts at the end and the target has no links. It is listed all
      // the same, because CheckLinks needs its folder.
      for (auto it = depends == words.end() ? words.end() : depends + 1; it != words.end(); ++it) {
        // One of these words ends the DEPENDS list; without the stop, source files would be taken
        // for links.
        if (*it == "SOURCES" || *it == "OWN_PCH" || *it == "QT_FONTS" || *it == "NO_TEST") break;
        target.links.push_back(*it);
      }
      targets.push_back(std::move(target));
    }
  }
  for (const std::vector<std::string>& words : CMakeCalls(cmakeText, "target_link_libraries")) {
    if (words.empty()) continue;
    KVLinkedTarget target{std::string(folder), words[0], {}};
    // Word 0 is the target itself, so the links start at 1.
    for (size_t i = 1; i < words.size(); ++i) {
      if (!IsLinkKeyword(words[i])) target.links.push_back(words[i]);
    }
    targets.push_back(std::move(target));
  }
  return targets;
}

std::vector<std::string> CheckLinks(const KVLayerTable& table, const std::vector<KVLinkedTarget>& targets) {
  // The program's libraries by target name, each with the library of the table its folder is in.
  std::map<std::string, std::string> libraryOfTarget;
  // Only names that start with "kv_" are entered, so links to outside libraries are not found
  // further down and are passed over.
  for (const KVLinkedTarget& target : targets) {
    if (target.name.starts_with("kv_")) libraryOfTarget.emplace(target.name, LibraryOf(table, target.folder + "/CMakeLists.txt"));
  }
  // A target's links come from every call that names it, wherever the call is.
  std::map<std::string, std::string> folderOfTarget;
  // emplace keeps the first entry for a name, so the list must give a target's defining call
  // before calls from other folders that add links to it.
  for (const KVLinkedTarget& target : targets) folderOfTarget.emplace(target.name, target.folder);
  std::vector<std::string> problems;
  for (const KVLinkedTarget& target : targets) {
    // Always found, since the map was filled from the same list.
    const auto home = folderOfTarget.find(target.name);
    const std::string from = LibraryOf(table, home->second + "/CMakeLists.txt");
    for (const std::string& link : target.links) {
      const auto to = libraryOfTarget.find(link);
      // Leaves out links to outside targets, links within one library, and targets whose folder no
      // library holds.
      if (to == libraryOfTarget.end() || to->second == from || to->second.empty()) continue;
      // If the linking target's own folder is in no library, `from` is empty and reaches nothing,
      // so each link that gets this far is reported, with "its folder" in place of a name.
      if (!MayInclude(table, from, to->second)) {
        problems.push_back(target.folder + "/CMakeLists.txt: " + target.name + " links " + link + " of " + to->second +
                           ", which " + (from.empty() ? std::string("its folder") : from) + " may not include");
      }
    }
  }
  return problems;
}
