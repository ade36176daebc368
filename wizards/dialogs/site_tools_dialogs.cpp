#include "wizards/dialogs/site_tools_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMetaObject>
#include <QProcess>
#include <QProgressBar>
#include <thread>

#include "dialogs/base/control_text.h"
#include "dialogs/base/data_exchange.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/up_down_widget.h"
#include "dialogs/lists/folder_choose_dlg.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "wizards/sitemap/site_builder.h"
#include "wizards/sitemap/sites_map.h"

namespace kvwiz {
namespace {

constexpr const char16_t* kSiteIndexExtensions[] = {u"htm", u"html", u"shtml", u"phtml"};

void SiteToolsWarn(std::u16string_view text, std::u16string_view caption = kSiteWarningCaption) {
  kvplatform::GetUiHost().ShowAppMessage(std::u16string(text), kMessageIconExclamation, std::u16string(caption));
}

std::u16string SiteToolsNumber(int32_t number) { return kvplatform::Utf8ToUtf16String(std::to_string(number)); }

void SiteToolsFillHistory(QWidget* item, const std::vector<std::u16string>& history) {
  if (auto* combo = qobject_cast<QComboBox*>(item))
    for (const std::u16string& entry : history) combo->addItem(QString::fromStdU16String(entry));
}

std::u16string SiteToolsSlashes(std::u16string text) {
  for (char16_t& c : text)
    if (c == u'\\') c = u'/';
  return text;
}

KVDialogTemplate SiteMapperTemplate() {
  return {.id = kSiteMapperDialogId, .caption = u"Site Mapper", .cx = 240, .cy = 110,
          .items = {
              {KVItemKind::kStatic, -1, u"Enter URL :", 7, 7, 100, 8},
              {KVItemKind::kDropDown, kSiteMapperAddressId, u"", 7, 18, 200, 80},
              {KVItemKind::kPushButton, kSiteMapperBrowserId, u"...", 212, 17, 20, 14},
              {KVItemKind::kStatic, -1, u"Depth level :", 7, 40, 60, 8},
              {KVItemKind::kEdit, kSiteMapperDepthId, u"", 70, 38, 30, 12},
              {KVItemKind::kUpDown, kSiteMapperDepthArrowsId, u"", 100, 38, 10, 12},
              {KVItemKind::kCheckBox, kSiteMapperHostOnlyId, u"In current host only", 7, 56, 120, 10},
              {KVItemKind::kCheckBox, kSiteMapperDepthOffId, u"Disable depth checking", 7, 70, 120, 10},
              {KVItemKind::kCheckBox, kSiteMapperLogId, u"Log file", 7, 84, 120, 10},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 176, 70, 57, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 176, 88, 57, 14},
          }};
}

KVDialogTemplate SiteBuilderTemplate() {
  return {.id = kSiteBuilderDialogId, .caption = u"SiteBuilder", .cx = 240, .cy = 110,
          .items = {
              {KVItemKind::kStatic, -1, u"Enter path to save:", 7, 7, 100, 8},
              {KVItemKind::kDropDown, kSiteBuilderFolderId, u"", 7, 18, 200, 80},
              {KVItemKind::kPushButton, kSiteBuilderFolderButtonId, u"...", 212, 17, 20, 14},
              {KVItemKind::kStatic, -1, u"Select directory index name:", 7, 40, 120, 8},
              {KVItemKind::kRadioButton, kSiteBuilderIndexId, u"index", 7, 52, 50, 10},
              {KVItemKind::kRadioButton, kSiteBuilderIndexId + 1, u"default", 60, 52, 50, 10},
              {KVItemKind::kStatic, -1, u"Select directory index extension:", 7, 70, 120, 8},
              {KVItemKind::kDropList, kSiteBuilderExtensionId, u"", 7, 82, 60, 60},
              {KVItemKind::kDefPushButton, kIdOk, u"OK", 176, 70, 57, 14},
              {KVItemKind::kPushButton, kIdCancel, u"Cancel", 176, 88, 57, 14},
          }};
}

KVDialogTemplate SiteProgressTemplate(int32_t id) {
  const KVDialogItem stop{KVItemKind::kPushButton, kSiteProgressStopId, u"Stop", 85, 0, 50, 14};
  if (id == 150) {
    KVDialogItem placed = stop;
    placed.y = 96;
    return {.id = id, .caption = u"Progress", .cx = 220, .cy = 116,
            .items = {
                {KVItemKind::kStatic, kSiteCrawlLevelTextId, u"Level :", 7, 7, 206, 8},
                {KVItemKind::kProgress, kSiteCrawlLevelBarId, u"", 7, 18, 206, 10},
                {KVItemKind::kStatic, kSiteCrawlLinksTextId, u"Links :", 7, 36, 206, 8},
                {KVItemKind::kProgress, kSiteCrawlLinksBarId, u"", 7, 47, 206, 10},
                {KVItemKind::kStatic, kSiteCrawlCurrentId, u"Current document :", 7, 66, 206, 8},
                placed,
            }};
  }
  if (id == 151) {
    KVDialogItem placed = stop;
    placed.y = 24;
    return {.id = id, .caption = u"Progress...", .cx = 220, .cy = 44,
            .items = {{KVItemKind::kStatic, kSiteReadItemsId, u"Items read:", 7, 7, 206, 8}, placed}};
  }
  KVDialogItem placed = stop;
  placed.y = 40;
  return {.id = id, .caption = u"Progress...", .cx = 220, .cy = 60,
          .items = {{KVItemKind::kStatic, kSiteBuildFilesId, u"Files created:", 7, 7, 206, 8},
                    {KVItemKind::kProgress, kSiteBuildBarId, u"", 7, 20, 206, 10},
                    placed}};
}

void SiteToolsSetText(CKVDialog& window, int32_t id, const std::u16string& text) {
  if (QWidget* item = window.GetDlgItem(id)) WriteItemText(*item, text);
}

void SiteToolsSetBar(CKVDialog& window, int32_t id, int32_t maximum, int32_t value) {
  if (auto* bar = qobject_cast<QProgressBar*>(window.GetDlgItem(id))) {
    bar->setRange(0, maximum > 0 ? maximum : 1);
    bar->setValue(value < 0 ? 0 : (value > bar->maximum() ? bar->maximum() : value));
  }
}

class SiteDialogCrawlProgress : public SiteCrawlProgress {
 public:
  explicit SiteDialogCrawlProgress(CSiteWorkProgressDlg& window) : m_window(window) {}
  bool StopRequested() override { return m_window.stop.load(); }
  void Show(int32_t level, int32_t levelMax, int32_t links, int32_t current) override {
    m_window.first = level;
    m_window.second = levelMax;
    m_window.third = links;
    m_window.fourth = current;
  }
 private:
  CSiteWorkProgressDlg& m_window;
};

class SiteDialogBuildProgress : public SiteBuildProgress {
 public:
  explicit SiteDialogBuildProgress(CSiteWorkProgressDlg& window) : m_window(window) {}
  bool StopRequested() override { return m_window.stop.load(); }
  void Step(int32_t done, int32_t total) override {
    m_window.first = done;
    m_window.second = total;
  }
 private:
  CSiteWorkProgressDlg& m_window;
};

}  // namespace

