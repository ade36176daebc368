// Movies built from small pages of Flash objects: their frames, actions, depths and styles, read
// back through a walker that plays the display list as a player would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object_styles.h"
#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"

namespace {

// Every movie in these tests is built with the same units, so the coordinates passed to the
// helpers below mean the same in all of them.
CFlashMovieUnits MovieTestUnits() {
  return *CFlashMovieUnits::Make(1000, 750, kFlashUnitsTimes8, kFlashFrameRate, 1.0, 1.0, nullptr);
}

// A rectangle object of the page, in export units.
std::unique_ptr<CFlashObject> MovieTestBox(const CFlashMovie& movie, double x, double y, double w, double h) {
  // The path starts with a point that fixes its first corner, followed by four lines that each
  // begin where the last one ended. The fourth returns to (x, y) and closes the outline.
  auto object = std::make_unique<CFlashObject>();
  auto outline = std::make_unique<CFlashShapeBuilder>();
  outline->m_path.Add(CFlashCurve::Point({x, y}));
  outline->m_path.Add(CFlashCurve::Line({x, y}, {x + w, y}));
  outline->m_path.Add(CFlashCurve::Line({x + w, y}, {x + w, y + h}));
  outline->m_path.Add(CFlashCurve::Line({x + w, y + h}, {x, y + h}));
  outline->m_path.Add(CFlashCurve::Line({x, y + h}, {x, y}));
  // The same rectangle as bare points, closed by repeating the first corner as the fifth. It must
  // match the path above, because one test switches a box's pen to dashed.
  outline->m_dashPolyline = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
  object->AddPath(std::move(outline));
  object->SetBounds(movie, x, y, x + w, y + h);
  return object;
}

// A line with an arrowhead at its end.
std::unique_ptr<CFlashObject> MovieTestArrow(const CFlashMovie& movie, double x0, double x1, double y) {
  auto object = std::make_unique<CFlashObject>();
  auto outline = std::make_unique<CFlashShapeBuilder>();
  outline->m_path.Add(CFlashCurve::Point({x0, y}));
  outline->m_path.Add(CFlashCurve::Line({x0, y}, {x1, y}));
  outline->m_filledOutline = false;
  // A nonzero end kind gives the path its arrowhead. The tip sits on the line's last point with
  // angle 0.0, so callers pass x1 greater than x0.
  outline->m_end.m_kind = 4;
  outline->m_end.SetTip(movie.Units(), x1, y, 0.0);
  object->AddPath(std::move(outline));
  object->m_fill.type = kFlashFillNone;
  // The line itself has no height, so the bounds reach 10 units above and below it.
  object->SetBounds(movie, x0, y - 10, x1, y + 10);
  return object;
}

// The defaults describe a page with one box, no timer and an advance on click, so `{{}}` in a test
// means a movie with one such page.
struct MovieTestPage {
  int boxes = 1;
  // In milliseconds: 5000 is the 5 s timer of the playback test.
  int32_t delay = 0;
  bool click = true;
  // With -1 the pages are labelled by their order, Frame0, Frame1 and so on. Any other value used
  // here becomes the number in the label.
  int pageNumber = -1;
};

// Adds the pages in order and the background last, and returns the movie unbuilt. A frame needs
// its root attached first, since every AddClip call names the group it adds to.
std::unique_ptr<CFlashMovie> MovieTestMovie(const std::vector<MovieTestPage>& pages) {
  auto movie = std::make_unique<CFlashMovie>(MovieTestUnits());
  for (const MovieTestPage& p : pages) {
    auto frame = std::make_unique<CFlashFrame>();
    frame->AttachRoot(std::make_unique<CFlashGroup>(), *movie);
    frame->m_delay = p.delay;
    frame->m_advanceOnClick = p.click;
    for (int i = 0; i < p.boxes; ++i) {
      // The frame takes ownership and hands back a plain pointer, through which the shadow is set
      // afterwards. Boxes are 100 wide but step by 30, so box 0 spans 50 to 150 and box 1 spans 80
      // to 180: neighbours overlap.
      CFlashObject* box = frame->AddClip(MovieTestBox(*movie, 50 + 30 * i, 50, 100, 60), frame->Root());
      box->m_shadowFill.type = kFlashFillSolid;
      box->m_shadowDx = 5;
      box->m_shadowDy = 5;
      frame->AddClip(MovieTestArrow(*movie, 100, 400, 300 + 10 * i), frame->Root());
    }
    movie->AddFrame(std::move(frame), p.pageNumber);
  }
  auto background = std::make_unique<CFlashBackground>();
  background->AttachRoot(std::make_unique<CFlashGroup>(), *movie);
  // The stage has to be attached before other clips are added, because the mask test expects it as
  // the background's first clip, named "bgClip0".
  background->AttachStage(*movie);
  background->AddClip(MovieTestBox(*movie, 0, 0, 1000, 40), background->Root());
  movie->AddFrame(std::move(background), -1);
  return movie;
}

// Builds the movie and serialises it. The movie stays filled afterwards, so callers can also
// inspect `movie.Swf()`; some call this only for the build and drop the bytes. A failed write is
// recorded without stopping, as gtest's fatal assertions need a function returning void.
std::vector<uint8_t> MovieTestBytes(CFlashMovie& movie) {
  movie.Build();
  FMovie& swf = movie.Swf();
  FBitStream stream;
  std::string failure;
  EXPECT_TRUE(swf.WriteSwf(stream, movie.StageTwipsWidth(), movie.StageTwipsHeight(), kFlashFrameRate, &failure))
      << failure;
  return stream.Bytes();
}

// The strings every Push of the movie's frame scripts carries, in order.
std::vector<std::string> MovieTestPushes(const FMovie& swf) {
  // Only the movie's own tag list is searched; scripts held in a sprite's separate list are not
  // gathered.
  std::vector<std::string> out;
  for (const auto& tag : swf.Tags())
    if (auto* script = dynamic_cast<const FCTDoAction*>(tag.get()))
      for (const auto& action : script->actions)
        if (auto* push = dynamic_cast<const FActionPush*>(action.get())) out.push_back(push->value.bytes());
  return out;
}

// Collects the movie's tags of one type in file order. The pointers are borrowed, so they last
// only as long as the movie that owns the tags.
template <class Tag>
std::vector<const Tag*> MovieTestTags(const FMovie& swf) {
  std::vector<const Tag*> out;
  for (const auto& tag : swf.Tags())
    if (auto* t = dynamic_cast<const Tag*>(tag.get())) out.push_back(t);
  return out;
}

}  // namespace

