#include "wizards/web/module_tables.h"

#include <libxml/parser.h>

#include <atomic>
#include <mutex>

namespace kvwiz {

namespace {

constexpr const char16_t* kWebKindNames[20] = {
    u"Home page", u"Web page", u"FTP",  u"File",       u"Mail",      u"News",     u"Gopher",
    u"WAIS",      u"Prospero", u"AFS",  u"CID",        u"MID",       u"Script",   u"JavaScript",
    u"Graphic",   u"Multimedia", u"Download", u"Unknown", u"OutHost", u"ErrorHTTP"};

std::mutex g_sharedParserMutex;
std::atomic<int32_t> g_sharedParserUses{0};
CXMLParserInterface* g_sharedParser = nullptr;

}  // namespace

std::u16string WebKindName(int32_t kind, bool metAgain) {
  if (kind < 1 || kind > 20) return {};
  std::u16string name = kWebKindNames[kind - 1];
  return metAgain ? u"Met " + name : name;
}

CXMLParserInterface::CXMLParserInterface() {
  xmlInitParser();
  m_loaded = true;
}

// libxml2's global state is left alone: other parts of the program use the library too.
CXMLParserInterface::~CXMLParserInterface() = default;

CXMLParserInterface* AcquireXmlParser() {
  std::lock_guard lock(g_sharedParserMutex);
  ++g_sharedParserUses;
  if (!g_sharedParser) g_sharedParser = new CXMLParserInterface();
  return g_sharedParser;
}

void ReleaseXmlParser() {
  std::lock_guard lock(g_sharedParserMutex);
  if (g_sharedParserUses.load() <= 0) return;  // a release without its acquire changes nothing
  if (g_sharedParserUses.fetch_sub(1) == 1) {
    delete g_sharedParser;
    g_sharedParser = nullptr;
  }
}

CXMLParserInterface* SharedXmlParser() {
  std::lock_guard lock(g_sharedParserMutex);
  return g_sharedParser;
}

int32_t SharedXmlParserUses() { return g_sharedParserUses.load(); }

}  // namespace kvwiz