SiteBrowserHooks DefaultSiteBrowserHooks(QWidget* parent) {
  SiteBrowserHooks hooks;
  hooks.askProgram = [parent]() -> std::optional<std::u16string> {
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("Programs (*)"));
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.toStdU16String();
  };
  // The address is one argument of its own, so blanks in it need no quoting.
  hooks.start = [](const std::u16string& program, const std::u16string& address) {
    QProcess::startDetached(QString::fromStdU16String(program), {QString::fromStdU16String(address)});
  };
  return hooks;
}

CSiteMapperMain::CSiteMapperMain(kvplatform::SettingsStore& store, QWidget* parent)
    : CKVDialog(SiteMapperTemplate(), parent), m_store(store), m_browser(DefaultSiteBrowserHooks(this)),
      m_controlHeld([] { return (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0; }) {}

bool CSiteMapperMain::OnInitDialog() {
  LoadMapperSettings(m_store, m_entries);
  SiteToolsFillHistory(GetDlgItem(kSiteMapperAddressId), m_entries.history);
  if (auto* arrows = dynamic_cast<KVUpDownWidget*>(GetDlgItem(kSiteMapperDepthArrowsId))) {
    arrows->SetRange(1, 100);
    arrows->SetBuddy(GetDlgItem(kSiteMapperDepthId));
    arrows->SetPosition(static_cast<int16_t>(m_entries.depth));
  }
  return CKVDialog::OnInitDialog();
}

void CSiteMapperMain::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  exchange.Text(kSiteMapperAddressId, m_address);
  exchange.Int(kSiteMapperDepthId, m_entries.depth);
  int32_t hostOnly = m_entries.hostOnly ? 1 : 0;
  int32_t depthOff = m_entries.depthCheckingOff ? 1 : 0;
  int32_t log = m_entries.log ? 1 : 0;
  exchange.Check(kSiteMapperHostOnlyId, hostOnly);
  exchange.Check(kSiteMapperDepthOffId, depthOff);
  exchange.Check(kSiteMapperLogId, log);
  if (exchange.IsSaving()) {
    exchange.IntRange(kSiteMapperDepthId, m_entries.depth, 0, 100, u"Enter a depth level from 0 to 100.");
    m_entries.hostOnly = hostOnly != 0;
    m_entries.depthCheckingOff = depthOff != 0;
    m_entries.log = log != 0;
  }
}

