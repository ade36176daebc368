// Appearance and disappearance effects on the Flash objects: frame counts, the start of each mode
// with its clip actions, and the frames, offsets, masks and alphas every kind writes into the
// object's effect sprite; a movie of every kind read back by the walker and by swf-parser.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formats/flash/effects/flash_animation.h"
#include "formats/flash/effects/flash_effect_masks.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_shape_records.h"
#include "tests/formats/flash/swf/swf_movie_walker.h"
#include "tests/formats/flash/swf/swf_peer_run.h"
#include "tests/support/temp_folder.h"

namespace {

// The object every effect runs on: 2000 x 1000 twips at (1000, 500) on an 11000 x 8000 stage.
constexpr CFlashTwipsRect kEffectTestBounds{1000, 500, 3000, 1500};

std::unique_ptr<CFlashObject> EffectTestBox(const CFlashMovie& movie, const CFlashTwipsRect& bounds) {
  auto object = std::make_unique<CFlashObject>();
  const double x0 = bounds.xmin, y0 = bounds.ymin, x1 = bounds.xmax, y1 = bounds.ymax;
  auto outline = std::make_unique<CFlashShapeBuilder>();
  outline->m_path.Add(CFlashCurve::Point({x0, y0}));
  outline->m_path.Add(CFlashCurve::Line({x0, y0}, {x1, y0}));
  outline->m_path.Add(CFlashCurve::Line({x1, y0}, {x1, y1}));
  outline->m_path.Add(CFlashCurve::Line({x1, y1}, {x0, y1}));
  outline->m_path.Add(CFlashCurve::Line({x0, y1}, {x0, y0}));
  object->AddPath(std::move(outline));
  object->SetBounds(movie, x0, y0, x1, y1);
  return object;
}

struct EffectTestRun {
  std::unique_ptr<CFlashMovie> movie;
  CFlashObject* object = nullptr;
  const FDTSprite* sprite = nullptr;
  const FCTPlaceObject2EXT* placement = nullptr;
};

using EffectTestSetup = std::function<void(CFlashObject&)>;

// A page of one object per setup, the movie built; the run describes the first object.
EffectTestRun RunEffects(const std::vector<EffectTestSetup>& setups, const CFlashTwipsRect& bounds = kEffectTestBounds) {
  EffectTestRun run;
  run.movie = std::make_unique<CFlashMovie>(
      *CFlashMovieUnits::Make(11000, 8000, kFlashUnitsTwips, kFlashFrameRate, 1.0, 1.0, nullptr));
  CFlashMovie& movie = *run.movie;
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  for (const EffectTestSetup& setup : setups) {
    CFlashObject* object = frame->AddClip(EffectTestBox(movie, bounds), frame->Root());
    setup(*object);
    if (!run.object) run.object = object;
  }
  movie.AddFrame(std::move(frame), -1);
  auto background = std::make_unique<CFlashBackground>();
  background->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  background->AttachStage(movie);
  movie.AddFrame(std::move(background), -1);
  movie.Build();
  for (const auto& tag : movie.Swf().Tags()) {
    if (const auto* sprite = dynamic_cast<const FDTSprite*>(tag.get()))
      if (sprite->GetCharacterId() == run.object->EffectSpriteId()) run.sprite = sprite;
    if (const auto* place = dynamic_cast<const FCTPlaceObject2EXT*>(tag.get()))
      if (run.object->EffectSpriteId() && place->characterId == run.object->EffectSpriteId()) run.placement = place;
  }
  return run;
}

EffectTestRun RunEffect(const EffectTestSetup& setup, const CFlashTwipsRect& bounds = kEffectTestBounds) {
  return RunEffects({setup}, bounds);
}

EffectTestSetup Appear(int32_t kind, int32_t startMode = kFlashStartImmediately, int32_t duration = 1000,
                       int32_t delay = 0) {
  return [=](CFlashObject& o) {
    o.m_appearance.m_kind = kind;
    o.m_appearance.m_startMode = startMode;
    o.m_appearance.m_duration = duration;
    o.m_appearance.m_delay = delay;
  };
}

EffectTestSetup AppearAndDisappear(int32_t appearKind, int32_t disappearKind, int32_t startMode, int32_t duration,
                                   int32_t delay = 0) {
  return [=](CFlashObject& o) {
    Appear(appearKind, startMode, duration, delay)(o);
    o.m_disappearance.m_kind = disappearKind;
    o.m_disappearance.m_startMode = startMode;
    o.m_disappearance.m_duration = duration;
    o.m_disappearance.m_delay = delay;
  };
}

// The actions of a script, a push as its string in quotes, anything else as its code.
std::string EffectTestScript(const FActionList& actions) {
  std::string out;
  for (const auto& action : actions) {
    if (!out.empty()) out += ' ';
    if (const auto* push = dynamic_cast<const FActionPush*>(action.get())) out += "'" + push->value.bytes() + "'";
    else if (const auto* branch = dynamic_cast<const FActionIf*>(action.get())) out += "If" + std::to_string(branch->offset);
    else out += std::to_string(action->Code());
  }
  return out;
}

// The sprite's tags as short words: F frame, A{script}, P<depth>[m][@x,y][/clip][:name], R<depth>,
// R2:<depth>.
std::vector<std::string> EffectTestTags(const FDTSprite& sprite) {
  std::vector<std::string> tags;
  for (const auto& tag : sprite.Tags()) {
    if (tag->IsShowFrame()) {
      tags.push_back("F");
    } else if (const auto* script = dynamic_cast<const FCTDoAction*>(tag.get())) {
      tags.push_back("A{" + EffectTestScript(script->actions) + "}");
    } else if (const auto* place = dynamic_cast<const FCTPlaceObject2*>(tag.get())) {
      std::string word = "P" + std::to_string(place->depth) + (place->move ? "m" : "");
      if (place->matrix)
        word += "@" + std::to_string(place->matrix->translateX()) + "," + std::to_string(place->matrix->translateY());
      if (place->hasClipDepth) word += "/" + std::to_string(place->clipDepth);
      if (place->name) word += ":" + place->name->bytes();
      tags.push_back(word);
    } else if (const auto* remove = dynamic_cast<const FCTRemoveObject*>(tag.get())) {
      tags.push_back("R" + std::to_string(remove->depth));
    } else if (const auto* remove2 = dynamic_cast<const FCTRemoveObject2*>(tag.get())) {
      tags.push_back("R2:" + std::to_string(remove2->depth));
    } else {
      tags.push_back("?");
    }
  }
  return tags;
}

std::vector<std::string> EffectTestSlice(const std::vector<std::string>& tags, size_t from, size_t count) {
  if (from >= tags.size()) return {};
  return std::vector<std::string>(tags.begin() + static_cast<std::ptrdiff_t>(from),
                                  tags.begin() + static_cast<std::ptrdiff_t>(std::min(tags.size(), from + count)));
}

int EffectTestFrames(const std::vector<std::string>& tags) {
  int frames = 0;
  for (const std::string& tag : tags) frames += tag == "F";
  return frames;
}

// The mask shapes of a one-object run in order: the shapes the effects defined.
std::vector<const FDTDefineShape*> EffectTestMasks(const EffectTestRun& run) {
  std::vector<const FDTDefineShape*> masks;
  for (const auto& tag : run.movie->Swf().Tags())
    if (const auto* shape = dynamic_cast<const FDTDefineShape*>(tag.get()))
      if (shape->GetCharacterId() > run.object->EffectSpriteId()) masks.push_back(shape);
  return masks;
}

// The summed width of a mask's rectangles (their second edge).
int64_t EffectTestMaskWidth(const FDTDefineShape& shape) {
  int64_t width = 0;
  int edge = 0;
  for (const auto& record : shape.Shape()->records) {
    if (dynamic_cast<const FShapeRecChange*>(record.get())) edge = 0;
    if (const auto* straight = dynamic_cast<const FShapeRecEdgeStraight*>(record.get()))
      if (++edge == 2) width += straight->dx;
  }
  return width;
}

}  // namespace

