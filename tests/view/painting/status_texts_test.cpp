// The status bar's size and id texts of the first selected object, as the gesture under way
// shows them: the angle joins the size when no gesture holds the mouse or while moving, and is
// all there is while turning; a guide shows its position instead and has no id.
#include <QTest>
#include <string>

#include "model/base/length_units.h"
#include "model/placed/guide.h"
#include "platform/text_encoding.h"
#include "tests/view/support/view_fixture.h"
#include "view/interaction/status_texts.h"
#include "view/tools/rules/snap_rules.h"

namespace {

// Checks the status texts at two levels. The first test calls the free function ComposeStatusTexts
// with chosen objects, tracking modes and capture states, so no gesture has to be played. The
// second clicks a guide in an open view and reads the texts that view holds, then composes them
// again after a shape is selected. Both compare literal wording, including the spacing.
class StatusTextsTest : public ViewTest {};

// Uses the same formatter for the expected lengths, so the tests fix the wording around the
// numbers rather than the number format.
std::u16string Length(double value) {
  std::u16string out;
  FormatLengthWithUnits(out, value, 8, true);  // a new drawing measures in millimetres
  return out;
}

TEST_F(StatusTextsTest, TheFirstSelectedObjectDecidesTheSizeAndIdTexts) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  // Drawing the guide is enclosed in a user action, which has to be closed again before the texts
  // are composed.
  m_document.BeginUserAction(true);
  CKVGuide* guide = m_page->DrawGuide(1200, 300, 0);
  m_document.EndUserAction(false);
  ASSERT_NE(guide, nullptr);
  // The box runs from 400 to 800 and from 300 less than 700 down to 700, so it is 400 wide and 300
  // high. Two spaces follow the comma before "Height", but one precedes "Angle".
  const std::u16string size = u"Width: " + Length(400) + u",  Height: " + Length(300);
  const std::u16string boxId = u"ID: " + kvplatform::Utf8ToUtf16String(std::to_string(box->GetId()));
  struct TextCase {
    const char* label;
    CKVPlaceObject* first;
    CKVGuide* guide;
    int32_t trackingMode;
    bool captured;
    std::u16string object;
    std::u16string id;
  };
  const TextCase cases[] = {
      {"nothing selected", nullptr, nullptr, kTrackNone, false, u"", u""},
      {"a shape at rest", box, nullptr, kTrackNone, false, size + u", Angle: 0\u00B0", boxId},
      {"a shape being moved", box, nullptr, kTrackMoving, true, size + u", Angle: 0\u00B0", boxId},
      {"a shape being resized", box, nullptr, kTrackResizing, true, size, boxId},
      {"a shape being turned", box, nullptr, kTrackRotating, true, u"Angle: 0\u00B0", boxId},
      {"a shape before a guide", box, guide, kTrackNone, false, size + u", Angle: 0\u00B0", boxId},
      {"a guide alone", nullptr, guide, kTrackNone, false,
       u"X: " + Length(1200) + u", Y: " + Length(300) + u", Angle:0\u00B0", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The null last argument stands for no pointer position, which is why hasPointer has to be
    // false in these cases.
    const KVStatusTexts texts = ComposeStatusTexts(&m_document, c.first, c.guide, c.trackingMode, c.captured, nullptr);
    EXPECT_FALSE(texts.hasPointer);
    EXPECT_EQ(texts.object, c.object);
    EXPECT_EQ(texts.id, c.id);
  }
  const KV_DPOINT at{250, 1000};
  EXPECT_EQ(ComposeStatusTexts(&m_document, nullptr, nullptr, kTrackNone, false, &at).pointer,
            u"Mouse: [ " + Length(250) + u", " + Length(1000) + u" ]");
  // Box and guide are both passed, so the empty text comes from the null document and not from a
  // lack of objects.
  EXPECT_TRUE(ComposeStatusTexts(nullptr, box, guide, kTrackNone, false, &at).object.empty()) << "no document, no texts";
}

TEST_F(StatusTextsTest, AGuideClickedInTheViewShowsItsPositionUntilAShapeIsSelected) {
  CKVShape* box = AddBox({400, 400, 800, 700});
  m_document.BeginUserAction(true);
  CKVGuide* guide = m_page->DrawGuide(1200, 0, kUprightGuideAngle);
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  // An upright guide runs along x = 1200, so a click at y = 1500 meets it although it was drawn at
  // y = 0.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({1200, 1500}));
  ASSERT_TRUE(view.IsGuideSelected(guide));
  // rfind with start 0 can match just at the beginning, so this is a prefix test; the Y value is
  // left open.
  EXPECT_EQ(view.GetShownStatusTexts().object.rfind(u"X: " + Length(1200) + u", Y: ", 0), 0u)
      << "the texts the last click left on the bar";
  EXPECT_EQ(view.GetShownStatusTexts().id, u"");
  view.ClearSelection();
  view.Select(box);
  // Composes the texts anew, since the selection changed by a call and not by a click.
  EXPECT_EQ(view.ComposeStatusTexts(nullptr).object.rfind(u"Width: ", 0), 0u);
}

}  // namespace
