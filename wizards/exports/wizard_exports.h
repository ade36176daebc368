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
struct KVWizardsHost;
// The program's wizards with dialogs (see wizard_host.h); null detaches them.
KVWIZ_EXPORT void KVWizardsAttachHost(const KVWizardsHost* host);
// The site mapper: the web wizard's start dialog, the scan, the document at `documentPath`, and
// the HTML link list at `linksPath` (may be null) when "Open HTML result" is on: 1 written, 0 not.
KVWIZ_EXPORT int32_t RunSiteMapperWizard(const char16_t* documentPath, const char16_t* linksPath);
// The FTP tree scanner: 1 when the document was written, 0 not.
KVWIZ_EXPORT int32_t RunSiteScannerWizard(const char16_t* documentPath);
// The network scanner: its hosts dialog, the scan, the document named `fileName` (a name without
// a folder part) in the common data folder. Answers the document's path, "" when nothing was
// written.
KVWIZ_EXPORT const char16_t* RunNetworkScannerWizard(const char16_t* fileName, const char16_t* librariesFolder);
// The site builder's start dialog: the folder typed goes into the buffer, whose room is the text
// passed in (a string of spaces), 1; 0 when cancelled or the folder does not fit, the buffer as
// it was.
KVWIZ_EXPORT int32_t RunSiteBuilderWizard(char16_t* buffer);
// The older site mapper: 0 when the links file was written, else -1.
KVWIZ_EXPORT int32_t SiteMapperDlg(const char16_t* linksPath);
// The older site builder over a links file: 0.
KVWIZ_EXPORT int32_t SiteBuilderDlg(const char16_t* linksPath);
// Shows the task list of the task file for editing: -1 when cancelled, 0 when the file was
// written back, -2 when it could not be (the user is told why).
KVWIZ_EXPORT int32_t PPTaskPropDlg(const char16_t* path);
// Shows the calendar of "START FINISH SCALE" in the buffer: -1 when cancelled, 0 with the answer
// written over the text, -2 when the answer is longer than the text passed in.
KVWIZ_EXPORT int32_t PPCalendarPropDlg(char16_t* buffer);
