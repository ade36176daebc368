// The search request that the find/replace window hands to whoever searches (the drawing's text
// search, the script editor), and the text matcher both of them use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int32_t kFindActionNext = 1;
inline constexpr int32_t kFindActionReplace = 2;
inline constexpr int32_t kFindActionReplaceAll = 3;

struct KVFindReplaceParams {
  KVFindReplaceParams() = default;
  // The lower-case copy belongs to one record's searches: copies make their own.
  KVFindReplaceParams(const KVFindReplaceParams& other) { CopyFrom(other); }
  KVFindReplaceParams& operator=(const KVFindReplaceParams& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }

  // The index of the first occurrence of the find text at or after `start`, or -1. With whole
  // word only that first occurrence is judged: a letter or digit touching it gives -1.
  int32_t Match(std::u16string_view text, int32_t start) const;
  // Makes the lower-case copy of the find text again.
  void RefreshLowerFind() const;

  std::u16string findText;
  std::u16string replaceText;
  std::u16string folder;
  int32_t reserved1 = 0;
  int32_t reserved2 = 0;
  bool wholeWord = false;
  bool matchCase = false;
  bool allPages = false;
  bool backward = false;
  bool linked = false;
  bool inFolder = false;
  bool subFolders = false;
  int32_t action = 0;  // kFindAction...
  mutable std::u16string lowerFind;

 private:
  void CopyFrom(const KVFindReplaceParams& other);
};

// The character lower-cased as the matcher compares without case.
char16_t LowerForMatch(char16_t c);
