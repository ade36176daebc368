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

bool CKVFileStream::Open(const char* utf8_path, const char* mode_text) {
  Close();
  stream_ = ByteStreamOpenFile(utf8_path, mode_text);
  if (stream_ != nullptr) path_ = utf8_path;
  return stream_ != nullptr;
}

bool CKVFileStream::OpenMemory(void* block, int64_t size) {
  Close();
  stream_ = ByteStreamOpenMemory(block, size);
  return stream_ != nullptr;
}

bool CKVFileStream::Close() {
  if (stream_ == nullptr) return true;
  bool ok = ByteStreamClose(stream_) == 0;
  stream_ = nullptr;
  path_.clear();
  return ok;
}

int64_t CKVFileStream::GetLength() { return stream_ ? ByteStreamGetSize(stream_) : -1; }

int64_t CKVFileStream::Read(void* buffer, int64_t n) { return stream_ ? ByteStreamRead(stream_, buffer, n) : 0; }

int32_t CKVFileStream::GetChar() { return stream_ ? ByteStreamGetByte(stream_) : -1; }

bool CKVFileStream::ReadInt32(int32_t& value) { return stream_ && ByteStreamReadValue(stream_, value); }

bool CKVFileStream::ReadByte(uint8_t& value) { return stream_ && ByteStreamReadValue(stream_, value); }

bool CKVFileStream::ReadDouble(double& value) { return stream_ && ByteStreamReadValue(stream_, value); }

bool CKVFileStream::WriteInt32(int32_t value) { return stream_ && ByteStreamWriteValue(stream_, value); }

bool CKVFileStream::WriteByte(uint8_t value) { return stream_ && ByteStreamPutByte(stream_, value) >= 0; }

bool CKVFileStream::WriteDouble(double value) { return stream_ && ByteStreamWriteValue(stream_, value); }

bool CKVFileStream::WriteText(const char* text, int64_t length) {
  if (stream_ == nullptr || text == nullptr) return false;
  if (length == 0) length = static_cast<int64_t>(std::strlen(text));
  return ByteStreamWrite(stream_, text, length) == length;
}

bool CKVFileStream::WriteWideText(std::u16string_view text) {
  if (stream_ == nullptr) return false;
  if (text.empty()) return true;
  std::string utf8 = kvplatform::Utf16ToUtf8String(text);
  return ByteStreamWrite(stream_, utf8.data(), static_cast<int64_t>(utf8.size())) ==
         static_cast<int64_t>(utf8.size());
}

void CKVFileStream::UngetChar(int32_t c) {
  if (stream_ != nullptr && c >= 0) ByteStreamSeek(stream_, -1, kStreamSeekCurrent);
}

// ---- text stream ----

int32_t CKVTextFileStream::GetChar() {
  if (pushed_back_ != 0) {
    int32_t c = pushed_back_;
    pushed_back_ = 0;
    return c;
  }
  int32_t c = CKVFileStream::GetChar();
  return c < 0 ? 0 : c;
}

void CKVTextFileStream::UngetChar(int32_t c) {
  if (c > 0) pushed_back_ = c;
}

int64_t CKVTextFileStream::ReadText(char* buffer, int64_t n) {
  if (n <= 0 || stream_ == nullptr) return 0;
  int64_t done = 0;
  if (pushed_back_ != 0) {
    buffer[done++] = static_cast<char>(pushed_back_);
    pushed_back_ = 0;
  }
  return done + ByteStreamRead(stream_, buffer + done, n - done);
}

bool CKVTextFileStream::ReadNumberToken(std::string& token, bool real) {
  if (stream_ == nullptr) return false;
  int64_t start = ByteStreamTell(stream_) - (pushed_back_ != 0 ? 1 : 0);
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
    pushed_back_ = 0;
    ByteStreamSeek(stream_, start, kStreamSeekSet);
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
  if (binary) stream_ = std::make_unique<CKVFileStream>();
  else stream_ = std::make_unique<CKVTextFileStream>();
  if (!stream_->Open(kvplatform::Utf16ToUtf8String(path).c_str(), mode.c_str())) stream_.reset();
  return IsOpen();
}

