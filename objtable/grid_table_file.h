// "Save Table": the object table's grids written as a text file, every grid (hidden and
// collapsed ones too) with its title and each row's cell texts in columns, in the ANSI code page
// with CR LF line breaks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CKVSITable;
class QWidget;

// The file's bytes: per grid a line break, its title and a line break, then one line per data row
// whose cell texts (each in its grid's display mode) are padded to 20 characters and followed by
// two blanks.
std::string TableFileText(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t lengthUnit,
                          int32_t angleUnit);

// Whether the file exists and nobody may write it (no write permission at all).
bool IsReadOnlyFile(const std::filesystem::path& path);

enum class KVTableSave {
  kWritten,
  kCancelled,  // no name was chosen
  kReadOnly,   // the chosen file is read-only; the user was told once
  kFailed,     // the file could not be written; the user was told
};

// Writes the bytes, reporting a read-only file or a failure to the user.
KVTableSave WriteTableFile(const std::filesystem::path& path, const std::string& bytes);

// The whole command: the export dialog for text files opens on `initialPath`; a chosen file is
// written (or refused once when read-only) and the result says what happened.
KVTableSave SaveTableWithDialog(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t lengthUnit,
                                int32_t angleUnit, const std::u16string& initialPath, QWidget* parent);
