#include "formats/xml/xml_reader_engine.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first chunk is small so that a file that is no XML at all costs little.
constexpr size_t kFirstChunkBytes = 100;
constexpr size_t kChunkBytes = 1000;
// More messages than this add nothing a user could act on.
constexpr int32_t kMaxParserMessages = 20;
// An element text the writer marks as deliberately empty.
constexpr std::string_view kEmptyTextMark = "\xC3\xAE\xC2\x80\xC2\x80";
constexpr std::string_view kCrashMessage = "!!! Parser was crashed !!!";

std::string_view TrimXmlMessage(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Without entity replacement the parser hands every "&" of an attribute value (written "&amp;"
// or "&#38;") on as the five characters "&#38;"; everything else arrives decoded. A "&#38;" in
// the value therefore always stands for one "&".
std::string DecodeAmpersands(std::string_view value) {
  constexpr std::string_view kEscapedAmpersand = "&#38;";
  std::string out;
  out.reserve(value.size());
  size_t at = 0;
  while (at < value.size()) {
    size_t found = value.find(kEscapedAmpersand, at);
    if (found == std::string_view::npos) {
      out.append(value.substr(at));
      break;
    }
    out.append(value.substr(at, found - at));
    out += '&';
    at = found + kEscapedAmpersand.size();
  }
  return out;
}

// "10 bytes", or "256 MiB (268435456 bytes)" for a whole number of mebibytes.
std::string XmlByteCountText(size_t bytes) {
  constexpr size_t kMebibyte = size_t{1} << 20;
  std::string exact = std::to_string(bytes) + " bytes";
  if (bytes < kMebibyte || bytes % kMebibyte != 0) return exact;
  return std::to_string(bytes / kMebibyte) + " MiB (" + exact + ")";
}

}  // namespace

// The C entry points libxml2 calls; userData is the engine. No exception leaves them, since
// they return into C code.
struct KVXmlReaderSax {
  static CKVXmlReaderEngine& Engine(void* userData) {
    return *static_cast<CKVXmlReaderEngine*>(userData);
  }
  static void Crashed(CKVXmlReaderEngine& engine) {
    engine.m_warnings.push_back({std::string(kCrashMessage), engine.GetXmlParserLine()});
    engine.m_parseError = true;
    engine.StopXmlParser(CKVXmlReaderEngine::kStopOutOfMemory);
  }
  // Attributes arrive as (local name, prefix, URI, value start, value end); callbacks get them
  // as name, value pairs ending in null.
  static void StartElement(void* userData, const xmlChar* localName, const xmlChar* /*prefix*/,
                           const xmlChar* /*uri*/, int /*namespaceCount*/,
                           const xmlChar** /*namespaces*/, int attributeCount, int /*defaulted*/,
                           const xmlChar** attributes) {
    CKVXmlReaderEngine& engine = Engine(userData);
    try {
      std::vector<std::string> texts;
      texts.reserve(static_cast<size_t>(attributeCount) * 2);
      for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + static_cast<ptrdiff_t>(i) * 5;
        texts.emplace_back(reinterpret_cast<const char*>(attribute[0]));
        texts.push_back(DecodeAmpersands(std::string_view(
            reinterpret_cast<const char*>(attribute[3]), static_cast<size_t>(attribute[4] - attribute[3]))));
      }
      std::vector<const char*> pointers;
      pointers.reserve(texts.size() + 1);
      for (const std::string& text : texts) pointers.push_back(text.c_str());
      pointers.push_back(nullptr);
      engine.OnStartElement(reinterpret_cast<const char*>(localName), pointers.data());
    } catch (...) {
      Crashed(engine);
    }
  }
  static void EndElement(void* userData, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
                         const xmlChar* /*uri*/) {
    CKVXmlReaderEngine& engine = Engine(userData);
    try {
      engine.OnEndElement();
    } catch (...) {
      Crashed(engine);
    }
  }
  static void Characters(void* userData, const xmlChar* bytes, int length) {
    CKVXmlReaderEngine& engine = Engine(userData);
    try {
      engine.OnCharacters(reinterpret_cast<const char*>(bytes), length);
    } catch (...) {
      Crashed(engine);
    }
  }
  // A document type declaration could declare entities that expand without bound or name
  // outside files; the format has none, so any is refused.
  static void InternalSubset(void* userData, const xmlChar* /*name*/,
                             const xmlChar* /*externalId*/, const xmlChar* /*systemId*/) {
    Engine(userData).FailAtParserPosition("document type declarations are not accepted");
  }
  static void StructuredError(void* userData, xmlErrorPtr error) {
    if (error == nullptr || error->level < XML_ERR_ERROR) return;
    Engine(userData).OnParserError(error->message != nullptr ? error->message : "unknown error",
                                   error->line, error->int2);
  }
};

void CActTable::AddAction(std::string name, int32_t id, CActItem::StartCallback start,
                          CActItem::EndCallback end) {
  m_lastHit = nullptr;
  CActItem item{name, id, std::move(start), std::move(end)};
  m_items.insert_or_assign(std::move(name), std::move(item));
}

