// The status bar's texts for the active drawing window: where the pointer is, the size and angle
// (only the angle while turning) of the first selected object, and its id.
#include "view/interaction/status_texts.h"

#include <string>

#include "model/base/app_strings.h"
#include "model/base/length_units.h"
#include "model/cells/objects/kind.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/common_object.h"
#include "model/placed/place_object.h"
#include "platform/text_encoding.h"

namespace {

// The formatter's code for degrees.
constexpr int kDegreeUnit = 14;
// The labels' application texts.
constexpr int32_t kTextMouse = 377;
constexpr int32_t kTextWidth = 378;
constexpr int32_t kTextHeight = 379;
constexpr int32_t kTextAngle = 380;
constexpr int32_t kTextId = 381;

std::u16string Label(int32_t id) { return GetAppString(id) + u":"; }

std::u16string StatusLength(double value, int unit) {
  std::u16string out;
  FormatLengthWithUnits(out, value, unit, true);
  return out;
}

std::u16string StatusAngle(double radians) {
  std::u16string out;
  FormatLengthWithUnits(out, radians, kDegreeUnit, false);
  return out + u"\u00B0";
}

}  // namespace

KVStatusTexts ComposeStatusTexts(CKVDocument* document, CKVPlaceObject* first, CKVServiceObj* guide,
                                 int32_t trackingMode, bool tracking, const KV_DPOINT* point) {
  KVStatusTexts texts;
  if (document == nullptr) return texts;
  const int unit = document->GetDocProps().GetUnit();
  if (point != nullptr) {
    texts.hasPointer = true;
    texts.pointer = Label(kTextMouse) + u" [ " + StatusLength(point->x, unit) + u", " + StatusLength(point->y, unit) + u" ]";
  }
  if (first != nullptr && first->IsKindOf(kKindPlaceObject)) {
    const double angle = first->GetAngleCell().GetDouble();
    if (trackingMode == kTrackRotating) {
      texts.object = Label(kTextAngle) + u" " + StatusAngle(angle);
    } else {
      texts.object = Label(kTextWidth) + u" " + StatusLength(first->GetWidthCell().GetDouble(), unit) + u",  " +
                     Label(kTextHeight) + u" " + StatusLength(first->GetHeightCell().GetDouble(), unit);
      if (!tracking || trackingMode == kTrackMoving) texts.object += u", " + Label(kTextAngle) + u" " + StatusAngle(angle);
    }
    texts.id = Label(kTextId) + u" " + kvplatform::Utf8ToUtf16String(std::to_string(first->GetId()));
  } else if (first == nullptr && guide != nullptr) {
    // A guide's cells are its pin and angle; it has no id of its own on the bar.
    texts.object = u"X: " + StatusLength(guide->GetPinXCell().GetDouble(), unit) + u", Y: " +
                   StatusLength(guide->GetPinYCell().GetDouble(), unit) + u", " + Label(kTextAngle) +
                   StatusAngle(guide->GetAngleCell().GetDouble());
  }
  return texts;
}
