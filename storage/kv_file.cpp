#include "storage/kv_file.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text_encoding.h"
#include "storage/byte_stream.h"

namespace {

bool IsBlank(int32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// ---- binary stream ----

CKVFileStream::~CKVFileStream() { Close(); }

bool CKVFileStream::Open(const char* utf8Path, const char* modeText) {
  Close();
  m_stream = ByteStreamOpenFile(utf8Path, modeText);
  if (m_stream != nullptr) m_path = utf8Path;
  return m_stream != nullptr;
}

bool CKVFileStream::OpenMemory(void* block, int64_t size) {
  Close();
  m_stream = ByteStreamOpenMemory(block, size);
  return m_stream != nullptr;
}

bool CKVFileStream::Close() {
  if (m_stream == nullptr) return true;
  bool ok = ByteStreamClose(m_stream) == 0;
  m_stream = nullptr;
  m_path.clear();
  return ok;
}

int64_t CKVFileStream::GetLength() { return m_stream ? ByteStreamGetSize(m_stream) : -1; }

int64_t CKVFileStream::Read(void* buffer, int64_t n) { return m_stream ? ByteStreamRead(m_stream, buffer, n) : 0; }

int32_t CKVFileStream::GetChar() { return m_stream ? ByteStreamGetByte(m_stream) : -1; }

bool CKVFileStream::ReadInt32(int32_t& value) { return m_stream && ByteStreamReadValue(m_stream, value); }

bool CKVFileStream::ReadByte(uint8_t& value) { return m_stream && ByteStreamReadValue(m_stream, value); }

bool CKVFileStream::ReadDouble(double& value) { return m_stream && ByteStreamReadValue(m_stream, value); }

bool CKVFileStream::WriteInt32(int32_t value) { return m_stream && ByteStreamWriteValue(m_stream, value); }

bool CKVFileStream::WriteByte(uint8_t value) { return m_stream && ByteStreamPutByte(m_stream, value) >= 0; }

bool CKVFileStream::WriteDouble(double value) { return m_stream && ByteStreamWriteValue(m_stream, value); }

bool CKVFileStream::WriteText(const char* text, int64_t length) {
  if (m_stream == nullptr || text == nullptr) return false;
  if (length == 0) length = static_cast<int64_t>(std::strlen(text));
  return ByteStreamWrite(m_stream, text, length) == length;
}

bool CKVFileStream::WriteWideText(std::u16string_view text) {
  if (m_stream == nullptr) return false;
  if (text.empty()) return true;
  std::string utf8 = kvplatform::Utf16ToUtf8String(text);
  return ByteStreamWrite(m_stream, utf8.data(), static_cast<int64_t>(utf8.size())) ==
         static_cast<int64_t>(utf8.size());
}

void CKVFileStream::UngetChar(int32_t c) {
  if (m_stream != nullptr && c >= 0) ByteStreamSeek(m_stream, -1, kStreamSeekCurrent);
}

// ---- text stream ----

int32_t CKVTextFileStream::GetChar() {
  if (m_pushedBack != 0) {
    int32_t c = m_pushedBack;
    m_pushedBack = 0;
    return c;
  }
  int32_t c = CKVFileStream::GetChar();
  return c < 0 ? 0 : c;
}

void CKVTextFileStream::UngetChar(int32_t c) {
  if (c > 0) m_pushedBack = c;
}

int64_t CKVTextFileStream::ReadText(char* buffer, int64_t n) {
  if (n <= 0 || m_stream == nullptr) return 0;
  int64_t done = 0;
  if (m_pushedBack != 0) {
    buffer[done++] = static_cast<char>(m_pushedBack);
    m_pushedBack = 0;
  }
  return done + ByteStreamRead(m_stream, buffer + done, n - done);
}

bool CKVTextFileStream::ReadNumberToken(std::string& token, bool real) {
  if (m_stream == nullptr) return false;
  int64_t start = ByteStreamTell(m_stream) - (m_pushedBack != 0 ? 1 : 0);
  size_t limit = real ? 39 : 19;
  int32_t c = GetChar();
  while (c != 0 && IsBlank(c)) c = GetChar();
  bool digits = false;
  while (c != 0 && token.size() < limit) {
    bool sign = c == '+' || c == '-';
    bool take = (c >= '0' && c <= '9') || (sign && (token.empty() || (real && (token.back() == 'e' || token.back() == 'E'))));
    if (real && !take) {
      take = (c == '.' && token.find_first_of(".eE") == std::string::npos) ||
             ((c == 'e' || c == 'E') && digits && token.find_first_of("eE") == std::string::npos);
    }
    if (!take) break;
    digits |= c >= '0' && c <= '9';
    token += static_cast<char>(c);
    c = GetChar();
  }
  UngetChar(c);
  if (!digits) {
    m_pushedBack = 0;
    ByteStreamSeek(m_stream, start, kStreamSeekSet);
    return false;
  }
  return true;
}

bool CKVTextFileStream::ReadInt32(int32_t& value) {
  std::string token;
  if (!ReadNumberToken(token, false)) return false;
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  int64_t wide = 0;
  auto result = std::from_chars(first, token.data() + token.size(), wide);
  if (result.ec == std::errc::result_out_of_range) wide = token[0] == '-' ? INT64_MIN : INT64_MAX;
  if (wide > std::numeric_limits<int32_t>::max()) wide = std::numeric_limits<int32_t>::max();
  if (wide < std::numeric_limits<int32_t>::min()) wide = std::numeric_limits<int32_t>::min();
  value = static_cast<int32_t>(wide);
  return true;
}

bool CKVTextFileStream::ReadDouble(double& value) {
  std::string token;
  if (!ReadNumberToken(token, true)) return false;
  // A trailing exponent mark without digits is not part of the number.
  while (!token.empty() && (token.back() == 'e' || token.back() == 'E' || token.back() == '+' || token.back() == '-'))
    token.pop_back();
  const char* first = token.data() + (!token.empty() && token[0] == '+' ? 1 : 0);
  double read = 0;
  auto result = std::from_chars(first, token.data() + token.size(), read);
  if (result.ec == std::errc::result_out_of_range) read = token[0] == '-' ? -HUGE_VAL : HUGE_VAL;
  value = read;
  return true;
}

bool CKVTextFileStream::WriteInt32(int32_t value) {
  char text[16];
  auto result = std::to_chars(text, text + sizeof text, value);
  return WriteText(text, result.ptr - text);
}

bool CKVTextFileStream::WriteDouble(double value) {
  char text[400];
  auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
  return WriteText(text, result.ptr - text);
}

// ---- files ----

CKVFile::~CKVFile() { CKVFile::Close(); }

bool CKVFile::Open(std::u16string_view path, int32_t flags) {
  CKVFile::Close();
  bool binary = (flags & kFileBinary) != 0;
  std::string mode = binary ? "b" : "";
  if (flags & kFileRead) mode += 'r';
  if (flags & kFileWrite) mode += 'w';
  if (!binary && !(flags & (kFileRead | kFileWrite))) mode = "b+";
  if (binary) m_stream = std::make_unique<CKVFileStream>();
  else m_stream = std::make_unique<CKVTextFileStream>();
  if (!m_stream->Open(kvplatform::Utf16ToUtf8String(path).c_str(), mode.c_str())) m_stream.reset();
  return IsOpen();
}

bool CKVFile::Close() {
  if (!m_stream) return true;
  bool ok = m_stream->Close();
  m_stream.reset();
  return ok;
}

int64_t CKVFile::Seek(int64_t offset, int origin) {
  if (!IsOpen()) return -1;
  m_stream->DiscardPushedBack();
  return ByteStreamSeek(m_stream->GetStream(), offset, origin);
}

int64_t CKVFile::Read(void* buffer, int64_t n) { return IsOpen() ? m_stream->Read(buffer, n) : 0; }

int64_t CKVFile::Write(const void* buffer, int64_t n) {
  return IsOpen() ? ByteStreamWrite(m_stream->GetStream(), buffer, n) : 0;
}

bool CKVFile::Flush() { return IsOpen() && ByteStreamFlush(m_stream->GetStream()) == 0; }

int32_t CKVFile::GetChar() { return IsOpen() ? m_stream->GetChar() : -1; }

int32_t CKVFile::ReadLine(char* buffer, int32_t length) {
  if (!IsOpen() || buffer == nullptr || length <= 0) return 0;
  int32_t count = 0;
  int32_t lineEnd = 0;
  while (count < length - 1) {
    int32_t c = m_stream->GetChar();
    if (c <= 0) break;
    if (c == '\r' || c == '\n') {
      lineEnd = c;
      break;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  if (lineEnd != 0) {
    int32_t next = m_stream->GetChar();
    bool pair = (next == '\r' || next == '\n') && next != lineEnd;
    if (next > 0 && !pair) m_stream->UngetChar(next);
  }
  return count + 1;
}

bool CKVFile::IsEOF() {
  if (!IsOpen()) return true;
  return (m_stream->GetStream()->state & kStreamStateEnd) != 0;
}

int64_t CKVFile::GetLength() { return IsOpen() ? m_stream->GetLength() : -1; }

CKVFile& CKVFile::operator<<(std::u16string_view text) {
  if (IsOpen()) m_stream->WriteWideText(text);
  return *this;
}
CKVFile& CKVFile::operator<<(double value) {
  if (IsOpen()) m_stream->WriteDouble(value);
  return *this;
}
CKVFile& CKVFile::operator<<(float value) { return *this << static_cast<double>(value); }
CKVFile& CKVFile::operator<<(const char* text) {
  if (IsOpen()) m_stream->WriteText(text, 0);
  return *this;
}
CKVFile& CKVFile::operator<<(char c) {
  if (IsOpen()) m_stream->WriteByte(static_cast<uint8_t>(c));
  return *this;
}
CKVFile& CKVFile::operator<<(int32_t value) {
  if (IsOpen()) m_stream->WriteInt32(value);
  return *this;
}
CKVFile& CKVFile::operator>>(std::u16string& text) {
  text.clear();
  return *this;
}
CKVFile& CKVFile::operator>>(double& value) {
  if (IsOpen()) m_stream->ReadDouble(value);
  return *this;
}
CKVFile& CKVFile::operator>>(int32_t& value) {
  if (IsOpen()) m_stream->ReadInt32(value);
  return *this;
}
CKVFile& CKVFile::operator>>(uint8_t& value) {
  if (IsOpen()) m_stream->ReadByte(value);
  return *this;
}

// ---- memory files ----

CKVMemFile::CKVMemFile(void* block, int64_t size) {
  m_stream = std::make_unique<CKVFileStream>();
  if (!m_stream->OpenMemory(block, size)) m_stream.reset();
  m_ownsBlock = block == nullptr || size <= 0;
}

bool CKVMemFile::Open(std::u16string_view, int32_t) { return true; }

bool CKVMemFile::Close() { return true; }

KVMemoryBlock CKVMemFile::DetachBlock(int64_t* size) {
  if (size != nullptr) *size = 0;
  if (!IsOpen() || !m_ownsBlock) return nullptr;
  int64_t length = ByteStreamGetSize(m_stream->GetStream());
  void* block = ByteStreamDetachMemory(m_stream->GetStream());
  m_ownsBlock = false;
  if (size != nullptr) *size = length < 0 ? 0 : length;
  return KVMemoryBlock(static_cast<uint8_t*>(block));
}
