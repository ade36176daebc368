/*
 * Turns page bytes into calls on a CSAXInterface through libxml2's HTML push parser.
 * ParsePageBytes and ParsePageFile first run the whole page through Utf8Checker and only then
 * build a PageFeeder, because the encoding must be settled before the first piece is parsed. While
 * the feeder passes pieces on, libxml2 calls the free Sax functions, which find the sink through
 * the parser context and forward to its methods. Destroying the feeder ends the document, so the
 * last events arrive at that moment and the sink must still be alive.
 */
#include "wizards/web/sax_interface.h"

#include <cstdarg>
#include <vector>

#include "wizards/web/module_tables.h"

namespace kvwiz {

namespace {

CSAXInterface* SaxSinkOf(void* context) {
  auto* parser = static_cast<htmlParserCtxtPtr>(context);
  return static_cast<CSAXInterface*>(parser->_private);
}

// Formats in two passes, the first only measuring. That pass uses up its va_list, so it works on a
// copy and leaves the caller's list for the second. The extra byte holds the terminator and is cut
// off again; a failed or empty format gives an empty string, which the callers drop.
std::string SaxFormatMessage(const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(size_t(length));
  return text;
}

void SaxStartDocument(void* context) { SaxSinkOf(context)->OnStartDocument(); }
void SaxEndDocument(void* context) { SaxSinkOf(context)->OnEndDocument(); }
void SaxStartElement(void* context, const xmlChar* name, const xmlChar** attributes) {
  SaxSinkOf(context)->OnStartElement(reinterpret_cast<const char*>(name),
                                     reinterpret_cast<const char**>(attributes));
}
void SaxEndElement(void* context, const xmlChar* name) {
  SaxSinkOf(context)->OnEndElement(reinterpret_cast<const char*>(name));
}
void SaxCharacters(void* context, const xmlChar* characters, int length) {
  SaxSinkOf(context)->OnCharacters(reinterpret_cast<const char*>(characters), length);
}
void SaxWarning(void* context, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = SaxFormatMessage(format, arguments);
  va_end(arguments);
  if (!text.empty()) SaxSinkOf(context)->RaiseWarning(text);
}
void SaxFatal(void* context, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string text = SaxFormatMessage(format, arguments);
  va_end(arguments);
  if (!text.empty()) SaxSinkOf(context)->RaiseFatal(text);
}

constexpr size_t kSaxPieceSize = 128;

// Feeds a page to the push parser piece by piece, as UTF-8 or, for a Latin-1 page, each byte
// turned into its UTF-8 form.
class PageFeeder {
 public:
  PageFeeder(CSAXInterface& sink, bool latin1) : m_latin1(latin1) {
    if (!sink.SaxReady()) sink.InitSAX();
    m_context = htmlCreatePushParserCtxt(sink.Handler(), nullptr, nullptr, 0, nullptr,
                                         XML_CHAR_ENCODING_UTF8);
    // Without a context Feed and the destructor do nothing, so the sink gets no events at all.
    if (!m_context) return;
    // The callbacks find the sink here: libxml2 hands them the parser context.
    m_context->_private = &sink;
    m_context->userData = m_context;
    // The page's own charset hint has to be ignored because every piece is UTF-8 by the time it
    // gets here; obeying the hint would decode the text a second time.
    htmlCtxtUseOptions(m_context, HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS |
                                      HTML_PARSE_IGNORE_ENC);
    m_context->replaceEntities = 1;
  }
  ~PageFeeder() {
    if (m_context) {
      // The closing empty chunk makes the parser flush what it still holds and report the end of
      // the document.
      htmlParseChunk(m_context, nullptr, 0, 1);
      htmlFreeParserCtxt(m_context);
    }
  }
  PageFeeder(const PageFeeder&) = delete;
  PageFeeder& operator=(const PageFeeder&) = delete;

  void Feed(std::string_view piece) {
    if (!m_context || piece.empty()) return;
    if (!m_latin1) {
      htmlParseChunk(m_context, piece.data(), int(piece.size()), 0);
      return;
    }
    m_converted.clear();
    for (unsigned char c : piece) {
      if (c < 0x80) {
        m_converted.push_back(char(c));
      } else {
        // Two bytes carry the eight bits: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        m_converted.push_back(char(0xC0 | (c >> 6)));
        m_converted.push_back(char(0x80 | (c & 0x3F)));
      }
    }
    htmlParseChunk(m_context, m_converted.data(), int(m_converted.size()), 0);
  }

 private:
  bool m_latin1;
  htmlParserCtxtPtr m_context = nullptr;
  std::string m_converted;
};

}  // namespace

void CSAXInterface::InitSAX() {
  m_handler = htmlSAXHandler{};
  m_handler.startDocument = SaxStartDocument;
  m_handler.endDocument = SaxEndDocument;
  m_handler.startElement = SaxStartElement;
  m_handler.endElement = SaxEndElement;
  m_handler.characters = SaxCharacters;
  m_handler.warning = SaxWarning;
  // Ordinary parse errors are passed on as warnings; OnFatalError hears only of fatalError.
  m_handler.error = SaxWarning;
  m_handler.fatalError = SaxFatal;
  m_initialised = true;
}

// The state lives in the members, so a sequence may be split between two calls. The first bad byte
// settles the answer for good.
void Utf8Checker::Feed(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (!m_valid) return;
    if (m_pending > 0) {
      if ((c & 0xC0) != 0x80) {
        m_valid = false;
        return;
      }
      m_value = (m_value << 6) | (c & 0x3F);
      // Range checks wait for the last byte. E2 82 AC grows from 2 to 0x82 to 0x20AC, above the
      // minimum 0x800, and passes; C0 80 ends at 0, below 0x80, and fails as overlong.
      if (--m_pending == 0 &&
          (m_value < m_minimum || m_value > 0x10FFFF || (m_value >= 0xD800 && m_value <= 0xDFFF)))
        m_valid = false;
      continue;
    }
    if (c < 0x80) continue;
    if ((c & 0xE0) == 0xC0) {
      m_pending = 1, m_value = c & 0x1F, m_minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      m_pending = 2, m_value = c & 0x0F, m_minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      m_pending = 3, m_value = c & 0x07, m_minimum = 0x10000;
    } else {
      m_valid = false;
    }
  }
}

void ParsePageBytes(CSAXInterface& sink, std::string_view bytes) {
  // Declared first so that it is released last, after the feeder's destructor has finished
  // parsing.
  XmlParserUse parser;
  if (!parser.Loaded()) return;
  Utf8Checker checker;
  checker.Feed(bytes);
  PageFeeder feeder(sink, !checker.Valid());
  for (size_t at = 0; at < bytes.size(); at += kSaxPieceSize)
    feeder.Feed(bytes.substr(at, kSaxPieceSize));
}

void ParsePageFile(CSAXInterface& sink, std::FILE* file, const std::atomic<bool>* stop) {
  XmlParserUse parser;
  if (!parser.Loaded() || !file) return;
  char piece[kSaxPieceSize];
  Utf8Checker checker;
  std::rewind(file);
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;)
    checker.Feed(std::string_view(piece, got));
  // The second pass needs the start of the file again; rewinding also clears the end-of-file state
  // left by the first pass.
  std::rewind(file);
  PageFeeder feeder(sink, !checker.Valid());
  for (size_t got; (got = std::fread(piece, 1, sizeof piece, file)) > 0;) {
    // Breaking off still runs the feeder's destructor, so a stopped page gets its end-of-document
    // event too.
    if (stop && stop->load()) break;
    feeder.Feed(std::string_view(piece, got));
  }
}

}  // namespace kvwiz
