// Shapes with straight sections on a document's page, the formula engine installed, and their
// rows read back in page coordinates.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

class ShapeOpsFixture : public GlueFixture {
 protected:
  // A section of straight rows through the local points, appended without undo.
  static void AddSection(CKVShape& shape, std::initializer_list<KV_DPOINT> points) {
    auto section = std::make_unique<CKVGeometry>();
    bool first = true;
    for (const KV_DPOINT& p : points) {
      if (first) {
        section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, p));
      } else {
        section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
      }
      first = false;
    }
    shape.InsertGeometry(std::move(section), nullptr, -1);
  }

  // A 100 by 100 shape without sections: its local point (50, 50) lies at `pin` on the page.
  CKVShape* ShapeAt(int32_t id, KV_DPOINT pin, double angle = 0.0) {
    return Add(id, pin, 100, 100, nullptr, angle);
  }

  static std::vector<KV_DPOINT> WorldPoints(CKVShape& shape, int32_t section) {
    std::vector<KV_DPOINT> out;
    CKVGeometry* geometry = shape.GetGeometry(section);
    for (int32_t r = 0; geometry != nullptr && r < geometry->RowCount(); ++r) {
      KV_DPOINT p = geometry->GetRow(r)->GetEndPoint();
      shape.LocalToWorld(p);
      out.push_back(p);
    }
    return out;
  }

  static void ExpectPoints(const std::vector<KV_DPOINT>& actual,
                           std::initializer_list<KV_DPOINT> expected) {
    ASSERT_EQ(actual.size(), expected.size());
    size_t i = 0;
    for (const KV_DPOINT& e : expected) {
      EXPECT_NEAR(actual[i].x, e.x, 1e-6) << "point " << i;
      EXPECT_NEAR(actual[i].y, e.y, 1e-6) << "point " << i;
      ++i;
    }
  }
};
