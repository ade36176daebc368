/*
 * Maps kind codes to constructors through a table and to display names through a switch. The two
 * are independent: some kinds have a name but no constructor, such as the plain paint kind, while
 * guides have a constructor but no name here. A new placeable kind therefore needs an entry in
 * each place that applies.
 */
#include "model/document/object_factory.h"

#include <array>
#include <new>

#include "model/base/app_strings.h"
#include "model/connectors/connector.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/ole_paint.h"
#include "model/pictures/picture/picture.h"

namespace {

using Creator = std::unique_ptr<CKVObject> (*)(CKVPaintOwner*);

// Fills the unused slots, so a lookup can call what it finds without testing for null.
std::unique_ptr<CKVObject> CreateNothing(CKVPaintOwner*) { return nullptr; }

// The nothrow form covers a failed allocation of the object itself; an exception thrown by its
// constructor still passes through.
template <class T>
std::unique_ptr<CKVObject> Create(CKVPaintOwner* parent) {
  // A failed allocation answers null like an unknown kind does.
  return std::unique_ptr<CKVObject>(new (std::nothrow) T(parent));
}

// Built once, on first use. The whole table is filled with the empty creator before the known
// kinds overwrite their slots.
const std::array<Creator, kKindCount>& Creators() {
  static const std::array<Creator, kKindCount> creators = [] {
    std::array<Creator, kKindCount> table;
    table.fill(&CreateNothing);
    table[kKindGuide] = &Create<CKVGuide>;
    table[kKindGroup] = &Create<CKVGroup>;
    table[kKindShape] = &Create<CKVShape>;
    table[kKindConnector] = &Create<CKVConnector>;
    table[kKindOlePaint] = &Create<CKVOlePaint>;
    table[kKindSmartConnector] = &Create<CKVSmartConnector>;
    table[kKindRasterPicture] = &Create<CKVRasterPicture>;
    table[kKindVFPicture] = &Create<CKVVFPicture>;
    table[kKindMFPicture] = &Create<CKVMFPicture>;
    table[kKindPictPicture] = &Create<CKVPictPicture>;
    return table;
  }();
  return creators;
}

int32_t DisplayNameId(int32_t kind) {
  switch (kind) {
    case kKindGroup: return 177;
    case kKindShape: return 178;
    case kKindConnector: return 179;
    case kKindSmartConnector: return 180;
    case kKindPaint: return 181;
    case kKindDrawPaint: return 182;
    case kKindArrowDrawPaint: return 183;
    case kKindPicture: return 184;
    case kKindOlePaint: return 185;
    case kKindRasterPicture: return 189;
    case kKindVectorPicture: return 190;
    case kKindVFPicture: return 191;
    case kKindMFPicture: return 192;
    case kKindPictPicture: return 193;
    default: return 0;
  }
}

}  // namespace

std::unique_ptr<CKVObject> CreateObjectByKind(int32_t kind, CKVPaintOwner* parent) {
  // Indexing the array is unchecked, so negative codes and codes past the end have to be turned
  // away first.
  if (kind < 0 || kind >= kKindCount) return nullptr;
  return Creators()[kind](parent);
}

bool GetKindDisplayName(int32_t kind, std::u16string& out) {
  const int32_t id = DisplayNameId(kind);
  // The text is overwritten in both cases, so a caller does not keep an earlier name when the kind
  // has none.
  out = id != 0 ? GetAppString(id) : std::u16string();
  return id != 0;
}
