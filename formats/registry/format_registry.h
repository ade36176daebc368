// The file-format registry: which file formats exist, their filter texts, extensions and type ids.
// Built once at start-up; nothing changes it afterwards, so callers may keep row and entry pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/registry/format_info.h"
#include "formats/registry/raster_format_list.h"

// Format flags, one bit per format family.
inline constexpr uint32_t kFormatNativeDocument = 0x1;
inline constexpr uint32_t kFormatNativeTemplate = 0x2;
inline constexpr uint32_t kFormatNativeLibrary = 0x4;
inline constexpr uint32_t kFormatNativeWorkspace = 0x8;
inline constexpr uint32_t kFormatVersion1Document = 0x10;
inline constexpr uint32_t kFormatVersion1Template = 0x20;
// The version-1 flags follow the native ones: library before workspace, as the rows carry them.
inline constexpr uint32_t kFormatVersion1Library = 0x40;
inline constexpr uint32_t kFormatVersion1Workspace = 0x80;
inline constexpr uint32_t kFormatAllNative = 0x100;
inline constexpr uint32_t kFormatScriptSource = 0x200;
inline constexpr uint32_t kFormatRaster = 0x400;
inline constexpr uint32_t kFormatMetafile = 0x800;
inline constexpr uint32_t kFormatPict = 0x1000;
inline constexpr uint32_t kFormatDxf = 0x2000;
inline constexpr uint32_t kFormatHtml = 0x4000;
inline constexpr uint32_t kFormatEps = 0x8000;
inline constexpr uint32_t kFormatNativeXml = 0x10000;
inline constexpr uint32_t kFormatOutlineText = 0x20000;
inline constexpr uint32_t kFormatPowerPoint = 0x40000;
inline constexpr uint32_t kFormatPalette = 0x80000;
inline constexpr uint32_t kFormatFlash = 0x100000;
inline constexpr uint32_t kFormatPdf = 0x200000;
inline constexpr uint32_t kFormatVisioXml = 0x800000;

// The dialogs' extra type-list entries.
inline constexpr int32_t kAppStringAllFiles = 324;
inline constexpr int32_t kAppStringAllSupportedFiles = 325;

// Bounds on what is copied from the raster library, so a broken library cannot make the registry
// grow without end.
inline constexpr size_t kMaxRasterRows = 1024;
inline constexpr size_t kMaxRasterExtensionsPerRow = 64;
inline constexpr size_t kMaxRasterTextLength = 256;

enum class KVFormatUse { kOpen, kSave };

// One entry of a file dialog's type list.
struct KVDialogFileType {
  std::u16string label;    // "Windows Metafile (*.emf, *.wmf)"
  std::u16string pattern;  // "*.emf; *.wmf"
  const CKVFormatInfo* row = nullptr;  // not owned; null for the extra entries
};

class CKVFormatRegistry {
 public:
  CKVFormatRegistry() = default;
  CKVFormatRegistry(const CKVFormatRegistry&) = delete;
  CKVFormatRegistry& operator=(const CKVFormatRegistry&) = delete;

  // Builds the built-in rows, then appends the raster library's rows when both of its calls are
  // bound. Does nothing once the registry exists.
  void Build(const KVRasterLibraryCalls& raster = {});
  // Null before the registry was built.
  const CKVFormatInfo* GetHead() const { return m_head.get(); }

  // Appends copies of a raster library's chain behind the tail; a null list changes nothing.
  void MergeRasterFormats(const KVRasterFormatRow* list);

  // The first row, in chain order, with an entry whose extension equals `extension` exactly
  // (case-sensitive); null when none, and `entry` (when given) is set to the entry or null.
  const CKVFormatInfo* FindFormatByExtension(std::string_view extension,
                                             const CKVExtensionInfo** entry = nullptr) const;
  // The same walk by type id.
  const CKVFormatInfo* FindFormatByTypeId(int32_t typeId, const CKVExtensionInfo** entry = nullptr) const;

  // The type list of a file dialog: rows whose flag shares a bit with `mask` and that have an
  // entry of the given use, in chain order; the open dialogs may add the two extra entries.
  std::vector<KVDialogFileType> DialogFileTypes(uint32_t mask, KVFormatUse use, bool addAllEntries = false) const;

  void Clear() { m_head.reset(); }

 private:
  std::unique_ptr<CKVFormatInfo> m_head;
};

// The built-in rows alone, head first (what Build makes before any raster rows).
std::unique_ptr<CKVFormatInfo> BuildBuiltInFormatRows();
