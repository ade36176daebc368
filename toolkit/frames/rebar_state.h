// Band layouts of rebars kept under "<section>KVSRebar-<id>" ("RBI": 80-byte band records, "IDs":
// one 32-bit child id per band; a rebar without bands has its key alone). This program makes no rebar, so the stored layouts are only
// read, checked and written back as they were, for an older program that shares the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kRebarBandRecordSize = 80;
// Bands a stored rebar may hold; a real one has a handful.
inline constexpr size_t kMaxRebarBands = 64;

struct KVSRebarBandState {
  std::u16string keyName;  // "KVSRebar-<id>"
  std::vector<uint8_t> bandRecords;
  std::vector<uint8_t> childIds;
  size_t BandCount() const { return childIds.size() / 4; }
  // One record of 80 bytes that say so per id, at most kMaxRebarBands (none for no bands).
  bool IsWellFormed() const;
};

// The well-formed layouts below the section; damaged ones are left out and counted.
std::vector<KVSRebarBandState> ReadRebarStates(const std::u16string& section, int* damaged);
// Writes each layout back under its key; false when one could not be written.
bool WriteRebarStates(const std::u16string& section, const std::vector<KVSRebarBandState>& states);
