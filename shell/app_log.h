// The program's log: one line per event, appended to "wirelattice.log" in the user's state folder
// ($XDG_STATE_HOME/wirelattice, else ~/.local/state/wirelattice). The file never grows past its
// limit: when a line would cross it, the file becomes "wirelattice.log.1" (replacing the one
// before) and a new one starts, so the log takes at most twice the limit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

class CKVAppLog {
 public:
  static constexpr uintmax_t kDefaultLimitBytes = uintmax_t{1} << 20;

  // The log of the user's state folder, looked up anew at each call; an empty path (nothing is
  // written) when neither the variable nor the home folder names one.
  static std::filesystem::path DefaultPath();

  explicit CKVAppLog(std::filesystem::path path, uintmax_t limitBytes = kDefaultLimitBytes);

  // Appends "<UTC time> <source>: <text>"; line breaks inside the text become blanks, so one
  // event stays one line. False when the line could not be written.
  bool Write(std::string_view source, std::string_view text);
  const std::filesystem::path& GetPath() const { return m_path; }

 private:
  std::filesystem::path m_path;
  uintmax_t m_limitBytes;
};