TEST(FlashEffects, ClassesAndStepCounts) {
  struct Case {
    int32_t kind;
    bool appearance;
    int32_t duration;
    int effectClass;
    int32_t steps;
  } cases[] = {
      {-1, true, 1000, kFlashEffectClassNone, 20},     {0, true, 1000, kFlashEffectClassInstant, 0},
      {0, false, 1000, kFlashEffectClassInstant, 20},  {1, true, 1000, kFlashEffectClassMovement, 20},
      {8, false, 1000, kFlashEffectClassMovement, 20}, {9, true, 1000, kFlashEffectClassMask, 19},
      {22, true, 1000, kFlashEffectClassMask, 19},     {22, false, 1000, kFlashEffectClassMask, 20},
      {10, true, 1000, kFlashEffectClassAlpha, 20},    {15, true, 1000, kFlashEffectClassAlpha, 20},
      {16, false, 1000, kFlashEffectClassAlpha, 20},   {28, true, 50, kFlashEffectClassMask, 0},
      {1, true, 50, kFlashEffectClassMovement, 1},     {1, true, 49, kFlashEffectClassMovement, 0},
      {29, true, 1000, kFlashEffectClassNone, 20},     {1, true, -500, kFlashEffectClassMovement, 0},
      // A duration of any length takes no more frames than a movie counts.
      {1, true, INT32_MAX, kFlashEffectClassMovement, 65535},
  };
  for (const Case& c : cases) {
    CFlashAnimAppearance appearance;
    CFlashAnimDisappearance disappearance;
    CFlashAnimation& effect = c.appearance ? static_cast<CFlashAnimation&>(appearance) : disappearance;
    effect.m_kind = c.kind;
    effect.m_duration = c.duration;
    EXPECT_EQ(effect.GetEffectClass(), c.effectClass) << c.kind;
    EXPECT_EQ(effect.GetFrameCount(), c.steps) << c.kind << " " << c.duration;
  }
  EXPECT_EQ(CFlashAnimation().GetDirection(), 0);
  EXPECT_EQ(CFlashAnimAppearance().GetDirection(), 1);
  EXPECT_EQ(CFlashAnimDisappearance().GetDirection(), 2);
}

