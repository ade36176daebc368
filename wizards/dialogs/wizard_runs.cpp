/*
 * Runs each wizard from start to finish: a dialog gathers the input, a scan behind a progress
 * window fills shapes in memory, and the result is written as an XML document and saved. An empty
 * scan or a cancelled dialog ends a run before anything is saved. The second half wraps these runs
 * in plain functions for a table lent to the wizards' library. Those functions take raw character
 * pointers and find their store, keyring and parent window through one shared context pointer,
 * which WizardsHostTable sets.
 */
#include "wizards/dialogs/wizard_runs.h"

#include <QDesktopServices>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

#include "dialogs/base/dialog_ids.h"
#include "formats/ftp/ftp_keyring.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "storage/atomic_save.h"
#include "wizards/dialogs/network_hosts_dialog.h"
#include "wizards/dialogs/scan_progress_dialogs.h"
#include "wizards/dialogs/site_tools_dialogs.h"
#include "wizards/dialogs/web_site_mapper_adapter.h"
#include "wizards/dialogs/web_wizard_dialog.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/diagram/tree_walkers.h"
#include "wizards/diagram/xml_document_writer.h"
#include "wizards/exports/wizard_host.h"
#include "wizards/layout/chart_runs.h"
#include "wizards/network/named_hosts_network.h"
#include "wizards/orgchart/org_chart_run.h"
#include "wizards/planning/planning_dialogs.h"
#include "wizards/scan/item_types.h"
#include "wizards/scan/url_type.h"
#include "wizards/web/tag_collector.h"
#include "wizards/web/web_page_source.h"

