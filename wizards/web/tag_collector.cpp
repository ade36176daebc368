/*
 * Runs a scan from a start address to a store of linked items. A settings object supplies the
 * filters, tag handlers and runner for web or FTP; Collect queues the start item, and Pump starts
 * a sensor for each waiting item that passes the scan filter while connections are free. Sensors
 * call back into AddLink with what they find, which queues more items, and into SensorDone when
 * finished. The store lock guards the items, the queue and the active count, and the scan is over
 * when the queue is empty and nothing is active.
 */
#include "wizards/web/tag_collector.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "wizards/scan/item_types.h"
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {

namespace {

std::unique_ptr<TextFiltr> CollectorListFiltr(std::unique_ptr<TextFiltr> filter,
                                             const std::vector<std::u16string>& texts) {
  for (const std::u16string& text : texts) filter->Add(text);
  return filter;
}

std::unique_ptr<Filtr> CollectorExtensionPart(const ScanParameters& parameters) {
  if (!parameters.extensionFilter) return std::make_unique<TrueFiltr>();
  return CollectorListFiltr(std::make_unique<ExtentionFiltr>(), parameters.extensions);
}

// An address that already contains "://" keeps its own scheme, whatever the kind of scan.
std::u16string CollectorWithScheme(std::u16string_view url, std::u16string_view scheme) {
  if (url.find(u"://") != std::u16string_view::npos) return std::u16string(url);
  return std::u16string(scheme) + u"://" + std::u16string(url);
}

bool CollectorIsLocal(std::u16string_view url) { return ProtocolOf(url) == u"FILE"; }

}  // namespace

// Returns false when no transfer was begun; no sensor will then report back, so Pump undoes its
// count itself. The sensor is shared with the connection, which outlives this call.
bool SensorRunner::StartItem(TagItem& item) {
  auto sensor = std::make_shared<TagSensor>(item, m_parameters);
  // The login belongs to the start host: no other host is ever sent it.
  bool withLogin = m_owner.Login() && SameHostAndPort(item.name, m_owner.StartUrl());
  CXConnection* connection = Open(item, withLogin);
  if (!connection) return false;
  connection->Attach(sensor);
  if (!connection->Get(kvplatform::Utf16ToUtf8String(item.name), sensor.get(), sensor.get())) {
    m_session.CloseConnection(connection);
    return false;
  }
  return true;
}

CXConnection* HTMLSensorRunner::Open(const TagItem& item, bool withLogin) {
  UrlParts parts = SplitUrl(item.name);
  if (!parts.valid) return nullptr;
  std::u16string scheme = LowerAscii(parts.scheme);
  std::string user, password;
  if (withLogin) {
    // Both pointers can be followed here: StartItem sets withLogin only when Login() is not null,
    // and Password() is null in just the same case, when the login is empty.
    user = kvplatform::Utf16ToUtf8String(*Owner().Login());
    password = kvplatform::Utf16ToUtf8String(*Owner().Password());
  }
  if (scheme == u"http" || scheme == u"https")
    return m_session.OpenConnectionByCode(scheme == u"https" ? kProtocolHttps : kProtocolHttp,
                                          kvplatform::Utf16ToUtf8String(parts.host), parts.port,
                                          user, password);
  if (scheme == u"file") return m_session.OpenLocal();
  // Any other scheme, such as a mail address, yields no connection; the item stays in the store
  // unread.
  return nullptr;
}

CXConnection* FTPSensorRunner::Open(const TagItem& item, bool withLogin) {
  UrlParts parts = SplitUrl(item.name);
  if (!parts.valid || parts.host.empty()) return nullptr;
  std::string user, password;
  if (withLogin) {
    user = kvplatform::Utf16ToUtf8String(*Owner().Login());
    password = kvplatform::Utf16ToUtf8String(*Owner().Password());
  }
  // The address's own port is kept.
  return m_session.OpenFTP(kvplatform::Utf16ToUtf8String(parts.host), parts.port, user, password);
}

// startUrl has to be set first, since the scan filters below are built from it.
DialogCollectorSettings::DialogCollectorSettings(const ScanParameters& parameters) {
  startUrl = CollectorWithScheme(parameters.startUrl, u"http");
  selector = std::make_unique<StdTagSelector>();
  progressBar = parameters.progressBar;
  for (const std::u16string& text : parameters.linkTags) {
    // "A/HREF" splits at its first slash into tag A and attribute HREF; an entry without a slash
    // is ignored.
    size_t slash = text.find(u'/');
    if (slash != std::u16string::npos)
      tagMap.AddHandler(text.substr(0, slash), text.substr(slash + 1), &TagSensor::LinkHandler);
  }
  // Title tags have no attribute to read; the handler only arms the capture of the text that
  // follows.
  for (const std::u16string& tag : parameters.titleTags)
    tagMap.AddHandler(tag, u"", &TagSensor::TextCaptureHandler);
  for (const std::u16string& text : parameters.textAttributes) {
    size_t slash = text.find(u'/');
    if (slash != std::u16string::npos)
      tagMap.AddHandler(text.substr(0, slash), text.substr(slash + 1),
                        &TagSensor::AttributeTextHandler);
  }
  switch (parameters.extractorKind) {
    case 0:
    case 3: extractor = std::make_unique<FullPathExtractor>(); break;
    case 1: extractor = std::make_unique<SameExtractor>(); break;
    case 2: extractor = std::make_unique<FileExtractor>(); break;
    default: extractor = std::make_unique<NothingExtractor>(); break;
  }
  // Two ways in: a protocol on the always list passes whatever its extension, and one on the
  // filtered list must pass the extension part too. By default MAIL takes the first way and HTTP
  // the second.
  linkFilter = std::make_unique<OrFiltr>(
      CollectorListFiltr(std::make_unique<ProtocolFiltr>(), parameters.alwaysProtocols),
      std::make_unique<AndFiltr>(
          CollectorListFiltr(std::make_unique<ProtocolFiltr>(), parameters.filteredProtocols),
          CollectorExtensionPart(parameters)));
  // This filter decides which items are read, not which are kept: a link to another host can pass
  // linkFilter, become an item and still never be opened. Each condition wraps the filter built so
  // far in one more AND.
  std::unique_ptr<Filtr> scan = std::make_unique<SimpleHtmlFiltr>();
  if (parameters.stayOnStartHost)
    scan = std::make_unique<AndFiltr>(std::make_unique<StartHostFiltr>(startUrl), std::move(scan));
  // A page's file: links stay unread unless the scan itself started on a local file.
  if (!CollectorIsLocal(startUrl)) {
    auto local = std::make_unique<ProtocolFiltr>();
    local->Add(u"FILE");
    scan = std::make_unique<AndFiltr>(std::make_unique<NotFiltr>(std::move(local)), std::move(scan));
  }
  scanFilter = std::move(scan);
}

std::unique_ptr<SensorRunner> DialogCollectorSettings::CreateRunner(
    CXSession& session, const SensorParameters& parameters, const TagCollector& owner) const {
  return std::make_unique<HTMLSensorRunner>(session, parameters, owner);
}

FTPCollectorSettings::FTPCollectorSettings(const ScanParameters& parameters) {
  startUrl = CollectorWithScheme(parameters.startUrl, u"ftp");
  selector = std::make_unique<FTPTagSelector>();
  progressBar = parameters.progressBar;
  tagMap.AddHandler(u"ftp", u"name", &TagSensor::LinkHandler);
  // The kinds do not map as in a web scan: 1 and 2 both take the last word, 4 gives no text, and 3
  // or an unknown number falls back to the full path.
  switch (parameters.extractorKind) {
    case 0: extractor = std::make_unique<FilePathExtractor>(); break;
    case 1:
    case 2: extractor = std::make_unique<LastWordLinkExtractor>(); break;
    case 4: extractor = std::make_unique<NothingExtractor>(); break;
    default: extractor = std::make_unique<FullPathExtractor>(); break;
  }
  // Folders pass without regard to the extension list; otherwise an extension filter would keep
  // the scan from going down the tree.
  linkFilter = std::make_unique<OrFiltr>(std::make_unique<FolderFiltr>(),
                                         CollectorExtensionPart(parameters));
  std::unique_ptr<Filtr> scan = std::make_unique<FolderFiltr>();
  if (parameters.stayOnStartHost)
    scan = std::make_unique<AndFiltr>(std::make_unique<StartHostFiltr>(startUrl), std::move(scan));
  scanFilter = std::move(scan);
}

std::unique_ptr<SensorRunner> FTPCollectorSettings::CreateRunner(
    CXSession& session, const SensorParameters& parameters, const TagCollector& owner) const {
  return std::make_unique<FTPSensorRunner>(session, parameters, owner);
}

// The parameters point into the settings object, which must therefore outlive the collector.
TagCollector::TagCollector(CollectorSettings& settings, int32_t rootType, int32_t maxDepth,
                           std::u16string login, std::u16string password)
    : m_settings(settings), m_rootType(rootType), m_maxDepth(maxDepth),
      m_startUrl(settings.startUrl), m_login(std::move(login)), m_password(std::move(password)),
      m_endEvent(settings.threads.CreateEvent()) {
  m_parameters.tagMap = &settings.tagMap;
  m_parameters.extractor = settings.extractor.get();
  m_parameters.collector = this;
}

TagCollector::~TagCollector() {
  // The runner holds a reference to the session, so it has to go first.
  m_runner.reset();
  m_session.reset();
}

bool TagCollector::ShouldScan(const TagItem& item) const {
  return !m_settings.scanFilter || m_settings.scanFilter->Accept(item.name);
}

void TagCollector::ReportAdded(int32_t count) {
  if (m_settings.progressBar && !m_cancelled) m_settings.progressBar->SetTotal(count);
}

// Called once for each item that was added, whether it was read, skipped, failed to start or lay
// too deep, so that steps and total meet at the end. After a cancel the bar is left alone.
void TagCollector::ReportDone() {
  if (m_settings.progressBar && !m_cancelled) m_settings.progressBar->StepDone();
}

// Blocks until the scan ends. An empty or unresolvable start address returns a default outcome
// with nothing scanned.
ScanOutcome TagCollector::Collect() {
  ScanOutcome outcome;
  if (m_startUrl.empty()) return outcome;
  std::u16string start = ResolveURL(u"", m_startUrl);
  if (start.empty()) return outcome;
  // A bare host gets its root folder: "/" only when none follows the scheme.
  size_t scheme = start.find(u"://");
  // The search starts behind the "://": for a scheme of four letters that sits at index 4, so the
  // look for a slash begins at 7 and does not hit the two of the scheme.
  if (scheme != std::u16string::npos && start.find(u'/', scheme + 3) == std::u16string::npos)
    start += u'/';
  m_startUrl = start;
  m_cancelled = false;
  if (m_settings.progressBar) {
    m_settings.progressBar->SetCancelListener(this);
    m_settings.progressBar->Start();
  }
  m_session = std::make_unique<CXSession>();
  m_session->AllowLocalFiles(CollectorIsLocal(start));
  m_runner = m_settings.CreateRunner(*m_session, m_parameters, *this);

  // AddLink takes the store lock itself, so this comes before the lock is taken for Pump. With no
  // parent the link filter is not asked.
  AddLink(nullptr, start, m_rootType, {});
  m_storeLock.Take();
  Pump();
  bool done = m_waiting.empty() && m_active == 0;
  m_storeLock.Release();
  bool cancelHandled = false;
  while (!done) {
    m_endEvent->Wait(1000);
    // Finished transfers must be closed before Pump runs, or their connections would still count
    // as taken and HasRoom would hold new items back.
    m_runner->Reap();
    if (!m_storeLock.TryTake(100)) continue;
    if (m_cancelled && !cancelHandled) {
      // The lock is let go while transfers are stopped, because a sensor ending on its thread
      // needs it in SensorDone. The flag makes this happen once per scan.
      m_storeLock.Release();
      m_runner->Cancel();
      m_storeLock.Take();
      cancelHandled = true;
    }
    Pump();
    // Reliable only under the lock: a sensor adds its links before it lowers the active count, so
    // with no sensor active nobody is left to fill the queue.
    done = m_waiting.empty() && m_active == 0;
    m_storeLock.Release();
  }
  m_runner->StopAll();
  m_runner.reset();
  m_session.reset();
  if (m_settings.progressBar) {
    m_settings.progressBar->Finish();
    // The bar belongs to the caller and may live longer than this collector, so it must not keep
    // the pointer.
    m_settings.progressBar->SetCancelListener(nullptr);
  }
  // Reaching the item limit also sets m_cancelled, so both flags are true in that case.
  outcome.cancelled = m_cancelled;
  outcome.limitReached = m_limitReached;
  if (m_limitReached) outcome.message = kScanLimitMessage;
  return outcome;
}

// Called with the store lock held.
void TagCollector::Pump() {
  while (!m_waiting.empty()) {
    // The limits apply only to a running scan. After a cancel the loop goes on to empty the queue,
    // which Collect needs in order to finish.
    if (!m_cancelled && (m_active >= m_runner->GetMaxActive() || !m_runner->HasRoom())) return;
    TagItem* item = m_waiting.front();
    m_waiting.pop_front();
    if (m_cancelled || !ShouldScan(*item)) {
      ReportDone();
      continue;
    }
    // Counted before the start so that the sensor's own decrement always has a matching increment.
    ++m_active;
    if (!m_runner->StartItem(*item)) {
      --m_active;
      ReportDone();
    }
  }
}

// Runs on transfer threads as well as in Collect. An address is stored as an item once; meeting it
// again can only add a link record.
void TagCollector::AddLink(TagItem* parent, std::u16string url, int32_t type, std::u16string text) {
  m_storeLock.Take();
  bool keep = !m_cancelled && !url.empty() &&
              (!parent || !m_settings.linkFilter || m_settings.linkFilter->Accept(url));
  if (keep) {
    if (TagItem* known = m_store.Find(url)) {
      // An extra link is recorded unless the page links to itself, the parent is already the one
      // that found the item, or the same pair was seen. The insert stands last so that a key is
      // stored only for a link that is really kept.
      if (parent && known != parent && known->parent != parent &&
          m_links.size() < kScanExtraLinkLimit &&
          m_linkKeys.insert(WidenBytes(std::to_string(parent->id)) + u' ' + url).second) {
        m_links.push_back(std::make_unique<LinkRecord>(
            LinkRecord{url, text.empty() ? url : text, DecideItemType(m_settings.selector.get(), url)}));
        parent->links.push_back(m_links.back().get());
      }
    } else if (m_counter >= m_itemLimit) {
      // Only a new address beyond the limit ends the scan; a site with exactly that many items
      // completes normally.
      m_limitReached = true;
      m_cancelled = true;
    } else {
      // The copy has to be taken before url is moved from below.
      if (text.empty()) text = url;
      // m_items owns the items; the store and the queue hold plain pointers, which stay good when
      // the vector grows because each item is allocated on its own.
      m_items.push_back(std::make_unique<TagItem>(++m_counter, std::move(url), std::move(text),
                                                  parent, m_settings.selector.get(), type, 0));
      TagItem* item = m_items.back().get();
      item->login = Login();
      item->password = Password();
      ReportAdded(m_counter);
      // Items too deep are kept but never queued, and count as done at once. With a maximum of 2,
      // an item of level 3 ends here.
      if (m_maxDepth > 0 && item->level > m_maxDepth) {
        m_store.Prepend(item);
        ReportDone();
      } else {
        m_store.Append(item);
        m_waiting.push_back(item);
      }
    }
  }
  m_storeLock.Release();
}

void TagCollector::SensorDone(TagSensor*) {
  m_storeLock.Take();
  ReportDone();
  --m_active;
  m_storeLock.Release();
  // Signalled after the lock is released, so that the woken loop can take it straight away.
  m_settings.threads.SignalEvent(*m_endEvent);
}

std::u16string GetCommonDataFolder(bool create) {
  std::string base;
  // Only an absolute path counts; a relative value is treated as unset and HOME is tried next.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
    base = data;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/share";
  } else {
    return {};
  }
  std::string folder = base + "/BQuellin/commonData";
  if (create) {
    // Every missing level, the user's data folder too on a fresh account; failures show later
    // when the document is written.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
      std::string level = folder.substr(0, slash);
      // Permissions are touched only when the call returns 0; for any other result the level keeps
      // the ones it has.
      if (kvplatform::CreateFolder(level) == 0) {
        std::error_code ignored;
        std::filesystem::permissions(level, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ignored);
      }
      // Must leave before the loop's step: npos + 1 wraps to 0 and the walk would start over.
      if (slash == std::string::npos) break;
    }
  }
  return kvplatform::Utf8ToUtf16String(folder + "/");
}

}  // namespace kvwiz
