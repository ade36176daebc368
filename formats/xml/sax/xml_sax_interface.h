// The dispatcher of the Visio XML reader on the shared SAX core: it keeps the stack of the open
// elements the tag table knows, checks each against its allowed parents, builds its current cell
// and calls its handlers. A misplaced element is ignored with a warning, together with all its
// content; elements the table does not know are passed over silently, their children judged
// against the nearest known element. A handler that sets an error stops the parse at once.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/xml/sax/xml_param_cell.h"
#include "formats/xml/sax/xml_sax_core.h"

class CTagItem;
class CTagTable;

// Where the SAX layer reports: the archive, which numbers the lines.
class CKVXmlReportSink {
 public:
  virtual ~CKVXmlReportSink() = default;
  virtual void AddWarning(std::u16string_view text) = 0;
  virtual int32_t AddError(std::u16string_view text) = 0;
  // Nonzero once the read has failed.
  virtual int32_t GetError() const = 0;
};

class CNewSaxInterface : private CKVXmlSaxDispatcher {
 public:
  explicit CNewSaxInterface(CKVXmlReportSink& sink, KVXmlReaderLimits limits = {});
  ~CNewSaxInterface() override;
  CNewSaxInterface(const CNewSaxInterface&) = delete;
  CNewSaxInterface& operator=(const CNewSaxInterface&) = delete;

  void SetTagTable(CTagTable* table) { m_table = table; }
  CTagTable* GetTagTable() const { return m_table; }

  // Parses what read delivers; false when the parser, a bound or a handler failed.
  bool Parse(const CKVXmlSaxCore::Reader& read, const CKVXmlSaxCore::Progress& progress = {});
  bool ParseBytes(std::string_view bytes);
  bool IsParsing() const { return m_core != nullptr && m_core->IsParsing(); }
  void StopParser();
  // The line at which the last parse ended.
  int32_t GetLastLine() const { return m_lastLine; }
  // What a handler threw, taken once; null when none did.
  std::exception_ptr TakeHandlerFailure() { return std::exchange(m_handlerFailure, nullptr); }

  // The parser's position; -1 (or empty) while no parse runs.
  int32_t GetLineNumber() const;
  int32_t GetColumnNumber() const;
  std::u16string GetPublicId() const;
  std::u16string GetSystemId() const;

  // The known elements open.
  int32_t GetDepth() const { return static_cast<int32_t>(m_stack.size()); }
  // Without a name: whether a skip is active; with one: whether it is the skip root.
  bool IsSkipping() const { return m_skipDepth >= 0; }
  bool IsSkipping(std::string_view name);
  // Makes the open element of that name the root of the ignored subtree, unless a skip of an
  // outer element is active.
  bool BeginSkip(std::string_view name);
  void EndSkip();
  // The stack index (0 at the bottom) of the topmost open element of that name; -1 when none.
  int32_t FindDepth(std::string_view name);
  // The element's cell while it counts: the element is open, or it ended inside an element
  // still open. So a section's end sees its own children only, never a cell of that name left
  // by another section, and an open element sees its own cell again once an element of its
  // name nested in it has ended.
  CNewParamCell* GetCell(CTagItem& item) const;

 private:
  void OnXmlStartElement(const char* name, const char** attributes) override;
  void OnXmlEndElement(const char* name) override;
  void OnXmlCharacters(const char* bytes, int length) override;
  void OnXmlError(std::string_view message, int32_t line, int32_t column) override;
  void OnXmlWarning(std::string_view message, int32_t line) override;
  void OnXmlHandlerFailed(std::exception_ptr failure) override;
  // A handler that set an error ends the read here, not chunks later.
  void StopOnError();

  CKVXmlReportSink& m_sink;
  KVXmlReaderLimits m_limits;
  CKVXmlSaxCore* m_core = nullptr;
  CTagTable* m_table = nullptr;
  struct OpenElement {
    CTagItem* item;
    uint64_t scope;
    // The cell of an open element of the same name that this one's cell hides until its end.
    std::pair<std::unique_ptr<CNewParamCell>, uint64_t> hidden;
  };
  bool IsOpenScope(uint64_t scope) const;

  std::vector<OpenElement> m_stack;
  uint64_t m_lastScope = 0;
  uint64_t m_endingScope = 0;
  std::string m_skipName;
  int32_t m_skipDepth = -1;
  std::exception_ptr m_handlerFailure;
  int32_t m_lastLine = -1;
};