namespace kvwiz {
namespace {

// Used twice in a web run, for the walker that fills the document and for the XML writer, so both
// work with the same limit.
constexpr int32_t kWizardWalkLimit = 250;
constexpr int32_t kNetworkWalkLimit = 0x100000;
constexpr int32_t kSiteMapperModeValue = 1;
constexpr int32_t kSiteScannerModeValue = 27;
constexpr size_t kSiteBuilderBufferLength = 32768;  // the most a buffer is looked at, in characters

kvplatform::SettingsStore& WizardRunStore(const WizardRunContext& context) {
  return context.store ? *context.store : kvplatform::CurrentUserSettings();
}

FtpPasswordKeeper& WizardRunPasswords(const WizardRunContext& context) {
  return context.passwords ? *context.passwords : DesktopFtpKeyring();
}

void WizardRunOpen(const WizardRunContext& context, const std::u16string& address) {
  if (context.openAddress) context.openAddress(address);
  else QDesktopServices::openUrl(QUrl(QString::fromStdU16String(address)));
}

// Empty text counts as a failure and is stopped before the save, so it cannot replace an existing
// file with an empty one.
bool WizardRunSave(const std::u16string& path, const std::string& text) {
  return !path.empty() && !text.empty() && SaveBytesAtomically(path, text.data(), text.size());
}

void WizardRunTell(const std::u16string& text, const char16_t* caption) {
  kvplatform::GetUiHost().ShowAppMessage(text, kMessageIconExclamation, caption);
}

}  // namespace

bool RunWebWizard(WebWizardMode mode, const std::u16string& documentPath, const std::u16string& linksPath,
                  const WizardRunContext& context) {
  // Refused before the dialog opens, so the user is not asked for input that could not be used.
  // The builder has its own start in RunSiteBuilderStart.
  if (documentPath.empty() || mode == WebWizardMode::SiteBuilder) return false;
  const UrlType types;  // without a library folder: library paths stay relative
  CWebWizardDlg dialog(mode, context.parent, WizardRunStore(context), WizardRunPasswords(context));
  if (dialog.DoModal() != kIdOk) return false;
  // Points into the dialog's own settings, so the dialog has to live as long as this pointer is
  // used, down to the link list at the end.
  const CWebScannerSettings* settings = dialog.GetScannerSettings();
  WebSiteMapperAdapter generation(dialog.GetEntered(), settings);
  std::unique_ptr<CollectorSettings> collector;
  // The mode picks the collector; both kinds are built from generation's parameters, so the
  // adapter must exist first.
  if (mode == WebWizardMode::SiteMapper) collector = std::make_unique<DialogCollectorSettings>(generation.parameters);
  else collector = std::make_unique<FTPCollectorSettings>(generation.parameters);

  MemoryShapeFactory shapes;
  MemoryPaper document;
  MemoryPaper list;
  HTreeWalkerFactory firstNodes(0, kWizardWalkLimit);
  // One scan feeds two papers: the document through the limited walker, and the link list with no
  // walker. The entries hold addresses of the locals above, which must stay in place until the
  // chart has run.
  const std::vector<ChartOutput> outputs{{&firstNodes, kOutputMemoryPaper, &document},
                                         {nullptr, kOutputMemoryPaper, &list}};
  bool scanned = false;
  ScanOutcome outcome;
  {
    // The window needs the collector's threads and the collector needs the window, so the
    // collector is built first and given the pointer afterwards.
    ProgressBarDlg progress(collector->threads, context.parent);
    collector->progressBar = &progress;
    // The work writes to scanned and outcome by reference, and the code below reads them, so it
    // relies on the work being finished when this call returns.
    RunBehindWindow(progress, [&] {
      scanned = RunWebChart(generation.chart, *collector, shapes,
                            mode == WebWizardMode::SiteMapper ? kSiteMapperModeValue : kSiteScannerModeValue,
                            outputs, &outcome);
    });
    // Cleared before the block ends, because the collector outlives the window and would otherwise
    // keep a dangling pointer.
    collector->progressBar = nullptr;
  }
  // Comes before the checks for failure, so the user hears about a reached limit even when no
  // document results.
  if (outcome.limitReached && !outcome.message.empty())
    WizardRunTell(outcome.message, mode == WebWizardMode::SiteMapper ? u"Web Site Mapper" : u"Web Site Structure Scanner");
  if (!scanned || document.shapes.empty()) return false;
  const std::string text =
      WriteXmlDocument(document, types, generation.layoutCode, kWizardWalkLimit, nullptr, true);
  if (!WizardRunSave(documentPath, text)) return false;
  // The link list is an extra: it comes after the document is saved and does not change the
  // answer. The scanner's host function passes an empty path and so skips it.
  if (settings && settings->openResult && !linksPath.empty()) {
    WizardRunSave(linksPath, WriteHtmlLinkList(list));
    WizardRunOpen(context, u"file://" + linksPath);
  }
  return true;
}

std::u16string RunSiteBuilderStart(const WizardRunContext& context) {
  CWebWizardDlg dialog(WebWizardMode::SiteBuilder, context.parent, WizardRunStore(context),
                       WizardRunPasswords(context));
  if (dialog.DoModal() != kIdOk) return {};
  return dialog.GetEntered();
}

std::u16string RunNetworkWizard(const std::u16string& fileName, const std::u16string& librariesFolder,
                                const WizardRunContext& context) {
  // A name only: one with a folder part would leave the common data folder, and writes nothing.
  if (fileName.empty() || fileName == u"." || fileName == u".." ||
      fileName.find_first_of(u"/\\") != std::u16string::npos)
    return {};
  // Asked for before the dialog, so a missing folder ends the run without troubling the user.
  const std::u16string folder = GetCommonDataFolder(true);
  if (folder.empty()) return {};
  // Adds a slash only where one is lacking: /data and /data/ both give /data/net.xml for the name
  // net.xml.
  const std::u16string path = folder + (folder.back() == u'/' ? u"" : u"/") + fileName;
  const UrlType types(librariesFolder);

  CNWHostsDlg hosts(WizardRunStore(context), context.parent);
  if (hosts.DoModal() != kIdOk) return {};

  MemoryShapeFactory shapes;
  MemoryPaper diagram;
  bool collected = false;
  {
    // Declared before the network, whose callback refers to it; locals are destroyed in reverse
    // order, so the callback never outlives the window it counts on.
    WinDuzProgress progress(context.parent);
    NamedHostsNetwork network(hosts.Settings(), [&progress](int32_t kind) { progress.Count(kind); });
    RunBehindWindow(progress, [&] {
      // The window's cancel member goes straight into the scan, which is how the two are linked
      // while it runs.
      collected = RunNetworkChart(shapes, kOutputMemoryPaper, &diagram, network, progress.cancel);
    });
  }
  if (!collected || diagram.shapes.empty()) return {};
  DuzCustomPropsFactory properties;
  const std::string text =
      WriteXmlDocument(diagram, types, kChartConnectorStyle, kNetworkWalkLimit, &properties, false);
  return WizardRunSave(path, text) ? path : std::u16string();
}

int32_t RunSiteMapperTool(const std::u16string& linksPath, const WizardRunContext& context) {
  // An empty path answers -1 here but 0 in RunSiteBuilderTool, and in both cases no dialog is
  // opened.
  if (linksPath.empty()) return -1;
  WebSitePageSource pages;
  return RunSiteMapper(std::filesystem::path(kvplatform::Utf16ToUtf8String(linksPath)), pages, context.parent,
                       WizardRunStore(context));
}

int32_t RunSiteBuilderTool(const std::u16string& linksPath, const WizardRunContext& context) {
  if (linksPath.empty()) return 0;
  return RunSiteBuilder(std::filesystem::path(kvplatform::Utf16ToUtf8String(linksPath)), context.parent,
                        WizardRunStore(context));
}

namespace {

// Holds an address, not a copy, so later changes to the caller's context show up in the next run.
const WizardRunContext* g_hostContext = nullptr;

// Until a context is set, a default one stands in: the current user's settings, the desktop
// keyring and no parent window.
const WizardRunContext& HostContext() {
  static const WizardRunContext fallback;
  return g_hostContext ? *g_hostContext : fallback;
}

// A null pointer becomes an empty text, which the runs already refuse: a null document path makes
// the web wizards answer 0.
std::u16string HostText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// Answers handed to the library stay valid until it has copied them: the last one is kept.
const char16_t* HostKeepAnswer(std::u16string text) {
  static std::mutex lock;
  static std::deque<std::u16string> answers;
  std::lock_guard<std::mutex> hold(lock);
  // Adding and removing at the ends of a deque does not move its other elements, so pointers to
  // earlier answers stay good. In a vector, growth could move short texts that are stored inside
  // the string object.
  answers.push_back(std::move(text));
  // Four answers are kept: the first one is dropped when the fifth arrives, so a pointer lasts
  // until the fourth later call.
  if (answers.size() > 4) answers.pop_front();
  return answers.back().c_str();
}

int32_t HostRunSiteMapperWizard(const char16_t* documentPath, const char16_t* linksPath) {
  return RunWebWizard(WebWizardMode::SiteMapper, HostText(documentPath), HostText(linksPath), HostContext()) ? 1 : 0;
}

int32_t HostRunSiteScannerWizard(const char16_t* documentPath) {
  return RunWebWizard(WebWizardMode::SiteScanner, HostText(documentPath), {}, HostContext()) ? 1 : 0;
}

// A cancelled or failed run hands back an empty text, not a null pointer.
const char16_t* HostRunNetworkScannerWizard(const char16_t* fileName, const char16_t* librariesFolder) {
  return HostKeepAnswer(RunNetworkWizard(HostText(fileName), HostText(librariesFolder), HostContext()));
}

int32_t HostRunSiteBuilderWizard(char16_t* buffer) {
  // The buffer's room is the text the caller put in it (a script passes a string of spaces); a
  // folder longer than that leaves it as it was.
  size_t room = 0;
  while (room < kSiteBuilderBufferLength && buffer[room] != 0) ++room;
  const std::u16string folder = RunSiteBuilderStart(HostContext());
  // Covers both a cancelled dialog and a folder that does not fit. Ten spaces give a room of 10: a
  // folder of 9 characters is copied with its zero at index 9, and one of 11 answers 0.
  if (folder.empty() || folder.size() > room) return 0;
  std::copy(folder.begin(), folder.end(), buffer);
  buffer[folder.size()] = 0;
  return 1;
}

int32_t HostSiteMapperDlg(const char16_t* linksPath) { return RunSiteMapperTool(HostText(linksPath), HostContext()); }

// The tool's result is dropped, so the caller gets 0 whatever happened.
int32_t HostSiteBuilderDlg(const char16_t* linksPath) {
  RunSiteBuilderTool(HostText(linksPath), HostContext());
  return 0;
}

int32_t HostRunTaskPropertiesDialog(const char16_t* path) { return RunTaskPropertiesDialog(HostText(path)); }

}  // namespace

// The table is built once and each call returns the same pointer, but the context is replaced
// every time. A later call therefore also redirects tables that were handed out earlier.
const KVWizardsHost* WizardsHostTable(const WizardRunContext& context) {
  static const KVWizardsHost table{
      .size = sizeof(KVWizardsHost),
      .runSiteMapperWizard = HostRunSiteMapperWizard,
      .runSiteScannerWizard = HostRunSiteScannerWizard,
      .runNetworkScannerWizard = HostRunNetworkScannerWizard,
      .runSiteBuilderWizard = HostRunSiteBuilderWizard,
      .siteMapperDlg = HostSiteMapperDlg,
      .siteBuilderDlg = HostSiteBuilderDlg,
      .runOrgChartWizard = KVRunOrgChartWizardForScripts,
      .runTaskPropertiesDialog = HostRunTaskPropertiesDialog,
      .runCalendarPropertiesDialog = kvwiz::RunCalendarPropertiesDialog,
  };
  g_hostContext = &context;
  return &table;
}

}  // namespace kvwiz
