#include "wizards/scan/url_type.h"

namespace kvwiz {
namespace {

struct UrlTypeRow {
  int32_t type;
  const char16_t* master;
  int32_t width;
  int32_t height;
  bool network;
  bool root;
};

constexpr UrlTypeRow kUrlTypeRows[] = {
    {kItemHomePage, u"Home page", 127, 159, false, true},
    {kItemWebPage, u"Web page", 127, 159, false, false},
    {kItemFtp, u"FTP", 137, 95, false, false},
    {kItemMail, u"Mail", 137, 95, false, false},
    {kItemScript, u"Script", 127, 95, false, false},
    {kItemJavaScript, u"JavaScript", 127, 95, false, false},
    {kItemGraphic, u"Graphic", 127, 95, false, false},
    {kItemMultimedia, u"Multimedia", 127, 63, false, false},
    {kItemDownload, u"Download", 63, 63, false, false},
    {kItemJava, u"Java", 127, 159, false, false},
    {kItemPhp, u"PHP", 127, 159, false, false},
    {kItemAsp, u"ASP", 127, 159, false, false},
    {kItemErrorHttp, u"ErrorHTTP", 127, 159, false, false},
    {kItemOutHost, u"OutHost", 127, 159, false, false},
    {kItemUnknown, u"Unknown", 127, 159, false, false},
    {kItemGopher, u"Gopher", 190, 235, false, false},
    {kItemWais, u"WAIS", 190, 235, false, false},
    {kItemProspero, u"Prospero", 127, 159, false, false},
    {kItemNews, u"News", 95, 74, false, false},
    {kItemFile, u"File", 137, 95, false, false},
    {kItemFolder, u"Folder", 169, 113, false, false},
    {kItemRootFolder, u"Root folder", 169, 113, false, true},
    {kItemNetGroup, u"RESOURCEDISPLAYTYPE_GROUP", 95, 95, true, false},
    {kItemNetServer, u"RESOURCEDISPLAYTYPE_SERVER", 95, 95, true, false},
    {kItemNetDisk, u"RESOURCETYPE_DISK", 95, 95, true, false},
    {kItemNetwork, u"RESOURCEDISPLAYTYPE_NETWORK", 95, 63, true, true},
    {kItemNetPrinter, u"RESOURCETYPE_PRINT", 95, 74, true, false},
    {kItemNetDomain, u"RESOURCEDISPLAYTYPE_DOMAIN", 95, 63, true, false},
    {kItemNetUnknown, u"Unknown", 95, 95, true, false},
};

std::u16string LibraryPath(std::u16string_view folder, std::u16string_view relative) {
  if (folder.empty()) return std::u16string(relative);
  std::u16string path(folder);
  if (path.back() != u'/') path += u'/';
  return path + std::u16string(relative);
}

}  // namespace

UrlType::UrlType(std::u16string_view libraryFolder)
    : m_webLibrary(LibraryPath(libraryFolder, kWebShapesLibrary)),
      m_networkLibrary(LibraryPath(libraryFolder, kNetworkShapesLibrary)) {
  for (const UrlTypeRow& row : kUrlTypeRows) {
    auto entry = std::make_unique<UrlTypeEntry>();
    entry->width = row.width;
    entry->height = row.height;
    entry->master = row.master;
    entry->library = row.network ? m_networkLibrary : m_webLibrary;
    entry->root = row.root;
    m_entries[static_cast<size_t>(row.type)] = std::move(entry);
  }
}

const UrlTypeEntry* UrlType::Entry(int32_t type) const {
  if (type < 0 || type >= kItemTypeSlots) return nullptr;
  return m_entries[static_cast<size_t>(type)].get();
}

}  // namespace kvwiz
