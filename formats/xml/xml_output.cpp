#include "formats/xml/xml_output.h"

#include <utility>

CKVXmlOutput::CKVXmlOutput(Sink sink) : m_sink(std::move(sink)) {
  m_buffer.reserve(kPieceSize + 4096);
}

void CKVXmlOutput::Append(std::string_view text) {
  if (m_failed) return;
  m_buffer += text;
  if (m_buffer.size() >= kPieceSize) Flush();
}

void CKVXmlOutput::Indent() {
  if (m_failed) return;
  m_buffer.append(static_cast<size_t>(m_depth), '\t');
}

void CKVXmlOutput::OpenStartTag(std::string_view name) {
  Indent();
  Append("<");
  Append(name);
}

void CKVXmlOutput::Attribute(std::string_view name, std::string_view escapedValue) {
  Append(" ");
  Append(name);
  Append("='");
  Append(escapedValue);
  Append("'");
}

void CKVXmlOutput::IntAttribute(std::string_view name, int64_t value) {
  Attribute(name, std::to_string(value));
}

void CKVXmlOutput::CloseStartTagForChildren() {
  Append(">\n");
  IncreaseDepth();
}

void CKVXmlOutput::CloseEmptyTag() { Append("/>\n"); }

void CKVXmlOutput::EndElement(std::string_view name) {
  DecreaseDepth();
  Indent();
  Append("</");
  Append(name);
  Append(">\n");
}

void CKVXmlOutput::EndValue(std::string_view name) {
  Append("</");
  Append(name);
  Append(">\n");
}

void CKVXmlOutput::ValueElement(std::string_view name, std::string_view escapedValue) {
  OpenStartTag(name);
  CloseStartTag();
  Append(escapedValue);
  EndValue(name);
}

bool CKVXmlOutput::Flush() {
  if (m_failed) return false;
  if (m_buffer.empty()) return true;
  if (!m_sink(m_buffer)) {
    m_failed = true;
  } else {
    m_written += static_cast<int64_t>(m_buffer.size());
  }
  m_buffer.clear();
  return !m_failed;
}