TEST(FlashEffects, AnObjectWithoutEffectsIsPlacedDirectly) {
  const EffectTestRun run = RunEffect([](CFlashObject&) {});
  EXPECT_EQ(run.object->EffectSpriteId(), 0);
  EXPECT_EQ(run.object->ContentSpriteId(), 0);
  EXPECT_EQ(run.sprite, nullptr);
  // A page root with an effect still places its page: no transition is written for it.
  const EffectTestRun rooted = RunEffect([](CFlashObject& o) { Appear(22)(*o.m_frame->Root()); });
  EXPECT_EQ(rooted.object->EffectSpriteId(), 0);
  bool placed = false;
  for (const auto& tag : rooted.movie->Swf().Tags())
    if (const auto* place = dynamic_cast<const FCTPlaceObject2*>(tag.get()))
      placed = placed || (place->characterId == rooted.object->PartsSpriteId() && place->depth == rooted.object->m_depth);
  EXPECT_TRUE(placed);
}

TEST(FlashEffects, ClickStartWaitsInAStoppedFrame) {
  const EffectTestRun run = RunEffect(Appear(22, kFlashStartOnClick));
  ASSERT_NE(run.sprite, nullptr);
  const std::vector<std::string> tags = EffectTestTags(*run.sprite);
  EXPECT_EQ(EffectTestSlice(tags, 0, 4),
            (std::vector<std::string>{"A{'Event' '0' 29}", "A{7}", "F", "F"}));
  // Then 19 mask steps: mask below the object clipping its depth, the object once, a frame.
  EXPECT_EQ(EffectTestSlice(tags, 4, 4), (std::vector<std::string>{"P999/1001", "P1000:Obj", "F", "R999"}));
  EXPECT_EQ(EffectTestSlice(tags, 8, 3), (std::vector<std::string>{"P999/1001", "F", "R999"}));
  EXPECT_EQ(run.object->EffectFrameCount(), 21);
  // The hold frames keep the last picture.
  EXPECT_EQ(EffectTestSlice(tags, tags.size() - 3, 3), (std::vector<std::string>{"F", "A{5}", "F"}));
  EXPECT_EQ(EffectTestFrames(tags), 23);
  ASSERT_NE(run.placement, nullptr);
  ASSERT_EQ(run.placement->clipActions.size(), 3u);
  EXPECT_EQ(run.placement->clipActions[0]->eventFlags, kSwfEventLoad);
  EXPECT_EQ(run.placement->clipActions[1]->eventFlags, kSwfEventEnterFrame);
  EXPECT_EQ(run.placement->clipActions[2]->eventFlags, kSwfEventMouseUp);
  EXPECT_EQ(EffectTestScript(run.placement->clipActions[2]->actions), "'Event' 28 '/' 32 'Btn' 28 '' 32 17 If1 6");
  EXPECT_TRUE(run.placement->clipActions[0]->actions.empty());
  ASSERT_TRUE(run.placement->name);
  EXPECT_EQ(run.placement->name->bytes(), "Clip0");
  // The masks: the first W/19 wide, the last the whole object.
  const std::vector<const FDTDefineShape*> masks = EffectTestMasks(run);
  ASSERT_EQ(masks.size(), 19u);
  EXPECT_EQ(EffectTestMaskWidth(*masks[0]), 2000 / 19);
  EXPECT_EQ(EffectTestMaskWidth(*masks[18]), 2000);
}

