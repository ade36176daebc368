// The entry points of libkvwizards.so, the library scripts load by the name "KVWizards" and call
// through Declare statements: texts are NUL-terminated UTF-16, numbers 32-bit. A text an entry
// point answers stays valid for the rest of the process.
#pragma once

#include <cstdint>

#define KVWIZ_EXPORT extern "C" __attribute__((visibility("default")))

inline constexpr char16_t kWizardsLibraryFile[] = u"libkvwizards.so";

// "ID;LENGTH;" for every end of a cable chain (the five ";"-lists walked in step).
KVWIZ_EXPORT const char16_t* CalculateCablesLen(const char16_t* ids, const char16_t* values,
                                                const char16_t* parents, const char16_t* marks,
                                                const char16_t* lengths, int32_t reserved,
                                                int32_t units);
// A new temporary file, created owner-only in $TMP (else the system's temporary folder), named
// into the buffer of `size` characters: 1, 0 when the name does not fit (the buffer then empty),
// -1 when none could be made.
KVWIZ_EXPORT int32_t SelectTmpFile(char16_t* buffer, int32_t size);
// Scans the named hosts of the settings and writes the network structure file at the path:
// 0 when written, -1 when the scan stopped or the file could not be written.
KVWIZ_EXPORT int32_t NWBuildWinNetworkStruct(const char16_t* path);
// Shows the task list of the task file for editing: -1 when cancelled, 0 when the file was
// written back, -2 when it could not be (the user is told why).
KVWIZ_EXPORT int32_t PPTaskPropDlg(const char16_t* path);
// Shows the calendar of "START FINISH SCALE" in the buffer: -1 when cancelled, 0 with the answer
// written over the text, -2 when the answer is longer than the text passed in.
KVWIZ_EXPORT int32_t PPCalendarPropDlg(char16_t* buffer);
