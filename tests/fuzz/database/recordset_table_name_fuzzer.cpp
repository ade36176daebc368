// A record set's source as a script writes it: the table name read from it must be a part of the
// text, and any name, once quoted, must read back as itself, so that the statements built on it
// name that one table and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/db_recordset_text.h"
#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string source =
      kvplatform::Utf8ToUtf16String(std::string(reinterpret_cast<const char*>(data), size));
  const std::optional<std::u16string> table = kvdb::RecordsetTableName(source, u'"');
  if (table && (table->empty() || table->size() > source.size())) __builtin_trap();

  if (source.empty()) return 0;
  std::u16string quoted = u"\"";
  for (char16_t c : source) {
    quoted.push_back(c);
    if (c == u'"') quoted.push_back(c);
  }
  quoted.push_back(u'"');
  for (const std::u16string& head : {std::u16string(u"SELECT * FROM "), std::u16string(u"select a, \"from\" from\t")}) {
    const std::optional<std::u16string> back = kvdb::RecordsetTableName(head + quoted, u'"');
    if (!back || *back != source) __builtin_trap();
    const std::optional<std::u16string> withWhere = kvdb::RecordsetTableName(head + quoted + u" WHERE X = 1", u'"');
    if (!withWhere || *withWhere != source) __builtin_trap();
  }
  return 0;
}
