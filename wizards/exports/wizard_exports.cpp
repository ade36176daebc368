/*
 * Turns script calls with UTF-16 texts and 32-bit numbers into work done here or in the program
 * that loaded the library. Cable lengths, temporary files and the network structure are produced
 * here; the dialog wizards go through a function table that KVWizardsAttachHost stores in
 * g_wizardsHost, and without it they return a fallback value. Returned texts live either in
 * KeepWizardAnswer's growing store or in one shared organisation-chart answers object, which
 * DBRunOrgChartWizard hands to the host and the DBGet functions read afterwards.
 */
#include "wizards/exports/wizard_exports.h"

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/file_settings_store.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"
#include "wizards/cables/cable_lengths.h"
#include "wizards/chart/network_collector.h"
#include "wizards/exports/wizard_host.h"
#include "wizards/network/named_hosts_network.h"
#include "wizards/network/network_structure_file.h"
#include "wizards/orgchart/org_chart_answers.h"

namespace {

// Texts handed to scripts are kept for the life of the process, as callers rely on.
const char16_t* KeepWizardAnswer(std::u16string text) {
  static std::mutex lock;
  // A deque's push_back leaves existing elements where they are, so pointers handed out earlier
  // stay good. A vector would move its strings on growth and break them, above all short texts
  // stored inside the string object.
  static std::deque<std::u16string> answers;
  std::lock_guard<std::mutex> hold(lock);
  answers.push_back(std::move(text));
  return answers.back().c_str();
}

// A null text counts as an empty one, so the callers need no null checks of their own.
std::string NarrowArgument(const char16_t* text) {
  return text ? kvplatform::Utf16ToUtf8String(text) : std::string();
}

// The user's settings as the program last saved them: the library keeps no settings of its own
// between calls.
std::unique_ptr<kvplatform::SettingsStore> OpenWizardSettings() {
  const std::filesystem::path file = kvplatform::DefaultSettingsFilePath();
  if (!file.empty()) {
    if (auto store = kvplatform::FileSettingsStore::Open(file, nullptr)) return store;
  }
  // With no settings path or a file that does not open, an in-memory store steps in. The result is
  // therefore never null, and NWBuildWinNetworkStruct dereferences it directly.
  return std::make_unique<kvplatform::MemorySettingsStore>();
}

std::string TemporaryFolderForWizards() {
  if (const char* tmp = getenv("TMP"); tmp && *tmp) return tmp;
  // The error_code overload reports a failed lookup through `error` instead of throwing, which
  // leads to the "/tmp" fallback.
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : folder.string();
}

}  // namespace

// Converts the lists to UTF-8 for the calculation and the answer back to UTF-16. The unnamed sixth
// parameter is ignored but keeps its place in the call, since callers pass `units` after it.
const char16_t* CalculateCablesLen(const char16_t* ids, const char16_t* values,
                                   const char16_t* parents, const char16_t* marks,
                                   const char16_t* lengths, int32_t, int32_t units) {
  const std::string answer = kvwiz::CalculateCableLengths(
      NarrowArgument(ids), NarrowArgument(values), NarrowArgument(parents), NarrowArgument(marks),
      NarrowArgument(lengths), units);
  return KeepWizardAnswer(kvplatform::Utf8ToUtf16String(answer));
}

