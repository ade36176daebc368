// The event sink that the HTML push parser calls, and the reading of page bytes into it. Page
// bytes are UTF-8 when they all are, else Latin-1; the page's own charset hint is ignored.
#pragma once

#include <libxml/HTMLparser.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kvwiz {

class CSAXInterface {
 public:
  virtual ~CSAXInterface() = default;
  // Fills the handler table once; the parsers call it before use.
  void InitSAX();
  bool SaxReady() const { return m_initialised; }
  htmlSAXHandler* Handler() { return &m_handler; }

  void RaiseWarning(const std::string& text) { OnWarning(text); }
  void RaiseFatal(const std::string& text) { OnFatalError(text); }

  virtual void OnStartDocument() {}
  virtual void OnEndDocument() {}
  // Attributes as the parser gives them: name, value, name, value ... then null; may be null.
  virtual void OnStartElement(const char* /*name*/, const char** /*attributes*/) {}
  virtual void OnEndElement(const char* /*name*/) {}
  virtual void OnCharacters(const char* /*characters*/, int /*length*/) {}
  virtual void OnWarning(const std::string& /*text*/) {}
  virtual void OnFatalError(const std::string& /*text*/) {}

 private:
  bool m_initialised = false;
  htmlSAXHandler m_handler{};
};

// Answers whether a byte stream, given in pieces, is well-formed UTF-8 (no overlong forms,
// surrogates or values past U+10FFFF).
class Utf8Checker {
 public:
  void Feed(std::string_view bytes);
  // True when every byte fed so far was valid and no sequence is left open.
  bool Valid() const { return m_valid && m_pending == 0; }

 private:
  bool m_valid = true;
  int m_pending = 0;       // continuation bytes still expected
  uint32_t m_value = 0;
  uint32_t m_minimum = 0;  // the smallest value the open sequence may encode
};

// Parses a whole page held in memory.
void ParsePageBytes(CSAXInterface& sink, std::string_view bytes);
// Parses a page from the start of a file in small pieces; stops early when `stop` turns true.
void ParsePageFile(CSAXInterface& sink, std::FILE* file, const std::atomic<bool>* stop);

}  // namespace kvwiz
