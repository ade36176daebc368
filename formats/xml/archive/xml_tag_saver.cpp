/*
 * Writes nested elements and keeps a stack of their names, so Close ends the innermost one and the
 * destructor ends those still open.
 */
#include "formats/xml/archive/xml_tag_saver.h"

#include "formats/xml/archive/xml_archive.h"

CXMLTagSaver::~CXMLTagSaver() {
  while (!m_open.empty()) Close();
}

void CXMLTagSaver::OpenTag(std::u16string_view name) {
  m_open.emplace_back(name);
  m_archive.BeginElement(name);
}

void CXMLTagSaver::Open(std::u16string_view name) {
  OpenTag(name);
  m_archive.CloseStartTag();
}

void CXMLTagSaver::OpenLine(std::u16string_view name) {
  Open(name);
  m_archive.NewLine();
}

void CXMLTagSaver::Close() {
  if (m_open.empty()) return;
  // The name is used before the pop destroys it.
  m_archive.EndElement(m_open.back());
  m_open.pop_back();
}
