// Small text edits and time stamps shared by many parts of the program.
#pragma once

#include <string>

// Removes every occurrence; true when at least one was removed.
bool RemoveChar(std::u16string& text, char16_t character);
// Writes `inserted` in front of every occurrence (a doubled quote, for instance); true when there
// was one.
bool InsertBeforeChar(std::u16string& text, char16_t character, char16_t inserted);
// Bytes of a code page as text; length -1 reads up to the terminating NUL. Null bytes, length 0
// or a code page that cannot be converted give the empty text.
void AssignMultiByteText(std::u16string& out, const char* bytes, int length, int codePage);
// Local time as "%H:%M:%S" and local date as "%d %b %Y" (English month abbreviations whatever the
// process locale is).
void CurrentTimeText(std::u16string& out);
void CurrentDateText(std::u16string& out);
