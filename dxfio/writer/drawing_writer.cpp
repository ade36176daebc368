#include "dxfio/writer/drawing_writer.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "dxfio/writer/group_output.h"

namespace dxfio {

DrawingWriter::DrawingWriter(std::string targetPath) : m_target(std::move(targetPath)) {
  m_styles.push_back({"STANDARD", "txt"});
  if (m_target.empty()) return;
  // Beside the target, so the final rename stays on one file system.
  std::string pattern = m_target + ".XXXXXX";
  const int descriptor = mkstemp(pattern.data());
  if (descriptor < 0) return;
  // The temporary file is made for the owner alone; the drawing takes the rights a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(descriptor, 0666 & ~mask);
  m_file = fdopen(descriptor, "wb");
  if (m_file == nullptr) {
    close(descriptor);
    std::remove(pattern.c_str());
    return;
  }
  m_temporary = pattern;
}

DrawingWriter::~DrawingWriter() {
  if (m_file != nullptr) {
    std::fclose(m_file);
    std::remove(m_temporary.c_str());
  }
}

void DrawingWriter::AddStyle(std::string_view name, std::string_view fontFile) {
  std::string clean = SanitiseTableName(name);
  if (clean.empty()) return;
  // Table names are told apart without regard to letter case.
  auto same = [](const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  };
  for (const Style& style : m_styles) {
    if (same(style.name, clean)) return;
  }
  std::string font(fontFile);
  for (char& c : font) {
    if (c == '\r' || c == '\n') c = '_';
  }
  m_styles.push_back({std::move(clean), std::move(font)});
}

bool DrawingWriter::Finish() {
  AppendGroup(m_out, 0, "EOF");
  if (m_handseedAt != std::string::npos) {
    std::string seed;
    AppendHex(seed, m_handle + 1);
    m_out.replace(m_handseedAt, 8, seed);
    m_handseedAt = std::string::npos;
  }
  if (m_file == nullptr) return false;
  bool written = std::fwrite(m_out.data(), 1, m_out.size(), m_file) == m_out.size();
  written = std::fflush(m_file) == 0 && written;
  written = fsync(fileno(m_file)) == 0 && written;
  written = std::fclose(m_file) == 0 && written;
  m_file = nullptr;
  // Only a whole drawing replaces the target.
  if (written && m_whole && std::rename(m_temporary.c_str(), m_target.c_str()) == 0) return true;
  std::remove(m_temporary.c_str());
  return false;
}

}  // namespace dxfio