// Each page takes 4 frames however many objects it holds, plus its delay. Three pages give 12; a
// 5000 ms delay adds 100 frames, which is 20 per second, so two timed pages give 2 * (4 + 100) =
// 208.
TEST(FlashMovie, PagesPlayWithoutPlacingTwiceAtADepth) {
  struct Case {
    const char* what;
    std::vector<MovieTestPage> pages;
    int frames;
  } cases[] = {
      {"one page waiting for a click", {{}}, 4},
      {"three pages of several objects", {{.boxes = 3}, {.boxes = 1}, {.boxes = 2}}, 12},
      {"a timer of 5 s", {{.delay = 5000, .click = false}, {.delay = 5000, .click = false}}, 2 * (4 + 100)},
      {"no objects", {{.boxes = 0}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto movie = MovieTestMovie(c.pages);
    // The walker reads the written bytes and not the tags in memory, so the writer is tested along
    // with the build.
    const SwfMovieWalk walk = WalkSwfMovie(MovieTestBytes(*movie));
    EXPECT_TRUE(walk.ok) << walk.problem;
    EXPECT_EQ(walk.frameCount, c.frames);
    EXPECT_EQ(walk.stageWidth, movie->StageTwipsWidth());
    EXPECT_EQ(walk.frameRate, kFlashFrameRate);
  }
}

TEST(FlashMovie, LabelsAndTheNextPage) {
  struct Case {
    std::vector<MovieTestPage> pages;
    std::vector<std::string> labels;
  } cases[] = {
      {{{}, {}, {}}, {"Frame0", "Frame1", "Frame2"}},
      // A background page at document position 2 is skipped; the labels keep the page numbers.
      {{{.pageNumber = 0}, {.pageNumber = 2}, {.pageNumber = 3}}, {"Frame0", "Frame2", "Frame3"}},
  };
  for (const Case& c : cases) {
    auto movie = MovieTestMovie(c.pages);
    MovieTestBytes(*movie);
    const FMovie& swf = movie->Swf();
    std::vector<std::string> labels;
    for (const FCTFrameLabel* label : MovieTestTags<FCTFrameLabel>(swf)) labels.push_back(label->label.bytes());
    EXPECT_EQ(labels, c.labels);
    // "NF" takes the next page's label, and after the last page the empty text.
    const std::vector<std::string> pushes = MovieTestPushes(swf);
    std::vector<std::string> next;
    // A push of "NF" is followed by its value, and counts only if "Btn" or the end of the list
    // comes next. Thus "NF", "Frame1", "Btn" yields "Frame1". Writing the bound as `i + 1 < size`
    // keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < pushes.size(); ++i)
      if (pushes[i] == "NF" && (i + 2 >= pushes.size() || pushes[i + 2] == "Btn")) next.push_back(pushes[i + 1]);
    // Reads labels 1 and 2 directly, so every case here needs exactly three pages.
    EXPECT_EQ(next, (std::vector<std::string>{c.labels[1], c.labels[2], ""}));
  }
}

// A timed page without click gets no controller, just like a page with neither. Where one is
// placed it must also be removed, so both counts are compared with the same number.
TEST(FlashMovie, ClickControllerOnlyWhenPagesAdvanceOnClick) {
  struct Case {
    bool click;
    int32_t delay;
    size_t controllers;
  } cases[] = {{true, 0, 1}, {false, 0, 0}, {false, 3000, 0}};
  for (const Case& c : cases) {
    auto movie = MovieTestMovie({{.delay = c.delay, .click = c.click}});
    const SwfMovieWalk walk = WalkSwfMovie(MovieTestBytes(*movie));
    const FMovie& swf = movie->Swf();
    EXPECT_TRUE(walk.ok) << walk.problem;
    size_t placed = 0;
    // The comparison adds 1 for each placement at the controller's depth and 0 for the rest.
    for (const FCTPlaceObject2* p : MovieTestTags<FCTPlaceObject2>(swf)) placed += p->depth == kFlashControllerDepth;
    EXPECT_EQ(placed, c.controllers);
    size_t removed = 0;
    for (const FCTRemoveObject* r : MovieTestTags<FCTRemoveObject>(swf)) removed += r->depth == kFlashControllerDepth;
    EXPECT_EQ(removed, c.controllers);
  }
}

TEST(FlashMovie, StageIsMaskedByItsRectangle) {
  auto movie = MovieTestMovie({{}});
  MovieTestBytes(*movie);
  const FMovie& swf = movie->Swf();
  const auto placements = MovieTestTags<FCTPlaceObject2>(swf);
  const FCTPlaceObject2* mask = nullptr;
  for (const FCTPlaceObject2* p : placements)
    if (p->hasClipDepth) mask = p;
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->depth, kFlashStageMaskDepth);
  // The largest 16-bit depth, so the mask clips everything placed above it.
  EXPECT_EQ(mask->clipDepth, 0xFFFF);
  const CFlashObject& stage = *movie->Background()->Clips().front();
  EXPECT_EQ(mask->characterId, stage.MainShapeId());
  EXPECT_EQ(stage.m_depth, kFlashFirstBackgroundDepth);
  EXPECT_EQ(stage.m_name, "bgClip0");
  EXPECT_EQ(movie->PageFrames()[0]->Clips()[0]->m_name, "Clip0");
  // Clip 0 is the box and clip 1 its arrow, so this shows that consecutive clips take consecutive
  // depths.
  EXPECT_EQ(movie->PageFrames()[0]->Clips()[1]->m_depth, kFlashFirstPageDepth + 1);
}

TEST(FlashObjects, ShadowStyles) {
  struct Case {
    const char* what;
    int32_t fill;
    size_t shadowFills, shadowLines;
  } cases[] = {{"filled: the shadow has the fill and no outline", kFlashFillSolid, 1, 0},
               {"unfilled: the outline in the shadow colour", kFlashFillNone, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CFlashMovie movie(MovieTestUnits());
    auto box = MovieTestBox(movie, 0, 0, 100, 50);
    box->m_fill.type = c.fill;
    box->m_shadowFill.type = kFlashFillSolid;
    // Three different channel values, so that swapped red and blue would show up in the checks
    // below.
    box->m_shadowFill.first = {10, 20, 30};
    // Only inside a build does the object reach the SWF movie.
    auto frame = std::make_unique<CFlashFrame>();
    frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
    // The box moves into the frame and the frame into the movie. This pointer is kept because the
    // shape ids are asked for after the build.
    CFlashObject* object = frame->AddClip(std::move(box), frame->Root());
    movie.AddFrame(std::move(frame), -1);
    movie.Build();
  const FMovie& swf = movie.Swf();
    ASSERT_TRUE(object->HasShadow());
    const FDTDefineShape* shadow = nullptr;
    // The object's main shape may be a tag of the same type, so the shadow is picked out by its
    // character id.
    for (const FDTDefineShape* s : MovieTestTags<FDTDefineShape>(swf))
      if (s->GetCharacterId() == object->ShadowShapeId()) shadow = s;
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->FillStyleCount(), c.shadowFills);
    EXPECT_EQ(shadow->LineStyleCount(), c.shadowLines);
    if (c.shadowLines) {
      EXPECT_EQ(shadow->Shape()->lineStyles[0].colour.red, 10);
      EXPECT_EQ(shadow->Shape()->lineStyles[0].colour.blue, 30);
    }
  }
}

TEST(FlashObjects, PartsOfAnObjectEachTakeTheirOwnDepth) {
  CFlashMovie movie(MovieTestUnits());
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  auto box = MovieTestBox(movie, 0, 0, 200, 100);
  // Shadow, dashes and end mark are all switched on so that the object consists of several parts,
  // which are gathered in one sprite.
  box->m_shadowFill.type = kFlashFillSolid;
  box->m_pen.style = kFlashPenDashed;
  box->m_linePattern = 2;
  box->Paths()[0]->m_end.m_kind = 2;
  box->SetAlpha(128);
  CFlashObject* object = frame->AddClip(std::move(box), frame->Root());
  movie.AddFrame(std::move(frame), -1);
  movie.Build();
  const FMovie& swf = movie.Swf();
  const FDTSprite* parts = nullptr;
  for (const FDTSprite* s : MovieTestTags<FDTSprite>(swf))
    if (s->GetCharacterId() == object->PartsSpriteId()) parts = s;
  ASSERT_NE(parts, nullptr);
  // Shadow, its arrowhead, shape, dashes, arrowhead: one depth each, bottom to top.
  std::vector<int> depths;
  std::vector<uint16_t> ids;
  // A sprite has its own tag list and its own depths, which is why these start at 1 whatever the
  // object's depth in the movie.
  for (const auto& tag : parts->Tags())
    if (auto* p = dynamic_cast<const FCTPlaceObject2*>(tag.get())) {
      depths.push_back(p->depth);
      ids.push_back(p->characterId);
    }
  EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 4, 5}));
  // Must stop the test on failure, since the ids are indexed next.
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], object->ShadowShapeId());
  EXPECT_EQ(ids[2], object->MainShapeId());
  EXPECT_EQ(ids[1], ids[4]);  // the arrowhead, once tinted as shadow
  // The object itself is one placement at its depth, with its transparency.
  size_t atDepth = 0;
  for (const FCTPlaceObject2* p : MovieTestTags<FCTPlaceObject2>(swf))
    if (p->depth == object->m_depth) {
      ++atDepth;
      ASSERT_TRUE(p->colourTransform.has_value());
      EXPECT_EQ(p->colourTransform->multiply[3], 128);
    }
  EXPECT_EQ(atDepth, 1u);
}

