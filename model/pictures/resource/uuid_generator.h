// Version-1 (time-based) UUIDs for the identities of picture data, with the generator's state
// kept between runs in the files "state" and "nodeid" of a folder (the editor sets the per-user
// data folder), or only in memory while no folder is set.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/random_generator.h"

class CKVResourceData;

struct KVUuid {
  uint32_t timeLow = 0;
  uint16_t timeMid = 0;
  uint16_t timeHiAndVersion = 0;
  uint8_t clockSeqHiAndReserved = 0;
  uint8_t clockSeqLow = 0;
  std::array<uint8_t, 6> node{};
};

struct KVUuidState {
  uint64_t timestamp = 0;  // 100-ns intervals since 1582-10-15 00:00 UTC
  std::array<uint8_t, 6> node{};
  uint16_t clockSequence = 0;
};

// The generator's process-wide state; tests reset it and may give a clock of their own.
struct KVUuidContext {
  std::string folder;       // where "state" and "nodeid" live; empty: in memory only
  int32_t buildNumber = 0;  // the application's build, written into identities
  // 100-ns intervals since 1601-01-01 UTC; the system clock when empty.
  std::function<uint64_t()> clock;
  std::optional<KVUuidState> stored;  // the state last read or written
  bool stateRead = false;
  uint64_t nextSave = 0;
  bool nextSaveSet = false;
  uint64_t lastReading = 0;
  int32_t idsThisTick = 0;
  bool tickKnown = false;
  bool seeded = false;
  kvplatform::RandomGenerator random;
  std::array<uint8_t, 6> node{};
  bool nodeLoaded = false;
};

KVUuidContext& UuidContext();
void ResetUuidContext();

// A new version-1 UUID; never fails.
void CreateUuid(KVUuid& out);
// The RFC 4122 text: lower-case hexadecimal, 36 characters.
std::u16string UuidText(const KVUuid& uuid);
// Gives data whose identity is empty a new one (UUID text, ".EMF" or ".PCT" for metafile and
// PICT data, the time and the build); data with an identity keeps it.
void AssignNewResourceId(CKVResourceData& data);
