// The XML archive of one Visio XML file, opened for reading or for writing. Reading parses the
// file through the SAX layer and a tag table, with progress by bytes, and gathers the read's
// errors and warnings as lines (each with its line number) that can also go to a ".xlog" log.
// Writing is a small emitter on CKVXmlOutput: tab indentation, attributes in single quotes and
// typed values; the file replaces the old one only once it is complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/xml/sax/xml_sax_interface.h"
#include "formats/xml/xml_output.h"
#include "formats/xml/xml_text.h"

class CKVProgressInterface;
class CNewParamCell;
class CTagTable;

// A typed value as the archive writes it into an attribute, a value or a one-line element.
struct KVXmlTypedValue {
  struct Color {
    uint8_t red, green, blue;
  };
  struct Bytes {
    const uint8_t* data;
    size_t size;
  };
  // Text, an 8-bit text of the ANSI code page, a colour "RGB(r,g,b)", a double and a float
  // ("%f"), an integer ("%d"), one character, a truth value (TRUE/FALSE) and base64.
  std::variant<std::u16string_view, const char*, Color, double, float, int64_t, char, bool, Bytes>
      value;
};

inline KVXmlTypedValue XmlTextValue(std::u16string_view text) { return {text}; }
inline KVXmlTypedValue XmlAnsiValue(const char* text) { return {text}; }
inline KVXmlTypedValue XmlColorValue(uint8_t r, uint8_t g, uint8_t b) {
  return {KVXmlTypedValue::Color{r, g, b}};
}
inline KVXmlTypedValue XmlDoubleValue(double value) { return {value}; }
inline KVXmlTypedValue XmlFloatValue(float value) { return {value}; }
inline KVXmlTypedValue XmlIntValue(int64_t value) { return {value}; }
inline KVXmlTypedValue XmlCharValue(char value) { return {value}; }
inline KVXmlTypedValue XmlBoolValueOf(bool value) { return {value}; }
inline KVXmlTypedValue XmlBase64Value(const uint8_t* data, size_t size) {
  return {KVXmlTypedValue::Bytes{data, size}};
}

class CNewXmlArch : public CKVXmlReportSink {
 public:
  // Error codes; a handler may also throw one to end the read with it.
  enum ErrCode : int32_t {
    kErrNone = 0,
    kErrTerminated = 1,
    kErrCreateObject = 2,
    kErrAllocate = 3,
    kErrLoadParser = 4,
    kErrInitialization = 5,
    kErrOpenFile = 6,
    kErrCommand = 7,
    kErrParsing = 8,
    kErrTypeMismatch = 9,
    kErrDuplicate = 10,
    kErrMisplaced = 11,
    kErrMissingAttribute = 12,
    kErrUnknown = 13,
  };
  static constexpr int32_t kModeClosed = -1;
  static constexpr int32_t kModeStoring = 0;
  static constexpr int32_t kModeLoading = 1;

  static std::u16string_view GetErrorText(int32_t code);
  // The log beside a file: its name with the extension ".xlog" in place of its own.
  static std::filesystem::path LogPathFor(const std::filesystem::path& file);

  CNewXmlArch(std::filesystem::path path, int32_t mode, bool keepLog = false,
              KVXmlReaderLimits limits = {});
  // Writing into a sink instead of a file.
  explicit CNewXmlArch(CKVXmlOutput::Sink sink);
  ~CNewXmlArch() override;
  CNewXmlArch(const CNewXmlArch&) = delete;
  CNewXmlArch& operator=(const CNewXmlArch&) = delete;

  bool Open(std::filesystem::path path, int32_t mode, bool keepLog);
  // Ends a read or a write; a file being written replaces the old one now, when complete and
  // no error was set while writing. False when it was not saved (the error state says why).
  bool Close();
  // An empty name logs beside the file (or under a time stamp without one).
  bool OpenLog(const std::filesystem::path& name);
  // A log that received no line is removed.
  void CloseLog();
  const std::filesystem::path& GetLogPath() const { return m_logPath; }

