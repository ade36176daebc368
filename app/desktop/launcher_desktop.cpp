/*
 * Registers the launcher as the handler of the native documents and templates.
 * RegisterLauncherDesktop writes the launcher's entry and the shared MIME package below the data
 * folder, then reads "mimeapps.list" from the configuration folder, has WithDefaultApplication
 * edit its text in memory, and writes it back whole. LauncherMimeTypes supplies both the types the
 * entry claims and the types whose default is changed, so the two agree. The entry goes to disk
 * before the list that names it.
 */
#include "app/desktop/launcher_desktop.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/desktop/desktop_entry.h"
#include "app/desktop/desktop_file_types.h"
#include "app/desktop/desktop_registration.h"

namespace {

// Compared with the whole trimmed line, so the spelling and case must match exactly.
constexpr std::string_view kDefaultApplicationsSection = "[Default Applications]";
// Far beyond any user's list; a larger file is not read whole but left as it is.
constexpr std::streamoff kLauncherMimeAppsMaxBytes = 4 << 20;

// Drops the carriage return as well, so headings and keys match in a file with CRLF line ends. The
// result is a view into the caller's text and lives no longer than that text.
std::string_view LauncherTrimmed(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// Compares the whole key before the first '=', so "a/b-c=x" does not match the type "a/b".
// Headings and blank lines have no '=' and never match.
bool LauncherLineSetsType(std::string_view line, const std::vector<std::string>& types) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  const std::string_view key = LauncherTrimmed(line.substr(0, equals));
  for (const std::string& type : types) {
    if (key == type) return true;
  }
  return false;
}

}  // namespace

// Picks by file extension from the common table, so the MIME names are written down in one place;
// the table's other types are left out.
std::vector<std::string> LauncherMimeTypes() {
  std::vector<std::string> types;
  for (const KVDesktopFileType& type : DesktopFileTypes()) {
    if (type.extension == "kvd" || type.extension == "kvt") types.emplace_back(type.mimeType);
  }
  return types;
}

// MimeType is a list in which each type is followed by ';', the last one too. %F stands for the
// files to open, handed over in one start. NoDisplay keeps the entry out of the menus while it can
// still be chosen to open files.
std::string LauncherEntryText(std::string_view program) {
  std::string mimeTypes;
  for (const std::string& type : LauncherMimeTypes()) mimeTypes += type + ';';
  std::string text;
  text += "[Desktop Entry]\n";
  text += "Type=Application\n";
  text += "Version=1.0\n";
  text += "Name=Kalvenstrom Launcher\n";
  text += "Comment=Open a drawing in the Kalvenstrom editor that wrote it\n";
  text += "Exec=" + DesktopExecValue(program, {}, "%F") + "\n";
  text += "TryExec=" + EscapeDesktopValue(program) + "\n";
  text += "Icon=" + std::string(kDesktopIconName) + "\n";
  text += "Terminal=false\n";
  text += "NoDisplay=true\n";
  text += "MimeType=" + mimeTypes + "\n";
  return text;
}

// Follows the same rule as DesktopDataHome: a relative variable counts as unset, and an empty path
// means that neither variable helps.
std::filesystem::path DesktopConfigHome() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return config;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".config";
  return {};
}

// Goes through the text line by line, dropping the old defaults of `types` and putting the new
// ones right under the section's heading. With type "a/b" and entry "k.desktop", "[Default
// Applications]\na/b=x.desktop\nc/d=y.desktop\n" becomes the heading, "a/b=k.desktop", then
// "c/d=y.desktop". Running it again on its own result changes nothing.
std::string WithDefaultApplication(std::string_view mimeAppsText, std::string_view entry,
                                   const std::vector<std::string>& types) {
  std::string ours;
  for (const std::string& type : types) ours += type + "=" + std::string(entry) + "\n";
  std::string out;
  bool inDefaults = false;
  bool written = false;
  size_t at = 0;
  while (at < mimeAppsText.size()) {
    size_t end = mimeAppsText.find('\n', at);
    if (end == std::string_view::npos) end = mimeAppsText.size();
    const std::string_view line = mimeAppsText.substr(at, end - at);
    at = end + 1;
    const std::string_view trimmed = LauncherTrimmed(line);
    // Another heading ends the section, so lines for the same types under, say, "[Added
    // Associations]" are kept.
    if (!trimmed.empty() && trimmed.front() == '[') inDefaults = trimmed == kDefaultApplicationsSection;
    if (inDefaults && LauncherLineSetsType(line, types)) continue;
    // The untrimmed line goes out, so its spaces and any carriage return survive. A last line
    // without a line break gains one.
    out += line;
    out += '\n';
    // `written` keeps a second section of the same name from getting the new lines again; old
    // defaults in it are still dropped.
    if (inDefaults && !written && trimmed == kDefaultApplicationsSection) {
      out += ours;
      written = true;
    }
  }
  // No such section was found, so one is added at the end, set off by a blank line. An empty text
  // yields just the section, with no blank line before it.
  if (!written) {
    if (!out.empty() && out != "\n") out += '\n';
    out += std::string(kDefaultApplicationsSection) + "\n" + ours;
  }
  return out;
}

bool RegisterLauncherDesktop(const std::filesystem::path& dataHome, const std::filesystem::path& configHome,
                             std::string_view program, std::string* failure) {
  if (dataHome.empty() || configHome.empty()) {
    if (failure != nullptr) *failure = "no data or configuration folder of the user to register in";
    return false;
  }
  if (program.empty() || program.front() != '/') {
    if (failure != nullptr) *failure = "the launcher's path cannot be registered: " + std::string(program);
    return false;
  }
  // Stops at the first write that fails, before the user's list is touched, so the list does not
  // come to name an entry that could not be written.
  if (!WriteDesktopFile(dataHome, kLauncherEntryFile, LauncherEntryText(program), failure) ||
      !WriteDesktopFile(dataHome, kDesktopMimePackageFile, DesktopMimePackageText(), failure)) {
    return false;
  }
  std::string existing;
  const std::filesystem::path list = configHome / "mimeapps.list";
  std::ifstream in(list, std::ios::binary);
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The limit is 4 << 20 = 4,194,304 bytes, and a list of exactly that size is still taken. The
    // entry and the MIME package are already on disk when this refuses.
    if (size > kLauncherMimeAppsMaxBytes) {
      if (failure != nullptr) *failure = list.string() + ": too large to change";
      return false;
    }
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    existing = text.str();
  }
  RefreshDesktopCaches(dataHome);
  // The same atomic write as for the data folder, here with the configuration folder as its base.
  return WriteDesktopFile(configHome, "mimeapps.list",
                          WithDefaultApplication(existing, kLauncherEntryName, LauncherMimeTypes()), failure);
}
