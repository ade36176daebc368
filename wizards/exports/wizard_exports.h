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

// The organisation-chart wizard: runs its pages modally (1, or 0 when the user cancelled), then
// its answers; these texts stay valid until the next run changes them.
KVWIZ_EXPORT int32_t DBRunOrgChartWizard();
KVWIZ_EXPORT int32_t DBIsODBCSource();
// 1 when "Build chart on a few pages" was chosen.
KVWIZ_EXPORT int32_t DBGetMultiPageSupport();
KVWIZ_EXPORT const char16_t* DBGetSource();
// The SELECT text (ODBC); empty for a file source or an incomplete choice.
KVWIZ_EXPORT const char16_t* DBGetQuery();
// The reports-to column.
KVWIZ_EXPORT const char16_t* DBGetOrderField();
KVWIZ_EXPORT const char16_t* DBGetNameField();
KVWIZ_EXPORT const char16_t* DBGetTitleField();
KVWIZ_EXPORT const char16_t* DBGetMailField();
// The custom columns joined by ", ".
KVWIZ_EXPORT const char16_t* DBGetCustomFields();
