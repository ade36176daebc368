#include "formats/text/flow_data_text.h"

#include <optional>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"

namespace {

// A record longer than this (a value left open, say) is refused rather than gathered further.
constexpr size_t kFlowRecordCharacterLimit = 1 << 20;

void AppendFlowUtf8(std::string& out, std::u16string_view text) { out += kvplatform::Utf16ToUtf8String(text); }

// Line breaks of every kind become one line feed, which the reader joins back inside a value.
std::u16string FlowLineFeedsOnly(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += u'\n';
    } else {
      out += text[i];
    }
  }
  return out;
}

void AppendFlowQuoted(std::string& out, std::u16string_view value, char16_t delimiter) {
  std::u16string quoted(1, delimiter);
  for (char16_t c : FlowLineFeedsOnly(value)) {
    quoted += c;
    if (c == delimiter) quoted += c;
  }
  quoted += delimiter;
  AppendFlowUtf8(out, quoted);
}

// A comment text over several lines: every further line starts with the comment character and
// the indent, so that it stays a comment.
void AppendFlowCommentText(std::string& out, std::u16string_view text, char16_t comment, size_t indent) {
  std::u16string continued;
  for (char16_t c : FlowLineFeedsOnly(text)) {
    continued += c;
    if (c == u'\n') {
      continued += comment;
      continued.append(indent, u' ');
    }
  }
  AppendFlowUtf8(out, continued);
}

void AppendFlowHeaderProperty(std::string& out, char16_t comment, std::string_view label,
                              const std::u16string& value) {
  AppendFlowUtf8(out, std::u16string_view(&comment, 1));
  out += label;
  if (value.empty()) {
    out += "(not specified)";
  } else {
    AppendFlowCommentText(out, value, comment, 30);
  }
  out += '\n';
}

void AppendFlowDescription(std::string& out, const std::u16string& description, char16_t comment) {
  if (description.empty()) return;
  out += '\t';
  AppendFlowUtf8(out, std::u16string_view(&comment, 1));
  AppendFlowCommentText(out, description, comment, 8);
}

// Keyword, separator, then each value quoted; an empty optional value is written as nothing.
struct KVFlowLineWriter {
  std::string& out;
  const KVFlowCharacters& chars;
  void Separator() { AppendFlowUtf8(out, std::u16string_view(&chars.separator, 1)); }
  void Quoted(const std::u16string& value) { AppendFlowQuoted(out, value, chars.delimiter); }
  void Field(const std::u16string& value) {
    Separator();
    Quoted(value);
  }
  void OptionalField(const std::u16string& value) {
    Separator();
    if (!value.empty()) Quoted(value);
  }
};

enum class KVFlowRecordKind { kMaster, kProperty, kShape, kLink };

// Fields a record must have after its keyword; the last of them may end at the line end.
size_t FlowRequiredFields(KVFlowRecordKind kind) {
  switch (kind) {
    case KVFlowRecordKind::kMaster: return 2;
    case KVFlowRecordKind::kProperty: return 9;
    case KVFlowRecordKind::kShape: return 10;
    case KVFlowRecordKind::kLink: return 5;
  }
  return 0;
}

std::optional<KVFlowRecordKind> FlowRecordKindOf(std::u16string_view line) {
  if (line.starts_with(u"Master")) return KVFlowRecordKind::kMaster;
  if (line.starts_with(u"Property")) return KVFlowRecordKind::kProperty;
  if (line.starts_with(u"Shape")) return KVFlowRecordKind::kShape;
  if (line.starts_with(u"Link")) return KVFlowRecordKind::kLink;
  return std::nullopt;
}

// Fields after which the rest of a record's line carries no data: the written description
// comment stands there, and any delimiter in it must not open a value.
size_t FlowDataFields(KVFlowRecordKind kind) {
  switch (kind) {
    case KVFlowRecordKind::kMaster: return 2;
    case KVFlowRecordKind::kProperty: return 8;
    case KVFlowRecordKind::kShape: return 9;
    case KVFlowRecordKind::kLink: return 5;
  }
  return 0;
}

// Splits one record, which may run over several lines while a value stays open.
class KVFlowRecordScanner {
 public:
  KVFlowRecordScanner(const KVFlowCharacters& chars, KVFlowRecordKind kind)
      : m_chars(chars), m_dataFields(FlowDataFields(kind)) {}

