/*
 * Makes groups and changes their flags byte. CreateGroupAround measures the box of the given
 * drawables in world coordinates, takes an id from the container and hands centre and size to
 * CreateGroup, which fills the cells before it initializes the group. The drawables are only
 * measured; nothing here moves them into the new group. SetGroupFlag goes through SetGroupFlags,
 * which records the old byte when it gets a history.
 */
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"

namespace {
// Starts the box inside out: the first corner measured replaces both ends, and a box that no
// corner reached keeps low above high.
constexpr double kEmptyBoxEdge = 1e301;
}  // namespace

// When there is no memory for the object the answer is null, which Clone tests before copying.
std::unique_ptr<CKVGroup> CKVGroup::CreateEmptyGroup(CKVPaintOwner* container, int32_t id) {
  return std::unique_ptr<CKVGroup>(new (std::nothrow) CKVGroup(container, id));
}

std::unique_ptr<CKVGroup> CKVGroup::CreateGroup(CKVPaintOwner* container, int32_t id,
                                                const KV_DPOINT& center, double width,
                                                double height) {
  auto group = std::make_unique<CKVGroup>(container, id);
  group->GetPinXCell().SetDouble(center.x);
  group->GetPinYCell().SetDouble(center.y);
  group->GetWidthCell().SetDouble(width);
  group->GetHeightCell().SetDouble(height);
  group->GetLocPinXCell().SetDouble(width / 2.0);
  group->GetLocPinYCell().SetDouble(height / 2.0);
  // As any placed object: the local pin follows the size, so a resize keeps the opposite side.
  group->Initialize();
  return group;
}

std::unique_ptr<CKVGroup> CKVGroup::CreateGroupAround(CKVPaintOwner* container,
                                                      const std::vector<CKVPaint*>& paints) {
  if (container == nullptr || paints.empty()) return nullptr;
  KV_DPOINT low{kEmptyBoxEdge, kEmptyBoxEdge};
  KV_DPOINT high{-kEmptyBoxEdge, -kEmptyBoxEdge};
  for (CKVPaint* paint : paints) {
    if (paint == nullptr) continue;
    const double width = paint->GetWidthCell().GetDouble();
    const double height = paint->GetHeightCell().GetDouble();
    // A turned drawable can have any corner outermost, so all four count: one of 4 x 2 turned by
    // 90 degrees spans 2 x 4.
    for (KV_DPOINT corner : {KV_DPOINT{0.0, 0.0}, KV_DPOINT{0.0, height},
                             KV_DPOINT{width, height}, KV_DPOINT{width, 0.0}}) {
      paint->LocalToWorld(corner);
      low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
      high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
  }
  // Still inside out: every entry was null, so no id is spent.
  if (low.x > high.x) return nullptr;
  // The group is a new object of the document: its id comes from the document's ids, so it
  // never takes the id of an object already there.
  const int32_t id = container->NewObjectId();
  if (id == 0) return nullptr;
  return CreateGroup(container, id, {(low.x + high.x) / 2.0, (low.y + high.y) / 2.0},
                     high.x - low.x, high.y - low.y);
}

void CKVGroup::SetGroupFlags(uint8_t flags, CKVCommandHistory* history) {
  if (flags == m_groupFlags) return;
  // The command has to be made before the assignment, while the member still holds the old byte.
  if (history) history->AddCommand(MakeInPlaceCommand(kCmdGroupFlags, this, m_groupFlags));
  m_groupFlags = flags;
}

void CKVGroup::SetGroupFlag(uint8_t flag, bool on, CKVCommandHistory* history) {
  // With flags 5, turning 4 off gives 5 & ~4 = 1; turning it off again changes nothing and records
  // no command.
  SetGroupFlags(static_cast<uint8_t>(on ? (m_groupFlags | flag) : (m_groupFlags & ~flag)),
                history);
}