void CSiteMapperMain::OnCommand(int32_t id) {
  if (id == kSiteMapperDepthOffId) {
    UpdateData(true);
    if (m_entries.depthCheckingOff) m_entries.hostOnly = true;
    UpdateData(false);
  } else if (id == kSiteMapperHostOnlyId) {
    // Without a depth limit only the host bounds the crawl: host only cannot be cleared then.
    if (m_entries.depthCheckingOff) {
      m_entries.hostOnly = true;
      UpdateData(false);
    } else {
      UpdateData(true);
    }
  } else if (id == kSiteMapperBrowserId) {
    OnBrowser();
  }
}

void CSiteMapperMain::OnBrowser() {
  if (QWidget* item = GetDlgItem(kSiteMapperAddressId)) m_address = ReadItemText(*item);
  std::optional<std::u16string> program;
  if (!m_controlHeld || !m_controlHeld()) {
    program = LoadDefaultBrowser(m_store);
    if (!program)
      SiteToolsWarn(u"Can't load register information.\n Please select the browser program to use.");
  }
  if (!program) {
    if (m_browser.askProgram) program = m_browser.askProgram();
    if (program) SaveDefaultBrowser(m_store, *program);
  }
  if (program && m_browser.start) m_browser.start(*program, m_address);
}

void CSiteMapperMain::OnOK() {
  if (!UpdateData(true)) return;
  if (m_address.empty()) {
    SiteToolsWarn(kSiteEmptyFieldMessage);
    return;
  }
  PushSiteHistory(m_entries.history, m_address);
  SaveMapperSettings(m_store, m_entries);
  EndDialog(kIdOk);
}

CSiteBuilderMain::CSiteBuilderMain(kvplatform::SettingsStore& store, QWidget* parent)
    : CKVDialog(SiteBuilderTemplate(), parent), m_store(store) {}

bool CSiteBuilderMain::OnInitDialog() {
  if (auto* combo = qobject_cast<QComboBox*>(GetDlgItem(kSiteBuilderExtensionId)))
    for (const char16_t* extension : kSiteIndexExtensions) combo->addItem(QString::fromUtf16(extension));
  LoadBuilderSettings(m_store, m_entries);
  SiteToolsFillHistory(GetDlgItem(kSiteBuilderFolderId), m_entries.history);
  return CKVDialog::OnInitDialog();
}

void CSiteBuilderMain::DoDataExchange(KVDataExchange& exchange) {
  CKVDialog::DoDataExchange(exchange);
  exchange.Text(kSiteBuilderFolderId, m_folder);
  const std::u16string& index = m_entries.indexName;
  const size_t dot = index.find(u'.');
  int32_t name = index.substr(0, dot) == u"default" ? 1 : 0;
  int32_t extension = 0;
  if (dot != std::u16string::npos)
    for (int32_t i = 0; i < 4; ++i)
      if (index.substr(dot + 1) == kSiteIndexExtensions[i]) extension = i;
  exchange.Radio(kSiteBuilderIndexId, name);
  exchange.ComboIndex(kSiteBuilderExtensionId, extension);
  if (exchange.IsSaving()) {
    m_folder = SiteToolsSlashes(m_folder);
    m_entries.indexName = std::u16string(name == 1 ? u"default." : u"index.") +
                          kSiteIndexExtensions[extension >= 0 && extension < 4 ? extension : 0];
  }
}

void CSiteBuilderMain::OnCommand(int32_t id) {
  if (id != kSiteBuilderFolderButtonId) return;
  UpdateData(true);
  CFolderChooseDlg chooser(this, m_folder.c_str());
  if (chooser.DoModal() == kIdOk) m_folder = SiteToolsSlashes(chooser.GetPath());
  UpdateData(false);
}

void CSiteBuilderMain::OnOK() {
  if (!UpdateData(true)) return;
  if (m_folder.empty()) {
    SiteToolsWarn(kSiteEmptyFieldMessage);
    return;
  }
  PushSiteHistory(m_entries.history, m_folder);
  SaveBuilderSettings(m_store, m_entries);
  EndDialog(kIdOk);
}

CSiteWorkProgressDlg::CSiteWorkProgressDlg(int32_t templateId, QWidget* parent)
    : CKVDialog(SiteProgressTemplate(templateId), parent), m_templateId(templateId) {}

bool CSiteWorkProgressDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  auto* timer = new QTimer(this);
  m_timer = timer;
  QObject::connect(timer, &QTimer::timeout, this, [this] { Refresh(); });
  timer->start(100);
  if (m_ended) EndDialog(kIdOk);
  return true;
}