  // Scans one line of the record. False when the record is complete after it.
  bool ScanLine(std::u16string_view line, bool first) {
    size_t at = 0;
    if (first) {
      // The keyword and anything up to the first separator name the record, not a field.
      const size_t separator = line.find(m_chars.separator);
      if (separator == std::u16string_view::npos) return false;
      at = separator + 1;
      m_fieldsStarted = true;
    } else {
      m_value += u'\n';
      m_length += 1;
    }
    m_length += line.size();
    for (; at < line.size(); ++at) {
      const char16_t c = line[at];
      if (m_inQuotes) {
        if (c != m_chars.delimiter) {
          m_value += c;
        } else if (at + 1 < line.size() && line[at + 1] == m_chars.delimiter) {
          m_value += c;
          ++at;
        } else {
          m_inQuotes = false;
        }
      } else if (c == m_chars.delimiter) {
        m_inQuotes = true;
      } else if (c == m_chars.separator) {
        m_fields.push_back(std::move(m_value));
        m_value.clear();
        if (m_fields.size() == m_dataFields) break;
      } else if (c == m_chars.comment) {
        break;  // the description comment after the fields
      }
    }
    return m_inQuotes;
  }

  // The fields once the record is complete; empty before the first separator was met.
  std::vector<std::u16string> TakeFields() {
    if (m_fieldsStarted) m_fields.push_back(std::move(m_value));
    return std::move(m_fields);
  }
  bool TooLong() const { return m_length > kFlowRecordCharacterLimit; }

 private:
  const KVFlowCharacters& m_chars;
  const size_t m_dataFields;
  std::vector<std::u16string> m_fields;
  std::u16string m_value;
  size_t m_length = 0;
  bool m_inQuotes = false;
  bool m_fieldsStarted = false;
};

bool StoreFlowRecord(KVFlowRecordKind kind, std::vector<std::u16string>& fields, KVFlowData& data) {
  if (fields.size() < FlowRequiredFields(kind) || fields[0].empty() || fields[1].empty()) return false;
  switch (kind) {
    case KVFlowRecordKind::kMaster:
      data.masters.push_back({std::move(fields[0]), std::move(fields[1])});
      break;
    case KVFlowRecordKind::kProperty:
      data.properties.push_back({std::move(fields[0]), std::move(fields[1])});
      break;
    case KVFlowRecordKind::kShape: {
      KVFlowShapeLine& shape = data.shapes.emplace_back();
      shape.name = std::move(fields[0]);
      shape.master = std::move(fields[1]);
      shape.text = std::move(fields[2]);
      shape.x = std::move(fields[3]);
      shape.y = std::move(fields[4]);
      shape.width = std::move(fields[5]);
      shape.height = std::move(fields[6]);
      break;
    }
    case KVFlowRecordKind::kLink: {
      KVFlowLinkLine& link = data.links.emplace_back();
      link.name = std::move(fields[0]);
      link.master = std::move(fields[1]);
      link.text = std::move(fields[2]);
      link.from = std::move(fields[3]);
      link.to = std::move(fields[4]);
      break;
    }
  }
  return true;
}

}  // namespace

std::u16string DecodeFlowTextLine(std::string_view line) {
  std::u16string text = kvplatform::Utf8ToUtf16String(line);
  if (kvplatform::Utf16ToUtf8String(text) == line) return text;
  return kvplatform::CodePageToUtf16(line, 1252).value_or(text);
}

