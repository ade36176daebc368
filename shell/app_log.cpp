/*
 * Turns each event into a single time-stamped line and appends it to a size-limited file. Write
 * builds and trims the line first, then makes room by moving a full file aside, and opens the file
 * last, so no handle stays open between calls.
 */
#include "shell/app_log.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace {

constexpr char kAppLogFolder[] = "wirelattice";
constexpr char kAppLogName[] = "wirelattice.log";

// Only an absolute value counts: a relative one would follow the current folder.
std::filesystem::path AbsoluteEnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  // This test also turns away an empty value, whose first character is the terminating zero.
  if (value == nullptr || value[0] != '/') return {};
  return std::filesystem::path(value);
}

std::string AppLogTime() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace

std::filesystem::path CKVAppLog::DefaultPath() {
  std::filesystem::path state = AbsoluteEnvironmentPath("XDG_STATE_HOME");
  if (state.empty()) {
    std::filesystem::path home = AbsoluteEnvironmentPath("HOME");
    if (home.empty()) return {};
    state = home / ".local" / "state";
  }
  return state / kAppLogFolder / kAppLogName;
}

CKVAppLog::CKVAppLog(std::filesystem::path path, uintmax_t limitBytes)
    : m_path(std::move(path)), m_limitBytes(limitBytes) {}

bool CKVAppLog::Write(std::string_view source, std::string_view text) {
  if (m_path.empty()) return false;
  std::string line = AppLogTime() + " " + std::string(source) + ": ";
  for (char c : text) line += c == '\n' || c == '\r' ? ' ' : c;
  // A single event longer than the whole log keeps its beginning.
  if (line.size() + 1 > m_limitBytes) line.resize(m_limitBytes > 1 ? static_cast<size_t>(m_limitBytes - 1) : 0);
  line += '\n';
  std::error_code error;
  std::filesystem::create_directories(m_path.parent_path(), error);
  const uintmax_t size = std::filesystem::file_size(m_path, error);
  // A missing file sets the error and skips the move. With a limit of 100 and 80 bytes on disk, a
  // line of 20 bytes still fits and one of 21 starts a new file.
  if (!error && size + line.size() > m_limitBytes) {
    std::filesystem::path older = m_path;
    older += ".1";
    std::filesystem::rename(m_path, older, error);
    // When the full file cannot be renamed it is deleted instead, which gives up its lines to keep
    // the limit.
    if (error) std::filesystem::remove(m_path, error);
  }
  std::ofstream out(m_path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  out.flush();
  return static_cast<bool>(out);
}
