// The web scan: from a start address to a store of items (pages, files, folders and the links
// between them). Pages are read on transfer threads, a few at a time; the loop stays on the start
// host (other hosts' links stay items, unread), reads file: addresses only when the scan started
// on one, and stops as if cancelled after kScanItemLimit items.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "wizards/chart/scan_items.h"
#include "wizards/chart/stores.h"
#include "wizards/scan/filters.h"
#include "wizards/scan/type_selectors.h"
#include "wizards/threads/jthread.h"
#include "wizards/threads/progress_bar.h"
#include "wizards/web/tag_sensor.h"
#include "wizards/web/transfer_session.h"

namespace kvwiz {

inline constexpr int32_t kScanItemLimit = 100000;
// Links to items met before, over the whole scan; more are dropped (the items stay).
inline constexpr size_t kScanExtraLinkLimit = size_t(kScanItemLimit) * 10;
inline constexpr char16_t kScanLimitMessage[] =
    u"The scan stopped after 100,000 items; the map shows the items found until then.";

struct ScanParameters {
  std::u16string startUrl;
  bool stayOnStartHost = true;
  std::vector<std::u16string> linkTags{u"A/HREF", u"AREA/HREF", u"FRAME/SRC", u"IFRAME/SRC",
                                       u"IMG/SRC"};
  std::vector<std::u16string> titleTags{u"TITLE"};
  std::vector<std::u16string> textAttributes;
  int32_t extractorKind = 0;
  std::vector<std::u16string> filteredProtocols{u"HTTP", u"HTTPS", u"FTP", u"FILE"};
  std::vector<std::u16string> alwaysProtocols{u"MAIL"};
  std::vector<std::u16string> extensions;
  bool extensionFilter = false;
  ProgressBar* progressBar = nullptr;  // the caller's; none: progress is not shown
  std::u16string login;
  std::u16string password;
};

class TagCollector;

// Starts the sensors of items, each on a transfer of its own.
class SensorRunner {
 public:
  SensorRunner(CXSession& session, const SensorParameters& parameters, const TagCollector& owner)
      : m_session(session), m_parameters(parameters), m_owner(owner) {}
  virtual ~SensorRunner() = default;
  bool StartItem(TagItem& item);
  virtual int32_t GetMaxActive() const { return m_session.GetMaxConnections(); }
  // Whether the session has a free connection now.
  bool HasRoom() const { return m_session.GetConnectionCount() < m_session.GetMaxConnections(); }
  // Deletes the finished transfers and their sensors.
  void Reap() { m_session.CloseFinished(); }
  void Cancel() { m_session.StopAll(); }
  void StopAll() { m_session.CloseAll(); }

 protected:
  // The connection reading the item, null when none is free.
  virtual CXConnection* Open(const TagItem& item, bool withLogin) = 0;
  const TagCollector& Owner() const { return m_owner; }
  CXSession& m_session;

 private:
  const SensorParameters& m_parameters;
  const TagCollector& m_owner;
};

class HTMLSensorRunner : public SensorRunner {
 public:
  using SensorRunner::SensorRunner;

 protected:
  CXConnection* Open(const TagItem& item, bool withLogin) override;
};

class FTPSensorRunner : public SensorRunner {
 public:
  using SensorRunner::SensorRunner;
  int32_t GetMaxActive() const override { return m_session.GetMaxConnections() - 4; }

