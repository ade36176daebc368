/*
 * Runs one table of raw anchor bodies through the client and child readers, checking both the
 * returned flag and the four converted edges.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/shapes/ppt_anchors.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

TEST(PptAnchorsTest, ClientAndChildAnchorsInModelUnits) {
  struct Case {
    const char* name;
    PptBytes body;
    bool client;
    bool read;
    PptShapeAnchor anchor;
  };
  // 576 master units are an inch, 254 model units.
  const Case cases[] = {
      {"16-bit client anchor", PptLe16({0, 576, 1152, static_cast<uint16_t>(-576)}), true, true, {254, 0, 508, -254}},
      {"32-bit client anchor", PptLe32({576, 100000, 100576, 1152}), true, true, {100000 * 254.0 / 576, 254, 100576 * 254.0 / 576, 508}},
      {"client anchor of another length", PptLe32({1, 2, 3}), true, false, {}},
      {"child anchor", PptLe32({576, 0, 1152, static_cast<uint32_t>(-576)}), false, true, {254, 0, 508, -254}},
      {"child anchor cut short", PptLe32({1, 2}), false, false, {}},
  };
  for (const Case& c : cases) {
    CPptStream stream(c.body);
    PptShapeAnchor anchor;
    const uint32_t length = static_cast<uint32_t>(c.body.size());
    // Client bodies run top, left, right, bottom and child bodies left, top, right, bottom. The
    // length picks a client layout: 8 bytes are 16-bit values, 16 bytes are 32-bit ones, and 12 is
    // refused.
    EXPECT_EQ(c.client ? PptReadClientAnchor(stream, length, anchor) : PptReadChildAnchor(stream, length, anchor), c.read)
        << c.name;
    // After a refused read the expected edges are those of a default anchor, so the reader must
    // not leave half-read values behind.
    EXPECT_DOUBLE_EQ(anchor.left, c.anchor.left) << c.name;
    EXPECT_DOUBLE_EQ(anchor.top, c.anchor.top) << c.name;
    EXPECT_DOUBLE_EQ(anchor.right, c.anchor.right) << c.name;
    EXPECT_DOUBLE_EQ(anchor.bottom, c.anchor.bottom) << c.name;
  }
}

}  // namespace
