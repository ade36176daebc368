// The index beside a running copy's backups: which copy holds which document. A 32-bit
// little-endian count, then per entry the copy's path and the document's name (its full path, or
// its title when it has none), each a 32-bit byte length and that many bytes of UTF-16LE.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct KVBackupIndexEntry {
  std::u16string backupPath;
  std::u16string documentName;
  bool operator==(const KVBackupIndexEntry&) const = default;
};

std::string EncodeBackupIndex(const std::vector<KVBackupIndexEntry>& entries);
// Nullopt for a truncated or inconsistent index; never reads or reserves past the bytes given.
std::optional<std::vector<KVBackupIndexEntry>> DecodeBackupIndex(std::string_view bytes);
