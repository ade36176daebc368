// The older site mapper's and site builder's dialogs: each asks for its entries, remembers them,
// and runs its work on a worker thread behind a progress window with a "Stop" button.
#pragma once

#include <QPointer>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/base/dialog.h"
#include "platform/settings_store.h"
#include "wizards/dialogs/site_tools_settings.h"
#include "wizards/sitemap/site_page_source.h"

namespace kvwiz {

inline constexpr int32_t kSiteMapperDialogId = 148;
inline constexpr int32_t kSiteMapperAddressId = 1008;
inline constexpr int32_t kSiteMapperDepthId = 1009;
inline constexpr int32_t kSiteMapperDepthArrowsId = 1010;
inline constexpr int32_t kSiteMapperHostOnlyId = 1011;
inline constexpr int32_t kSiteMapperDepthOffId = 1012;
inline constexpr int32_t kSiteMapperLogId = 1019;
inline constexpr int32_t kSiteMapperBrowserId = 1022;

inline constexpr int32_t kSiteBuilderDialogId = 149;
inline constexpr int32_t kSiteBuilderFolderId = 1031;
inline constexpr int32_t kSiteBuilderFolderButtonId = 1033;
inline constexpr int32_t kSiteBuilderExtensionId = 1034;
inline constexpr int32_t kSiteBuilderIndexId = 1035;    // "index"; 1036 "default"

// Progress windows: 150 the crawl, 151 reading the links file, 152 building.
inline constexpr int32_t kSiteCrawlLevelTextId = 1013;
inline constexpr int32_t kSiteCrawlLevelBarId = 1014;
inline constexpr int32_t kSiteCrawlLinksTextId = 1015;
inline constexpr int32_t kSiteCrawlLinksBarId = 1016;
inline constexpr int32_t kSiteCrawlCurrentId = 1021;
inline constexpr int32_t kSiteReadItemsId = 1037;
inline constexpr int32_t kSiteBuildFilesId = 1038;
inline constexpr int32_t kSiteBuildBarId = 1039;
inline constexpr int32_t kSiteProgressStopId = kIdCancel;

inline constexpr std::u16string_view kSiteEmptyFieldMessage = u"There is an empty data field!";
inline constexpr std::u16string_view kSiteWarningCaption = u"Warning!";
// A crawl that filled the link list ends there; the links file lists what was found.
inline constexpr std::u16string_view kSiteMapperFullMessage =
    u"The site has more links than a map can hold: the links file lists the first 100000.";

// What the browser button asks the system: a program chosen by the user, and starting it.
struct SiteBrowserHooks {
  std::function<std::optional<std::u16string>()> askProgram;
  std::function<void(const std::u16string& program, const std::u16string& address)> start;
};
SiteBrowserHooks DefaultSiteBrowserHooks(QWidget* parent);

class CSiteMapperMain : public CKVDialog {
 public:
  CSiteMapperMain(kvplatform::SettingsStore& store, QWidget* parent = nullptr);

  const SiteMapperEntries& Entries() const { return m_entries; }
  const std::u16string& Address() const { return m_address; }
  void SetBrowserHooks(SiteBrowserHooks hooks) { m_browser = std::move(hooks); }
  // Whether Ctrl counts as held for the browser button (tests press it through this).
  void SetControlHeld(std::function<bool()> held) { m_controlHeld = std::move(held); }

  bool OnInitDialog() override;
  void DoDataExchange(KVDataExchange& exchange) override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  void OnBrowser();

  kvplatform::SettingsStore& m_store;
  SiteMapperEntries m_entries;
  std::u16string m_address;
  SiteBrowserHooks m_browser;
  std::function<bool()> m_controlHeld;
};

class CSiteBuilderMain : public CKVDialog {
 public:
  CSiteBuilderMain(kvplatform::SettingsStore& store, QWidget* parent = nullptr);

  const SiteBuilderEntries& Entries() const { return m_entries; }
  const std::u16string& Folder() const { return m_folder; }

  bool OnInitDialog() override;
  void DoDataExchange(KVDataExchange& exchange) override;
  void OnOK() override;
  void OnCommand(int32_t id) override;

 private:
  kvplatform::SettingsStore& m_store;
  SiteBuilderEntries m_entries;
  std::u16string m_folder;
};

// The progress window of a site tool's work: its status line follows what the worker reports,
// "Stop" asks the worker to stop; the window ends when the work has ended.
class CSiteWorkProgressDlg : public CKVDialog {
 public:
  // templateId: 150, 151 or 152.
  CSiteWorkProgressDlg(int32_t templateId, QWidget* parent);
  std::atomic<bool> stop{false};
  // What the worker reports: the crawl's level, its bound, the links and the link being read;
  // the items read; the files made and the steps of the build.
  std::atomic<int32_t> first{0}, second{0}, third{0}, fourth{0};

  bool OnInitDialog() override;
  void OnCancel() override;
  // Posted by the worker when it has finished.
  void WorkEnded();
  // Shows the reported numbers in the items.
  void Refresh();

 private:
  int32_t m_templateId;
  QPointer<QTimer> m_timer;
  bool m_ended = false;
};

// Runs `work` on a worker thread while the window shows; answers once the worker has ended.
// Answers true when the work ran to its end without a stop.
bool RunSiteWork(CSiteWorkProgressDlg& window, const std::function<void()>& work);

// The site mapper: the dialog, then the crawl, then the links file at `linksFile`. 0 when the
// file was written, else -1.
int32_t RunSiteMapper(const std::filesystem::path& linksFile, SitePageSource& pages, QWidget* parent,
                      kvplatform::SettingsStore& store);
// The site builder over the links file at `linksFile`; always 0.
int32_t RunSiteBuilder(const std::filesystem::path& linksFile, QWidget* parent, kvplatform::SettingsStore& store);

}  // namespace kvwiz