int32_t SelectTmpFile(char16_t* buffer, int32_t size) {
  std::string pattern = TemporaryFolderForWizards();
  if (pattern.empty() || pattern.back() != '/') pattern += '/';
  // mkstemp overwrites the six trailing X characters in place, so they must end the text and the
  // string must be writable.
  pattern += "KVWizXXXXXX";
  const int fd = mkstemp(pattern.data());  // owner-only, and nobody else's once made
  if (fd < 0) {
    if (buffer && size > 0) buffer[0] = 0;
    return -1;
  }
  close(fd);
  const std::u16string name = kvplatform::Utf8ToUtf16String(pattern);
  // The test is >= because the terminator needs a place too: "/tmp/KVWizXXXXXX" has 16 characters
  // and needs a size of at least 17.
  if (!buffer || size <= 0 || name.size() >= static_cast<size_t>(size)) {
    // The caller never learns this name, so the file just created would otherwise stay behind with
    // nobody to delete it.
    unlink(pattern.c_str());
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = 0;
  return 1;
}

int32_t NWBuildWinNetworkStruct(const char16_t* path) {
  if (!path || !*path) return -1;
  kvwiz::NamedHostsNetwork network(kvwiz::LoadNetworkScanSettings(*OpenWizardSettings()));
  std::atomic<bool> cancel{false};
  kvwiz::NetworkCollector collector(network, cancel);
  // The collector has done its collecting by the time it is constructed; a stopped collection
  // returns before anything is written at `path`.
  if (collector.Cancelled()) return -1;
  kvwiz::NetworkStructureCounts counts;
  const std::string text = kvwiz::WriteNetworkStructure(collector.Items(), network, counts);
  return SaveBytesAtomically(path, text.data(), text.size()) ? 0 : -1;
}

namespace {

// Holds the caller's pointer, not a copy of the table, so the table must stay alive until another
// pointer or null is attached.
std::atomic<const KVWizardsHost*> g_wizardsHost{nullptr};

// The lent table when it is long enough to hold the member ending at `end` (an older program
// lends a shorter one).
const KVWizardsHost* WizardHostHolding(size_t end) {
  const KVWizardsHost* host = g_wizardsHost.load();
  // A negative size is refused before the cast, which would turn it into a huge unsigned number
  // and let every member pass.
  if (!host || host->size < 0 || static_cast<size_t>(host->size) < end) return nullptr;
  return host;
}

// Gives the member's function pointer, or null when no table is attached, the table ends before
// the member, or the member itself is null. With 8-byte pointers the first function ends at byte
// 16, so a table of size 12 does not hold it. The check relies on offsets, so new members belong
// at the end of KVWizardsHost.
#define KVWIZ_HOST_FUNCTION(name)                                                             \
  (WizardHostHolding(offsetof(KVWizardsHost, name) + sizeof(KVWizardsHost::name))            \
       ? WizardHostHolding(offsetof(KVWizardsHost, name) + sizeof(KVWizardsHost::name))->name \
       : nullptr)

// The answers of the organisation-chart wizard, kept while the library is loaded.
KVOrgChartAnswers& OrgChartExportAnswers() {
  static KVOrgChartAnswers answers;
  return answers;
}

}  // namespace

void KVWizardsAttachHost(const KVWizardsHost* host) { g_wizardsHost = host; }

int32_t RunSiteMapperWizard(const char16_t* documentPath, const char16_t* linksPath) {
  auto run = KVWIZ_HOST_FUNCTION(runSiteMapperWizard);
  // && binds tighter than ?:, so all three conditions guard the call. `linksPath` is passed on
  // even when null.
  return run && documentPath && *documentPath ? run(documentPath, linksPath) : 0;
}

int32_t RunSiteScannerWizard(const char16_t* documentPath) {
  auto run = KVWIZ_HOST_FUNCTION(runSiteScannerWizard);
  return run && documentPath && *documentPath ? run(documentPath) : 0;
}

const char16_t* RunNetworkScannerWizard(const char16_t* fileName, const char16_t* librariesFolder) {
  auto run = KVWIZ_HOST_FUNCTION(runNetworkScannerWizard);
  const char16_t* written = run && fileName && *fileName ? run(fileName, librariesFolder) : nullptr;
  // The host's text is copied into the kept answers, so the returned pointer does not depend on
  // how long the host keeps its own. Each call adds one more entry, even for an empty answer.
  return KeepWizardAnswer(written ? std::u16string(written) : std::u16string());
}

int32_t RunSiteBuilderWizard(char16_t* buffer) {
  auto run = KVWIZ_HOST_FUNCTION(runSiteBuilderWizard);
  return run && buffer ? run(buffer) : 0;
}

int32_t SiteMapperDlg(const char16_t* linksPath) {
  auto run = KVWIZ_HOST_FUNCTION(siteMapperDlg);
  return run && linksPath && *linksPath ? run(linksPath) : -1;
}

int32_t SiteBuilderDlg(const char16_t* linksPath) {
  auto run = KVWIZ_HOST_FUNCTION(siteBuilderDlg);
  // The host's result is dropped: the answer is 0 whether or not the dialog ran.
  if (run && linksPath && *linksPath) run(linksPath);
  return 0;
}

int32_t DBRunOrgChartWizard() {
  // The pages run in the program that loaded the library, on its dialogs.
  auto run = KVWIZ_HOST_FUNCTION(runOrgChartWizard);
  if (run == nullptr) {
    // Without a host only the query is emptied; the other answers keep what they held before.
    OrgChartExportAnswers().query.clear();
    return 0;
  }
  return run(&OrgChartExportAnswers());
}

int32_t DBIsODBCSource() { return OrgChartExportAnswers().odbc ? 1 : 0; }

// The stored answer has the opposite sense: onePage set gives 0, and unset gives 1.
int32_t DBGetMultiPageSupport() { return OrgChartExportAnswers().onePage ? 0 : 1; }

// The answers' own texts: asked for again and again they take no more memory, and they stay until
// the next run changes them.
const char16_t* DBGetSource() { return OrgChartExportAnswers().source.c_str(); }

const char16_t* DBGetQuery() { return OrgChartExportAnswers().query.c_str(); }

const char16_t* DBGetOrderField() { return OrgChartExportAnswers().columns.reportsTo.c_str(); }

const char16_t* DBGetNameField() { return OrgChartExportAnswers().columns.name.c_str(); }

const char16_t* DBGetTitleField() { return OrgChartExportAnswers().columns.title.c_str(); }

const char16_t* DBGetMailField() { return OrgChartExportAnswers().columns.mail.c_str(); }

const char16_t* DBGetCustomFields() { return OrgChartExportAnswers().custom.c_str(); }

int32_t PPTaskPropDlg(const char16_t* path) {
  auto run = KVWIZ_HOST_FUNCTION(runTaskPropertiesDialog);
  // Only null is refused here; an empty path still reaches the host.
  return run && path ? run(path) : -2;
}

int32_t PPCalendarPropDlg(char16_t* buffer) {
  auto run = KVWIZ_HOST_FUNCTION(runCalendarPropertiesDialog);
  if (!run || buffer == nullptr) return -2;
  // The script's text is all the room there is: the answer may not run past it.
  const size_t capacity = std::char_traits<char16_t>::length(buffer) + 1;
  return run(buffer, capacity);
}
