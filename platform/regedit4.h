/* REGEDIT4 texts: the form the program's default settings ship in, and the form the settings file
   is kept in.

     REGEDIT4

     [HKEY_CURRENT_USER\Software\Brennoch\Kalvenstrom Wirelattice\Settings]
     @="default value"
     "Count"=dword:0000000a
     "Name"="text with \\ and \" escaped"
     "Blob"=hex:01,02,\
       03
     "Old"=-
     [-HKEY_CURRENT_USER\Software\Obsolete]

   The text is 8-bit; it is read as UTF-8 and written as UTF-8. Besides `\\` and `\"`, quoted texts
   carry `\n`, `\r` and `\0` so that any stored text survives a round trip. Lines starting with ';'
   are comments. Only keys below HKEY_CURRENT_USER are accepted. */
#pragma once

#include <string>
#include <string_view>

namespace kvplatform {

class SettingsStore;

struct Regedit4Error {
  int line = 0;  // 1-based line of the text where reading stopped
  std::u16string message;
};

// Applies the text's keys, values and deletions to the store, as one batch. A damaged text changes
// nothing: it is checked completely before the first change, and the error names the line.
// False also when the store could not save the result.
bool ImportRegedit4(SettingsStore& store, std::string_view text, Regedit4Error* error);

// Every key and value of the store: keys in the store's listing order, each key's values in the
// order they were first written. Importing the result into an empty store gives the same store.
std::string ExportRegedit4(const SettingsStore& store);

}  // namespace kvplatform
