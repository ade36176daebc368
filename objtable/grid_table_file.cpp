/*
 * Renders the grids to bytes and writes them to a path the user picks. SaveTableWithDialog leads:
 * only when the dialog has given a path does it build the text with TableFileText and pass it to
 * WriteTableFile. That one tests for a read-only file before opening it and shows its own
 * messages, so a caller need not report the result again.
 */
#include "objtable/grid_table_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "dialogs/base/dialog_ids.h"
#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "model/base/app_strings.h"
#include "model/cells/objects/si_table.h"
#include "platform/code_pages.h"
#include "shell/app_messages.h"
#include "shell/files/export_file_dialog.h"

namespace {

constexpr int32_t kTextFileReadOnlyHead = 327;  // "The File "
constexpr int32_t kTextFileReadOnlyTail = 328;           // " is read only"
constexpr int32_t kTextCantSaveFile = 438;               // "Can't save file: %s"
constexpr size_t kTableColumnWidth = 20;

std::string ToAnsi(std::u16string_view text) {
  // A text that cannot be converted becomes empty; in a table cell it then turns into blanks and
  // the columns still line up.
  std::optional<std::string> bytes = kvplatform::Utf16ToCodePage(text, kvplatform::kCodePageAnsi);
  return bytes ? *bytes : std::string();
}

void AddLineBreak(std::string& out) { out += "\r\n"; }

// Replaces the first %s only; a format without one gets the path at its end, so the message names
// the file either way.
std::u16string WithPath(const std::u16string& format, const std::u16string& path) {
  std::u16string text = format;
  const size_t at = text.find(u"%s");
  if (at == std::u16string::npos) return text + path;
  return text.replace(at, 2, path);
}

}  // namespace

std::string TableFileText(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t lengthUnit,
                          int32_t angleUnit) {
  std::string out;
  for (const auto& grid : sections) {
    AddLineBreak(out);
    out += ToAnsi(grid->GetCaption());
    AddLineBreak(out);
    // Row 0 is left out; the data starts at row 1.
    for (int32_t row = 1; row < grid->RowCount(); ++row) {
      for (int32_t column = 0; column < grid->GetRow(row)->CellCount(); ++column) {
        // Padded, never cut: a long text pushes the row's later cells to the right.
        std::string text = ToAnsi(grid->GetCellText(row, column, lengthUnit, angleUnit));
        // The width counts converted bytes: a text of 5 gets 15 blanks and takes 22 with the gap,
        // one of 25 takes 27.
        if (text.size() < kTableColumnWidth) text.append(kTableColumnWidth - text.size(), ' ');
        out += text;
        out += "  ";
      }
      AddLineBreak(out);
    }
  }
  return out;
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // A file that does not exist yet ends here as not read-only, so a new name goes on to be
  // created.
  if (error || !std::filesystem::is_regular_file(status)) return false;
  using std::filesystem::perms;
  // One write bit for anyone is enough to pass; whether this user may write shows when the file is
  // opened.
  return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none;
}

KVTableSave WriteTableFile(const std::filesystem::path& path, const std::string& bytes) {
  const std::u16string shown = path.u16string();
  if (IsReadOnlyFile(path)) {
    // Told once; the user picks another name with a new Save Table.
    ShowAppMessage(GetAppString(kTextFileReadOnlyHead) + shown + GetAppString(kTextFileReadOnlyTail),
                   kMessageIconExclamation);
    return KVTableSave::kReadOnly;
  }
  // Binary mode keeps the CR LF pairs as they are on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show only here; the test of `file` must come
  // after it.
  if (file) file.close();
  if (!file) {
    ShowAppMessage(WithPath(GetAppString(kTextCantSaveFile), shown), kMessageIconHand);
    return KVTableSave::kFailed;
  }
  return KVTableSave::kWritten;
}

KVTableSave SaveTableWithDialog(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t lengthUnit,
                                int32_t angleUnit, const std::u16string& initialPath, QWidget* parent) {
  // The registry is built before the dialog is given it.
  BuildFormatRegistry();
  CExportFileDialog dialog(FormatsContext().registry, kFormatOutlineText, initialPath, "txt", u"Save Table", false, 0,
                           parent);
  if (dialog.DoModal() != kIdOk) return KVTableSave::kCancelled;
  const std::u16string path = dialog.GetPathWithExtension();
  if (path.empty()) return KVTableSave::kCancelled;
  return WriteTableFile(std::filesystem::path(path), TableFileText(sections, lengthUnit, angleUnit));
}
