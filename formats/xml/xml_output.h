// The text layout of a native XML document: indentation by nesting depth, start and end tags,
// attributes and one-line value elements, gathered in a buffer that goes to its sink in large
// pieces. Once the sink refuses a piece, or an element would nest deeper than the output's bound,
// nothing more is written and Failed() answers true.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct KVXmlTextRepairs;

class CKVXmlOutput {
 public:
  // Takes the bytes of one piece; false when they could not all be written.
  using Sink = std::function<bool(std::string_view bytes)>;
  static constexpr int32_t kMaxDepth = 256;  // deeper nesting keeps this indentation

  // Elements nested deeper than maxElementDepth (the root counts as 1) fail the output.
  explicit CKVXmlOutput(Sink sink, int32_t maxElementDepth = INT32_MAX);

  int32_t GetDepth() const { return m_depth; }
  void IncreaseDepth() { m_depth = m_depth < kMaxDepth ? m_depth + 1 : kMaxDepth; }
  void DecreaseDepth() { m_depth = m_depth > 0 ? m_depth - 1 : 0; }

  // Indentation, "<" and the name; the attributes and one of the Close... calls follow.
  void OpenStartTag(std::string_view name);
  // A blank, the name, "='", the value as given (already escaped) and "'".
  void Attribute(std::string_view name, std::string_view escapedValue);
  void IntAttribute(std::string_view name, int64_t value);
  // ">" and a line feed; the children follow one level deeper.
  void CloseStartTagForChildren();
  // ">" alone: a value follows on the same line.
  void CloseStartTag() { Append(">"); }
  // "/>" and a line feed.
  void CloseEmptyTag();
  // One level back, indentation and the end tag on its own line.
  void EndElement(std::string_view name);
  // "</name>" and a line feed after a value written on the start tag's line.
  void EndValue(std::string_view name);
  // A whole element on one line: <name>value</name>.
  void ValueElement(std::string_view name, std::string_view escapedValue);
  // An element with children and no attributes.
  void StartElement(std::string_view name) {
    OpenStartTag(name);
    CloseStartTagForChildren();
  }
  void Indent();
  // Most pieces are a few bytes: they are copied in place, and only a full buffer calls out.
  void Append(std::string_view text) {
    if (text.size() > kBufferSize - m_size) {
      AppendPastEnd(text);
      return;
    }
    std::memcpy(m_data.get() + m_size, text.data(), text.size());
    m_size += text.size();
  }
  // The text escaped as XML character data (or an attribute value), as AppendXmlEscaped does;
  // false when the encoder failed, with nothing appended.
  bool AppendEscaped(std::u16string_view text, bool attribute, KVXmlTextRepairs& repairs);
  void NewLine() { Append("\n"); }

  // Hands what is buffered to the sink; false when the sink failed now or before.
  bool Flush();
  bool Failed() const { return m_failed; }
  // Whether the failure was an element beyond the depth bound.
  bool NestedTooDeep() const { return m_nestedTooDeep; }
  int64_t GetBytesWritten() const { return m_written; }

 private:
  // What the buffer holds before it goes to the sink; a larger piece goes to the sink whole.
  static constexpr size_t kBufferSize = 64 * 1024;

  void AppendPastEnd(std::string_view text);

  Sink m_sink;
  std::unique_ptr<char[]> m_data;
  size_t m_size = 0;
  std::string m_escaped;  // the escaper's output for texts that need more than copying
  int32_t m_depth = 0;
  int32_t m_maxElementDepth;
  int64_t m_written = 0;
  bool m_failed = false;
  bool m_nestedTooDeep = false;
};
