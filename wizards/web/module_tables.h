// Values the wizards library keeps for every run: the names of the web item kinds and the one
// markup-parser instance that all parsing objects share.
#pragma once

#include <cstdint>
#include <string>

namespace kvwiz {

// The name of web item kind 1..20 ("Web page"), or of one met again in the scan ("Met Web page");
// empty outside the table.
std::u16string WebKindName(int32_t kind, bool metAgain);

// The parser library, set up once for whoever parses; linked, so it is always there.
class CXMLParserInterface {
 public:
  CXMLParserInterface();
  ~CXMLParserInterface();
  CXMLParserInterface(const CXMLParserInterface&) = delete;
  CXMLParserInterface& operator=(const CXMLParserInterface&) = delete;
  bool Loaded() const { return m_loaded; }

 private:
  bool m_loaded = false;
};

// Every parsing object acquires the shared instance when made and releases it when destroyed;
// the last release deletes it. Safe from any thread.
CXMLParserInterface* AcquireXmlParser();
void ReleaseXmlParser();
// The current instance (null when none) and use count, for checks.
CXMLParserInterface* SharedXmlParser();
int32_t SharedXmlParserUses();

// Holds one use of the shared instance for its lifetime.
class XmlParserUse {
 public:
  XmlParserUse() : m_parser(AcquireXmlParser()) {}
  ~XmlParserUse() { ReleaseXmlParser(); }
  XmlParserUse(const XmlParserUse&) = delete;
  XmlParserUse& operator=(const XmlParserUse&) = delete;
  bool Loaded() const { return m_parser && m_parser->Loaded(); }

 private:
  CXMLParserInterface* m_parser;
};

}  // namespace kvwiz