// For the 100 by 50 box the linear kinds scale by twice each side, 200 and 100, around the centre
// (50, 25). Kind 1 negates both scales. Kinds 2 and 3 put the same sizes into the skews with
// opposite signs, turning the gradient a quarter.
TEST(FlashObjects, GradientMatrices) {
  const CFlashTwipsRect box{0, 0, 100, 50};
  struct Case {
    int32_t kind;
    int32_t scaleX, scaleY, skew0, skew1, tx, ty;
    bool linear;
  } cases[] = {
      {0, 200, 100, 0, 0, 50, 25, true},
      {1, -200, -100, 0, 0, 50, 25, true},
      {2, 0, 0, 100, -200, 50, 25, true},
      {3, 0, 0, -100, 200, 50, 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const FMatrix m = FlashGradientMatrix(c.kind, box);
    EXPECT_EQ(m.scaleX(), c.scaleX);
    EXPECT_EQ(m.scaleY(), c.scaleY);
    EXPECT_EQ(m.rotateSkew0(), c.skew0);
    EXPECT_EQ(m.rotateSkew1(), c.skew1);
    EXPECT_EQ(m.translateX(), c.tx);
    EXPECT_EQ(m.translateY(), c.ty);
    EXPECT_EQ(!FlashGradientIsRadial(c.kind), c.linear);
  }
  // Radial kinds reach the corners: widened by (d/h + d/w) / 2, and from a corner twice as wide.
  const FMatrix radial = FlashGradientMatrix(11, box);
  EXPECT_EQ(radial.translateX(), 0);
  // The diagonal is about 111.8, so the ratios are 2.236 and 1.118 with a mean of 1.677. That
  // widens 200 to 335 after truncation, and the corner start doubles it to 670.
  EXPECT_EQ(radial.scaleX(), 2 * static_cast<int32_t>(200 * (std::hypot(100.0, 50.0) / 50 + std::hypot(100.0, 50.0) / 100) / 2));
  // A flat box does not divide by its zero side.
  EXPECT_EQ(FlashGradientMatrix(15, {0, 0, 100, 0}).scaleY(), 0);
}

// AddClip returns null once the background is full, which ends the loop. No stage is attached
// here, so the whole capacity goes to the clips counted.
TEST(FlashObjects, PagesHoldAsManyObjectsAsTheyHaveDepthsFor) {
  CFlashMovie movie(MovieTestUnits());
  CFlashBackground background;
  background.AttachRoot(std::make_unique<CFlashGroup>(), movie);
  size_t added = 0;
  while (background.AddClip(std::make_unique<CFlashObject>(), background.Root())) ++added;
  EXPECT_EQ(added, kFlashMaxBackgroundClips);
  // Even the last clip of a full background stays below the depth reserved for the previous page.
  EXPECT_LT(background.Clips().back()->m_depth, kFlashPreviousPageDepth);
}
