// The texts a database script hands over, read as the objects read them: the first bytes choose a
// key, the rest is a connect text (UTF-8) whose keys are looked up and a value whose number, flag
// and text forms are taken, both as it is and through a bound buffer. A wrong text is an answer;
// a crash or a huge allocation is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/db_connection.h"
#include "database/db_value.h"
#include "platform/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  constexpr const char16_t* kKeys[] = {u"DSN=",    u"UID=",      u"PWD=",   u"LOGINTIMEOUT=",
                                       u"SERVER=", u"DATABASE=", u"DBPWD=", u"USERPWD=", u"DRIVER="};
  const char16_t* key = kKeys[data[0] % (sizeof(kKeys) / sizeof(kKeys[0]))];
  const std::u16string text =
      kvplatform::Utf8ToUtf16String(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  const std::optional<std::u16string> value = kvdb::FindConnectKey(text, key);
  if (value && value->size() > text.size()) __builtin_trap();

  const kvdb::CKVBValue asText(text);
  (void)asText.AsBool();
  (void)asText.AsLong();
  (void)asText.AsShort();
  (void)asText.AsDouble();
  const kvdb::CKVBValue number(asText.AsDouble());
  (void)number.AsText();
  (void)number.AsLong();
  kvdb::CKVBValue bound;
  bound.BindBuffer(static_cast<int16_t>(data[0] % 10), static_cast<int32_t>(size % 64));
  bound.Assign(asText);
  (void)bound.AsString();
  bound.EndBinding();
  (void)bound.AsText();
  return 0;
}