std::string WriteFlowDataText(const KVFlowData& data, const KVFlowCharacters& chars) {
  std::string out;
  const std::u16string comment(1, chars.comment);
  auto commentLine = [&](std::string_view text) {
    AppendFlowUtf8(out, comment);
    out += text;
    out += '\n';
  };
  commentLine(std::string(60, '-'));
  commentLine("\t\tKalvenstrom flow format document");
  commentLine("v" + std::string(58, '-') + "v");
  const KVFlowHeader& header = data.header;
  AppendFlowHeaderProperty(out, chars.comment, "  \t      Title:\t", header.title);
  AppendFlowHeaderProperty(out, chars.comment, "\t    Subject:\t", header.subject);
  AppendFlowHeaderProperty(out, chars.comment, "\t     Author:\t", header.author);
  AppendFlowHeaderProperty(out, chars.comment, "\t    Company:\t", header.company);
  AppendFlowHeaderProperty(out, chars.comment, "\tDescription:\t", header.description);
  commentLine("\t    Created:\t" + header.createdDate + "\t" + header.createdTime);
  commentLine("^" + std::string(58, '-') + "^");
  out += '\n';

  KVFlowLineWriter line{out, chars};
  out += "Template";
  line.Field(header.templateName);
  out += '\n';
  for (const KVFlowShapeLine& shape : data.shapes) {
    out += "Shape";
    line.Field(shape.name);
    line.Field(shape.master);
    line.OptionalField(shape.text);
    line.Field(shape.x);
    line.Field(shape.y);
    line.Field(shape.width);
    line.Field(shape.height);
    line.Separator();
    line.Separator();
    line.Separator();
    AppendFlowDescription(out, shape.description, chars.comment);
    out += '\n';
  }
  for (const KVFlowLinkLine& link : data.links) {
    out += "Link";
    line.Field(link.name);
    line.Field(link.master);
    line.OptionalField(link.text);
    line.OptionalField(link.from);
    line.OptionalField(link.to);
    line.Separator();
    AppendFlowDescription(out, link.description, chars.comment);
    out += '\n';
  }
  return out;
}

bool ReadFlowDataText(std::string_view bytes, const KVFlowCharacters& chars, KVFlowData& data,
                      int32_t& errorLine) {
  errorLine = 0;
  int32_t lineNumber = 0;
  std::optional<KVFlowRecordScanner> record;
  std::optional<KVFlowRecordKind> kind;
  int32_t recordLine = 0;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::u16string line = DecodeFlowTextLine(raw);
    if (!record) {
      if (line.empty() || line.front() == chars.comment) continue;
      // A keyword may stand in delimiters, as spreadsheets and CSV writers that quote every field
      // write it.
      kind = FlowRecordKindOf(line.front() == chars.delimiter ? std::u16string_view(line).substr(1) : line);
      if (!kind) continue;
      record.emplace(chars, *kind);
      recordLine = lineNumber;
      if (record->ScanLine(line, true)) continue;
    } else if (record->ScanLine(line, false) && !record->TooLong()) {
      continue;
    }
    std::vector<std::u16string> fields = record->TakeFields();
    const bool tooLong = record->TooLong();
    record.reset();
    if (tooLong || !StoreFlowRecord(*kind, fields, data)) {
      errorLine = recordLine;
      return false;
    }
  }
  if (record) {  // a value still open at the end of the file
    errorLine = recordLine;
    return false;
  }
  return true;
}

namespace {

// How much of a file's start the detection reads: far more than a header and a record line.
constexpr size_t kFlowDetectBytes = 64 * 1024;
constexpr const char* kFlowDetectKeywords[] = {"Template", "Master", "Property", "Shape", "Link"};

template <size_t N>
bool FlowDetectIsChoice(char c, const char16_t (&choices)[N]) {
  for (char16_t choice : choices) {
    if (static_cast<unsigned char>(c) == choice) return true;
  }
  return false;
}

}  // namespace

std::optional<KVFlowCharacters> DetectFlowDataText(std::string_view bytes) {
  bytes = bytes.substr(0, kFlowDetectBytes);
  KVFlowCharacters characters;
  bool commentSeen = false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    if (FlowDetectIsChoice(line[0], kFlowCommentChoices)) {
      if (!commentSeen) characters.comment = static_cast<unsigned char>(line[0]);
      commentSeen = true;
      continue;
    }
    for (const char* keyword : kFlowDetectKeywords) {
      const std::string_view word(keyword);
      if (line.substr(0, word.size()) != word || line.size() <= word.size()) continue;
      const char separator = line[word.size()];
      if (!FlowDetectIsChoice(separator, kFlowSeparatorChoices)) continue;
      for (size_t i = word.size() + 1; i < line.size(); ++i) {
        if (FlowDetectIsChoice(line[i], kFlowDelimiterChoices)) {
          characters.separator = static_cast<unsigned char>(separator);
          characters.delimiter = static_cast<unsigned char>(line[i]);
          return characters;
        }
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}
