// Pictures and bitmap fills of the Flash export: the bitmap matrix, the pixel order, pictures too
// large for a bitmap, pattern cells and gradient textures.
#include <gtest/gtest.h>

#include <memory>

#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object_styles.h"
#include "formats/flash/flash_picture.h"
#include "formats/flash/swf/swf_bitmap.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_movie.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"

namespace {

// Twips taken as export units on a 4000 x 3000 stage.
CFlashMovieUnits PictureTestUnits() {
  return *CFlashMovieUnits::Make(4000, 3000, kFlashUnitsTwips, kFlashFrameRate, 1.0, 1.0, nullptr);
}

}  // namespace

// Scales and skews are 16.16 fixed-point numbers. A frame of 2000 by 1000 twips over 100 by 50
// pixels gives 20 twips a pixel on both axes, and 20 * 65536 = 1310720.
TEST(FlashPictures, BitmapMatrixLaysThePixelsOverTheFrame) {
  CFlashMovie movie(PictureTestUnits());
  struct Case {
    bool flipVertically;
    int8_t flipX;
    double angle;
    int64_t scaleX, scaleY, skew0, skew1;
  } cases[] = {
      {true, 1, 0.0, 1310720, -1310720, 0, 0},  // rows bottom-up: 20.0 and -20.0
      {false, 1, 0.0, 1310720, 1310720, 0, 0},
      {false, -1, 0.0, -1310720, 1310720, 0, 0},
      {false, 1, std::acos(-1.0) / 2, 0, 0, 1310720, -1310720},
  };
  for (const Case& c : cases) {
    CFlashPicture picture;
    picture.SetPixels(std::vector<uint32_t>(100 * 50), 100, 50);
    picture.m_width = 2000;
    picture.m_height = 1000;
    picture.m_originX = 30;
    picture.m_originY = 40;
    picture.m_flipVertically = c.flipVertically;
    picture.m_flipX = c.flipX;
    picture.m_angle = c.angle;
    const CFlashBitmapMatrix m = FlashPictureMatrix(movie, picture);
    EXPECT_EQ(m.scaleX, c.scaleX);
    EXPECT_EQ(m.scaleY, c.scaleY);
    // A quarter turn moves the whole scale into the skews, with opposite signs. The cosine of the
    // computed angle isn't exactly zero, so the scales must round to 0.
    EXPECT_EQ(m.rotateSkew0, c.skew0);
    EXPECT_EQ(m.rotateSkew1, c.skew1);
    // The translation is the picture's origin in each case; neither flips nor the angle change it.
    EXPECT_EQ(m.translateX, 30);
    EXPECT_EQ(m.translateY, 40);
  }
}

// Each pixel becomes four bytes from the highest down, with the first forced to 0: 0xAA112233
// gives 00 11 22 33.
TEST(FlashPictures, PixelsLoseTheirAlphaByte) {
  EXPECT_EQ(FlashArgbBytes({0xAA112233u, 0x00FFFFFFu}),
            (std::vector<uint8_t>{0x00, 0x11, 0x22, 0x33, 0x00, 0xFF, 0xFF, 0xFF}));
}

TEST(FlashPictures, PicturesTooWideForABitmapAreScaledDown) {
  struct Case {
    int32_t width, height, wantWidth, wantHeight;
  } cases[] = {{70000, 2, 35000, 1}, {3, 140000, 1, 46667}, {65535, 1, 65535, 1}, {0, 5, 0, 0}};
  for (const Case& c : cases) {
    CFlashPicture picture;
    picture.SetPixels(std::vector<uint32_t>(static_cast<size_t>(c.width) * c.height, 0x123456u), c.width, c.height);
    EXPECT_EQ(picture.PixelWidth(), c.wantWidth) << c.width;
    EXPECT_EQ(picture.PixelHeight(), c.wantHeight) << c.width;
  }
  // Sizes that do not match the pixels give no bitmap rather than a read past them.
  CFlashPicture wrong;
  // Ten pixels are offered for a claimed 10000.
  wrong.SetPixels(std::vector<uint32_t>(10), 100, 100);
  EXPECT_EQ(wrong.PixelWidth(), 0);
}

