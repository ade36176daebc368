// The written DXF text as group pairs, and the records of one section, for the writer's tests.
#pragma once

#include <string>
#include <vector>

struct WrittenPair {
  int code = 0;
  std::string value;
};

struct WrittenRecord {
  std::string kind;  // the value of the group 0 that starts it
  std::vector<WrittenPair> groups;

  // The value of the n-th group with the code, or "<none>".
  std::string Value(int code, int n = 0) const;
  int Count(int code) const;
};

std::vector<WrittenPair> SplitWrittenPairs(const std::string& text);
// The records of the section of that name (its SECTION and ENDSEC left out).
std::vector<WrittenRecord> WrittenSection(const std::string& text, const std::string& name);
std::string ReadWholeFile(const std::string& path);
