// The program's settings store: kept in memory and saved as one REGEDIT4 text file,
// "<config folder>/Kalvenstrom Wirelattice/settings.reg".
//
// Every change is saved at once (outside a batch). A setting written is then as durable as a
// registry write, even if the program crashes later; settings change rarely (mostly when a dialog
// is confirmed), and imports of defaults run as one batch, so the cost stays small. A save writes a
// temporary file in the same folder, syncs it and renames it over the old file, so the file on disk
// is always either the old or the new text, never half of one.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/memory_settings_store.h"

namespace kvplatform {

// "$XDG_CONFIG_HOME/Kalvenstrom Wirelattice/settings.reg", or under "~/.config" when that variable
// is unset or not an absolute path. Empty when no home folder can be found either.
std::filesystem::path DefaultSettingsFilePath();

class FileSettingsStore final : public SettingsStore {
 public:
  // Loads the file when it exists. A file that cannot be read or is damaged is kept: it is renamed
  // to "<file>.damaged" and the store starts empty; `problem` then says why (and is empty
  // otherwise). If even the rename fails, the store never saves, so the file is not overwritten.
  // A file cut short in its last line keeps the settings of its whole lines (and a copy as
  // "<file>.damaged"), and is written back whole at once; `problem` says so.
  static std::unique_ptr<FileSettingsStore> Open(std::filesystem::path file, std::u16string* problem);

  ~FileSettingsStore() override;

  bool CreateKey(std::u16string_view key) override;
  bool KeyExists(std::u16string_view key) const override;
  std::optional<SettingValue> GetValue(std::u16string_view key,
                                       std::u16string_view name) const override;
  bool SetValue(std::u16string_view key, std::u16string_view name,
                const SettingValue& value) override;
  bool DeleteValue(std::u16string_view key, std::u16string_view name) override;
  bool DeleteKey(std::u16string_view key) override;
  std::vector<std::u16string> SubKeyNames(std::u16string_view key) const override;
  std::vector<std::u16string> ValueNames(std::u16string_view key) const override;
  void BeginBatch() override;
  bool EndBatch() override;

  // Writes the whole store now (creating the folder when missing); false when that failed.
  bool Flush();
  const std::filesystem::path& file() const { return m_file; }

 private:
  explicit FileSettingsStore(std::filesystem::path file);
  static bool KeepReadablePart(FileSettingsStore& store, std::string_view text, std::u16string* problem);
  // Saves unless a batch is open; answers whether the change is on disk (or will be at batch end).
  bool Saved();

  std::filesystem::path m_file;
  MemorySettingsStore m_tree;
  int m_batchDepth = 0;
  bool m_dirty = false;
  bool m_maySave = true;
  // The text this store last wrote and the file it became, so that the same text is not
  // written again while that file is in place.
  struct WrittenFile {
    bool valid = false;
    size_t hash = 0;
    size_t size = 0;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
  };
  WrittenFile m_written;
};

}  // namespace kvplatform
