// What the program lends libkvwizards.so: the wizards that show dialogs run in the program's
// own copy of the dialog layer and settings (one dialog runner, one settings store), and the
// library only forwards to them. The program hands the table over right after loading the
// library; without it those entry points answer "nothing done".
#pragma once

#include <cstddef>
#include <cstdint>

struct KVOrgChartAnswers;

extern "C" {

struct KVWizardsHost {
  int32_t size;  // sizeof(KVWizardsHost) as the program knows it
  int32_t (*runSiteMapperWizard)(const char16_t* documentPath, const char16_t* linksPath);
  int32_t (*runSiteScannerWizard)(const char16_t* documentPath);
  // The document's path, "" when none was written; the library copies it.
  const char16_t* (*runNetworkScannerWizard)(const char16_t* fileName, const char16_t* librariesFolder);
  int32_t (*runSiteBuilderWizard)(char16_t* buffer);
  int32_t (*siteMapperDlg)(const char16_t* linksPath);
  int32_t (*siteBuilderDlg)(const char16_t* linksPath);
  // The organisation-chart wizard's pages on the answers: 1 gone through, 0 cancelled.
  int32_t (*runOrgChartWizard)(KVOrgChartAnswers* answers);
  // The task list of the task file for editing: -1 cancelled, 0 written back, -2 not written.
  int32_t (*runTaskPropertiesDialog)(const char16_t* path);
  // The calendar of "START FINISH SCALE" in the buffer, whose room is `capacity` characters with
  // the terminator: -1 cancelled, 0 answered, -2 when the answer does not fit.
  int32_t (*runCalendarPropertiesDialog)(char16_t* buffer, size_t capacity);
};

}  // extern "C"

// The entry point the program calls after loading the library.
inline constexpr char kWizardsAttachHostSymbol[] = "KVWizardsAttachHost";
using KVWizardsAttachHostFunction = void (*)(const KVWizardsHost* host);
