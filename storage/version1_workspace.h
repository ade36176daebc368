// The body of a version-1 workspace file: the documents that were open, with their windows and
// where those stood, and the libraries that were open. The file has no header; every string is
// in the 8-bit form of version-1 files (archive version 37 or below).
//
// Layout: int32 reserved (0), byte short-placements flag (0 written), the workspace text, int32
// document count, per document its path, int32 window count and per window view kind, page
// number, object id and value 1 (int32 each), a has-placement byte, the placement when set, and
// int32 value 2; then int32 library count and the library paths. A long placement is length,
// flags, show command, minimised x, y, maximised x, y, then the normal rectangle as left, right,
// top, bottom (int32 each); the short form (read only) has four int16 in place of the positions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CKVBinArch;

struct KVWindowPoint {
  int32_t x = 0;
  int32_t y = 0;
};

struct KVWindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Where a window stood: the platform's window placement record.
struct KVWindowPlacement {
  int32_t length = 44;
  int32_t flags = 0;
  int32_t showCommand = 1;
  KVWindowPoint minPosition{-1, -1};
  KVWindowPoint maxPosition{-1, -1};
  KVWindowRect normalPosition;
};

struct KVWorkspaceWindow {
  static constexpr int32_t kObjectTable = 2;  // view kind of an object-table window
  int32_t viewKind = 0;
  int32_t objectId = 0;    // the group shown, 0 for a page window
  int32_t pageNumber = 0;  // 0-based
  KVWindowPlacement placement;
  int32_t value1 = 0;  // the view's mode
  int32_t value2 = 0;
  bool hasPlacement = false;
};

struct KVWorkspaceDocument {
  std::u16string path;
  std::vector<KVWorkspaceWindow> windows;
};

struct KVWorkspace {
  std::u16string text;  // the folder the workspace was written from
  std::vector<KVWorkspaceDocument> documents;
  std::vector<std::u16string> libraries;
};

// Puts the archive into the 8-bit string form and writes the body; false when the stream failed.
bool WriteWorkspaceBody(CKVBinArch& archive, const KVWorkspace& workspace);
// Appends what the body holds to the workspace. Damaged or short data raises the archive's read
// error; the archive's version must already give the 8-bit string form.
void ReadWorkspaceBody(CKVBinArch& archive, KVWorkspace& workspace);
