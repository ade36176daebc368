// The short lists the application remembers between runs: the hyperlink dialog's address and file
// histories, the last paste formats and the recent-file list. Each list is bounded, in memory and
// when read back, whatever the settings file says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CKVSettingsWriteReporter;

namespace kvplatform {
class SettingsStore;
}

// Oldest first; adding to a full list drops the oldest.
class CKVUrlHistory {
 public:
  static constexpr size_t kLimit = 100;
  void Add(std::u16string url);
  void Clear() { m_urls.clear(); }
  const std::vector<std::u16string>& urls() const { return m_urls; }

 private:
  std::vector<std::u16string> m_urls;
};

struct KVFileHistoryItem {
  std::u16string path;
  bool local = false;  // a file of this machine, not an address
};

// Oldest first; adding to a full list drops the oldest.
class CKVFileHistory {
 public:
  static constexpr size_t kLimit = 50;
  void Add(KVFileHistoryItem item);
  void Clear() { m_items.clear(); }
  const std::vector<KVFileHistoryItem>& items() const { return m_items; }

 private:
  std::vector<KVFileHistoryItem> m_items;
};

// -1 means no format remembered.
struct KVPasteFormats {
  int32_t objectFormat = -1;
  int32_t textFormat = -1;
};

// Most recent first; opening a listed file again moves it to the front.
class CKVRecentFileList {
 public:
  static constexpr size_t kLimit = 4;
  void Add(std::u16string path);
  void Remove(const std::u16string& path);
  const std::vector<std::u16string>& paths() const { return m_paths; }

 private:
  std::vector<std::u16string> m_paths;
};

// An empty or missing address history is seeded with the program's web addresses.
void ReadUrlHistory(const kvplatform::SettingsStore& store, CKVUrlHistory& history);
void ReadFileHistory(const kvplatform::SettingsStore& store, CKVFileHistory& history);
void ReadPasteFormats(const kvplatform::SettingsStore& store, KVPasteFormats& formats);
void ReadRecentFileList(const kvplatform::SettingsStore& store, CKVRecentFileList& list);

// Each writer answers false and tells `reporter` when the store could not save.
bool WriteUrlHistory(kvplatform::SettingsStore& store, const CKVUrlHistory& history,
                     CKVSettingsWriteReporter& reporter);
bool WriteFileHistory(kvplatform::SettingsStore& store, const CKVFileHistory& history,
                      CKVSettingsWriteReporter& reporter);
bool WritePasteFormats(kvplatform::SettingsStore& store, const KVPasteFormats& formats,
                       CKVSettingsWriteReporter& reporter);
bool WriteRecentFileList(kvplatform::SettingsStore& store, const CKVRecentFileList& list,
                         CKVSettingsWriteReporter& reporter);