bool CKVFile::Close() {
  if (!stream_) return true;
  bool ok = stream_->Close();
  stream_.reset();
  return ok;
}

int64_t CKVFile::Seek(int64_t offset, int origin) {
  if (!IsOpen()) return -1;
  stream_->DiscardPushedBack();
  return ByteStreamSeek(stream_->GetStream(), offset, origin);
}

int64_t CKVFile::Read(void* buffer, int64_t n) { return IsOpen() ? stream_->Read(buffer, n) : 0; }

int64_t CKVFile::Write(const void* buffer, int64_t n) {
  return IsOpen() ? ByteStreamWrite(stream_->GetStream(), buffer, n) : 0;
}

bool CKVFile::Flush() { return IsOpen() && ByteStreamFlush(stream_->GetStream()) == 0; }

int32_t CKVFile::GetChar() { return IsOpen() ? stream_->GetChar() : -1; }

int32_t CKVFile::ReadLine(char* buffer, int32_t length) {
  if (!IsOpen() || buffer == nullptr || length <= 0) return 0;
  int32_t count = 0;
  int32_t line_end = 0;
  while (count < length - 1) {
    int32_t c = stream_->GetChar();
    if (c <= 0) break;
    if (c == '\r' || c == '\n') {
      line_end = c;
      break;
    }
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  if (line_end != 0) {
    int32_t next = stream_->GetChar();
    bool pair = (next == '\r' || next == '\n') && next != line_end;
    if (next > 0 && !pair) stream_->UngetChar(next);
  }
  return count + 1;
}

bool CKVFile::IsEOF() {
  if (!IsOpen()) return true;
  return (stream_->GetStream()->state & kStreamStateEnd) != 0;
}

int64_t CKVFile::GetLength() { return IsOpen() ? stream_->GetLength() : -1; }

CKVFile& CKVFile::operator<<(std::u16string_view text) {
  if (IsOpen()) stream_->WriteWideText(text);
  return *this;
}
CKVFile& CKVFile::operator<<(double value) {
  if (IsOpen()) stream_->WriteDouble(value);
  return *this;
}
CKVFile& CKVFile::operator<<(float value) { return *this << static_cast<double>(value); }
CKVFile& CKVFile::operator<<(const char* text) {
  if (IsOpen()) stream_->WriteText(text, 0);
  return *this;
}
CKVFile& CKVFile::operator<<(char c) {
  if (IsOpen()) stream_->WriteByte(static_cast<uint8_t>(c));
  return *this;
}
CKVFile& CKVFile::operator<<(int32_t value) {
  if (IsOpen()) stream_->WriteInt32(value);
  return *this;
}
CKVFile& CKVFile::operator>>(std::u16string& text) {
  text.clear();
  return *this;
}
CKVFile& CKVFile::operator>>(double& value) {
  if (IsOpen()) stream_->ReadDouble(value);
  return *this;
}
CKVFile& CKVFile::operator>>(int32_t& value) {
  if (IsOpen()) stream_->ReadInt32(value);
  return *this;
}
CKVFile& CKVFile::operator>>(uint8_t& value) {
  if (IsOpen()) stream_->ReadByte(value);
  return *this;
}

// ---- memory files ----

CKVMemFile::CKVMemFile(void* block, int64_t size) {
  stream_ = std::make_unique<CKVFileStream>();
  if (!stream_->OpenMemory(block, size)) stream_.reset();
  owns_block_ = block == nullptr || size <= 0;
}

bool CKVMemFile::Open(std::u16string_view, int32_t) { return true; }

bool CKVMemFile::Close() { return true; }

KVMemoryBlock CKVMemFile::DetachBlock(int64_t* size) {
  if (size != nullptr) *size = 0;
  if (!IsOpen() || !owns_block_) return nullptr;
  int64_t length = ByteStreamGetSize(stream_->GetStream());
  void* block = ByteStreamDetachMemory(stream_->GetStream());
  owns_block_ = false;
  if (size != nullptr) *size = length < 0 ? 0 : length;
  return KVMemoryBlock(static_cast<uint8_t*>(block));
}
