// The one libxml2 push-parser binding of the XML readers. It feeds a file in chunks of kilobytes,
// bounds the document's size and nesting depth, refuses document type declarations, replaces no
// entity (only the predefined ones and character references are decoded), loads nothing and
// touches no network. Each reader is a dispatcher that receives the element events; the parser's
// user data carries the dispatcher, so parses are independent of each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlParserCtxt;

// What a file may ask of a reader before it is refused.
struct KVXmlReaderLimits {
  size_t maxDocumentBytes = size_t{1} << 30;
  int32_t maxDepth = 128;
  size_t maxTextBytes = size_t{256} << 20;
};

class CKVXmlSaxDispatcher {
 public:
  virtual ~CKVXmlSaxDispatcher() = default;
  // attributes: name, value, name, value ..., null; the values decoded.
  virtual void OnXmlStartElement(const char* name, const char** attributes) = 0;
  virtual void OnXmlEndElement(const char* name) = 0;
  virtual void OnXmlCharacters(const char* bytes, int length) = 0;
  // A message of the parser or of the bounds (without a trailing line feed); the parse stops.
  virtual void OnXmlError(std::string_view message, int32_t line, int32_t column) = 0;
  virtual void OnXmlWarning(std::string_view /*message*/, int32_t /*line*/) {}
  // A handler threw; the parse stops and the exception is handed over.
  virtual void OnXmlHandlerFailed(std::exception_ptr failure) = 0;
};

class CKVXmlSaxCore {
 public:
  static constexpr size_t kChunkBytes = 4096;
  // Fills the buffer with up to size bytes; 0 at the end.
  using Reader = std::function<size_t(char* buffer, size_t size)>;
  // The bytes handed to the parser so far, after each chunk.
  using Progress = std::function<void(size_t bytesFed)>;

  CKVXmlSaxCore(CKVXmlSaxDispatcher& dispatcher, KVXmlReaderLimits limits);
  CKVXmlSaxCore(const CKVXmlSaxCore&) = delete;
  CKVXmlSaxCore& operator=(const CKVXmlSaxCore&) = delete;

  // Parses everything read; false when the parser or a bound reported an error, or a handler
  // failed. An input without a single byte parses nothing and is no error (WasEmpty).
  bool Parse(const Reader& read, const Progress& progress = {});
  bool ParseBytes(std::string_view bytes, const Progress& progress = {});

  // From a callback: no further event is delivered and no further chunk fed.
  void Stop();
  bool IsStopped() const { return m_stopped; }
  bool IsParsing() const { return m_context != nullptr; }
  // Reports a fault found by the reader itself at the parser's position and stops.
  void Fail(std::string_view message);

  bool WasEmpty() const { return m_empty; }
  bool HadError() const { return m_error; }
  // The document element was closed.
  bool RootClosed() const { return m_rootClosed; }
  // Elements open in the file, known to the reader or not.
  int32_t GetOpenDepth() const { return static_cast<int32_t>(m_openNames.size()); }
  int32_t GetLine() const;
  int32_t GetColumn() const;
  std::string GetPublicId() const;
  std::string GetSystemId() const;
  const KVXmlReaderLimits& GetLimits() const { return m_limits; }

 private:
  friend struct KVXmlSaxThunks;

  void ReportError(std::string_view message, int32_t line, int32_t column);
  void HandlerFailed();

  CKVXmlSaxDispatcher& m_dispatcher;
  KVXmlReaderLimits m_limits;
  _xmlParserCtxt* m_context = nullptr;
  std::vector<std::string> m_openNames;
  bool m_stopped = false;
  bool m_error = false;
  bool m_empty = false;
  bool m_rootClosed = false;
};
