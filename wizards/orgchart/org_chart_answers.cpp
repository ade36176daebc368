/*
 * Works out the parts of the wizard's answers that need neither a dialog nor a database. Column
 * names from a file or a table go through ChooseOrgChartColumns for a first proposal,
 * OrgChartColumnsValid checks what the user made of it, and OrgChartQuery turns the result into
 * SQL. Custom columns are one joined text in the answers and a list while they are edited, with
 * split and join leading between the two. No state is kept between calls.
 */
#include "wizards/orgchart/org_chart_answers.h"

#include "platform/text_encoding.h"

namespace {

// The longest header line the wizard looks at; the rest of a longer line is not read.
constexpr size_t kOrgChartLineBytes = 1023;
// Lines read at most while looking for the header, so an endless file of blank lines ends.
constexpr int kOrgChartMaxBlankLines = 100000;

// The round trip through UTF-16 is the UTF-8 test: bytes that do not come back unchanged are taken
// one by one as Latin-1, so a lone byte 0xE9 becomes U+00E9. The test is made on one column at a
// time.
std::u16string OrgChartLineText(const std::string& bytes) {
  const std::u16string text = kvplatform::Utf8ToUtf16String(bytes);
  if (kvplatform::Utf16ToUtf8String(text) == bytes) return text;
  std::u16string latin;
  for (const char c : bytes) latin += static_cast<char16_t>(static_cast<unsigned char>(c));
  return latin;
}

bool OrgChartFits(const std::u16string& field, const std::u16string& stored, std::u16string_view word) {
  return (!stored.empty() && field == stored) || field.find(word) != std::u16string::npos;
}

}  // namespace

std::vector<std::u16string> OrgChartHeaderColumns(std::istream& file) {
  std::string line;
  for (int read = 0; read < kOrgChartMaxBlankLines && file; ++read) {
    line.clear();
    int c = 0;
    while ((c = file.get()) != std::char_traits<char>::eof() && c != '\n') {
      // Bytes past the limit are still taken from the stream, so the next pass starts at a true
      // line start.
      if (line.size() < kOrgChartLineBytes) line += static_cast<char>(c);
    }
    // When lines end in CR alone, the whole file arrives here as one line; the cut leaves its
    // first line.
    if (const size_t cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == '\t')) line.pop_back();
    const size_t first = line.find_first_not_of('\t');
    if (first == std::string::npos) continue;
    line.erase(0, first);
    std::vector<std::u16string> columns;
    size_t at = 0;
    // "Name\t\tMail" gives "Name" at 0 to 4, nothing at 5, then "Mail" at 6 to 10; `at` becomes
    // 11, past the size of 10, and the loop ends.
    while (at <= line.size()) {
      size_t tab = line.find('\t', at);
      if (tab == std::string::npos) tab = line.size();
      if (tab > at) columns.push_back(OrgChartLineText(line.substr(at, tab - at)));
      at = tab + 1;
    }
    return columns;
  }
  return {};
}

KVOrgChartColumns ChooseOrgChartColumns(const std::vector<std::u16string>& fields, const KVOrgChartColumns& stored) {
  KVOrgChartColumns chosen;
  struct Role {
    std::u16string KVOrgChartColumns::*column;
    std::u16string_view word;
  };
  const Role roles[] = {{&KVOrgChartColumns::name, u"Name"},
                        {&KVOrgChartColumns::title, u"Title"},
                        {&KVOrgChartColumns::reportsTo, u"Reports"},
                        {&KVOrgChartColumns::mail, u"Mail"}};
  for (const std::u16string& field : fields) {
    for (const Role& role : roles) {
      // A filled role is passed over, so the earlier field wins: of "First Name" and "Last Name"
      // the first becomes the name, and the second is tried for the remaining roles. The words are
      // matched with their case.
      if (!(chosen.*role.column).empty() || !OrgChartFits(field, stored.*role.column, role.word)) continue;
      chosen.*role.column = field;
      // One field fills at most one role.
      break;
    }
  }
  return chosen;
}

bool OrgChartColumnsValid(const KVOrgChartColumns& columns) {
  if (columns.reportsTo.empty()) return false;
  const std::u16string* set[] = {&columns.name, &columns.title, &columns.reportsTo, &columns.mail};
  for (size_t i = 0; i < 4; ++i) {
    for (size_t j = i + 1; j < 4; ++j) {
      if (!set[i]->empty() && *set[i] == *set[j]) return false;
    }
  }
  return true;
}

std::vector<std::u16string> SplitOrgChartCustom(std::u16string_view custom) {
  std::vector<std::u16string> pieces;
  size_t at = 0;
  while (at <= custom.size()) {
    // Only a comma followed by a space separates: "a,b, c" gives "a,b" and "c".
    size_t comma = custom.find(u", ", at);
    if (comma == std::u16string_view::npos) comma = custom.size();
    if (comma > at) pieces.emplace_back(custom.substr(at, comma - at));
    at = comma + 2;
  }
  return pieces;
}

std::u16string JoinOrgChartCustom(const std::vector<std::u16string>& columns) {
  std::u16string joined;
  for (const std::u16string& column : columns) {
    if (!joined.empty()) joined += u", ";
    joined += column;
  }
  return joined;
}

std::u16string OrgChartQuery(const KVOrgChartColumns& columns, std::u16string_view custom, std::u16string_view tableText,
                             const KVOrgChartQuote& quote) {
  if (tableText.empty() || columns.name.empty() || columns.reportsTo.empty()) return {};
  std::u16string list;
  bool quoted = true;
  const auto add = [&](const std::u16string& column) {
    if (column.empty()) return;
    const std::optional<std::u16string> name = quote(column);
    if (!name) {
      // One name that cannot be quoted drops the whole statement below; a SELECT that silently
      // lacks a column is not returned.
      quoted = false;
      return;
    }
    if (!list.empty()) list += u", ";
    list += *name;
  };
  add(columns.reportsTo);
  add(columns.name);
  add(columns.title);
  add(columns.mail);
  for (const std::u16string& column : SplitOrgChartCustom(custom)) {
    // A custom column that already serves as a role is left out, so it is not selected twice.
    if (column != columns.name && column != columns.title && column != columns.reportsTo && column != columns.mail)
      add(column);
  }
  if (!quoted) return {};
  return u"SELECT " + list + u" FROM " + std::u16string(tableText);
}

bool AddOrgChartCustom(std::vector<std::u16string>& list, const std::u16string& column) {
  for (const std::u16string& entry : list) {
    if (entry == column) return false;
  }
  list.push_back(column);
  return true;
}

bool MoveOrgChartCustom(std::vector<std::u16string>& list, int index, int step) {
  const int to = index + step;
  // With no selection `index` is -1 and is refused, as is step -1 at entry 0, where `to` would be
  // -1.
  if (index < 0 || index >= static_cast<int>(list.size()) || to < 0 || to >= static_cast<int>(list.size())) return false;
  std::swap(list[static_cast<size_t>(index)], list[static_cast<size_t>(to)]);
  return true;
}
