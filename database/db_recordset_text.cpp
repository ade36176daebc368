/*
 * Pulls the one table name out of a record set's source and builds the parameterised statements
 * that write back to it. The name lookup scans for the keyword, cuts out the word after it and
 * strips its quoting. The statement builders only join text: table and column names go in exactly
 * as passed, so the caller quotes them beforehand, and every value is left as a "?" for the caller
 * to bind in order.
 */
#include "database/db_recordset_text.h"

namespace kvdb {

namespace {

bool RecordsetIsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
// Every unit above 0x7f counts as part of a word, so a FROM that touches an accented letter is not
// taken for the keyword.
bool RecordsetIsWordChar(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7f;
}
char16_t RecordsetUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Where the keyword FROM starts as a word of its own outside '...' literals and quoted names;
// npos when absent.
size_t RecordsetFindFrom(std::u16string_view source, char16_t quote) {
  constexpr std::u16string_view kFrom = u"FROM";
  // Holds the character that opened the current literal or quoted name, 0 outside; only that same
  // character closes it. A doubled one closes and reopens at once, so 'it''s FROM' stays skipped.
  char16_t inside = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const char16_t c = source[i];
    if (inside != 0) {
      if (c == inside) inside = 0;
      continue;
    }
    if (c == u'\'' || (quote != 0 && c == quote)) {
      inside = c;
      continue;
    }
    if (source.size() - i < kFrom.size()) continue;
    if (i > 0 && RecordsetIsWordChar(source[i - 1])) continue;
    bool match = true;
    for (size_t k = 0; k < kFrom.size() && match; ++k) match = RecordsetUpper(source[i + k]) == kFrom[k];
    if (!match) continue;
    const size_t after = i + kFrom.size();
    if (after < source.size() && RecordsetIsWordChar(source[after])) continue;
    return i;
  }
  return std::u16string_view::npos;
}

// The suffix follows every part, the separator stands only between parts: a and b with " = ?" and
// ", " give "a = ?, b = ?".
std::u16string RecordsetJoin(const std::vector<std::u16string>& parts, std::u16string_view suffix,
                             std::u16string_view separator) {
  std::u16string text;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += separator;
    text += parts[i];
    text += suffix;
  }
  return text;
}

}  // namespace

std::optional<std::u16string> RecordsetTableName(std::u16string_view source, char16_t quote) {
  std::u16string_view name = source;
  const size_t from = RecordsetFindFrom(source, quote);
  if (from != std::u16string_view::npos) {
    size_t start = from + 4;
    while (start < source.size() && RecordsetIsBlank(source[start])) ++start;
    size_t end = start;
    const bool quoted = quote != 0 && start < source.size() && source[start] == quote;
    // Stays at the start for an unquoted name, so the comma search below covers all of it.
    size_t quotedEnd = start;
    if (quoted) {
      // A quoted name may hold blanks; it ends at the quote that is not doubled.
      end = start + 1;
      while (end < source.size()) {
        if (source[end] == quote) {
          if (end + 1 < source.size() && source[end + 1] == quote) {
            end += 2;
            continue;
          }
          ++end;
          break;
        }
        ++end;
      }
      quotedEnd = end;
    }
    while (end < source.size() && !RecordsetIsBlank(source[end]) && source[end] != u';') ++end;
    name = source.substr(start, end - start);
    size_t next = end;
    while (next < source.size() && RecordsetIsBlank(source[next])) ++next;
    // A comma inside a quoted name is part of it; one after the name lists another table.
    const std::u16string_view unquotedPart = source.substr(quotedEnd, end - quotedEnd);
    // "FROM a,b" is caught by the first test, "FROM a , b" by the second.
    if (unquotedPart.find(u',') != std::u16string_view::npos || (next < source.size() && source[next] == u',')) {
      return std::nullopt;
    }
  }
  if (name.empty()) return std::nullopt;
  if (quote != 0 && name.size() >= 2 && name.front() == quote && name.back() == quote) {
    std::u16string plain;
    for (size_t i = 1; i + 1 < name.size(); ++i) {
      plain.push_back(name[i]);
      // Keeps one of two doubled quotes: "a""b" becomes a"b. The bound keeps the closing quote
      // from being taken as the second of a pair.
      if (name[i] == quote && i + 2 < name.size() && name[i + 1] == quote) ++i;
    }
    if (plain.empty()) return std::nullopt;
    return plain;
  }
  return std::u16string(name);
}

// In SQL "= NULL" matches no row, hence IS NULL. Such a term takes no parameter, so the caller
// binds values for the other terms only. No terms give an empty text, which would leave a bare
// WHERE in the statements below.
std::u16string RecordsetCondition(const std::vector<RecordsetKeyTerm>& terms) {
  std::u16string text;
  for (size_t i = 0; i < terms.size(); ++i) {
    if (i > 0) text += u" AND ";
    text += terms[i].column;
    text += terms[i].isNull ? u" IS NULL" : u" = ?";
  }
  return text;
}

std::u16string RecordsetInsertText(std::u16string_view table, const std::vector<std::u16string>& columns) {
  std::vector<std::u16string> marks(columns.size(), u"?");
  return u"INSERT INTO " + std::u16string(table) + u" (" + RecordsetJoin(columns, {}, u", ") + u") VALUES (" +
         RecordsetJoin(marks, {}, u", ") + u")";
}

// The SET parameters come before those of the condition, so the new values are bound first, then
// the key values.
std::u16string RecordsetUpdateText(std::u16string_view table, const std::vector<std::u16string>& columns,
                                   std::u16string_view condition) {
  return u"UPDATE " + std::u16string(table) + u" SET " + RecordsetJoin(columns, u" = ?", u", ") + u" WHERE " +
         std::u16string(condition);
}

std::u16string RecordsetDeleteText(std::u16string_view table, std::u16string_view condition) {
  return u"DELETE FROM " + std::u16string(table) + u" WHERE " + std::u16string(condition);
}

// With the same condition text as an update or delete, the same key values can be bound here in
// the same order.
std::u16string RecordsetCountText(std::u16string_view table, std::u16string_view condition) {
  return u"SELECT COUNT(*) FROM " + std::u16string(table) + u" WHERE " + std::u16string(condition);
}

}  // namespace kvdb
