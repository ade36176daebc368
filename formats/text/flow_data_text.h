// The flow-data text format: delimited lines of shapes (name, master, text, centre, size) and of
// links between named shapes, for exchange with spreadsheets and scripts. This layer knows only
// the lines; flow_data_export and flow_data_import carry them to and from a drawing.
//
// Quoting follows CSV: every value stands between text delimiters, a delimiter inside a value is
// doubled, and a line break inside delimiters continues the value on the next line. Text between
// a separator and an opening delimiter is dropped, so an unquoted value reads as empty.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KVFlowCharacters {
  char16_t delimiter = u'"';
  char16_t separator = u',';
  char16_t comment = u';';
};

// The lists the options dialog offers, by index.
inline constexpr char16_t kFlowDelimiterChoices[] = {u'\'', u'"'};
inline constexpr char16_t kFlowSeparatorChoices[] = {u',', u';', u'\t'};
inline constexpr char16_t kFlowCommentChoices[] = {u';', u'/', u'\\', u'#'};

struct KVFlowHeader {
  std::u16string title, subject, author, company, description;
  std::string createdDate;  // "%d %b %Y"
  std::string createdTime;  // "%H:%M:%S"
  std::u16string templateName = u"Blank Drawing.kvt";
};

struct KVFlowShapeLine {
  std::u16string name;
  std::u16string master;
  std::u16string text;
  std::u16string x, y, width, height;  // lengths with units
  std::u16string description;
};

struct KVFlowLinkLine {
  std::u16string name;
  std::u16string master;
  std::u16string text;
  std::u16string from, to;  // shape names; empty when that end is free
  std::u16string description;
};

struct KVFlowMasterLine {
  std::u16string name;     // the master's name in the library
  std::u16string library;  // the library file as the line names it
};

struct KVFlowPropertyLine {
  std::u16string name, value;
};

struct KVFlowData {
  KVFlowHeader header;
  std::vector<KVFlowMasterLine> masters;
  std::vector<KVFlowPropertyLine> properties;
  std::vector<KVFlowShapeLine> shapes;
  std::vector<KVFlowLinkLine> links;
};

// The whole file as UTF-8 bytes, every line ended by a line feed. Header, shapes, then links.
std::string WriteFlowDataText(const KVFlowData& data, const KVFlowCharacters& characters);

// Reads records from the file's bytes; header, comment and unknown lines are skipped. Each line
// is UTF-8 when it is valid UTF-8, else Windows-1252. False at the first malformed record (too few
// fields, an empty name or master field, a value left open at the end of the file, a record
// beyond the length limit), with `errorLine` its first line (from 1).
bool ReadFlowDataText(std::string_view bytes, const KVFlowCharacters& characters, KVFlowData& data,
                      int32_t& errorLine);

// Whether a text file reads as flow data rather than an outline, and in which characters, for an
// open that no Text Data command chose a mode for: its first line that is neither empty nor a
// comment (a line starting with one of the comment choices) is a record - "Template", "Master",
// "Property", "Shape" or "Link" - followed at once by a separator of the list and then, after
// anything but a line end, a delimiter of the list. The comment character is the one the first
// comment line starts with, the reader's default without one. Only the file's start is looked at.
std::optional<KVFlowCharacters> DetectFlowDataText(std::string_view bytes);

// One line's text: UTF-8 when valid, else Windows-1252.
std::u16string DecodeFlowTextLine(std::string_view line);
