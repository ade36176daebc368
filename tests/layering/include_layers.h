// The allowed order of the libraries, read from a table, and the check of one source file's
// includes against it. A file belongs to the library of the longest folder in the table that
// holds it; it may include its own library, the libraries its library names and everything they
// reach in turn. Outside headers come in named groups (Qt, the operating system) that only the
// libraries naming them may include: a group is not passed on to the libraries above.
#pragma once

#include <istream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct KVLayerTable {
  // Folder (relative to the source root) -> the libraries and header groups it names.
  std::map<std::string, std::vector<std::string>> libraries;
  // Group name -> header patterns; a pattern ending in '*' matches every header it starts.
  std::map<std::string, std::vector<std::string>> headerGroups;
  // (file, header) includes allowed against the order, each with its reason in the table.
  std::set<std::pair<std::string, std::string>> exceptions;
  // Lines the table could not read.
  std::vector<std::string> problems;
};

KVLayerTable ReadLayerTable(std::istream& in);

// The library that holds `path`; empty when no folder of the table holds it.
std::string LibraryOf(const KVLayerTable& table, std::string_view path);

// Names that are neither libraries nor header groups, libraries that reach themselves, and
// exceptions without a library.
std::vector<std::string> CheckLayerTable(const KVLayerTable& table);

// True when a file of library `from` may include a header of library `to`.
bool MayInclude(const KVLayerTable& table, const std::string& from, const std::string& to);

struct KVSourceText {
  std::string path;  // relative to the source root
  std::string text;
};

// One message per class that a file declares ahead (`class CName;`) while the class is defined
// only in headers of libraries the file's library may not include: a lower library that names a
// higher type depends on it as much as one that includes its header.
// An exception line may name the class instead of a header (`exception <file> CKVName: why`).
// `usedExceptions` collects the exceptions the files needed.
std::vector<std::string> CheckClassNames(const KVLayerTable& table, const std::vector<KVSourceText>& files,
                                         std::set<std::pair<std::string, std::string>>* usedExceptions = nullptr);

// One message per include of `text` (the contents of `path`) that goes against the table.
// `usedExceptions` collects the exceptions the file needed.
std::vector<std::string> CheckIncludes(const KVLayerTable& table, std::string_view path,
                                       std::string_view text,
                                       std::set<std::pair<std::string, std::string>>* usedExceptions);

// A library or program target of the build and the targets it links, read from a CMakeLists.txt.
struct KVLinkedTarget {
  std::string folder;  // relative to the source root
  std::string name;
  std::vector<std::string> links;
};

// The targets a CMakeLists.txt of `folder` makes with kv_library, kv_test_suite and kv_benchmark,
// each with what it names after DEPENDS, and the targets it links with target_link_libraries.
std::vector<KVLinkedTarget> ReadLinkedTargets(std::string_view folder, std::string_view cmakeText);

// One message per link from a target to a library of the program (a target of `targets` made by
// kv_library) that the target's folder may not include: links follow the order of includes.
std::vector<std::string> CheckLinks(const KVLayerTable& table, const std::vector<KVLinkedTarget>& targets);
