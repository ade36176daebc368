// The type lists of the open and save file dialogs, built from the file-format registry: which rows
// are listed, which entry the dialog opens on, and how a chosen row's extension is put on a file
// name. Kept apart from the windows so the choices can be checked without one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/registry/format_registry.h"

// Mask bits of the open dialogs that are no format: a leading entry with every listed pattern, and
// a closing entry that shows every file.
inline constexpr uint32_t kFileDialogAllSupported = 0x40000000;
inline constexpr uint32_t kFileDialogAllFiles = 0x80000000;

struct KVExportFilter {
  std::vector<KVDialogFileType> entries;  // one per listed row, in registry order
  const CKVFormatInfo* selectedRow = nullptr;  // not owned; null only when nothing was listed
  int filterIndex = 0;  // 1-based entry the dialog opens on; 0 for the first
  std::string defaultExtension;  // appended when the user types none; may be empty
};

// Rows whose flag shares a bit with `mask` and that can save under at least one extension. The
// first row holding `defaultExtension` (exact) is chosen; a row sharing a bit with
// `preferredFlags` is chosen over it, the last such row winning. An empty default extension takes
// the chosen row's first one.
KVExportFilter BuildExportFilter(const CKVFormatRegistry& registry, uint32_t mask, std::string_view defaultExtension,
                                 uint32_t preferredFlags);

struct KVImportFilter {
  std::vector<KVDialogFileType> entries;  // the extra entries have no row
  int filterIndex = 0;  // 1-based entry the dialog opens on; 0 for the first
};

// Rows whose flag shares a bit with `mask` and that can open at least one extension, led by "All
// Supported Files" (each distinct pattern once) and closed by "All Files (*.*)" when the mask asks.
// The dialog opens on the first row holding `defaultExtension`, else on the first row whose flag
// equals `preferredFlag`; with the leading entry and no such row, on the leading entry.
KVImportFilter BuildImportFilter(const CKVFormatRegistry& registry, uint32_t mask, uint32_t preferredFlag,
                                 std::string_view defaultExtension);

// How a row's extension goes on a name whose extension is not one of the row's: the old one is
// cut off first, or kept in front of the new one.
enum class KVExtensionManner { kReplace, kAppend };

// Puts the row's first extension on the file name (or path: only its last part is looked at)
// unless the name's extension, lower-cased, is one of the row's. True when the name changed; a
// null row and an empty name change nothing.
bool ApplyRowExtension(std::u16string& name, const CKVFormatInfo* row, KVExtensionManner manner);

// The row a chosen name asks for: the selected row when it saves under the name's extension
// (compared lower-cased), else the first listed row that does; the selected row when the name has
// no extension or none of the rows saves under it.
const CKVFormatInfo* RowOfTypedExtension(const KVExportFilter& filter, const CKVFormatInfo* selected,
                                         std::u16string_view name);

// The folder part of a path: everything before its last "/" ("/" itself for a name under the
// root); empty when it has none.
std::u16string FolderOfPath(std::u16string_view path);
// The part after that folder.
std::u16string FileNameOfPath(std::u16string_view path);

// The same entry as Qt's file dialogs take it: the text shown, then the patterns separated by
// blanks in parentheses (a text that ends in its own pattern list has it replaced). "All Files"
// shows every file, with or without an extension.
std::u16string QtNameFilter(const KVDialogFileType& entry);