TEST(FlashEffects, DelayedStartCountsFramesDown) {
  struct Case {
    int32_t kind;
    int32_t delay;
    std::string load;
    std::string enter;
  } cases[] = {
      {0, 2500, "'fd' '50' 29 '' '7' '0' 35 7", "'fd' 'fd' 28 '1' 11 29 'fd' 28 If19 6 '' '7' '1' 35"},
      {22, 2500, "'fd' '50' 29 7", "'fd' 'fd' 28 '1' 11 29 'fd' 28 If1 6"},
      {0, 40, "'fd' '0' 29", "'fd' 'fd' 28 '1' 11 29 'fd' 28 If1 6"},
  };
  for (const Case& c : cases) {
    const EffectTestRun run = RunEffect(Appear(c.kind, kFlashStartAfterDelay, 1000, c.delay));
    ASSERT_NE(run.placement, nullptr);
    ASSERT_EQ(run.placement->clipActions.size(), 3u);
    EXPECT_EQ(EffectTestScript(run.placement->clipActions[0]->actions), c.load) << c.kind << " " << c.delay;
    EXPECT_EQ(EffectTestScript(run.placement->clipActions[1]->actions), c.enter) << c.kind << " " << c.delay;
    EXPECT_EQ(EffectTestTags(*run.sprite)[0], "A{'Event' '1' 29}");
  }
  // A delayed disappearance waits the delay less two frames; at two frames it waits none.
  struct Wait {
    int32_t delay;
    std::vector<std::string> start;
  } waits[] = {
      {500, {"A{'fd' '8' 29 7}", "F", "R1000"}},
      {100, {"R1000"}},
  };
  for (const Wait& w : waits) {
    const EffectTestRun run = RunEffect(AppearAndDisappear(0, 0, kFlashStartAfterDelay, 1000, w.delay));
    const std::vector<std::string> tags = EffectTestTags(*run.sprite);
    // The appearance: its variable, the placing frame; no hold frames before a disappearance.
    ASSERT_EQ(EffectTestSlice(tags, 0, 3), (std::vector<std::string>{"A{'Event' '1' 29}", "P1000:Obj", "F"}));
    EXPECT_EQ(EffectTestSlice(tags, 3, w.start.size()), w.start) << w.delay;
  }
}

TEST(FlashEffects, InstantKindShowsAndRemovesAtOnce) {
  const EffectTestRun shown = RunEffect(Appear(0));
  EXPECT_EQ(EffectTestTags(*shown.sprite),
            (std::vector<std::string>{"P1000:Obj", "F", "F", "F", "F", "F", "A{5}", "F"}));
  EXPECT_EQ(shown.object->EffectFrameCount(), 4);
  const EffectTestRun both = RunEffect(AppearAndDisappear(0, 0, kFlashStartImmediately, 1000));
  EXPECT_EQ(EffectTestTags(*both.sprite),
            (std::vector<std::string>{"P1000:Obj", "F", "R1000", "F", "F", "F", "F", "F", "F", "A{5}", "F"}));
}

TEST(FlashEffects, MovementsStartOffStageAndStepByStep) {
  struct Case {
    int32_t kind;
    bool appearance;
    std::vector<std::string> first;
    std::string last;
  } cases[] = {
      // (1000 + 2000) / 19 = 157 per step, ending 17 twips short.
      {1, true, {"P1000@-3000,0:Obj", "F", "P1000m@-2843,0:Obj"}, "P1000m@-17,0:Obj"},
      {3, true, {"P1000@0,-1500:Obj", "F", "P1000m@0,-1422:Obj"}, "P1000m@0,-18:Obj"},
      {7, true, {"P1000@10000,7500:Obj", "F", "P1000m@9474,7106:Obj"}, "P1000m@6,14:Obj"},
      // Out to the right: (1000 - 11000) / 19 = -526 per step.
      {2, false, {"P1000:Obj", "F", "P1000m@526,0:Obj"}, "P1000m@9994,0:Obj"},
      {4, false, {"P1000:Obj", "F", "P1000m@0,394:Obj"}, "P1000m@0,7486:Obj"},
  };
  for (const Case& c : cases) {
    const EffectTestRun run = c.appearance ? RunEffect(Appear(c.kind))
                                           : RunEffect(AppearAndDisappear(0, c.kind, kFlashStartImmediately, 1000));
    std::vector<std::string> tags = EffectTestTags(*run.sprite);
    if (!c.appearance) tags.erase(tags.begin(), tags.begin() + 3);  // the instant appearance and its removal
    EXPECT_EQ(EffectTestSlice(tags, 0, 3), c.first) << c.kind;
    ASSERT_GE(tags.size(), 40u);
    EXPECT_EQ(tags[38], c.last) << c.kind;
  }
  // A distance shorter than the steps gives a step of zero: nothing is written for the kind.
  const EffectTestRun still = RunEffect(Appear(1), CFlashTwipsRect{0, 0, 10, 10});
  EXPECT_EQ(EffectTestTags(*still.sprite), (std::vector<std::string>{"F", "A{5}", "F"}));
  // With a single step there is nothing to divide by.
  const EffectTestRun short_ = RunEffect(Appear(5, kFlashStartImmediately, 50));
  EXPECT_EQ(EffectTestTags(*short_.sprite), (std::vector<std::string>{"F", "A{5}", "F"}));
}

