/*
 * Edits UTF-16 strings in place, converts code page bytes and formats the local clock as text. The
 * functions that fill an output string replace what it held. The two clock functions print ASCII
 * into a fixed buffer from one reading of the time and then widen it character by character.
 */
#include "model/text/shared_text.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/code_pages.h"

bool RemoveChar(std::u16string& text, char16_t character) {
  size_t before = text.size();
  std::erase(text, character);
  return text.size() != before;
}

bool InsertBeforeChar(std::u16string& text, char16_t character, char16_t inserted) {
  if (text.find(character) == std::u16string::npos) return false;
  std::u16string result;
  result.reserve(text.size() + 8);
  for (char16_t c : text) {
    if (c == character) result += inserted;
    result += c;
  }
  text = std::move(result);
  return true;
}

void AssignMultiByteText(std::u16string& out, const char* bytes, int length, int codePage) {
  out.clear();
  if (bytes == nullptr || length == 0) return;
  // A positive length is taken as given, so zero bytes inside it reach the conversion too.
  size_t size = length < 0 ? std::strlen(bytes) : static_cast<size_t>(length);
  out = kvplatform::CodePageToUtf16(std::string_view(bytes, size), codePage).value_or(std::u16string());
}

namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the struct passed to it, so no static buffer is shared between threads.
  localtime_r(&now, &local);
  return local;
}

void AssignAscii(std::u16string& out, const char* text) {
  out.clear();
  for (const char* c = text; *c; ++c) out += static_cast<char16_t>(*c);
}

}  // namespace

void CurrentTimeText(std::u16string& out) {
  std::tm local = LocalNow();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  AssignAscii(out, text);
}

void CurrentDateText(std::u16string& out) {
  static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local = LocalNow();
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900, so 2 and 124 print as Mar and 2024.
  std::snprintf(text, sizeof text, "%02d %s %d", local.tm_mday, kMonths[local.tm_mon % 12], local.tm_year + 1900);
  AssignAscii(out, text);
}
