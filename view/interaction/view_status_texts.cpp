// The status bar's texts for the active drawing window: where the pointer is, the size and angle
// (only the angle while turning) of the first selected object, and its id.
#include <string>

#include "app/frame/active_window.h"
#include "app/startup/kalvenstrom_app.h"
#include "model/base/length_units.h"
#include "model/cells/objects/kind.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "view/kalven_view.h"

namespace {

// The formatter's code for degrees.
constexpr int kDegreeUnit = 14;

// Fills a local string through the formatter's output parameter, so that calls can be chained with
// + in the texts below.
std::u16string StatusLength(double value, int unit) {
  std::u16string out;
  FormatLengthWithUnits(out, value, unit, true);
  return out;
}

std::u16string StatusAngle(double radians) {
  std::u16string out;
  FormatLengthWithUnits(out, radians, kDegreeUnit, false);
  // The degree sign is added here; the formatter gets false as its last argument for angles and
  // true for lengths.
  return out + u"\u00B0";
}

}  // namespace

// Works in stages, and each early return keeps what is already filled in: with nothing selected
// the pointer text still comes back.
KVStatusTexts CKalvenView::ComposeStatusTexts(const KV_DPOINT* point) {
  KVStatusTexts texts;
  if (m_document == nullptr) return texts;
  const int unit = m_document->GetDocProps().GetUnit();
  if (point != nullptr) {
    texts.hasPointer = true;
    texts.pointer = u"Mouse: [ " + StatusLength(point->x, unit) + u", " + StatusLength(point->y, unit) + u" ]";
  }
  CKVPlaceObject* first = GetFirstSelected();
  if (first == nullptr) return texts;
  const double angle = first->GetAngleCell().GetDouble();
  if (first->IsKindOf(kKindPlaceObject)) {
    if (m_trackingMode == kTrackRotating) {
      texts.object = u"Angle: " + StatusAngle(angle);
    } else {
      texts.object = u"Width: " + StatusLength(first->GetWidthCell().GetDouble(), unit) + u",  Height: " +
                     StatusLength(first->GetHeightCell().GetDouble(), unit);
      // During a press the angle shows only while the object is being moved: a resize gives width
      // and height alone, and the angle returns once the capture ends.
      if (!m_captured || m_trackingMode == kTrackMoving) texts.object += u", Angle: " + StatusAngle(angle);
    }
    // The standard library has no number conversion to UTF-16, so the id goes through a narrow
    // string.
    texts.id = u"ID: " + kvplatform::Utf8ToUtf16String(std::to_string(first->GetId()));
  } else if (first->IsKindOf(kKindServiceObj)) {
    texts.object = u"X: " + StatusLength(first->GetWidthCell().GetDouble(), unit) + u", Y: " +
                   StatusLength(first->GetHeightCell().GetDouble(), unit) + u", Angle:" + StatusAngle(angle);
  }
  return texts;
}

// The texts are stored before the application is looked up, so the member is current even without
// one. The pointers handed on refer to that member and not to a temporary.
void CKalvenView::UpdateStatusTexts(const KV_DPOINT* point) {
  m_shownStatusTexts = ComposeStatusTexts(point);
  const KVStatusTexts& texts = m_shownStatusTexts;
  CKalvenstromApp* app = GetKalvenstromApp();
  if (app == nullptr) return;
  // A null first argument stands for no pointer position; the object and id texts are passed even
  // when empty.
  app->SetStatusPaneTexts(texts.hasPointer ? &texts.pointer : nullptr, &texts.object, &texts.id);
}
