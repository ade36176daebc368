// The reading engine of the native XML documents, the native dispatcher on the shared SAX core:
// it looks every element up in a tag table, checks that it may stand under its parent, gathers
// its formula, unit and text into the value slots and calls the element's callbacks. The core
// replaces no entity, loads no DTD and touches no network, refuses a document type declaration
// and bounds the document's size and nesting depth; the engine bounds element texts, so a
// hostile file ends with a clear error instead of pulling in other files or growing without
// bound.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/sax/xml_name_lookup.h"
#include "formats/xml/sax/xml_sax_core.h"
#include "formats/xml/xml_base64.h"
#include "formats/xml/xml_value_slot.h"

class CKVXmlReaderEngine;

// A tag the reader knows: its id and its callbacks (either may be empty). A start callback gets
// the attributes as name, value, name, value ..., null (the array itself may be null).
struct CActItem {
  using StartCallback = std::function<void(CKVXmlReaderEngine&, const char** attributes)>;
  using EndCallback = std::function<void(CKVXmlReaderEngine&)>;
  std::string name;
  int32_t id = 0;
  StartCallback start;
  EndCallback end;
};

// Exact, case-sensitive lookup with a shortcut for runs of the same tag.
class CActTable {
 public:
  void AddAction(std::string name, int32_t id, CActItem::StartCallback start,
                 CActItem::EndCallback end);
  const CActItem* FindAction(std::string_view name) { return m_items.Find(name); }
  void Clear() { m_items.Clear(); }

 private:
  CKVXmlNameLookup<CActItem> m_items;
};

struct KVXmlReaderWarning {
  std::string text;  // UTF-8
  int32_t line = 0;
};

class CKVXmlReaderEngine : private CKVXmlSaxDispatcher {
 public:
  static constexpr int32_t kTagCount = CKVXmlSlotTable::kSlotCount;
  static constexpr int32_t kStopRunning = 0;
  static constexpr int32_t kStopOutOfMemory = 1;
  // The file broke one of the bounds or asked for something refused.
  static constexpr int32_t kStopRefused = 2;
  static constexpr int32_t kStopAfterProperties = 3;
  // Tags whose text is kept exactly as written; all others lose their leading blanks.
  static constexpr int32_t kTagText = 54;
  static constexpr int32_t kTagTheText = 58;

  explicit CKVXmlReaderEngine(KVXmlReaderLimits limits = {});
  ~CKVXmlReaderEngine() override;
  CKVXmlReaderEngine(const CKVXmlReaderEngine&) = delete;
  CKVXmlReaderEngine& operator=(const CKVXmlReaderEngine&) = delete;

  CActTable& GetTagTable() { return m_tagTable; }
  // Prepares a parse: nothing allowed below the root tag (id 0), warnings on, texts emptied.
  void ResetXmlReader();

  // True when the document was read to the end of its root without a parser error.
  bool ParseNativeXmlFile(const std::filesystem::path& path);
  // The same for bytes already in memory (fed in the same chunks as a file).
  bool ParseNativeXmlBytes(std::string_view bytes);

  // For the start callback running: the tags that may stand directly under its element.
  void SetAllowedChildren(std::initializer_list<int32_t> ids);
  // Whether tag id may stand at nesting level depth (as declared by the element above it).
  bool IsAllowedAt(int32_t id, int32_t depth) const;
  int32_t GetDepth() const { return m_depth; }
  // From a start callback: refuses the element; its children and end are skipped.
  void AbandonElement();
  void StopXmlParser(int32_t code);
  int32_t GetXmlStopCode() const { return m_stopCode; }
  // A read that stops on purpose once it has what it wants counts as read to its end.
  void MarkRootClosed() { m_rootClosed = true; }
  int32_t GetXmlParserLine() const;
  void AddXmlReaderWarning(std::string text, int32_t line = -1);
  void EnableXmlReaderWarnings(bool on) { m_warningsSuppressed = !on; }
  const std::vector<KVXmlReaderWarning>& GetWarnings() const { return m_warnings; }
  // The parser's (or the bounds') messages, each naming its line and column; empty when none.
  const std::string& GetParserError() const { return m_parserError; }

  const CActItem* GetCurrentAction() const { return m_currentAction; }
  CKVXmlSlotTable& GetSlots() { return m_slots; }
  // The current element's text (UTF-8), as gathered so far; empty at the end of the kept-as-is
  // text tags, whose slot has taken their text over.
  const std::string& GetElementText() const { return m_text; }
  // While on, element texts are gathered as the raw bytes of base64 data.
  void BeginBinaryText() { m_binaryMode = true; }
  void EndBinaryText() { m_binaryMode = false; }
  std::optional<std::vector<uint8_t>> DecodeBinaryText() const {
    return DecodeXmlBase64Text(m_text);
  }

 private:
  // Runs a core on this engine; feed hands it the input.
  bool Parse(const std::function<void(CKVXmlSaxCore&)>& feed);
  void OnXmlStartElement(const char* name, const char** attributes) override;
  void OnXmlEndElement(const char* name) override;
  void OnXmlCharacters(const char* bytes, int length) override;
  void OnXmlError(std::string_view message, int32_t line, int32_t column) override;
  void OnXmlHandlerFailed(std::exception_ptr failure) override;
  // Records a fault found by the reader itself and stops the parse.
  void FailAtParserPosition(std::string_view message);
  void SkipSubtree();

  KVXmlReaderLimits m_limits;
  CActTable m_tagTable;
  CKVXmlSlotTable m_slots;
  std::vector<const CActItem*> m_actionStack;
  const CActItem* m_currentAction = nullptr;
  // The tags that may start at each nesting level, as the element one level up declared them;
  // the file's depth is bounded, so the levels are too.
  std::vector<std::bitset<kTagCount>> m_allowedLevels;
  // The parse running, null between parses.
  CKVXmlSaxCore* m_core = nullptr;
  int32_t m_depth = 0;
  int32_t m_skipDepth = 0;
  int32_t m_stopCode = kStopRunning;
  bool m_warningsSuppressed = false;
  bool m_parseError = false;
  bool m_rootClosed = false;
  bool m_binaryMode = false;
  std::string m_text;
  std::string m_parserError;
  std::vector<KVXmlReaderWarning> m_warnings;
};