 protected:
  CXConnection* Open(const TagItem& item, bool withLogin) override;
};

// The parts of one kind of scan.
class CollectorSettings {
 public:
  virtual ~CollectorSettings() = default;
  virtual std::unique_ptr<SensorRunner> CreateRunner(CXSession& session,
                                                     const SensorParameters& parameters,
                                                     const TagCollector& owner) const = 0;
  std::u16string startUrl;  // with its scheme
  std::unique_ptr<TypeSelector> selector;
  JThreadManager threads;
  TagMap tagMap;
  std::unique_ptr<Extractor> extractor;
  std::unique_ptr<Filtr> linkFilter;
  std::unique_ptr<Filtr> scanFilter;
  ProgressBar* progressBar = nullptr;
};

// Web sites over HTTP(S).
class DialogCollectorSettings : public CollectorSettings {
 public:
  explicit DialogCollectorSettings(const ScanParameters& parameters);
  std::unique_ptr<SensorRunner> CreateRunner(CXSession& session, const SensorParameters& parameters,
                                             const TagCollector& owner) const override;
};

// FTP trees: only folders are read.
class FTPCollectorSettings : public CollectorSettings {
 public:
  explicit FTPCollectorSettings(const ScanParameters& parameters);
  std::unique_ptr<SensorRunner> CreateRunner(CXSession& session, const SensorParameters& parameters,
                                             const TagCollector& owner) const override;
};

// Accepts addresses on one host and port.
class StartHostFiltr : public Filtr {
 public:
  explicit StartHostFiltr(std::u16string startUrl) : m_start(std::move(startUrl)) {}
  bool Accept(std::u16string_view url) const override { return SameHostAndPort(url, m_start); }

 private:
  std::u16string m_start;
};

struct ScanOutcome {
  bool cancelled = false;
  bool limitReached = false;
  std::u16string message;  // what to tell the user; empty after a complete scan
};

class TagCollector : public TagCollectorInterface, public CancelListener {
 public:
  // A maximum depth of 0 or less reads every level (the item limit still holds).
  TagCollector(CollectorSettings& settings, int32_t rootType, int32_t maxDepth,
               std::u16string login = {}, std::u16string password = {});
  ~TagCollector() override;

  ScanOutcome Collect();
  void Cancel() { m_cancelled = true; }
  void OnCancel() override { Cancel(); }
  // Lower than kScanItemLimit only to try the limit on small sites.
  void SetItemLimit(int32_t limit) { m_itemLimit = limit; }

  // The result: every item, in scan order; items beyond the depth limit at the front.
  TagStore& Items() { return m_store; }
  const std::u16string& StartUrl() const { return m_startUrl; }
  const std::u16string* Login() const { return m_login.empty() ? nullptr : &m_login; }
  const std::u16string* Password() const { return m_login.empty() ? nullptr : &m_password; }

  JThreadManager& GetThreadManager() override { return m_settings.threads; }
  void AddLink(TagItem* parent, std::u16string url, int32_t type, std::u16string text) override;
  void SensorDone(TagSensor* sensor) override;

 private:
  bool ShouldScan(const TagItem& item) const;
  void Pump();
  void ReportAdded(int32_t count);
  void ReportDone();

  CollectorSettings& m_settings;
  int32_t m_rootType;
  int32_t m_maxDepth;
  std::u16string m_startUrl;
  std::u16string m_login;
  std::u16string m_password;
  SensorParameters m_parameters;
  JLock m_storeLock;
  std::shared_ptr<JEvent> m_endEvent;
  TagStore m_store;
  std::vector<std::unique_ptr<TagItem>> m_items;
  std::vector<std::unique_ptr<LinkRecord>> m_links;
  std::unordered_set<std::u16string> m_linkKeys;  // parent id and address of every extra link
  std::deque<TagItem*> m_waiting;  // items to read, in the order found
  int32_t m_counter = 0;
  int32_t m_itemLimit = kScanItemLimit;
  int32_t m_active = 0;
  std::atomic<bool> m_cancelled{false};
  bool m_limitReached = false;
  std::unique_ptr<CXSession> m_session;
  std::unique_ptr<SensorRunner> m_runner;
};

// The folder the wizards keep shared data in: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share), then "BQuellin/commonData/". Empty when the user has none. With `create`
// the missing levels are made (owner-only).
std::u16string GetCommonDataFolder(bool create);

}  // namespace kvwiz
