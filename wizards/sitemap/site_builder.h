// The older site builder: turns a links file into a skeleton site on disk, one folder tree per
// host, one file per page, picture, media or download link, and on each page that has children
// a list of links to them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvwiz {

// The folders and file an address becomes below the output folder. Segments are the address's
// own, except that "." and ".." segments are dropped: no address leads out of the output folder.
struct SiteBuilderPlace {
  std::u16string host;                // the site's top folder ("www." and the domain dropped)
  std::vector<std::u16string> folder;  // path segments below it
  std::u16string file;                // the last segment when it holds "."; else empty
};
SiteBuilderPlace SiteBuilderPlaceOf(std::u16string_view address);

// How the builder tells its window about its progress and learns of a stop.
class SiteBuildProgress {
 public:
  virtual ~SiteBuildProgress() = default;
  virtual bool StopRequested() = 0;
  virtual void Step(int32_t done, int32_t total) { (void)done; (void)total; }
};

enum class SiteBuildAnswer { Done = 0, Stopped = 1, CannotOpen = -1 };

// The texts the dialogs show for the builder's outcomes.
inline constexpr std::u16string_view kSiteBuilderCannotOpen = u"Error: Can't open file.";
inline constexpr std::u16string_view kSiteBuilderFileErrors = u"There are errors with opening some files!";
inline constexpr std::u16string_view kSiteBuilderWarning = u"Warning!";

class CBuilder {
 public:
  SiteBuildAnswer ReadLinks(const std::filesystem::path& linksFile, SiteBuildProgress* progress);
  // Reads links from the text of a links file.
  SiteBuildAnswer ReadLinksText(std::string_view bytes, SiteBuildProgress* progress);
  SiteBuildAnswer BuildSite(const std::filesystem::path& outputFolder, std::u16string_view indexName,
                            SiteBuildProgress* progress);

  // True when a page or file could not be created during the last build.
  bool HadFileErrors() const { return m_fileErrors; }
  int32_t StepCount() const { return m_steps; }
  size_t LinkCount() const { return m_links.size(); }
  size_t PairCount() const { return m_parents.size(); }

  // A links file bigger than this is not read.
  static constexpr uintmax_t kMaxLinksFileBytes = 64u << 20;

 private:
  struct BuilderLink {
    std::u16string kind;
    std::u16string address;
  };
  std::filesystem::path PagePath(const std::filesystem::path& out, const SiteBuilderPlace& place,
                                 std::u16string_view indexName) const;

  std::map<std::u16string, BuilderLink> m_links;  // by number, in text order
  std::vector<std::pair<std::u16string, std::u16string>> m_parents;  // (parent, child)
  int32_t m_steps = 0;
  bool m_fileErrors = false;
};

// Creates every folder along the path; answers whether the last one exists afterwards.
bool MakeFolders(const std::filesystem::path& path);

}  // namespace kvwiz
