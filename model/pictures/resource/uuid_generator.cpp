#include "model/pictures/resource/uuid_generator.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "model/pictures/resource/md5_digest.h"
#include "model/pictures/resource/resource_data.h"
#include "platform/machine_facts.h"

namespace {

// 100-ns intervals from 1582-10-15 (the Gregorian reform) to 1601-01-01.
constexpr uint64_t kGregorianToFileTime = 5748192000000000ull;
// 100-ns intervals from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeToUnix = 116444736000000000ull;
constexpr int32_t kIdsPerTick = 1024;
constexpr uint64_t kSaveInterval = 100000000;  // 10 seconds
constexpr size_t kStateFileSize = 16;

uint64_t SystemFileTime() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return static_cast<uint64_t>(ticks) + kFileTimeToUnix;
}

uint64_t ClockReading(const KVUuidContext& context) {
  const uint64_t fileTime = context.clock ? context.clock() : SystemFileTime();
  return fileTime + kGregorianToFileTime;
}

// Without a folder the state lives in memory only: a program that never named a place for it
// must not leave files in whatever folder it was started from.
std::string PathOf(const KVUuidContext& context, const char* name) {
  return context.folder.empty() ? std::string() : context.folder + "/" + name;
}

bool ReadExactly(const std::string& path, uint8_t* out, size_t size) {
  if (path.empty()) return false;
  std::ifstream file(path, std::ios::binary);
  return file && file.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size)) &&
         file.gcount() == static_cast<std::streamsize>(size);
}

// A failure to write is ignored: the generator never fails.
void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  if (path.empty()) return;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void LoadNode(KVUuidContext& context) {
  if (context.nodeLoaded) return;
  context.nodeLoaded = true;
  if (ReadExactly(PathOf(context, "nodeid"), context.node.data(), context.node.size())) return;
  // A random node from system data, marked as multicast so it never equals a real address.
  std::vector<uint8_t> seed;
  const auto append = [&seed](const void* p, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(p);
    seed.insert(seed.end(), bytes, bytes + n);
  };
  const uint64_t now = SystemFileTime();
  const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
  const kvplatform::MachineFacts machine = kvplatform::ReadMachineFacts();
  append(&now, sizeof now);
  append(&steady, sizeof steady);
  append(&machine.physicalPages, sizeof machine.physicalPages);
  append(&machine.processors, sizeof machine.processors);
  append(&machine.processId, sizeof machine.processId);
  append(machine.hostName.data(), machine.hostName.size());
  const std::array<uint8_t, 16> digest = Md5Digest(seed.data(), seed.size());
  for (size_t i = 0; i < context.node.size(); ++i) context.node[i] = digest[i];
  context.node[0] |= 0x01;
  WriteFile(PathOf(context, "nodeid"), context.node.data(), context.node.size());
}

void ReadState(KVUuidContext& context) {
  if (context.stateRead) return;
  context.stateRead = true;
  uint8_t bytes[kStateFileSize];
  if (!ReadExactly(PathOf(context, "state"), bytes, sizeof bytes)) return;
  KVUuidState state;
  for (int i = 0; i < 8; ++i) state.timestamp |= uint64_t{bytes[i]} << (8 * i);
  for (size_t i = 0; i < 6; ++i) state.node[i] = bytes[8 + i];
  state.clockSequence = static_cast<uint16_t>(bytes[14] | bytes[15] << 8);
  context.stored = state;
}

void SaveState(KVUuidContext& context, const KVUuidState& state) {
  context.stored = state;
  if (!context.nextSaveSet) {
    context.nextSave = state.timestamp;
    context.nextSaveSet = true;
  }
  if (state.timestamp < context.nextSave) return;
  uint8_t bytes[kStateFileSize];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(state.timestamp >> (8 * i));
  for (size_t i = 0; i < 6; ++i) bytes[8 + i] = state.node[i];
  bytes[14] = static_cast<uint8_t>(state.clockSequence);
  bytes[15] = static_cast<uint8_t>(state.clockSequence >> 8);
  WriteFile(PathOf(context, "state"), bytes, sizeof bytes);
  context.nextSave = state.timestamp + kSaveInterval;
}

uint64_t NextTimestamp(KVUuidContext& context) {
  if (!context.tickKnown) {
    context.tickKnown = true;
    context.idsThisTick = kIdsPerTick;
  }
  for (;;) {
    const uint64_t reading = ClockReading(context);
    if (reading != context.lastReading) {
      context.lastReading = reading;
      context.idsThisTick = 0;
      return reading;
    }
    if (context.idsThisTick < kIdsPerTick) {
      ++context.idsThisTick;
      return reading + static_cast<uint64_t>(context.idsThisTick);
    }
  }
}

uint16_t RandomClockSequence(KVUuidContext& context) {
  if (!context.seeded) {
    const uint64_t basis = context.lastReading / 1024;
    context.random.Seed(static_cast<uint32_t>(basis) ^ static_cast<uint32_t>(basis >> 32));
    context.seeded = true;
  }
  return static_cast<uint16_t>(context.random.Next());
}

}  // namespace

KVUuidContext& UuidContext() {
  static KVUuidContext context;
  return context;
}

void ResetUuidContext() { UuidContext() = KVUuidContext(); }

void CreateUuid(KVUuid& out) {
  KVUuidContext& context = UuidContext();
  const uint64_t timestamp = NextTimestamp(context);
  LoadNode(context);
  ReadState(context);
  uint16_t sequence = 0;
  if (!context.stored.has_value() || context.stored->node != context.node) {
    sequence = RandomClockSequence(context);
  } else if (timestamp < context.stored->timestamp) {
    sequence = static_cast<uint16_t>(context.stored->clockSequence + 1);
  } else {
    sequence = context.stored->clockSequence;
  }
  out.timeLow = static_cast<uint32_t>(timestamp);
  out.timeMid = static_cast<uint16_t>(timestamp >> 32);
  out.timeHiAndVersion = static_cast<uint16_t>(((timestamp >> 48) & 0x0FFF) | 0x1000);
  out.clockSeqLow = static_cast<uint8_t>(sequence);
  out.clockSeqHiAndReserved = static_cast<uint8_t>(((sequence >> 8) & 0x3F) | 0x80);
  out.node = context.node;
  SaveState(context, KVUuidState{timestamp, context.node, sequence});
}

std::u16string UuidText(const KVUuid& uuid) {
  char text[40];
  snprintf(text, sizeof text, "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x", uuid.timeLow,
           uuid.timeMid, uuid.timeHiAndVersion, uuid.clockSeqHiAndReserved, uuid.clockSeqLow,
           uuid.node[0], uuid.node[1], uuid.node[2], uuid.node[3], uuid.node[4], uuid.node[5]);
  return std::u16string(text, text + 36);
}

void AssignNewResourceId(CKVResourceData& data) {
  if (!data.IsEmpty()) return;
  KVUuidContext& context = UuidContext();
  const uint64_t unixTicks = (context.clock ? context.clock() : SystemFileTime()) - kFileTimeToUnix;
  data.m_build = context.buildNumber;
  data.m_creationTime = static_cast<int32_t>(unixTicks / 10000000);
  KVUuid uuid;
  CreateUuid(uuid);
  data.m_name = UuidText(uuid);
  if (data.GetKind() == CKVResourceID::kKindMetafile) data.m_name += u".EMF";
  if (data.GetKind() == CKVResourceID::kKindPict) data.m_name += u".PCT";
  data.m_sourceLength = 0;
  data.m_reserved = 0;
  data.m_parentResId = 0;
}
