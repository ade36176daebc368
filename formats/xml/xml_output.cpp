/*
 * Gathers indented XML text in a fixed 64 KiB buffer and hands it to a sink in pieces. The tag,
 * attribute and value methods all come down to Append, which copies a piece in place or leaves one
 * that does not fit to AppendPastEnd. Failure is sticky: later calls may go on, but their text is
 * dropped, so a caller can write a whole document and ask once at the end. That end must be a
 * Flush, because nothing else sends the last partly filled buffer.
 */
#include "formats/xml/xml_output.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "formats/xml/xml_text.h"

CKVXmlOutput::CKVXmlOutput(Sink sink, int32_t maxElementDepth)
    : m_sink(std::move(sink)), m_data(new char[kBufferSize]), m_maxElementDepth(maxElementDepth) {}

// Flushing first keeps the pieces in order. With 65530 bytes buffered and a piece of 10, those
// bytes go out and the piece starts again at offset 0.
void CKVXmlOutput::AppendPastEnd(std::string_view text) {
  Flush();
  if (text.size() <= kBufferSize) {
    std::memcpy(m_data.get(), text.data(), text.size());
    m_size = text.size();
    return;
  }
  // The flush above may just have failed, and a sink that refused a piece is not called again.
  if (m_failed) return;
  if (!m_sink(text)) {
    m_failed = true;
  } else {
    m_written += static_cast<int64_t>(text.size());
  }
}

bool CKVXmlOutput::AppendEscaped(std::u16string_view text, bool attribute, KVXmlTextRepairs& repairs) {
  // The plain path writes one byte per UTF-16 unit, so it depends on the test letting through only
  // texts for which that is the right output.
  if (IsPlainXmlText(text, attribute) && text.size() <= kBufferSize) {
    if (text.size() > kBufferSize - m_size) Flush();
    char* out = m_data.get() + m_size;
    for (char16_t c : text) *out++ = static_cast<char>(c);
    m_size += text.size();
    return true;
  }
  m_escaped.clear();
  if (!AppendXmlEscaped(m_escaped, text, attribute, repairs)) return false;
  Append(m_escaped);
  return true;
}

void CKVXmlOutput::Indent() {
  const auto tabs = static_cast<size_t>(m_depth);
  // At most kMaxDepth (256) tabs are written, so one flush makes enough room.
  if (tabs > kBufferSize - m_size) Flush();
  std::memset(m_data.get() + m_size, '\t', tabs);
  m_size += tabs;
}

void CKVXmlOutput::OpenStartTag(std::string_view name) {
  // The new element stands below the m_depth elements still open.
  if (m_depth >= m_maxElementDepth) {
    m_nestedTooDeep = true;
    m_failed = true;
  }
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
  // The longest int64_t takes 20 characters with its sign, so the conversion cannot run out of
  // room. It writes no terminator, hence the length taken from result.ptr.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Attribute(name, std::string_view(digits, static_cast<size_t>(result.ptr - digits)));
}

void CKVXmlOutput::CloseStartTagForChildren() {
  Append(">\n");
  IncreaseDepth();
}

void CKVXmlOutput::CloseEmptyTag() { Append("/>\n"); }

void CKVXmlOutput::EndElement(std::string_view name) {
  // The depth drops before the indentation so that the end tag lines up with its start tag.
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
  // The buffer counts as empty even after a failure, so later appends still find room and their
  // text is discarded here.
  const size_t size = std::exchange(m_size, 0);
  if (m_failed) return false;
  if (size == 0) return true;
  if (!m_sink(std::string_view(m_data.get(), size))) {
    m_failed = true;
  } else {
    m_written += static_cast<int64_t>(size);
  }
  return !m_failed;
}
