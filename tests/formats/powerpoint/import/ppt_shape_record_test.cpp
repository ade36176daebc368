/*
 * Checks how one shape container is read into a PptShapeRecord and how its kind is then chosen.
 * PptReadShape wraps the given child records in a container, reads it together with the shape's
 * properties, and returns both results in a PptShapeRead. The first test goes through the kinds of
 * shape. The second checks anchors, rotation, placeholder and text range, then hands a group's
 * transform on to a child read separately.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/import/shapes/ppt_shape_record.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

PptBytes PptFsp(uint16_t type, uint32_t spid, uint32_t flags) {
  // The shape type travels in the instance field of the record header; the body holds just the id
  // and the flags.
  return PptRecord(0xF00A, type, 2, PptLe32({spid, flags}));
}

PptBytes PptFoptOf(std::initializer_list<std::pair<uint16_t, uint32_t>> props) {
  PptBytes body;
  for (const auto& [id, value] : props) {
    PptPut16(body, id);
    PptPut32(body, value);
  }
  // The number of entries goes into the instance field, which is where the reader learns the
  // count. The ids must be given in ascending order, or later ones are dropped.
  return PptRecord(0xF00B, static_cast<uint16_t>(props.size()), 3, body);
}

struct PptShapeRead {
  PptShapeRecord shape;
  PptShapeKind kind = PptShapeKind::kNone;
  uint32_t blip = 0;
  bool anchorTextSet = false;
};

PptShapeRead PptReadShape(std::initializer_list<PptBytes> children, const PptGroupTransform& transform = {}) {
  const PptBytes container = PptContainer(kOfficeArtSpContainer, children);
  CPptStream stream(container);
  // Skips the 8-byte container header. The end passed below is a position in the stream, not a
  // length.
  stream.Seek(8);
  CPptColorScheme scheme;
  CPptShapePropReader properties(scheme);
  PptShapeRead read;
  PptReadShapeRecord(stream, static_cast<uint32_t>(container.size()), transform, properties, read.shape);
  // The kind depends on the properties that PptReadShapeRecord has just filled, so this call must
  // come second.
  read.kind = PptChooseShapeKind(read.shape, properties, read.blip);
  uint32_t value = 0;
  // No fixture here names property 135. Finding it means that reading a property table put it in,
  // which happens for the picture frame but not for the plain rectangle without a table.
  read.anchorTextSet = properties.Get(135, value);
  return read;
}

TEST(PptShapeRecordTest, KindsOfShapes) {
  struct Case {
    const char* name;
    PptShapeRead read;
    PptShapeKind kind;
    uint32_t blip;
  };
  const PptBytes anchor = PptAtom(0xF010, PptLe16({0, 0, 576, 576}));
  // The rectangle with a solid fill still reports blip 1 although its kind is kMaster, so the blip
  // number means a picture just when the kind says so. The checks after the loop use positions 1,
  // 2 and 6 of this list, so a new case belongs at its end.
  const Case cases[] = {
      {"patriarch", PptReadShape({PptFsp(0, 1024, 0x5)}), PptShapeKind::kNone, 0},
      {"preset rectangle", PptReadShape({PptFsp(1, 1025, 0xA00), anchor}), PptShapeKind::kMaster, 0},
      {"picture frame", PptReadShape({PptFsp(75, 1026, 0xA00), PptFoptOf({{0x4104, 2}}), anchor}), PptShapeKind::kPicture, 2},
      {"rectangle filled by a picture", PptReadShape({PptFsp(1, 1027, 0xA00), PptFoptOf({{0x180, 3}, {0x4186, 1}}), anchor}),
       PptShapeKind::kPicture, 1},
      {"rectangle with a blip but a solid fill", PptReadShape({PptFsp(1, 1028, 0xA00), PptFoptOf({{0x180, 0}, {0x4186, 1}})}),
       PptShapeKind::kMaster, 1},
      {"free-form", PptReadShape({PptFsp(0, 1029, 0xA00), PptFoptOf({{0xC145, 0}, {0xC146, 0}})}), PptShapeKind::kFreeform, 0},
      {"group", PptReadShape({PptFsp(0, 1030, 0x201), anchor}), PptShapeKind::kGroup, 0},
      {"free-form type with an outline", PptReadShape({PptFsp(0, 1031, 0x200), PptFoptOf({{0xC146, 0}})}), PptShapeKind::kFreeform, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.read.kind, c.kind) << c.name;
    EXPECT_EQ(c.read.blip, c.blip) << c.name;
  }
  EXPECT_EQ(cases[1].read.shape.spid, 1025u);
  EXPECT_EQ(cases[1].read.shape.type, 1);
  EXPECT_EQ(cases[6].read.shape.type, 0);  // a group has no shape type
  EXPECT_FALSE(cases[1].read.anchorTextSet);  // no properties of its own
  EXPECT_TRUE(cases[2].read.anchorTextSet);
}

TEST(PptShapeRecordTest, AnchorsTextAndPlaceholders) {
  const PptShapeRead turned = PptReadShape({PptFsp(1, 7, 0xA00), PptFoptOf({{4, 90u << 16}}),
                                            PptAtom(0xF010, PptLe16({0, 0, 576, 288})),
                                            PptContainer(0xF011, {PptAtom(3011, PptJoin({PptLe32({0}), PptBytes{14, 0, 0, 0}}))}),
                                            PptContainer(0xF00D, {PptAtom(kPptTextCharsAtom, PptUtf16Body(u"x"))})});
  ASSERT_TRUE(turned.shape.hasAnchor);
  EXPECT_TRUE(turned.shape.quarterTurned);
  // 576 units make 254, so the anchor is 254 wide and 127 high. The quarter turn swaps the two.
  EXPECT_DOUBLE_EQ(turned.shape.width, 127);
  EXPECT_DOUBLE_EQ(turned.shape.height, 254);
  EXPECT_EQ(turned.shape.placeholderType, 14);
  EXPECT_GT(turned.shape.textboxStart, 0u);
  // The range covers the contents of the text box without its own header: 8 bytes of atom header
  // and 2 for the single character.
  EXPECT_EQ(turned.shape.textboxEnd - turned.shape.textboxStart, 10u);

  // A group anchored 576 square on the page with the rectangle (0, 0, 1000, 1000) of its own,
  // then a child inside it.
  const PptShapeRead group = PptReadShape({PptRecord(0xF009, 0, 1, PptLe32({0, 0, 1000, 1000})), PptFsp(0, 8, 0x201),
                                           PptAtom(0xF010, PptLe16({0, 0, 576, 576}))});
  // The group's own width of 1000 units is 440.97 after conversion and is cut to 440 before it
  // divides the 254 of the anchor.
  EXPECT_DOUBLE_EQ(group.shape.childTransform.scaleX, 254.0 / 440);
  EXPECT_TRUE(group.shape.childTransform.inGroup);
  const PptShapeRead child = PptReadShape({PptFsp(1, 9, 0xA12), PptAtom(0xF00F, PptLe32({0, 0, 1000, 500}))},
                                          group.shape.childTransform);
  // The child's coordinate keeps its fraction, so its right edge comes to about 254.56 and not
  // exactly 254.
  EXPECT_NEAR(child.shape.anchor.right, 1000 * 254.0 / 576 * 254.0 / 440, 1e-9);
  EXPECT_NEAR(child.shape.anchor.bottom, 500 * 254.0 / 576 * 254.0 / 440, 1e-9);
}

}  // namespace
