// A written DXF text as group pairs, and the records of one section, for the tests of the writer
// and of the export.
#pragma once

#include <fstream>
#include <iterator>
#include <sstream>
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


inline std::string WrittenRecord::Value(int code, int n) const {
  for (const WrittenPair& pair : groups) {
    if (pair.code == code && n-- == 0) return pair.value;
  }
  return "<none>";
}

inline int WrittenRecord::Count(int code) const {
  int count = 0;
  for (const WrittenPair& pair : groups) count += pair.code == code ? 1 : 0;
  return count;
}

inline std::vector<WrittenPair> SplitWrittenPairs(const std::string& text) {
  std::vector<WrittenPair> pairs;
  std::istringstream in(text);
  std::string code;
  std::string value;
  while (std::getline(in, code) && std::getline(in, value)) pairs.push_back({std::stoi(code), value});
  return pairs;
}

// The records of the section of that name (its SECTION and ENDSEC left out).
inline std::vector<WrittenRecord> WrittenSection(const std::string& text, const std::string& name) {
  const std::vector<WrittenPair> pairs = SplitWrittenPairs(text);
  std::vector<WrittenRecord> records;
  bool inside = false;
  for (size_t i = 0; i < pairs.size(); ++i) {
    const WrittenPair& pair = pairs[i];
    if (!inside) {
      inside = pair.code == 0 && pair.value == "SECTION" && i + 1 < pairs.size() && pairs[i + 1].value == name;
      if (inside) ++i;
      continue;
    }
    if (pair.code == 0 && pair.value == "ENDSEC") break;
    if (pair.code == 0) {
      records.push_back({pair.value, {}});
    } else if (!records.empty()) {
      records.back().groups.push_back(pair);
    }
  }
  return records;
}

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
