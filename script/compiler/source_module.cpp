#include "script/compiler/source_module.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/text_encoding.h"

bool ReadScriptSourceFile(const std::u16string& path, std::string& out, bool* tooLong) {
  const std::string name = kvplatform::Utf16ToUtf8String(path);
  std::error_code error;
  // Only a regular file: a FIFO would wait for a writer, a device might never end.
  if (!std::filesystem::is_regular_file(name, error)) return false;
  const uintmax_t size = std::filesystem::file_size(name, error);
  const bool longer = !error && size > kMaxScriptSourceBytes;
  std::ifstream file(name, std::ios::binary);
  out.clear();
  if (!longer && file) {
    if (!error) out.reserve(static_cast<size_t>(size));
    // Bounded steps: a file that grows while it is read still stops one step past the cap.
    std::string chunk(size_t{1} << 16, '\0');
    while (out.size() <= kMaxScriptSourceBytes &&
           file.read(chunk.data(), static_cast<std::streamsize>(chunk.size())).gcount() > 0) {
      out.append(chunk.data(), static_cast<size_t>(file.gcount()));
    }
  }
  if (longer || out.size() > kMaxScriptSourceBytes) {
    out.clear();
    if (tooLong != nullptr) *tooLong = true;
    return false;
  }
  return static_cast<bool>(file) || (file.eof() && !file.bad());
}

CBSrcModule::CBSrcModule(CBProgram* program) : m_program(program) {}

CBSrcModule::~CBSrcModule() = default;

void CBSrcModule::SetText(const char* text, int32_t length) {
  m_text.reset();
  if (text == nullptr) return;
  std::string_view view = length > 0 ? std::string_view(text, static_cast<size_t>(length)) : std::string_view(text);
  while (!view.empty() && view.back() == '\0') view.remove_suffix(1);
  if (!view.empty()) m_text = std::string(view);
}

void CBSrcModule::SetFileName(const char16_t* name, int32_t length) {
  m_fileName.reset();
  if (name == nullptr) return;
  std::u16string_view view = length > 0 ? std::u16string_view(name, static_cast<size_t>(length)) : std::u16string_view(name);
  if (!view.empty()) m_fileName = std::u16string(view);
}

ScriptSourceStream* CBSrcModule::Open(bool* tooLong) {
  if (m_text) {
    if (!m_stream) m_stream = std::make_unique<ScriptSourceStream>();
    m_stream->data = *m_text;
    m_stream->position = 0;
    return m_stream.get();
  }
  if (!m_fileName) return nullptr;
  auto stream = std::make_unique<ScriptSourceStream>();
  if (!ReadScriptSourceFile(*m_fileName, stream->storage, tooLong)) return nullptr;
  stream->data = stream->storage;
  m_stream = std::move(stream);
  return m_stream.get();
}

void CBSrcModule::Close() { m_stream.reset(); }

size_t CBSrcModule::SkipToSavedLine() {
  if (!m_stream) return 0;
  std::string_view data = m_stream->data;
  size_t pos = 0;
  for (int32_t line = 0; line < savedLine && pos < data.size(); ++line) {
    while (pos < data.size() && data[pos] != '\r' && data[pos] != '\n') ++pos;
    if (pos >= data.size()) break;
    const char first = data[pos++];
    // A CR LF or LF CR pair is one line end; CR CR and LF LF are two.
    if (pos < data.size() && (data[pos] == '\r' || data[pos] == '\n') && data[pos] != first) ++pos;
  }
  m_stream->position = pos;
  return pos;
}

bool CBSrcModule::LoadFile(const std::u16string& path) {
  std::string contents;
  if (!ReadScriptSourceFile(path, contents)) return false;
  while (!contents.empty() && contents.back() == '\0') contents.pop_back();
  if (contents.empty()) {
    m_text.reset();
  } else {
    m_text = std::move(contents);
  }
  return true;
}

bool CBSrcModule::SaveFile(const std::u16string& path) const {
  std::ofstream file(kvplatform::Utf16ToUtf8String(path), std::ios::binary | std::ios::trunc);
  if (!file) return false;
  if (m_text) file.write(m_text->data(), static_cast<std::streamsize>(m_text->size()));
  return static_cast<bool>(file);
}
