// How a self-routing connector stores itself: its connector section, the auto-routing option
// with the two stored side codes, the route records with their crossings and jumps, and the
// flow-around option. A route read back is kept as it was stored until one of the ends moves.
#include <vector>

#include "model/cells/cell_sections.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/point_storage.h"
#include "model/connectors/smart_connector.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kSmartConnectorSection = 20;
constexpr uint8_t kRouteRecordSection = 120;
constexpr uint8_t kRouteCrossingSection = 122;
constexpr uint8_t kRouteJumpSection = 121;
// Files up to this version end the section after the route records.
constexpr int32_t kLastVersionWithoutFlowAround = 1001;
// Smallest stored forms: a header and the fixed fields.
constexpr int64_t kMinStoredRouteRecord = 5 + 16 + 4 + 4 + 4;
constexpr int64_t kMinStoredCrossing = 5 + 16 + 4;
constexpr int64_t kMinStoredJump = 5 + 16 + 8;

void SerializeInt32(CKVBinArch& archive, int32_t& value) {
  if (archive.IsStoring()) {
    archive.WriteInt32(value);
  } else {
    archive.ReadInt32(value);
  }
}

void SerializeCrossing(CKVBinArch& archive, KVRoutePath& crossing) {
  RequireSection(archive, kRouteCrossingSection);
  KVPointSerialize(archive, crossing.point);
  SerializeInt32(archive, crossing.crossingId);
  archive.EndSection();
}

// A jump's outline is not stored: it comes back from the crossings.
void SerializeJump(CKVBinArch& archive, KVRouteRun& jump) {
  RequireSection(archive, kRouteJumpSection);
  KVPointSerialize(archive, jump.point);
  if (archive.IsStoring()) {
    archive.WriteDouble(jump.size);
  } else {
    archive.ReadDouble(jump.size);
  }
  archive.EndSection();
}

template <class Item, class SerializeOne>
void SerializeList(CKVBinArch& archive, std::vector<Item>& items, int64_t minStored,
                   SerializeOne serializeOne) {
  const int32_t count = SerializeStoredCount(archive, items.size(), minStored);
  if (archive.IsLoading()) items.assign(static_cast<size_t>(count), Item{});
  for (Item& item : items) serializeOne(archive, item);
}

void SerializeRouteRecord(CKVBinArch& archive, KVRouteData& record) {
  RequireSection(archive, kRouteRecordSection);
  KVPointSerialize(archive, record.point);
  int32_t flags = static_cast<int32_t>(record.flags);
  SerializeInt32(archive, flags);
  record.flags = static_cast<uint32_t>(flags);
  SerializeList(archive, record.crossings, kMinStoredCrossing, SerializeCrossing);
  SerializeList(archive, record.jumps, kMinStoredJump, SerializeJump);
  archive.EndSection();
}

}  // namespace

void CKVSmartConnector::SerializeContent(CKVBinArch& archive) {
  RequireSection(archive, kSmartConnectorSection);
  CKVConnector::SerializeContent(archive);
  KVSmartRouteState& state = *m_routeState;

  const bool autoRoutingOff = SerializePresenceByte(
      archive, (state.options & kSmartAutoRoutingDisabled) != 0);
  if (archive.IsLoading()) SetAutoRoutingDisabled(*this, nullptr, autoRoutingOff);
  if (autoRoutingOff) {
    SerializeInt32(archive, state.storedBeginSide);
    SerializeInt32(archive, state.storedEndSide);
  }

  SerializeList(archive, state.route, kMinStoredRouteRecord, SerializeRouteRecord);

  if (archive.IsStoring()) {
    archive.WriteUInt8((state.options & kSmartFlowAround) != 0 ? 1 : 0);
  } else {
    if (archive.GetVersion() > kLastVersionWithoutFlowAround) {
      uint8_t flowAround = 0;
      archive.ReadUInt8(flowAround);
      SetFlowAroundObjects(*this, nullptr, flowAround != 0);
    }
    // The stored route stands until an end moves.
    state.routeComputed = true;
    state.flags &= ~kSmartRouteFollowsRouter;
  }
  archive.EndSection();
}
