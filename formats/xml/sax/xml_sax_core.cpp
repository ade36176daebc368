#include "formats/xml/sax/xml_sax_core.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// The first chunk is small so that a file that is no XML at all costs little.
constexpr size_t kFirstSaxChunkBytes = 100;

std::string_view TrimSaxMessage(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                           text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Without entity replacement the parser hands every "&" of an attribute value (written "&amp;"
// or "&#38;") on as the five characters "&#38;"; everything else arrives decoded. A "&#38;" in
// the value therefore always stands for one "&".
std::string DecodeSaxAmpersands(std::string_view value) {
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

}  // namespace

// The C entry points libxml2 calls; userData is the core. No exception leaves them, since they
// return into C code.
struct KVXmlSaxThunks {
  static CKVXmlSaxCore& Core(void* userData) { return *static_cast<CKVXmlSaxCore*>(userData); }

  // Attributes arrive as (local name, prefix, URI, value start, value end); dispatchers get
  // them as name, value pairs ending in null.
  static void StartElement(void* userData, const xmlChar* localName, const xmlChar* /*prefix*/,
                           const xmlChar* /*uri*/, int /*namespaceCount*/,
                           const xmlChar** /*namespaces*/, int attributeCount, int /*defaulted*/,
                           const xmlChar** attributes) {
    CKVXmlSaxCore& core = Core(userData);
    if (core.m_stopped) return;
    try {
      const char* name = reinterpret_cast<const char*>(localName);
      core.m_openNames.emplace_back(name);
      if (core.GetOpenDepth() > core.m_limits.maxDepth) {
        core.Fail("elements nest deeper than " + std::to_string(core.m_limits.maxDepth) +
                  " levels");
        return;
      }
      std::vector<std::string> texts;
      texts.reserve(static_cast<size_t>(attributeCount) * 2);
      for (int i = 0; i < attributeCount; ++i) {
        const xmlChar** attribute = attributes + static_cast<ptrdiff_t>(i) * 5;
        texts.emplace_back(reinterpret_cast<const char*>(attribute[0]));
        texts.push_back(DecodeSaxAmpersands(
            std::string_view(reinterpret_cast<const char*>(attribute[3]),
                             static_cast<size_t>(attribute[4] - attribute[3]))));
      }
      std::vector<const char*> pointers;
      pointers.reserve(texts.size() + 1);
      for (const std::string& text : texts) pointers.push_back(text.c_str());
      pointers.push_back(nullptr);
      core.m_dispatcher.OnXmlStartElement(name, pointers.data());
    } catch (...) {
      core.HandlerFailed();
    }
  }
  static void EndElement(void* userData, const xmlChar* localName, const xmlChar* /*prefix*/,
                         const xmlChar* /*uri*/) {
    CKVXmlSaxCore& core = Core(userData);
    if (core.m_stopped) return;
    try {
      if (!core.m_openNames.empty()) {
        core.m_openNames.pop_back();
        if (core.m_openNames.empty()) core.m_rootClosed = true;
      }
      core.m_dispatcher.OnXmlEndElement(reinterpret_cast<const char*>(localName));
    } catch (...) {
      core.HandlerFailed();
    }
  }
  static void Characters(void* userData, const xmlChar* bytes, int length) {
    CKVXmlSaxCore& core = Core(userData);
    if (core.m_stopped) return;
    try {
      core.m_dispatcher.OnXmlCharacters(reinterpret_cast<const char*>(bytes), length);
    } catch (...) {
      core.HandlerFailed();
    }
  }
  // A document type declaration could declare entities that expand without bound or name
  // outside files; neither format has one, so any is refused.
  static void InternalSubset(void* userData, const xmlChar* /*name*/,
                             const xmlChar* /*externalId*/, const xmlChar* /*systemId*/) {
    Core(userData).Fail("document type declarations are not accepted");
  }
  static void StructuredError(void* userData, xmlErrorPtr error) {
    if (error == nullptr) return;
    CKVXmlSaxCore& core = Core(userData);
    std::string_view message =
        TrimSaxMessage(error->message != nullptr ? error->message : "unknown error");
    if (error->level < XML_ERR_ERROR) {
      if (!core.m_stopped) core.m_dispatcher.OnXmlWarning(message, error->line);
      return;
    }
    core.ReportError(message, error->line, error->int2);
  }
};

CKVXmlSaxCore::CKVXmlSaxCore(CKVXmlSaxDispatcher& dispatcher, KVXmlReaderLimits limits)
    : m_dispatcher(dispatcher), m_limits(limits) {}

void CKVXmlSaxCore::Stop() {
  m_stopped = true;
  if (m_context != nullptr) xmlStopParser(m_context);
}

void CKVXmlSaxCore::ReportError(std::string_view message, int32_t line, int32_t column) {
  m_error = true;
  try {
    m_dispatcher.OnXmlError(message, line, column);
  } catch (...) {
  }
  Stop();
}

void CKVXmlSaxCore::Fail(std::string_view message) {
  ReportError(message, GetLine(), GetColumn());
}

void CKVXmlSaxCore::HandlerFailed() {
  m_error = true;
  m_dispatcher.OnXmlHandlerFailed(std::current_exception());
  Stop();
}

int32_t CKVXmlSaxCore::GetLine() const {
  return m_context != nullptr ? xmlSAX2GetLineNumber(m_context) : 0;
}

int32_t CKVXmlSaxCore::GetColumn() const {
  return m_context != nullptr ? xmlSAX2GetColumnNumber(m_context) : 0;
}

std::string CKVXmlSaxCore::GetPublicId() const {
  const xmlChar* id = m_context != nullptr ? xmlSAX2GetPublicId(m_context) : nullptr;
  return id != nullptr ? std::string(reinterpret_cast<const char*>(id)) : std::string();
}

std::string CKVXmlSaxCore::GetSystemId() const {
  const xmlChar* id = m_context != nullptr ? xmlSAX2GetSystemId(m_context) : nullptr;
  return id != nullptr ? std::string(reinterpret_cast<const char*>(id)) : std::string();
}

bool CKVXmlSaxCore::Parse(const Reader& read, const Progress& progress) {
  m_stopped = false;
  m_error = false;
  m_rootClosed = false;
  m_openNames.clear();

  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = &KVXmlSaxThunks::StartElement;
  sax.endElementNs = &KVXmlSaxThunks::EndElement;
  sax.characters = &KVXmlSaxThunks::Characters;
  sax.cdataBlock = &KVXmlSaxThunks::Characters;
  sax.internalSubset = &KVXmlSaxThunks::InternalSubset;
  sax.serror = &KVXmlSaxThunks::StructuredError;

  std::vector<char> buffer(kChunkBytes);
  size_t count = read(buffer.data(), kFirstSaxChunkBytes);
  size_t total = count;
  m_empty = count == 0;
  if (m_empty) return true;
  m_context = xmlCreatePushParserCtxt(&sax, this, buffer.data(), 0, nullptr);
  if (m_context == nullptr) {
    m_error = true;
    m_dispatcher.OnXmlError("The XML parser could not be created.", 0, 0);
    return false;
  }
  // Entities stay unreplaced (their replacement is what lets a file expand or pull in others);
  // nothing is loaded from the network, no DTD is loaded.
  xmlCtxtUseOptions(m_context, XML_PARSE_NONET);
  try {
    bool last = false;
    while (!m_stopped) {
      if (total > m_limits.maxDocumentBytes) {
        Fail("the document is larger than " + std::to_string(m_limits.maxDocumentBytes) +
             " bytes");
        break;
      }
      // The parser's own message for a truncated file only says that something is wrong with
      // the end; name the element left open instead.
      if (last && !m_openNames.empty()) {
        Fail("the document ends inside the element " + m_openNames.back());
        break;
      }
      xmlParseChunk(m_context, buffer.data(), static_cast<int>(count), last ? 1 : 0);
      if (progress && !m_stopped) progress(total);
      if (last) break;
      count = read(buffer.data(), kChunkBytes);
      total += count;
      last = count == 0;
    }
  } catch (...) {
    HandlerFailed();
  }
  xmlFreeParserCtxt(m_context);
  m_context = nullptr;
  return !m_error;
}

bool CKVXmlSaxCore::ParseBytes(std::string_view bytes, const Progress& progress) {
  size_t offset = 0;
  return Parse(
      [&bytes, &offset](char* buffer, size_t size) {
        size_t count = std::min(size, bytes.size() - offset);
        bytes.copy(buffer, count, offset);
        offset += count;
        return count;
      },
      progress);
}