void CSiteWorkProgressDlg::Refresh() {
  if (m_templateId == 150) {
    SiteToolsSetText(*this, kSiteCrawlLevelTextId, u"Level : " + SiteToolsNumber(first));
    SiteToolsSetBar(*this, kSiteCrawlLevelBarId, second, first);
    SiteToolsSetText(*this, kSiteCrawlLinksTextId, u"Links : " + SiteToolsNumber(third));
    SiteToolsSetBar(*this, kSiteCrawlLinksBarId, third, fourth);
    SiteToolsSetText(*this, kSiteCrawlCurrentId, u"Current document : " + SiteToolsNumber(fourth + 1));
  } else if (m_templateId == 151) {
    SiteToolsSetText(*this, kSiteReadItemsId, u"Items read: " + SiteToolsNumber(first));
  } else {
    SiteToolsSetText(*this, kSiteBuildFilesId, u"Files created: " + SiteToolsNumber(first));
    SiteToolsSetBar(*this, kSiteBuildBarId, second, first);
  }
}

void CSiteWorkProgressDlg::OnCancel() {
  // The worker sees the stop and ends; the window closes when it has.
  stop = true;
}

void CSiteWorkProgressDlg::WorkEnded() {
  m_ended = true;
  if (m_timer) m_timer->stop();
  Refresh();
  EndDialog(stop.load() ? kIdCancel : kIdOk);
}

bool RunSiteWork(CSiteWorkProgressDlg& window, const std::function<void()>& work) {
  QPointer<CSiteWorkProgressDlg> guarded(&window);
  std::thread worker([&work, guarded] {
    work();
    QMetaObject::invokeMethod(qApp, [guarded] {
      if (guarded) guarded->WorkEnded();
    }, Qt::QueuedConnection);
  });
  const int answer = window.DoModal();
  // A run that ended without the worker (a window closed from outside) still stops it.
  if (answer != kIdOk) window.stop = true;
  worker.join();
  QCoreApplication::sendPostedEvents();
  return !window.stop.load();
}

int32_t RunSiteMapper(const std::filesystem::path& linksFile, SitePageSource& pages, QWidget* parent,
                      kvplatform::SettingsStore& store) {
  CSiteMapperMain dialog(store, parent);
  if (dialog.DoModal() != kIdOk) return -1;
  const SiteMapperEntries& entries = dialog.Entries();
  SiteCrawlOptions options;
  options.depth = entries.depthCheckingOff ? 0 : entries.depth;
  options.hostOnly = entries.hostOnly || entries.depthCheckingOff;
  if (entries.log) options.logPath = SiteMapLogPathFor(linksFile);
  CSitesMap map(pages);
  CSiteWorkProgressDlg window(150, parent);
  SiteDialogCrawlProgress progress(window);
  SiteCrawlResult result = SiteCrawlResult::Stopped;
  const std::u16string address = dialog.Address();
  RunSiteWork(window, [&] { result = map.Crawl({address}, options, &progress); });
  if (result != SiteCrawlResult::Completed && result != SiteCrawlResult::Full) return -1;
  if (result == SiteCrawlResult::Full) SiteToolsWarn(kSiteMapperFullMessage);
  return map.WriteMap(linksFile) ? 0 : -1;
}

int32_t RunSiteBuilder(const std::filesystem::path& linksFile, QWidget* parent, kvplatform::SettingsStore& store) {
  CSiteBuilderMain dialog(store, parent);
  if (dialog.DoModal() != kIdOk) return 0;
  CBuilder builder;
  SiteBuildAnswer read = SiteBuildAnswer::Stopped;
  {
    CSiteWorkProgressDlg window(151, parent);
    SiteDialogBuildProgress progress(window);
    RunSiteWork(window, [&] { read = builder.ReadLinks(linksFile, &progress); });
  }
  if (read == SiteBuildAnswer::CannotOpen) {
    SiteToolsWarn(kSiteBuilderCannotOpen);
    SiteToolsWarn(u"Process terminate");
    return 0;
  }
  if (read != SiteBuildAnswer::Done) return 0;
  SiteBuildAnswer built = SiteBuildAnswer::Stopped;
  {
    CSiteWorkProgressDlg window(152, parent);
    SiteDialogBuildProgress progress(window);
    const std::filesystem::path folder(kvplatform::Utf16ToUtf8String(dialog.Folder()));
    const std::u16string indexName = dialog.Entries().indexName;
    RunSiteWork(window, [&] { built = builder.BuildSite(folder, indexName, &progress); });
  }
  if (builder.HadFileErrors()) SiteToolsWarn(kSiteBuilderFileErrors);
  if (built == SiteBuildAnswer::Done)
    SiteToolsWarn(u"Building is complete. Result saved in\n" + dialog.Folder(), u"Done!");
  else
    SiteToolsWarn(u"Process terminate");
  return 0;
}

}  // namespace kvwiz