TEST(FlashEffects, RectangleMasksOfEveryKind) {
  const CFlashTwipsRect b{1000, 500, 3400, 1700};  // 2400 x 1200
  struct Case {
    int32_t kind;
    int64_t g, s, m;
    std::vector<FlashMaskCell> cells;
  } cases[] = {
      {17, 1, 4, 4, {{1000 + 1200 - 300, 500 + 600 - 150, 600, 300}}},
      {18, 1, 4, 4, {{1000, 500, 2400, 1200}, {1000 + 1200 - 1200, 500 + 600 - 600, 2400, 1200}}},
      {19, 1, 4, 4, {{1000, 500, 2400, 300}}},
      {20, 1, 4, 4, {{1000, 500 + 1200 - 300, 2400, 300}}},
      {21, 3, 2, 4, {{1000 + 2400 - 1800, 500, 1800, 1200}}},
      {22, 3, 2, 4, {{1000, 500, 1800, 1200}}},
      {23, 1, 4, 4, {{1000 + 1200 - 300, 500, 600, 1200}}},
      {24, 1, 4, 4, {{1000, 500 + 600 - 150, 2400, 300}}},
      {25, 1, 4, 4, {{1000, 500, 2400, 1200}, {1000 + 1200 - 1200, 500, 2400, 1200}}},
      {26, 4, 1, 4, {{1000, 500, 2400, 1200}, {1000, 500 + 600 - 150, 2400, 300}}},
      {5, 1, 1, 4, {}},
      {22, 1, 1, 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FlashRectangleMask(c.kind, b, c.g, c.s, c.m), c.cells) << c.kind;
  // Blinds: twelve strips, each widened from the strip's own size.
  const std::vector<FlashMaskCell> blinds = FlashRectangleMask(11, b, 1, 4, 4);
  ASSERT_EQ(blinds.size(), 12u);
  EXPECT_EQ(blinds[0], (FlashMaskCell{1000, 500, 50, 1200}));
  EXPECT_EQ(blinds[11], (FlashMaskCell{1000 + 11 * 200, 500, 50, 1200}));
  const std::vector<FlashMaskCell> rows = FlashRectangleMask(12, b, 2, 3, 4);
  EXPECT_EQ(rows[3], (FlashMaskCell{1000, 500 + 300, 2400, 50}));
}

TEST(FlashEffects, DisappearingMasksShrinkBack) {
  const EffectTestRun run = RunEffect(AppearAndDisappear(0, 22, kFlashStartOnClick, 1000));
  const std::vector<const FDTDefineShape*> masks = EffectTestMasks(run);
  ASSERT_EQ(masks.size(), 20u);
  EXPECT_EQ(EffectTestMaskWidth(*masks[0]), 2000);
  EXPECT_EQ(EffectTestMaskWidth(*masks[19]), 2000 / 20);
  // The closing removal follows the last step; then the hold frames.
  const std::vector<std::string> tags = EffectTestTags(*run.sprite);
  EXPECT_EQ(EffectTestSlice(tags, tags.size() - 6, 5), (std::vector<std::string>{"R999", "R1000", "F", "F", "A{5}"}));
}

TEST(FlashEffects, CheckerboardsAndTheirSmallestObjects) {
  const std::vector<FlashMaskCell> across = FlashCheckerMask(27, CFlashTwipsRect{0, 0, 1200, 800}, 50);
  ASSERT_EQ(across.size(), 3u);
  EXPECT_EQ(across[0], (FlashMaskCell{-600, 0, 900, 800, false}));
  EXPECT_EQ(across[1], (FlashMaskCell{0, 0, 900, 800, true}));
  EXPECT_EQ(across[2], (FlashMaskCell{600, 0, 900, 800, false}));
  const std::vector<FlashMaskCell> down = FlashCheckerMask(28, CFlashTwipsRect{0, 0, 1000, 1000}, 100);
  ASSERT_EQ(down.size(), 6u);  // two columns of three rows, the first row a cell above
  EXPECT_EQ(down[1], (FlashMaskCell{0, 0, 500, 1000, true}));
  EXPECT_TRUE(FlashCheckerMask(27, CFlashTwipsRect{0, 0, 400, 800}, 50).empty());
  // A huge object keeps its cells few: they grow instead.
  EXPECT_EQ(FlashCheckerMask(28, CFlashTwipsRect{0, 0, 1000000, 1000000}, 10).size(),
            size_t{kFlashMaxCheckerCells} * (kFlashMaxCheckerCells + 1));
  // Too small for a cell: the appearance stops after its empty frame, the disappearance at once.
  const EffectTestRun appear = RunEffect(Appear(27), CFlashTwipsRect{0, 0, 400, 800});
  EXPECT_EQ(EffectTestTags(*appear.sprite), (std::vector<std::string>{"F", "F", "A{5}", "F"}));
  const EffectTestRun gone = RunEffect(AppearAndDisappear(0, 28, kFlashStartImmediately, 1000),
                                       CFlashTwipsRect{0, 0, 400, 800});
  EXPECT_EQ(EffectTestSlice(EffectTestTags(*gone.sprite), 2, 3), (std::vector<std::string>{"R1000", "F", "F"}));
}

TEST(FlashEffects, RandomCellsAndStripsChangeAFewEachStep) {
  // Cells: 100 / 19 = 5 a step; strips of a 1000-twip object: 50 / 19 = 2 a step.
  struct Case {
    int32_t kind;
    int32_t duration;
    int64_t firstWidth, lastWidth;
  } cases[] = {
      {9, 1000, 5 * 200, 95 * 200},
      {13, 1000, 2 * 20, 38 * 20},
      {9, 7550, 0, 0},  // 150 steps: no cell is ever set
  };
  for (const Case& c : cases) {
    const EffectTestRun run = RunEffect(Appear(c.kind, kFlashStartImmediately, c.duration),
                                        CFlashTwipsRect{0, 0, c.kind == 13 ? 1000 : 2000, 1000});
    const std::vector<const FDTDefineShape*> masks = EffectTestMasks(run);
    ASSERT_EQ(masks.size(), static_cast<size_t>(FlashEffectFrames(c.duration) - 1)) << c.kind;
    EXPECT_EQ(EffectTestMaskWidth(*masks.front()), c.firstWidth) << c.kind;
    EXPECT_EQ(EffectTestMaskWidth(*masks.back()), c.lastWidth) << c.kind;
  }
  // Runs of set strips become one rectangle each.
  const std::vector<bool> strips = {true, true, false, true, false, false, true};
  EXPECT_EQ(FlashBarMask(strips, CFlashTwipsRect{100, 0, 240, 50}, true, 20),
            (std::vector<FlashMaskCell>{{100, 0, 40, 50}, {160, 0, 20, 50}, {220, 0, 20, 50}}));
  EXPECT_EQ(FlashBarMask(strips, CFlashTwipsRect{0, 100, 50, 240}, false, 20)[1], (FlashMaskCell{0, 160, 50, 20}));
  // Strips widen past their most, so that every one can be drawn.
  EXPECT_EQ(FlashMaskStripWidth(1000), 20);
  EXPECT_EQ(FlashMaskStripWidth(kFlashMaxMaskStrips * 100), 100);
  // A disappearance of cells empties the grid it starts full.
  const EffectTestRun gone = RunEffect(AppearAndDisappear(0, 9, kFlashStartImmediately, 1000));
  const std::vector<const FDTDefineShape*> masks = EffectTestMasks(gone);
  ASSERT_EQ(masks.size(), 20u);
  EXPECT_EQ(EffectTestMaskWidth(*masks.front()), 95 * 200);
  EXPECT_EQ(EffectTestMaskWidth(*masks.back()), 0);
}

TEST(FlashEffects, FadesSetTheAlphaOfTheObject) {
  auto alphas = [](const std::vector<std::string>& tags) {
    std::vector<std::string> out;
    for (const std::string& tag : tags)
      if (tag.rfind("A{'/Clip0/Obj' '6' '", 0) == 0) out.push_back(tag.substr(20, tag.find('\'', 20) - 20));
    return out;
  };
  const std::vector<std::string> in = alphas(EffectTestTags(*RunEffect(Appear(10)).sprite));
  ASSERT_EQ(in.size(), 20u);
  EXPECT_EQ(in[0], "0");
  EXPECT_EQ(in[1], "5");
  EXPECT_EQ(in[19], "100");
  const std::vector<std::string> out =
      alphas(EffectTestTags(*RunEffect(AppearAndDisappear(0, 10, kFlashStartImmediately, 1000)).sprite));
  ASSERT_EQ(out.size(), 19u);
  EXPECT_EQ(out[0], "100");
  EXPECT_EQ(out[1], "94");
  EXPECT_EQ(out[2], "89");
  EXPECT_EQ(out[18], "5");
}

TEST(FlashEffects, SoftWipesFadeTenBandsInTurn) {
  const EffectTestRun run = RunEffect(Appear(15));
  const std::vector<std::string> tags = EffectTestTags(*run.sprite);
  // Setup: the copies named from the top, each above the band that clips it.
  EXPECT_EQ(EffectTestSlice(tags, 0, 4), (std::vector<std::string>{"P2:is0", "P1@1000,500/2", "P4:is1", "P3@1000,600/4"}));
  // Copy 0 reaches 100 at step 10, copy 9 starts at step 10; unchanged copies are left out.
  std::vector<std::string> steps;
  for (const std::string& tag : tags)
    if (tag.rfind("A{'/Clip0/is", 0) == 0) steps.push_back(tag);
  ASSERT_EQ(steps.size(), 20u);
  EXPECT_NE(steps[10].find("'/Clip0/is0' '6' '100'"), std::string::npos) << steps[10];
  EXPECT_NE(steps[10].find("'/Clip0/is9' '6' '10'"), std::string::npos) << steps[10];
  EXPECT_EQ(steps[11].find("'/Clip0/is0'"), std::string::npos) << steps[11];
  EXPECT_NE(steps[19].find("'/Clip0/is9' '6' '100'"), std::string::npos) << steps[19];
  // The last step takes the copies away and shows the object itself.
  const auto last = std::find(tags.begin(), tags.end(), "R2:1");
  ASSERT_NE(last, tags.end());
  EXPECT_EQ(*(last + 19), "R2:20");
  EXPECT_EQ(*(last + 20), "P1000:Obj");
  // Kind 16 names the copies from the bottom and writes every copy at every step.
  const std::vector<std::string> up = EffectTestTags(*RunEffect(Appear(16)).sprite);
  EXPECT_EQ(up[0], "P2:is9");
}

TEST(FlashEffects, EveryKindMakesAMovieThatPlaysAndParses) {
  std::vector<EffectTestSetup> setups;
  for (int32_t kind = -1; kind <= kFlashEffectKindCount; ++kind)
    setups.push_back(AppearAndDisappear(kind, kind == 5 ? 0 : (kind + 3) % kFlashEffectKindCount,
                                        kind % 3 == 0 ? kFlashStartOnClick : kind % 3 == 1 ? kFlashStartAfterDelay
                                                                                           : kFlashStartImmediately,
                                        kind == 7 ? 50 : 600, 300));
  for (int32_t kind = 0; kind < kFlashEffectKindCount; ++kind) setups.push_back(Appear(kind));
  EffectTestRun run = RunEffects(setups);
  FBitStream stream;
  std::string failure;
  ASSERT_TRUE(run.movie->Swf().WriteSwf(stream, run.movie->StageTwipsWidth(), run.movie->StageTwipsHeight(),
                                        kFlashFrameRate, &failure))
      << failure;
  const std::vector<uint8_t> bytes = stream.Bytes();
  const SwfMovieWalk walk = WalkSwfMovie(bytes);
  EXPECT_TRUE(walk.ok) << walk.problem;

  ASSERT_TRUE(FlashPeerInstalled()) << "node or swf-parser is missing: run scripts/install-deps.sh";
  TempFolder folder;
  const std::filesystem::path target = folder.path() / "effects.swf";
  {
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good());
  }
  const FlashPeerSummary summary = FlashPeerSummaryOf(target);
  ASSERT_EQ(summary.status, 0) << summary.output;
  // The exit status says the parser read every tag and every script; the summary of so large a
  // movie is long, its beginning enough here.
  EXPECT_NE(summary.output.find("\"frameCount\":4,"), std::string::npos) << summary.output.substr(0, 400);
}

