// The older site mapper: follows the links of a site level by level from its start addresses and
// writes what it found as a links file, one tab-separated line per link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wizards/sitemap/link_list.h"
#include "wizards/sitemap/site_page_source.h"
#include "wizards/sitemap/site_url.h"

namespace kvwiz {

// What a crawl shows while it runs and how it learns that the user wants it to stop.
class SiteCrawlProgress {
 public:
  virtual ~SiteCrawlProgress() = default;
  virtual bool StopRequested() = 0;
  virtual void Show(int32_t level, int32_t levelMax, int32_t links, int32_t current) {
    (void)level; (void)levelMax; (void)links; (void)current;
  }
};

enum class SiteCrawlResult {
  Completed = 0,
  Stopped = 1,       // by the user
  StartFailed = -1,  // a start address could not be added
  Full = 2,          // the link list reached its bound: what was found is kept
};

struct SiteCrawlOptions {
  int32_t depth = 2;   // levels counted from the start pages as 1; 0: no limit (host only then)
  bool hostOnly = true;
  // A log of pages read, links found and errors; none when empty.
  std::filesystem::path logPath;
  // The crawl ends when the list holds this many links (at most CLinkList::kMaxLinks).
  int32_t maxLinks = CLinkList::kMaxLinks;
};

class CSitesMap {
 public:
  explicit CSitesMap(SitePageSource& source) : m_source(source) {}

  void SetStartSites(const std::vector<std::u16string>& addresses);
  void SetBase(std::u16string_view address);
  const SiteUrlParts& Base() const { return m_base; }

  // Answers the link's index; -1 when the list is full.
  int32_t AddLink(std::u16string_view link, int32_t fromIndex, int32_t parent);

  SiteCrawlResult Crawl(const std::vector<std::u16string>& addresses, const SiteCrawlOptions& options,
                        SiteCrawlProgress* progress);

  // False when the file cannot be written.
  bool WriteMap(const std::filesystem::path& path) const;
  // The links file's text.
  std::string MapText() const;

  const CLinkList& Links() const { return m_links; }

 private:
  bool ReadPage(int32_t index, std::FILE* log, SiteCrawlProgress* progress, bool& stopped,
                bool& full, int32_t& counted);

  SitePageSource& m_source;
  CLinkList m_links;
  SiteUrlParts m_base;
  std::vector<SiteUrlParts> m_startSites;
};

// "log.txt" beside the links file.
std::filesystem::path SiteMapLogPathFor(const std::filesystem::path& linksFile);

}  // namespace kvwiz
