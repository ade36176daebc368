/*
 * Writes and removes the program's files below the user's data folder: a launcher entry, a MIME
 * package and one icon text stored under several names. RegisterDesktop and UnregisterDesktop both
 * refuse an empty or relative data folder, work through relative file names, and then have the
 * desktop's caches refreshed. The names and the MIME text are derived from the table in
 * DesktopFileTypes(), so a new file type there reaches the package, the icons and the removal
 * together. WriteDesktopFile does the actual writing and also serves the launcher's registration.
 */
#include "app/desktop/desktop_registration.h"

#include <cstdlib>
#include <system_error>

#include "app/desktop/desktop_entry.h"
#include "app/desktop/desktop_file_types.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"

namespace {

// The program's icon and its files' icons: wires on a lattice, drawn for any size.
constexpr std::string_view kIconText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
    "  <rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"6\" fill=\"#f4f6fa\" stroke=\"#2a4d7a\" stroke-width=\"3\"/>\n"
    "  <path d=\"M16 20 H48 M16 32 H48 M16 44 H48 M20 16 V48 M32 16 V48 M44 16 V48\" stroke=\"#9fb3cc\" stroke-width=\"2\"/>\n"
    "  <path d=\"M20 20 L32 32 L44 20 M32 32 L32 44 L44 44\" fill=\"none\" stroke=\"#d2562a\" stroke-width=\"3\"/>\n"
    "  <g fill=\"#2a4d7a\"><circle cx=\"20\" cy=\"20\" r=\"4\"/><circle cx=\"44\" cy=\"20\" r=\"4\"/>"
    "<circle cx=\"32\" cy=\"32\" r=\"4\"/><circle cx=\"32\" cy=\"44\" r=\"4\"/><circle cx=\"44\" cy=\"44\" r=\"4\"/></g>\n"
    "</svg>\n";

// The icon's file name is the MIME type with its slash turned into a dash, the form in which
// desktops look up type icons: "image/png" would give "image-png.svg". A slash left in would name
// a subfolder instead.
std::string MimeIconFile(std::string_view mimeType) {
  std::string name(mimeType);
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return std::string(kDesktopMimeIconFolder) + name + ".svg";
}

// Sends the text to UTF-16 and back and compares: it passes when the trip returns the same bytes.
// The entry file is UTF-8 text, so a path that changes on the way could not be named in it.
bool IsValidUtf8(std::string_view text) {
  return kvplatform::Utf16ToUtf8String(kvplatform::Utf8ToUtf16String(text)) == text;
}

}  // namespace

// Folders that exist already are no error here, so a repeated registration simply replaces the
// file. `relative` must stay relative: joining an absolute path would drop `dataHome`.
bool WriteDesktopFile(const std::filesystem::path& dataHome, std::string_view relative, std::string_view text,
                      std::string* failure) {
  const std::filesystem::path path = dataHome / relative;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::string why;
  if (!error && SaveBytesAtomically(kvplatform::Utf8ToUtf16String(path.string()), text.data(), text.size(), &why)) {
    return true;
  }
  // `error` is set when making the folders failed, and then no save was tried; otherwise the
  // reason is the one the save left in `why`.
  if (failure != nullptr) *failure = path.string() + ": " + (error ? error.message() : why);
  return false;
}

// Must run after the files are written or removed, since the tools read the folders as they then
// are. A tool that cannot be started is passed over, and nothing is reported to the caller, so a
// stale cache does not turn a registration into a failure.
void RefreshDesktopCaches(const std::filesystem::path& dataHome) {
  kvplatform::ProgramStarter& starter = kvplatform::GetProgramStarter();
  const struct {
    const char16_t* tool;
    const char* folder;
  } refreshes[] = {{u"update-desktop-database", "applications"}, {u"update-mime-database", "mime"}};
  for (const auto& refresh : refreshes) {
    if (starter.CanStartProgram(refresh.tool)) starter.StartProgram(refresh.tool, {(dataHome / refresh.folder).string()});
  }
}

// A relative value counts as unset: XDG_DATA_HOME "share" with HOME "/home/u" gives
// "/home/u/.local/share". The empty path returned at the end is what the registering functions
// test for and refuse.
std::filesystem::path DesktopDataHome() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return data;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local/share";
  return {};
}

