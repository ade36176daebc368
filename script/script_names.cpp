/*
 * Folds a-z only, leaving other bytes unchanged, and stops early at an embedded null; the
 * destination needs kScriptNameBufferSize bytes.
 */
#include "script/script_names.h"

const char* UpperCaseName32(char* destination, std::string_view source) {
  size_t i = 0;
  for (; i < source.size() && i < kScriptNameLength && source[i] != '\0'; ++i) {
    const char c = source[i];
    destination[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  destination[i] = '\0';
  return destination;
}