TEST(FlashPictures, APictureOnAPageIsOneBitmapUnderItsFrame) {
  CFlashMovie movie(PictureTestUnits());
  auto frame = std::make_unique<CFlashFrame>();
  // The root group has to be attached first, since AddClip takes it as the parent.
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  auto picture = std::make_unique<CFlashPicture>();
  picture->SetPixels(std::vector<uint32_t>(16 * 8, 0xFF00FF00u), 16, 8);
  picture->m_corners = {KV_DPOINT{100, 100}, {900, 100}, {900, 500}, {100, 500}};
  picture->m_width = 800;
  picture->m_height = 400;
  picture->m_originX = picture->m_originY = 100;
  // With no fill of its own and a solid shadow, the picture's pixels are the only source for the
  // single bitmap counted below.
  picture->m_fill.type = kFlashFillNone;
  picture->m_shadowFill.type = kFlashFillSolid;
  picture->SetBounds(movie, 100, 100, 900, 500);
  // The frame takes over the picture, so the returned pointer is the way to reach it once the
  // movie has been built.
  CFlashObject* placed = frame->AddClip(std::move(picture), frame->Root());
  movie.AddFrame(std::move(frame), -1);
  auto background = std::make_unique<CFlashBackground>();
  background->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  background->AttachStage(movie);
  movie.AddFrame(std::move(background), -1);
  movie.Build();
  FMovie& swf = movie.Swf();
  FBitStream stream;
  std::string failure;
  ASSERT_TRUE(swf.WriteSwf(stream, movie.StageTwipsWidth(), movie.StageTwipsHeight(), kFlashFrameRate, &failure))
      << failure;
  // Reads the written bytes back, so the count comes from the finished file and not from the
  // movie's tag list.
  const SwfMovieWalk walk = WalkSwfMovie(stream.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;
  EXPECT_EQ(walk.tagCounts.at(kSwfTagDefineBitsLossless), 1);
  const auto* asPicture = static_cast<const CFlashPicture*>(placed);
  EXPECT_NE(asPicture->BitmapId(), 0);
  EXPECT_TRUE(placed->HasShadow());
}

TEST(FlashPictures, PatternFillsCarryTheirCellInEveryShape) {
  CFlashMovie movie(PictureTestUnits());
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  auto box = std::make_unique<CFlashObject>();
  auto outline = std::make_unique<CFlashShapeBuilder>();
  outline->m_path.Add(CFlashCurve::Point({0, 0}));
  outline->m_path.Add(CFlashCurve::Line({0, 0}, {100, 0}));
  outline->m_path.Add(CFlashCurve::Line({100, 0}, {100, 100}));
  outline->m_path.Add(CFlashCurve::Line({100, 100}, {0, 0}));
  box->AddPath(std::move(outline));
  // The highest bit of a row is its leftmost cell: 0x80 in row 0 sets cell 0, and 1 in row 7 sets
  // cell 7 * 8 + 7 = 63.
  const uint8_t rows[8] = {0x80, 0, 0, 0, 0, 0, 0, 1};
  box->m_fill.SetPattern(rows);
  box->m_shadowFill.SetPattern(rows);
  EXPECT_EQ(box->m_fill.pattern[0], 1);
  EXPECT_EQ(box->m_fill.pattern[1], 0);
  EXPECT_EQ(box->m_fill.pattern[63], 1);
  frame->AddClip(std::move(box), frame->Root());
  movie.AddFrame(std::move(frame), -1);
  movie.Build();
  FMovie& swf = movie.Swf();
  int bitmaps = 0;
  for (const auto& tag : swf.Tags()) {
    if (auto* b = dynamic_cast<const FDTDefineBitsLossless*>(tag.get())) {
      ++bitmaps;
      EXPECT_EQ(b->Format(), kSwfBitmapColourMapped);
      EXPECT_EQ(b->Width(), 8);
      EXPECT_TRUE(b->Failure().empty());
    }
  }
  // The object and its shadow use the same pattern, yet each gets a bitmap of its own; the cells
  // are not shared.
  EXPECT_EQ(bitmaps, 2);  // main shape and shadow
}

TEST(FlashPictures, GradientTextures) {
  const FlashRgb white{255, 255, 255}, black{0, 0, 0};
  // The weight selects between the two colours: 1 gives the first one, white, and 0 the second,
  // black.
  const std::vector<uint32_t> t = FlashGradientTexture(6, white, black);
  ASSERT_EQ(t.size(), 128u * 128u);
  EXPECT_EQ(t.front(), 0x000000u);  // weight 0 at the top left
  EXPECT_EQ(t.back(), 0xFFFFFFu);   // weight 1 at the bottom right
  // Each of these kinds is compared with kind 6 only, not with the others. The top byte of every
  // pixel has to stay 0.
  for (int kind : {7, 8, 9, 10, 16, 17, 18, 19}) {
    const std::vector<uint32_t> other = FlashGradientTexture(kind, white, black);
    EXPECT_NE(other, t) << kind;
    for (uint32_t p : other) ASSERT_EQ(p >> 24, 0u);
  }
}