// UnregisterDesktop removes exactly this list, while RegisterDesktop writes its files one by one,
// so a file added to one must be added to the other or it stays behind after removal.
std::vector<std::string> DesktopRegistrationFiles() {
  std::vector<std::string> files = {std::string(kDesktopEntryFile), std::string(kDesktopMimePackageFile),
                                    std::string(kDesktopAppIconFile)};
  for (const KVDesktopFileType& type : DesktopFileTypes()) files.push_back(MimeIconFile(type.mimeType));
  return files;
}

// Builds one mime-type element for each entry of the table. The table's strings go into the XML as
// they are, so they must hold no characters that need escaping.
std::string DesktopMimePackageText() {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const KVDesktopFileType& type : DesktopFileTypes()) {
    text += "  <mime-type type=\"" + std::string(type.mimeType) + "\">\n";
    text += "    <comment>" + std::string(type.comment) + "</comment>\n";
    if (!type.subClassOf.empty()) text += "    <sub-class-of type=\"" + std::string(type.subClassOf) + "\"/>\n";
    text += "    <glob pattern=\"*." + std::string(type.extension) + "\"/>\n";
    // A type without magic is known by its extension alone. With magic, its string must stand
    // exactly 12 bytes into the file, so this offset is tied to the layout of the file's header.
    if (!type.magic.empty()) {
      text += "    <magic priority=\"50\">\n";
      text += "      <match type=\"string\" offset=\"12\" value=\"" + std::string(type.magic) + "\"/>\n";
      text += "    </magic>\n";
    }
    text += "  </mime-type>\n";
  }
  text += "</mime-info>\n";
  return text;
}

// Both paths are checked before anything is written, so a refusal leaves the disk untouched. A
// failure later on does not take back the files already written.
bool RegisterDesktop(const std::filesystem::path& dataHome, std::string_view program, std::string* failure) {
  if (dataHome.empty() || !dataHome.is_absolute()) {
    if (failure != nullptr) *failure = "no data folder of the user to register in (XDG_DATA_HOME or HOME)";
    return false;
  }
  if (program.empty() || program.front() != '/' || !IsValidUtf8(program)) {
    if (failure != nullptr) *failure = "the program's path cannot be registered: " + std::string(program);
    return false;
  }
  // The && chain stops at the first file that fails, and `written` keeps the loop below from
  // writing more, so `failure` holds the reason of that first file.
  bool written = WriteDesktopFile(dataHome, kDesktopEntryFile, DesktopEntryText(program), failure) &&
                 WriteDesktopFile(dataHome, kDesktopMimePackageFile, DesktopMimePackageText(), failure) &&
                 WriteDesktopFile(dataHome, kDesktopAppIconFile, kIconText, failure);
  for (const KVDesktopFileType& type : DesktopFileTypes()) {
    written = written && WriteDesktopFile(dataHome, MimeIconFile(type.mimeType), kIconText, failure);
  }
  // Runs after a failure too, because some of the files may have been written by then.
  RefreshDesktopCaches(dataHome);
  return written;
}

// Goes on past a file it cannot remove and takes away the rest. Files that are not there are no
// failure, so unregistering twice succeeds.
bool UnregisterDesktop(const std::filesystem::path& dataHome, std::string* failure) {
  if (dataHome.empty() || !dataHome.is_absolute()) {
    if (failure != nullptr) *failure = "no data folder of the user to unregister from (XDG_DATA_HOME or HOME)";
    return false;
  }
  bool removed = true;
  bool any = false;
  for (const std::string& file : DesktopRegistrationFiles()) {
    const std::filesystem::path path = dataHome / file;
    std::error_code error;
    // symlink_status looks at the link itself and not at its target, so a link in the place of one
    // of the files is seen even when its target is gone, and the link is what gets removed.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    // A folder in the place of one of ours is not ours to remove.
    if (error || status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::directory) {
      continue;
    }
    any = true;
    // remove() also answers false without an error when the file vanished since the check above;
    // that counts as removed.
    if (!std::filesystem::remove(path, error) && error) {
      // `removed` is still true at the first failure only, so later ones do not overwrite its
      // reason.
      if (removed && failure != nullptr) *failure = path.string() + ": " + error.message();
      removed = false;
    }
  }
  if (any) RefreshDesktopCaches(dataHome);
  return removed;
}