  // Reading.
  void SetTagTable(CTagTable* table);
  bool IsTagTableValid() const;
  int32_t Read(CKVProgressInterface* progress = nullptr);
  void StopParser();
  // Ends the read with code 1.
  void Abort();
  bool IsOpen() const { return m_mode == kModeLoading ? m_file != nullptr : m_output != nullptr; }
  bool IsLoading() const { return m_mode == kModeLoading; }
  bool IsStoring() const { return m_mode == kModeStoring; }
  bool IsParsing() const { return m_sax != nullptr && m_sax->IsParsing(); }
  const std::filesystem::path& GetPath() const { return m_path; }
  int32_t GetLineNumber() const { return m_sax != nullptr ? m_sax->GetLineNumber() : -1; }
  int32_t GetColumnNumber() const { return m_sax != nullptr ? m_sax->GetColumnNumber() : -1; }
  std::u16string GetPublicId() const { return m_sax != nullptr ? m_sax->GetPublicId() : u""; }
  std::u16string GetSystemId() const { return m_sax != nullptr ? m_sax->GetSystemId() : u""; }
  // While reading the open known elements, while writing the open written ones.
  int32_t GetDepth() const;
  // The element's cell for the handlers: of an open element or one that ended inside an open
  // element (so never a cell another section left); null outside a parse.
  CNewParamCell* GetCell(std::u16string_view name);
  // From a start handler: drops the element's cell and ignores its content.
  bool SkipElement(std::u16string_view name);

  // Errors and warnings.
  int32_t GetError() const override { return m_error; }
  const std::u16string& GetErrors() const { return m_errors; }
  const std::u16string& GetWarnings() const { return m_warnings; }
  int32_t AddError(std::u16string_view text) override;
  // Code 0 clears the state without a line; a code outside 0-13 counts as 13.
  int32_t SetError(int32_t code);
  void AddWarning(std::u16string_view text) override;
  void AddWarningCode(int32_t code);

  // Writing.
  int32_t BeginElement(std::u16string_view name);
  void WriteAttribute(std::u16string_view name, const KVXmlTypedValue& value);
  void CloseStartTag();
  void WriteValue(const KVXmlTypedValue& value);
  // The start tag, the value and the end tag on one line.
  void WriteElement(std::u16string_view name, const KVXmlTypedValue& value);
  void EndEmptyElement();
  void EndEmptyElementInline();
  void EndElement(std::u16string_view name);
  void WriteTextContent(std::u16string_view text);
  void WriteUnencoded(std::u16string_view text);
  void WriteRaw(std::string_view bytes);
  void NewLine();
  // What escaping had to change in the texts written so far.
  const KVXmlTextRepairs& GetTextRepairs() const { return m_repairs; }

 private:
  int32_t AddErrorAt(std::u16string_view text, int32_t line);
  void AddLine(std::u16string& lines, std::u16string_view kind, std::u16string_view text,
               int32_t line);
  void IndentIfAtLineStart();
  void AppendTyped(const KVXmlTypedValue& value, bool attribute);
  void StartOutput(CKVXmlOutput::Sink sink);
  std::FILE* OpenForReading();

  KVXmlReaderLimits m_limits;
  int32_t m_mode = kModeClosed;
  int32_t m_error = kErrNone;
  std::u16string m_errors;
  std::u16string m_warnings;
  std::unique_ptr<CNewSaxInterface> m_sax;
  CTagTable* m_table = nullptr;
  std::filesystem::path m_path;
  std::FILE* m_file = nullptr;
  bool m_keepLog = false;
  std::FILE* m_log = nullptr;
  std::filesystem::path m_logPath;
  bool m_logWritten = false;
  // Writing: the output, and the whole file when it goes to a path.
  std::unique_ptr<CKVXmlOutput> m_output;
  std::unique_ptr<std::string> m_fileBytes;
  bool m_atLineStart = false;
  KVXmlTextRepairs m_repairs;
};
