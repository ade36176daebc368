// The library of PowerPoint objects: one master for each preset shape type a presentation can
// name, shipped as "PptObjsII.kvl" in the "Data" folder beside the program. The import copies a
// preset shape's master instead of drawing the shape itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CKVLibrary;
class CKVMasterObject;

inline constexpr char16_t kPptObjectLibraryFolder[] = u"Data";
inline constexpr char16_t kPptObjectLibraryFileName[] = u"PptObjsII.kvl";
// Preset shape types run 0-202; the library holds at least this many items, in type order.
inline constexpr int kPptLastPresetShapeType = 202;
inline constexpr int kPptObjectLibraryItemCount = 149;

// The library item that stands for a preset shape type: 0 for the types with no master of their
// own (not primitive, the text effects, the picture frame, the host control), -1 for a type
// outside 0-202.
int PptLibraryItemForShapeType(int type);

// "Data/PptObjsII.kvl" under the program folder (given with its last separator).
std::u16string PptObjectLibraryPath(const std::u16string& programFolder);

// The library, opened by the first import and kept for the later ones. The opener is the
// application's library opening (reporting its own errors, not adding the library to a bar),
// which also owns what it opens; the holder only keeps the pointer.
class CPptObjectLibrary {
 public:
  using Opener = std::function<CKVLibrary*(const std::u16string& path)>;

  // The one holder of the process.
  static CPptObjectLibrary& Instance();

  // Opens the library at `path` through `opener` unless one is held; the opener and the path
  // are remembered so that a later GetLibrary can try again after a failure. True when a
  // library is held afterwards.
  bool Open(const Opener& opener, const std::u16string& path);
  // The held library, opened first with what the last Open remembered; may be null.
  CKVLibrary* GetLibrary();
  // The master of a preset shape type; null for a type outside the table, without a library or
  // when the library has fewer items than the table needs.
  CKVMasterObject* GetMasterForShapeType(int type);
  // Forgets the library and the opener (at program exit, or when the owner closes it).
  void Release();

 private:
  CKVLibrary* m_library = nullptr;  // owned by the opener's side
  Opener m_opener;
  std::u16string m_path;
};
