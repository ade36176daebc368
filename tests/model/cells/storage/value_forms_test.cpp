// Points and rectangles in their stored form.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/cells/point_storage.h"
#include "storage/bin_arch.h"
#include "tests/support/memory_archive.h"

namespace {

std::vector<double> StoredDoubles(const std::vector<uint8_t>& bytes) {
  // The count rounds down, so leftover bytes that do not fill a double would be dropped: 48 bytes
  // give six values.
  std::vector<double> values(bytes.size() / sizeof(double));
  std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
  return values;
}

TEST(ValueForms, RectangleIsStoredLeftRightTopBottomAndReadsBack) {
  // Four different numbers make the order visible: 1, 2, 3, 4 in memory is stored as 1, 3, 2, 4.
  KV_DRECT rect{1.0, 2.0, 3.0, 4.0};  // left, top, right, bottom
  KV_DPOINT point{5.5, -6.5};
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) {
    KVRectSerialize(a, rect);
    KVPointSerialize(a, point);
  });
  EXPECT_EQ(StoredDoubles(bytes), (std::vector<double>{1.0, 3.0, 2.0, 4.0, 5.5, -6.5}));

  KV_DRECT readRect;
  KV_DPOINT readPoint;
  ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
    // The bytes are six bare doubles with no marker between rectangle and point, so they have to
    // be read in the order they were stored.
    KVRectSerialize(a, readRect);
    KVPointSerialize(a, readPoint);
  }));
  EXPECT_EQ(readRect.left, 1.0);
  EXPECT_EQ(readRect.top, 2.0);
  EXPECT_EQ(readRect.right, 3.0);
  EXPECT_EQ(readRect.bottom, 4.0);
  EXPECT_EQ(readPoint.x, 5.5);
  EXPECT_EQ(readPoint.y, -6.5);
}

}  // namespace
