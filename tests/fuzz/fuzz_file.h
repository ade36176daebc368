// One file of this process's own under the temporary folder, rewritten with each input: the
// readers that take a path read the fuzzed bytes from it as they would from any file.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document_storage/document_file.h"
#include "platform/text_encoding.h"

class FuzzFile {
 public:
  // The name ends in the suffix (".kvd", ".kvw"...), which some readers go by.
  explicit FuzzFile(const std::string& suffix) {
    const char* folder = std::getenv("TMPDIR");
    m_path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/kvfuzz-XXXXXX" + suffix;
    const int fd = ::mkstemps(m_path.data(), static_cast<int>(suffix.size()));
    if (fd < 0) std::abort();
    ::close(fd);
  }
  ~FuzzFile() { ::unlink(m_path.c_str()); }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  // Replaces the file's content with the bytes.
  const std::string& Write(const uint8_t* data, size_t size) const {
    std::FILE* file = std::fopen(m_path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return m_path;
  }
  const std::string& path() const { return m_path; }
  std::u16string path16() const { return kvplatform::Utf8ToUtf16String(m_path); }

 private:
  std::string m_path;
};

// Readers that report through the document file host run with one that shows nothing, and with
// the formula engine that binds the formulas they read; installed once a process.
inline void InstallQuietFileReading() {
  class SilentFileHost : public KVDocumentFileHost {
   public:
    void ShowMessage(const std::u16string&) override {}
  };
  static SilentFileHost host;
  static const bool installed = [] {
    InstallFormulaEngine();
    SetDocumentFileHost(&host);
    return true;
  }();
  (void)installed;
}
