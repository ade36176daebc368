// The first byte picks what the rest feeds: 0 the old mapper's page-line scanner (a page of
// lines, then a crawl over that page), 1 the links file read and built into a skeleton site,
// 2 the web wizards' settings value. A crash, a hang, a leak, a huge allocation or a file written
// outside the output folder is a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "wizards/dialogs/web_wizard_settings.h"
#include "wizards/sitemap/page_line_scanner.h"
#include "wizards/sitemap/site_builder.h"
#include "wizards/sitemap/sites_map.h"

namespace {

class FuzzSitePages : public kvwiz::SitePageSource {
 public:
  explicit FuzzSitePages(std::string page) : m_page(std::move(page)) {}
  kvwiz::SitePageOpen Open(const std::u16string&, std::string& bytes) override {
    if (m_reads++ > 8) return kvwiz::SitePageOpen::NotOpened;
    bytes = m_page;
    return kvwiz::SitePageOpen::Opened;
  }
 private:
  std::string m_page;
  int m_reads = 0;
};

void FuzzPageLines(const std::string& bytes) {
  const std::u16string text = kvwiz::DecodeSitePage(bytes);
  kvwiz::PageLineScanner scanner;
  std::vector<kvwiz::PageLinkFound> found;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    scanner.ScanLine(std::u16string_view(text).substr(start, end - start), found);
    start = end + 1;
  }
  FuzzSitePages pages(bytes);
  kvwiz::CSitesMap map(pages);
  kvwiz::SiteCrawlOptions options;
  options.depth = 0;
  map.Crawl({u"http://fuzz.example/a/b.html"}, options, nullptr);
  (void)map.MapText();
}

// One folder for the whole run, removed when the run ends.
const std::filesystem::path& FuzzSiteRoot() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-site-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return std::filesystem::path(pattern);
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(FuzzSiteRoot(), ignored);
    }) == 0;
  }();
  (void)removedAtExit;
  return root;
}

void FuzzLinksFile(const std::string& bytes) {
  const std::filesystem::path& root = FuzzSiteRoot();
  const std::filesystem::path out = root / "out";
  kvwiz::CBuilder builder;
  builder.ReadLinksText(bytes, nullptr);
  builder.BuildSite(out, u"index.htm", nullptr);
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.path().filename() != "out") std::abort();
  std::error_code ignored;
  std::filesystem::remove_all(out, ignored);
}

void FuzzSettingsValue(const std::string& bytes) {
  const std::vector<uint8_t> value(bytes.begin(), bytes.end());
  kvwiz::CWebScannerSettings settings;
  if (settings.Load(value)) {
    kvwiz::CWebScannerSettings again;
    if (!again.Load(settings.Save())) std::abort();
  }
  (void)settings.Describe();
  kvwiz::CWebBuilderSettings builder;
  builder.Load(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: FuzzPageLines(rest); break;
    case 1: FuzzLinksFile(rest); break;
    default: FuzzSettingsValue(rest); break;
  }
  return 0;
}