const CActItem* CActTable::FindAction(std::string_view name) {
  if (m_lastHit != nullptr && m_lastHit->name == name) return m_lastHit;
  auto found = m_items.find(std::string(name));
  if (found == m_items.end()) return nullptr;
  m_lastHit = &found->second;
  return m_lastHit;
}

void CActTable::Clear() {
  m_items.clear();
  m_lastHit = nullptr;
}

CKVXmlReaderEngine::CKVXmlReaderEngine(KVXmlReaderLimits limits) : m_limits(limits) {
  ResetXmlReader();
}

CKVXmlReaderEngine::~CKVXmlReaderEngine() = default;

void CKVXmlReaderEngine::ResetXmlReader() {
  m_depth = 0;
  m_allowedLevels.assign(1, {});
  SetAllowedChildren({0});
  m_actionStack.clear();
  m_currentAction = nullptr;
  m_binaryMode = false;
  m_warningsSuppressed = false;
  m_text.clear();
  m_warnings.clear();
  m_parserError.clear();
}

void CKVXmlReaderEngine::SetAllowedChildren(std::initializer_list<int32_t> ids) {
  const size_t level = static_cast<size_t>(m_depth);
  if (m_allowedLevels.size() <= level) m_allowedLevels.resize(level + 1);
  for (int32_t id : ids) {
    if (id < 0 || id >= kTagCount) break;
    m_allowedLevels[level].set(static_cast<size_t>(id));
  }
}

bool CKVXmlReaderEngine::IsAllowedAt(int32_t id, int32_t depth) const {
  if (id < 0 || id >= kTagCount || depth < 0) return false;
  const size_t level = static_cast<size_t>(depth);
  return level < m_allowedLevels.size() && m_allowedLevels[level].test(static_cast<size_t>(id));
}

void CKVXmlReaderEngine::AbandonElement() {
  if (!m_actionStack.empty()) m_actionStack.pop_back();
  if (m_depth > 0) --m_depth;
  SkipSubtree();
}

void CKVXmlReaderEngine::SkipSubtree() {
  ++m_skipDepth;
  m_warningsSuppressed = true;
}

void CKVXmlReaderEngine::StopXmlParser(int32_t code) {
  m_stopCode = code;
  if (m_context != nullptr) xmlStopParser(m_context);
}

int32_t CKVXmlReaderEngine::GetXmlParserLine() const {
  return m_context != nullptr ? xmlSAX2GetLineNumber(m_context) : 0;
}

void CKVXmlReaderEngine::AddXmlReaderWarning(std::string text, int32_t line) {
  if (m_warningsSuppressed) return;
  m_warnings.push_back({std::move(text), line == -1 ? GetXmlParserLine() : line});
}

void CKVXmlReaderEngine::OnParserError(const char* message, int32_t line, int32_t column) {
  m_parseError = true;
  int32_t lines = 0;
  for (char c : m_parserError) lines += c == '\n' ? 1 : 0;
  if (lines + 1 >= kMaxParserMessages) return;
  if (!m_parserError.empty()) m_parserError += '\n';
  m_parserError += "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                   std::string(TrimXmlMessage(message));
}

void CKVXmlReaderEngine::FailAtParserPosition(std::string_view message) {
  int32_t line = m_context != nullptr ? xmlSAX2GetLineNumber(m_context) : 0;
  int32_t column = m_context != nullptr ? xmlSAX2GetColumnNumber(m_context) : 0;
  OnParserError(std::string(message).c_str(), line, column);
  StopXmlParser(kStopRefused);
}

void CKVXmlReaderEngine::OnStartElement(const char* name, const char** attributes) {
  m_text.clear();
  m_openNames.emplace_back(name);
  if (++m_openElements > m_limits.maxDepth) {
    FailAtParserPosition("elements nest deeper than " + std::to_string(m_limits.maxDepth) +
                         " levels");
    return;
  }
  const CActItem* action = m_tagTable.FindAction(name);
  m_currentAction = action;
  if (m_skipDepth > 0) {
    SkipSubtree();
    return;
  }
  if (action == nullptr) {
    AddXmlReaderWarning(std::string("Unrecognized tag ") + name);
    SkipSubtree();
    return;
  }
  if (!IsAllowedAt(action->id, m_depth)) {
    AddXmlReaderWarning(std::string("Misplaced tag ") + name + " was found. It will be skipped.");
    SkipSubtree();
    return;
  }
  KVXmlValueSlot* slot = m_slots.MarkSlot(action->id);
  slot->Clear();
  for (const char** attribute = attributes; attribute != nullptr && attribute[0] != nullptr;
       attribute += 2) {
    std::string_view attributeName = attribute[0];
    const char* value = attribute[1] != nullptr ? attribute[1] : "";
    if (attributeName == "F") {
      slot->SetFormula(XmlFormulaSeparators(value));
    } else if (attributeName == "Unit") {
      slot->SetUnit(value);
    }
  }
  // Nothing may start below the new element until its start callback declares its children.
  ++m_depth;
  const size_t level = static_cast<size_t>(m_depth);
  if (m_allowedLevels.size() <= level) m_allowedLevels.resize(level + 1);
  m_allowedLevels[level].reset();
  m_actionStack.push_back(action);
  if (action->start) action->start(*this, attributes);
}

