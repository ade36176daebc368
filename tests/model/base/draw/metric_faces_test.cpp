/*
 * Checks that MetricCompatibleFace compares the whole name without regard to case: "ARIAL" gives
 * Liberation Sans, while "Arial Black" and the empty name come back as they are.
 */
#include "model/base/draw/metric_faces.h"

#include <gtest/gtest.h>

namespace {

TEST(MetricFaces, WindowsFacesMapToLiberationFamilies) {
  const struct {
    std::u16string_view face;
    std::u16string_view installed;
  } cases[] = {{u"Arial", u"Liberation Sans"},
               {u"ARIAL", u"Liberation Sans"},
               {u"Times New Roman", u"Liberation Serif"},
               {u"courier new", u"Liberation Mono"},
               {u"Arial Black", u"Arial Black"},  // not metric-compatible: kept
               {u"", u""}};
  for (const auto& c : cases) EXPECT_EQ(MetricCompatibleFace(c.face), c.installed);
}

}  // namespace
