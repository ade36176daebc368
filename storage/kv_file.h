// File objects over the byte stream, used by the text import and export formats and the XML
// writer: a binary or text stream object, and files opened by a UTF-16 path or kept in memory.
//
// Text streams read and write numbers as decimal text ("%d", "%f") the same whatever the process
// locale is, and hold one pushed-back character. No line-end translation happens: lines end where
// the data has CR, LF, CR LF or LF CR.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

struct KVByteStream;

class CKVFileStream {
 public:
  CKVFileStream() = default;
  virtual ~CKVFileStream();
  CKVFileStream(const CKVFileStream&) = delete;
  CKVFileStream& operator=(const CKVFileStream&) = delete;

  virtual bool Open(const char* utf8Path, const char* modeText);
  virtual bool OpenMemory(void* block, int64_t size);
  // false when written data could not all be stored.
  virtual bool Close();
  virtual int64_t GetLength();
  virtual int64_t Read(void* buffer, int64_t n);
  virtual int32_t GetChar();  // the next byte, -1 at the end
  virtual bool ReadInt32(int32_t& value);
  virtual bool ReadByte(uint8_t& value);
  virtual bool ReadDouble(double& value);
  virtual bool WriteInt32(int32_t value);
  virtual bool WriteByte(uint8_t value);
  virtual bool WriteDouble(double value);
  // The bytes as they are; length 0 writes up to the terminating NUL.
  virtual bool WriteText(const char* text, int64_t length);
  // UTF-16 text written as UTF-8, without a terminator.
  virtual bool WriteWideText(std::u16string_view text);
  // Gives back the character just read.
  virtual void UngetChar(int32_t c);
  virtual void DiscardPushedBack() {}  // before a seek

  bool IsOpen() const { return m_stream != nullptr; }
  KVByteStream* GetStream() const { return m_stream; }
  const std::string& GetPath() const { return m_path; }

 protected:
  KVByteStream* m_stream = nullptr;
  std::string m_path;  // empty for memory
};

class CKVTextFileStream : public CKVFileStream {
 public:
  int32_t GetChar() override;  // the pushed-back character first; 0 at the end
  // A number token (at most 19 characters for integers, 39 for reals) after white space; without
  // one the position goes back to where the read began and the answer is false.
  bool ReadInt32(int32_t& value) override;
  bool ReadDouble(double& value) override;
  bool WriteInt32(int32_t value) override;   // "%d"
  bool WriteDouble(double value) override;   // "%f"
  void UngetChar(int32_t c) override;
  void DiscardPushedBack() override { m_pushedBack = 0; }
  int64_t ReadText(char* buffer, int64_t n);  // up to n bytes, the pushed-back one first

 private:
  bool ReadNumberToken(std::string& token, bool real);
  int32_t m_pushedBack = 0;  // 0 none
};

// Flags of CKVFile::Open.
inline constexpr int32_t kFileRead = 1;
inline constexpr int32_t kFileWrite = 2;
inline constexpr int32_t kFileBinary = 4;

class CKVFile {
 public:
  CKVFile() = default;
  virtual ~CKVFile();
  CKVFile(const CKVFile&) = delete;
  CKVFile& operator=(const CKVFile&) = delete;

  // Binary files get a binary stream, others a text stream. Closes any open stream first.
  virtual bool Open(std::u16string_view path, int32_t flags);
  virtual bool Close();
  virtual int64_t Seek(int64_t offset, int origin);
  virtual int64_t Read(void* buffer, int64_t n);
  virtual int64_t Write(const void* buffer, int64_t n);
  virtual bool Flush();
  // Reads up to a CR or LF (a CR LF or LF CR pair is one line end), the end of the data or
  // length - 1 characters; the text is NUL-terminated without its line end. Gives the number of
  // characters stored plus one, 0 when no file is open.
  virtual int32_t ReadLine(char* buffer, int32_t length);
  virtual bool IsEOF();
  virtual bool IsOpen() const { return m_stream && m_stream->IsOpen(); }
  virtual int64_t GetLength();
  int32_t GetChar();  // -1 when no file is open

  // Stream operators; each does nothing when no file is open.
  CKVFile& operator<<(std::u16string_view text);
  CKVFile& operator<<(double value);
  CKVFile& operator<<(float value);  // written as a double
  CKVFile& operator<<(const char* text);
  CKVFile& operator<<(char c);
  CKVFile& operator<<(int32_t value);
  CKVFile& operator>>(std::u16string& text);  // reading strings is not supported: empties it
  CKVFile& operator>>(double& value);
  CKVFile& operator>>(int32_t& value);
  CKVFile& operator>>(uint8_t& value);

 protected:
  std::unique_ptr<CKVFileStream> m_stream;
};

struct KVFreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using KVMemoryBlock = std::unique_ptr<uint8_t, KVFreeDeleter>;

// A file in memory: over a caller's block of size bytes (read and written in place), or, with no
// block and size 0, over a block of its own that grows.
class CKVMemFile : public CKVFile {
 public:
  CKVMemFile(void* block, int64_t size);
  bool Open(std::u16string_view path, int32_t flags) override;  // nothing to open: true
  bool Close() override;                                        // the memory stays: true
  // Hands the block and its data length to the caller; the file can no longer grow it.
  KVMemoryBlock DetachBlock(int64_t* size);

 private:
  bool m_ownsBlock = false;  // a caller's block stays the caller's
};