void CKVXmlReaderEngine::OnEndElement() {
  if (!m_openNames.empty()) m_openNames.pop_back();
  if (m_openElements > 0 && --m_openElements == 0) m_rootClosed = true;
  if (m_skipDepth > 0) {
    if (--m_skipDepth == 0) m_warningsSuppressed = false;
    return;
  }
  m_warningsSuppressed = false;
  if (!m_actionStack.empty()) {
    if (m_depth > 0) --m_depth;
    const CActItem* action = m_actionStack.back();
    m_currentAction = action;
    KVXmlValueSlot* slot = m_slots.MarkSlot(action->id);
    if (!m_binaryMode) {
      if (action->id == kTagText || action->id == kTagTheText) {
        // These hold the long texts; their callbacks read the slot, so the slot takes the
        // gathered text over instead of a copy.
        slot->TakeValueAsIs(std::move(m_text));
        m_text.clear();
      } else {
        slot->SetValueTrimmed(m_text);
        if (m_text == kEmptyTextMark) m_text.clear();
      }
    }
    if (action->end) action->end(*this);
    m_actionStack.pop_back();
  }
  m_currentAction = nullptr;
}

void CKVXmlReaderEngine::OnCharacters(const char* bytes, int length) {
  if (m_skipDepth > 0 || length <= 0) return;
  const size_t needed = m_text.size() + static_cast<size_t>(length);
  if (needed > m_limits.maxTextBytes) {
    FailAtParserPosition("an element text is longer than " + XmlByteCountText(m_limits.maxTextBytes) +
                         ", the limit of one element's text");
    return;
  }
  // The string's own growth would double past the limit; the limit caps every step instead.
  if (needed > m_text.capacity()) {
    m_text.reserve(std::min(std::max(needed, m_text.capacity() * 2), m_limits.maxTextBytes));
  }
  m_text.append(bytes, static_cast<size_t>(length));
}

bool CKVXmlReaderEngine::Parse(const std::function<size_t(char*, size_t)>& read) {
  m_parseError = false;
  m_rootClosed = false;
  m_stopCode = kStopRunning;
  m_skipDepth = 0;
  m_openElements = 0;
  m_openNames.clear();

  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &KVXmlReaderSax::StartElement;
  sax.endElementNs = &KVXmlReaderSax::EndElement;
  sax.characters = &KVXmlReaderSax::Characters;
  sax.cdataBlock = &KVXmlReaderSax::Characters;
  sax.internalSubset = &KVXmlReaderSax::InternalSubset;
  sax.serror = &KVXmlReaderSax::StructuredError;

  char buffer[kChunkBytes];
  size_t count = read(buffer, kFirstChunkBytes);
  size_t total = count;
  m_context = xmlCreatePushParserCtxt(&sax, this, buffer, 0, nullptr);
  if (m_context == nullptr) {
    m_parserError = "The XML parser could not be created.";
    return false;
  }
  // Entities stay unreplaced (their replacement is what lets a file expand or pull in others);
  // nothing is loaded from the network, no DTD is loaded.
  xmlCtxtUseOptions(m_context, XML_PARSE_NONET);
  bool result = false;
  try {
    if (count == 0) OnParserError("Document is empty", 1, 1);
    bool last = count == 0;
    while (m_stopCode == kStopRunning && !m_parseError) {
      if (total > m_limits.maxDocumentBytes) {
        FailAtParserPosition("the document is larger than " +
                             std::to_string(m_limits.maxDocumentBytes) + " bytes");
        break;
      }
      // The parser's own message for a truncated file only says that something is wrong with
      // the end; name the element left open instead.
      if (last && m_openElements > 0) {
        FailAtParserPosition("the document ends inside the element " + m_openNames.back());
        break;
      }
      xmlParseChunk(m_context, buffer, static_cast<int>(count), last ? 1 : 0);
      if (last) break;
      count = read(buffer, kChunkBytes);
      total += count;
      last = count == 0;
    }
    result = !m_parseError && m_rootClosed;
    if (m_stopCode == kStopAfterProperties) result = m_rootClosed;
  } catch (...) {
    m_warnings.push_back({std::string(kCrashMessage), GetXmlParserLine()});
    result = false;
  }
  xmlFreeParserCtxt(m_context);
  m_context = nullptr;
  m_slots.ForgetFilledSlots();
  return result;
}

bool CKVXmlReaderEngine::ParseNativeXmlFile(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                        &std::fclose);
  if (file == nullptr) {
    m_parserError = "The file could not be opened.";
    return false;
  }
  return Parse([&file](char* buffer, size_t size) {
    return std::fread(buffer, 1, size, file.get());
  });
}

bool CKVXmlReaderEngine::ParseNativeXmlBytes(std::string_view bytes) {
  size_t offset = 0;
  return Parse([&bytes, &offset](char* buffer, size_t size) {
    size_t count = std::min(size, bytes.size() - offset);
    bytes.copy(buffer, count, offset);
    offset += count;
    return count;
  });
}