TEST(FlashEffects, PagesWaitForTheirAppearancesAndTakeTheEffectSpritesAway) {
  // A click page with an appearing object, a plain one and a group that appears with its member.
  CFlashMovie movie(*CFlashMovieUnits::Make(11000, 8000, kFlashUnitsTwips, kFlashFrameRate, 1.0, 1.0, nullptr));
  auto frame = std::make_unique<CFlashFrame>();
  frame->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  CFlashObject* appearing = frame->AddClip(EffectTestBox(movie, kEffectTestBounds), frame->Root());
  Appear(22, kFlashStartOnClick)(*appearing);
  appearing->SetAlpha(128);
  CFlashObject* plain = frame->AddClip(EffectTestBox(movie, {4000, 500, 5000, 1500}), frame->Root());
  auto* group = static_cast<CFlashGroup*>(frame->AddClip(std::make_unique<CFlashGroup>(), frame->Root()));
  group->m_bounds = {6000, 500, 7000, 1500};
  Appear(1)(*group);
  CFlashObject* member = frame->AddClip(EffectTestBox(movie, {6000, 500, 7000, 1500}), group);
  CFlashFrame* page = frame.get();
  movie.AddFrame(std::move(frame), -1);
  auto second = std::make_unique<CFlashFrame>();
  second->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  second->AddClip(EffectTestBox(movie, kEffectTestBounds), second->Root());
  page->m_nextLabel = FlashFrameLabel(1);
  movie.AddFrame(std::move(second), -1);
  auto background = std::make_unique<CFlashBackground>();
  background->AttachRoot(std::make_unique<CFlashGroup>(), movie);
  background->AttachStage(movie);
  CFlashObject* behind = background->AddClip(EffectTestBox(movie, {0, 7000, 1000, 8000}), background->Root());
  Appear(10)(*behind);
  movie.AddFrame(std::move(background), -1);
  movie.Build();

  FBitStream stream;
  std::string failure;
  ASSERT_TRUE(movie.Swf().WriteSwf(stream, movie.StageTwipsWidth(), movie.StageTwipsHeight(), kFlashFrameRate,
                                   &failure))
      << failure;
  const SwfMovieWalk walk = WalkSwfMovie(stream.Bytes());
  EXPECT_TRUE(walk.ok) << walk.problem;

  ASSERT_NE(appearing->EffectSpriteId(), 0);
  ASSERT_NE(group->EffectSpriteId(), 0);
  EXPECT_EQ(plain->EffectSpriteId(), 0);
  EXPECT_EQ(member->EffectSpriteId(), 0);
  std::string controller, firstFrame;
  const FDTSprite* appearingSprite = nullptr;
  std::vector<std::pair<uint16_t, int>> removals;
  for (const auto& tag : movie.Swf().Tags()) {
    if (const auto* sprite = dynamic_cast<const FDTSprite*>(tag.get())) {
      if (sprite->GetCharacterId() == page->m_controllerId)
        controller = EffectTestScript(static_cast<const FCTDoAction&>(*sprite->Tags()[2]).actions);
      if (sprite->GetCharacterId() == appearing->EffectSpriteId()) appearingSprite = sprite;
    }
    if (const auto* script = dynamic_cast<const FCTDoAction*>(tag.get()))
      if (firstFrame.empty()) firstFrame = EffectTestScript(script->actions);
    if (const auto* remove = dynamic_cast<const FCTRemoveObject*>(tag.get()))
      removals.emplace_back(remove->characterId, remove->depth);
  }
  // The click goes on only once every appearance of the page has reached its last frame.
  // The first If skips the 129 bytes of the checks and the Play.
  EXPECT_EQ(controller,
            "'/' 32 'Btn' 28 If129 'Cont' '1' 29 '/Clip0' '4' 34 '20' 15 18 If16 'Cont' '0' 29 "
            "'/Clip2' '4' 34 '19' 15 18 If16 'Cont' '0' 29 'Cont' 28 18 If1 6");
  // The background's appearing clip starts again with the page.
  EXPECT_NE(firstFrame.find("'/bgClip1' 32 '1' 159"), std::string::npos) << firstFrame;
  // The translucent object keeps its alpha inside its effect sprite.
  ASSERT_NE(appearingSprite, nullptr);
  bool translucent = false;
  for (const auto& tag : appearingSprite->Tags())
    if (const auto* place = dynamic_cast<const FCTPlaceObject2*>(tag.get()))
      if (place->characterId == appearing->ContentSpriteId()) translucent = place->colourTransform.has_value();
  EXPECT_TRUE(translucent);
  // At the page's end the effect sprites leave; the group's member goes with its group.
  auto removed = [&](uint16_t id, int depth) {
    return std::find(removals.begin(), removals.end(), std::make_pair(id, depth)) != removals.end();
  };
  EXPECT_TRUE(removed(appearing->EffectSpriteId(), appearing->m_depth));
  EXPECT_TRUE(removed(group->EffectSpriteId(), group->m_depth));
  EXPECT_TRUE(removed(plain->PartsSpriteId(), plain->m_depth));
  EXPECT_FALSE(removed(member->PartsSpriteId(), member->m_depth));
}
