// The calls a vector picture gives when it is played into the writer: fills under outlines,
// hatches over their colour, raster groups as images, and what is left out.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/resource_keys.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_kinds.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_draw.h"
#include "tests/formats/pdf/page_drawing_fixture.h"

namespace {

using VfRecords = std::vector<std::unique_ptr<VF_RECORD>>;

// Makes a record of the concrete type R and hands it back as the base type the list stores. The
// callback runs while the type is still known, which is why the fields are set here and not by the
// caller afterwards; without a callback the record keeps its default values.
template <typename R>
std::unique_ptr<VF_RECORD> VfRec(std::function<void(R&)> set = nullptr) {
  auto record = std::make_unique<R>();
  if (set) set(*record);
  return record;
}

std::unique_ptr<VF_RECORD> VfMove(double x, double y) {
  return VfRec<VF_GSTART>([=](VF_GSTART& r) { r.point = {x, y}; });
}
std::unique_ptr<VF_RECORD> VfLine(double x, double y) {
  return VfRec<VF_LINE>([=](VF_LINE& r) { r.point = {x, y}; });
}
std::unique_ptr<VF_RECORD> VfBegin(uint8_t fill, uint8_t stroke) {
  return VfRec<VF_GBEGIN>([=](VF_GBEGIN& r) {
    r.fill = fill;
    r.stroke = stroke;
  });
}
// The hatch case shows which colour goes where: the back colour fills the figure first and the
// fore colour draws the hatch over it. For the solid pattern 1 only the back colour shows, so the
// expected fill is red. The low byte of a colour is red: 0x0000FF comes out as "1.00 0.00 0.00".
std::unique_ptr<VF_RECORD> PlayBrush(int32_t pattern) {
  return VfRec<VF_BRUSH>([=](VF_BRUSH& r) {
    r.pattern = pattern;
    r.foreColor = KV_COLOR(KV_COLOR::kRgb | 0xFF0000);  // blue
    r.backColor = KV_COLOR(KV_COLOR::kRgb | 0x0000FF);  // red
  });
}
// Tied to kGreenPen: the weight of 2 set here is expected there as a line width of 0.57, so the
// two change together.
std::unique_ptr<VF_RECORD> PlayPen() {
  return VfRec<VF_PEN>([](VF_PEN& r) {
    r.weight = 2;
    r.pattern = 1;
    r.color = KV_COLOR(KV_COLOR::kRgb | 0x00FF00);
  });
}

// A closed triangle geometry of the 10 x 10 format.
void AddVfTriangle(VfRecords& records, uint8_t fill = 1, uint8_t stroke = 1) {
  // The flags travel in the begin record, ahead of the points. Two sides have a line record and
  // the third has none, which matches the single MoveTo and two LineTo calls of TrianglePath.
  records.push_back(VfBegin(fill, stroke));
  records.push_back(VfMove(0, 0));
  records.push_back(VfLine(10, 0));
  records.push_back(VfLine(10, 10));
  records.push_back(VfRec<VF_GEND>());
}

// Puts the group start before and the group end after whatever the body appends. These are other
// records than the VF_GBEGIN and VF_GEND that enclose one figure, so a group can hold brushes,
// pens and several figures.
VfRecords VfGroup(std::function<void(VfRecords&)> body, bool open = true) {
  VfRecords records;
  if (open) records.push_back(VfRec<VF_SBEGIN>());
  body(records);
  records.push_back(VfRec<VF_SEND>());
  return records;
}

// Both lists come by value because their records are held by unique_ptr and can only be moved. The
// groups of the first list stay ahead of those of the second, and the expected calls depend on
// that order.
VfRecords VfJoined(VfRecords a, VfRecords b) {
  for (auto& r : b) a.push_back(std::move(r));
  return a;
}

// The picture of a 10 x 10 format placed with its corner (0, 0) at (100, 100), `size` wide and high.
CKVVFPicture& AddVector(DrawingDocument& d, VfRecords records, double size = 10) {
  auto made = std::make_unique<CKVVFPicture>(d.page->GetOwnerInterface(), &d.document.GetResources());
  made->SetId(d.document.NewObjectId());
  // The reference is taken before the pointer is moved into the page, since `made` is null after
  // that. The page owns the picture, so the returned reference lasts no longer than the document.
  CKVVFPicture& picture = *made;
  d.page->AppendPaint(std::move(made));
  auto list = std::make_unique<CKVVectorFormat>();
  // The format's own size sets the scale: placed 10 wide, a format unit is one page unit; placed
  // 20 wide, it is two.
  list->m_size = {10, 10};
  for (auto& record : records) list->AppendRecord(std::move(record));
  auto data = std::make_unique<CKVResDataVF>();
  data->SetList(std::move(list));
  picture.GetVectorLink()->BindNewData(std::move(data));
  // The position given is the centre, so half the size is added to keep the corner at (100, 100):
  // size 10 gives 105, size 20 gives 110.
  DrawingDocument::Place(picture, {100 + size / 2, 100 + size / 2}, size, size);
  return picture;
}

// The triangle on the page, at one or two page points per format unit.
std::vector<std::string> TrianglePath(int unit = 1) {
  // The writer's y grows upwards while the format's grows downwards, so y is taken from 900, the
  // picture's top edge. With unit 2 the point (10, 10) becomes "120.00 880.00". The decimals are
  // appended as text, so this only serves whole coordinates.
  const auto at = [&](const char* op, int x, int y) {
    return std::string(op) + " " + std::to_string(100 + unit * x) + ".00 " + std::to_string(900 - unit * y) + ".00";
  };
  return {at("MoveTo", 0, 0), at("LineTo", 10, 0), at("LineTo", 10, 10)};
}

std::vector<std::string> VfSeq(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const std::string kRedFill = "SetColor fill 1.00 0.00 0.00 rgb";
const std::vector<std::string> kGreenPen = {"SetDash", "SetLineWidth 0.57", "SetColor stroke 0.00 1.00 0.00 rgb"};

struct PlaybackCase {
  const char* name;
  std::function<void(DrawingDocument&)> build;
  std::vector<std::string> calls;
};

// The expected calls follow three playbacks of the records: two that end in EoFill and one that
// ends in Stroke. Brush records are replayed each time, which is why the red fill colour appears
// again just before a stroke.
TEST(VectorPictureDrawing, GroupsArePlayedFillsFirstThenOutlines) {
  const PlaybackCase cases[] = {
      {"a solid brush and a pen: filled twice, stroked once",
       [](DrawingDocument& d) {
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(PlayBrush(1));
           r.push_back(PlayPen());
           AddVfTriangle(r);
         }));
       },
       VfSeq({{kRedFill}, TrianglePath(), {"EoFill", kRedFill}, TrianglePath(), {"EoFill", kRedFill}, kGreenPen,
            TrianglePath(), {"Stroke"}})},
      {"a hatched brush: its back colour, then the hatch in its fore colour, no fill when stroking",
       [](DrawingDocument& d) {
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(PlayBrush(5));
           AddVfTriangle(r);
         }));
       },
       VfSeq({{kRedFill}, TrianglePath(), {"EoFill", "SetPatternFill 0.00 0.00 1.00 rgb hatch 5"}, TrianglePath(),
            {"EoFill"}, TrianglePath(), {"Stroke"}})},
      {"a hollow brush before an unfilled figure: empty fills, the outline still drawn",
       [](DrawingDocument& d) {
         // The hollow brush is what keeps the path out of the two fill passes. The same unfilled
         // figure in a group without a brush record does give its path to both of them, as the
         // case of two joined groups expects.
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(PlayBrush(0));
           AddVfTriangle(r, 0, 1);
         }));
       },
       VfSeq({{"EoFill", "EoFill"}, TrianglePath(), {"Stroke"}})},
      {"an outline-less figure: not stroked",
       [](DrawingDocument& d) {
         // With the stroke flag at 0 the last pass still sets the brush colour and calls Stroke,
         // but no path comes before it.
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(PlayBrush(1));
           AddVfTriangle(r, 1, 0);
         }));
       },
       VfSeq({{kRedFill}, TrianglePath(), {"EoFill", kRedFill}, TrianglePath(), {"EoFill", kRedFill, "Stroke"}})},
      {"all fills of the picture lie under all its outlines",
       [](DrawingDocument& d) {
         // Both groups finish their two fill passes before the first one strokes. The second group
         // has no outline, so its part of the stroke pass is the colour and a bare Stroke.
         AddVector(d, VfJoined(VfGroup([](VfRecords& r) { AddVfTriangle(r, 0, 1); }),
                             VfGroup([](VfRecords& r) {
                               r.push_back(PlayBrush(1));
                               AddVfTriangle(r, 1, 0);
                             })));
       },
       VfSeq({TrianglePath(), {"EoFill"}, TrianglePath(), {"EoFill", kRedFill}, TrianglePath(),
            {"EoFill", kRedFill}, TrianglePath(), {"EoFill"}, TrianglePath(), {"Stroke", kRedFill, "Stroke"}})},
      {"placed at twice its size: every coordinate doubled",
       [](DrawingDocument& d) {
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(PlayBrush(0));
           AddVfTriangle(r, 0, 1);
         }), 20);
       },
       VfSeq({{"EoFill", "EoFill"}, TrianglePath(2), {"Stroke"}})},
      {"a group with a clip record: nothing",
       [](DrawingDocument& d) {
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(VfRec<VF_CLIP>());
           AddVfTriangle(r);
         }));
       },
       {}},
      {"a list without a group end: nothing",
       [](DrawingDocument& d) {
         VfRecords records;
         records.push_back(PlayBrush(1));
         // The triangle ends its own figure with VF_GEND, but no VF_SEND follows, so there is no
         // complete group to play.
         AddVfTriangle(records);
         AddVector(d, std::move(records));
       },
       {}},
      {"a last group without its end: left out",
       [](DrawingDocument& d) {
         VfRecords open;
         open.push_back(VfRec<VF_SBEGIN>());
         AddVfTriangle(open);
         // The finished group comes first and gives its usual three passes; the open one after it
         // adds no call.
         AddVector(d, VfJoined(VfGroup([](VfRecords& r) { AddVfTriangle(r, 0, 1); }), std::move(open)));
       },
       VfSeq({TrianglePath(), {"EoFill"}, TrianglePath(), {"EoFill"}, TrianglePath(), {"Stroke"}})},
      {"an arc of a sweep that is not finite: no curve",
       [](DrawingDocument& d) {
         AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(VfBegin(0, 1));
           r.push_back(VfRec<VF_ARC>([](VF_ARC& a) {
             a.bottomRight = {10, 10};
             // The arc adds no point to the path, yet each of the three passes still makes its
             // closing call.
             a.endAngle = std::numeric_limits<double>::quiet_NaN();
           }));
           r.push_back(VfRec<VF_GEND>());
         }));
       },
       {"EoFill", "EoFill", "Stroke"}},
      {"a raster group: its image in each of the three passes",
       [](DrawingDocument& d) {
         // The expected image size is the difference of the corners: 6 - 2 = 4 wide and 4 - 2 = 2
         // high.
         CKVVFPicture& picture = AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(VfRec<VF_RASTER>([](VF_RASTER& raster) {
             raster.topLeft = {2, 2};
             raster.bottomRight = {6, 4};
             raster.width = raster.height = 1;
             raster.pixels = {0};
           }));
         }));
         // The image is registered by hand under the key made from the picture's id, so this has
         // to follow AddVector, which assigns the id.
         d.device.images.push_back({.key = VectorPictureImageKey(picture.GetId())});
       },
       {"DrawImage -2 100.00 898.00 4.00 2.00 6.28", "DrawImage -2 100.00 898.00 4.00 2.00 6.28",
        "DrawImage -2 100.00 898.00 4.00 2.00 6.28"}},
      {"a raster record shorter than its size: nothing, though the picture has an image",
       [](DrawingDocument& d) {
         CKVVFPicture& picture = AddVector(d, VfGroup([](VfRecords& r) {
           r.push_back(VfRec<VF_RASTER>([](VF_RASTER& raster) {
             raster.bottomRight = {6, 4};
             // 0x40000 times 0x40000 is 2^36, which wraps to 0 in 32 bits. A length check done in
             // that width would accept the single byte given here, so the product needs a wider
             // type.
             raster.width = 0x40000;
             raster.height = 0x40000;
             raster.pixels = {0};
           }));
         }));
         d.device.images.push_back({.key = VectorPictureImageKey(picture.GetId())});
       },
       {}},
  };
  for (const PlaybackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh document for each case keeps the images and recorded calls of one from reaching the
    // next.
    DrawingDocument d;
    c.build(d);
    EXPECT_EQ(d.DrawPage(), c.calls);
  }
}

// An arc of a huge sweep (from a damaged metafile) is drawn as one full turn.
TEST(VectorPictureDrawing, AHugeArcSweepDrawsOneFullTurn) {
  // Draws one arc in a document of its own, so that two results differ only through the end angle.
  const auto drawn = [](double endAngle) {
    DrawingDocument d;
    AddVector(d, VfGroup([=](VfRecords& r) {
      r.push_back(VfBegin(0, 1));
      r.push_back(VfRec<VF_ARC>([=](VF_ARC& a) {
        a.bottomRight = {10, 10};
        a.endAngle = endAngle;
      }));
      r.push_back(VfRec<VF_GEND>());
    }));
    return d.DrawPage();
  };
  const std::vector<std::string> turn = drawn(-2 * std::numbers::pi);
  // Two empty results would also compare equal, so the reference turn must have drawn something
  // first.
  EXPECT_FALSE(turn.empty());
  EXPECT_EQ(drawn(-1e12), turn);
}

}  // namespace
