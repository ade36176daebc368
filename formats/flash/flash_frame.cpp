/*
 * Writes the pages and the background of the movie as tags on the SWF main timeline. A page
 * defines and places its clips, holds on a stop or on timer frames, then replaces the clips with
 * one sprite of itself and jumps to the label held in the script variable NF. The click controller
 * is a small sprite whose script moves the main timeline on, unless the variable Btn is set or an
 * appearance is still running. The order of m_clips fixes depths and names, which the scripts use
 * to address clips, so clips must be added before writing. The placement mode is switched only
 * around a placement of the root and then put back.
 */
#include "formats/flash/flash_frame.h"

#include <algorithm>
#include <cmath>

#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_script_actions.h"
#include "formats/flash/flash_swf_shapes.h"
#include "formats/flash/swf/swf_actions.h"
#include "formats/flash/swf/swf_bit_stream.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"

namespace {

// Frames a timer may add to one page: past this many the movie could not count its frames anyway.
constexpr int64_t kFlashMaxDelayFrames = 65536;
constexpr int kFlashPropertyCurrentFrame = 4;

// The encoded length of the actions, what an If skips.
int FlashActionsLength(const FActionList& actions) {
  // Encoding into a throwaway stream gives the exact byte count. An If in SWF jumps by bytes, not
  // by number of actions.
  FBitStream stream;
  WriteSwfActions(stream, actions);
  return static_cast<int>(stream.GetSize());
}

// Cont = "1", cleared by every clip whose appearance has not reached its last frame; then
// Cont GetVariable Not. False, adding nothing, when no clip appears.
bool FlashAddAppearanceChecks(FCTDoAction& script, const std::vector<std::unique_ptr<CFlashObject>>& clips) {
  bool any = false;
  for (const auto& clip : clips) {
    if (!clip->m_appearance.IsSet() || !clip->EffectSpriteId()) continue;
    // Cont is set up once, ahead of the first clip that is checked; doing it again for a later
    // clip would wipe out an earlier clip's "0".
    if (!any) {
      FlashPush(script, "Cont");
      FlashPush(script, "1");
      FlashAct<FActionSetVariable>(script);
    }
    any = true;
    FlashPush(script, "/" + clip->m_name);
    FlashPush(script, std::to_string(kFlashPropertyCurrentFrame));
    FlashAct<FActionGetProperty>(script);
    // Less followed by Not yields true once the clip has come far enough. With 12 effect frames
    // the test is "current < 11", so from frame 11 on the If jumps over the actions that clear
    // Cont.
    FlashPush(script, std::to_string(clip->EffectFrameCount() - 1));
    FlashAct<FActionLess>(script);
    FlashAct<FActionNot>(script);
    FCTDoAction still;
    FlashPush(still, "Cont");
    FlashPush(still, "0");
    FlashAct<FActionSetVariable>(still);
    // The If precedes the actions it skips but needs their length, which is why they are collected
    // in a separate script first and moved over afterwards.
    script.AddAction(std::make_unique<FActionIf>(FlashActionsLength(still.actions)));
    for (auto& action : still.actions) script.AddAction(std::move(action));
  }
  if (!any) return false;
  // Leaves one value on the script's stack, true while some clip is still appearing. The caller
  // has to follow with an If that consumes it.
  FlashPush(script, "Cont");
  FlashAct<FActionGetVariable>(script);
  FlashAct<FActionNot>(script);
  return true;
}

}  // namespace

std::string FlashFrameLabel(int pageNumber) { return "Frame" + std::to_string(pageNumber); }

// The corners are taken in the order given and joined to a closed outline. A null colour gives
// black.
std::unique_ptr<FDTDefineShape> FlashMakeQuadShape(FMovie& movie, const KV_DPOINT corners[4], const FlashRgb* colour) {
  double xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
  for (int i = 1; i < 4; ++i) {
    xmin = std::min(xmin, corners[i].x);
    xmax = std::max(xmax, corners[i].x);
    ymin = std::min(ymin, corners[i].y);
    ymax = std::max(ymax, corners[i].y);
  }
  auto shape = std::make_unique<FDTDefineShape>(
      movie, FRect(FlashTruncToInt32(xmin), FlashTruncToInt32(ymin), FlashTruncToInt32(xmax), FlashTruncToInt32(ymax)));
  const int fill = shape->AddSolidFillStyle(FlashSwfColour(colour ? *colour : FlashRgb{0, 0, 0}));
  shape->FinishStyles();
  int64_t x[4], y[4];
  for (int i = 0; i < 4; ++i) {
    // Corners are truncated before the edges are formed as differences, so the four edges add up
    // to exactly zero and the outline closes without a rounding gap.
    x[i] = FlashTruncToInt32(corners[i].x);
    y[i] = FlashTruncToInt32(corners[i].y);
  }
  shape->AddShapeRecord(std::make_unique<FShapeRecChange>(false, true, false, true, x[0], y[0], 0, fill, 0));
  // The index wraps round: at i = 4 the edge runs from corner 3 back to corner 0.
  for (int i = 1; i <= 4; ++i)
    shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(x[i % 4] - x[i - 1], y[i % 4] - y[i - 1]));
  shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  return shape;
}

CFlashFrame::CFlashFrame() = default;

// Clips are destroyed last to first while m_root still exists. Left to member destruction, the
// root would go first, since it is declared after m_clips.
CFlashFrame::~CFlashFrame() {
  while (!m_clips.empty()) m_clips.pop_back();
}

// The index before insertion decides both depth and name: a page's third clip gets index 2, depth
// 1002 and the name "Clip2". On a null return the object has already been destroyed, because the
// frame took ownership of it.
CFlashObject* CFlashFrame::AddClip(std::unique_ptr<CFlashObject> object, CFlashGroup* parent) {
  if (m_clips.size() >= MaxClips()) return nullptr;
  const size_t index = m_clips.size();
  object->m_frame = this;
  // The parent gets a plain pointer; m_clips remains the owner.
  if (parent) parent->AddChild(object.get());
  object->m_depth = static_cast<uint16_t>(ClipDepth(index));
  object->m_name = ClipNamePrefix() + std::to_string(index);
  m_clips.push_back(std::move(object));
  return m_clips.back().get();
}

// The root is kept apart from m_clips, so it uses up no clip depth and the loops over the clips
// never meet it. `root` must not be null.
void CFlashFrame::AttachRoot(std::unique_ptr<CFlashGroup> root, const CFlashMovie& movie) {
  m_root = std::move(root);
  m_root->m_frame = this;
  m_root->m_bounds = {0, 0, movie.StageTwipsWidth(), movie.StageTwipsHeight()};
  m_root->m_depth = kFlashRootDepth;
  m_root->m_name = "Root";
}

// Two passes put the definitions of kind 1 clips after all others, even when such a clip comes
// earlier in m_clips.
void CFlashFrame::DefineClips(CFlashMovie& movie) {
  for (const auto& clip : m_clips)
    if (clip->GetKind() != 1) clip->Define(movie);
  for (const auto& clip : m_clips)
    if (clip->GetKind() == 1) clip->Define(movie);
}

void CFlashFrame::PlaceRootWithEffects(CFlashMovie& movie) {
  // Objects with an appearance are placed by their effect sprites, the others by the root.
  for (const auto& clip : m_clips) clip->PlaceWithEffects(movie);
  if (!m_root) return;
  // The mode is a member that holds for this one placement; it is reset at once so that later
  // placements are not filtered by it.
  m_placeMode = kFlashPlaceWithoutAppearing;
  m_root->Place(movie, 0, 0, false);
  m_placeMode = kFlashPlaceAll;
}

// The sprite has two frames. The first stops it; a mouse release plays it into the second, whose
// script handles the click, after which it loops back to the stop and is ready for the next click.
// The caller must place the sprite by the returned id.
uint16_t CFlashFrame::MakeControllerSprite(CFlashMovie& movie) {
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  auto stop = std::make_unique<FCTDoAction>();
  FlashAct<FActionStop>(*stop);
  sprite->AddObject(std::move(stop));
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  // A click over a link or navigation button ("Btn" set) is that button's; any other goes on,
  // once every appearance of the page has run.
  auto click = std::make_unique<FCTDoAction>();
  // Without this target the variables and the Play would refer to the controller sprite instead of
  // the main timeline.
  FlashPush(*click, "/");
  FlashAct<FActionSetTarget2>(*click);
  FlashPush(*click, "Btn");
  FlashAct<FActionGetVariable>(*click);
  // Collected separately because the If on Btn has to know the length of everything it jumps over.
  FCTDoAction rest;
  const bool appearing = FlashAddAppearanceChecks(rest, m_clips);
  if (m_delay > 0) {
    // Skips the three actions below while something is still appearing: the push of "NF" takes 2 +
    // 5 bytes, GetVariable 1 and GotoFrame2 4, together 12. The sum has to change with those
    // actions.
    if (appearing) rest.AddAction(std::make_unique<FActionIf>(static_cast<int>(std::string("NF").size()) + 5 + 1 + 4));
    FlashPush(rest, "NF");
    FlashAct<FActionGetVariable>(rest);
    rest.AddAction(std::make_unique<FActionGotoFrame2>(true));
  } else {
    // Play is a single byte, so the jump is 1. An untimed page stands still on its stop, and Play
    // is enough to let it run on.
    if (appearing) rest.AddAction(std::make_unique<FActionIf>(1));
    FlashAct<FActionPlay>(rest);
  }
  click->AddAction(std::make_unique<FActionIf>(FlashActionsLength(rest.actions)));
  for (auto& action : rest.actions) click->AddAction(std::move(action));
  sprite->AddObject(std::move(click));
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  // The id is read before the sprite is moved into the movie.
  const uint16_t id = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
  return id;
}

uint16_t CFlashFrame::MakeRootSprite(CFlashMovie& movie) {
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  if (m_root) {
    // While the sprite is the root's container, Place writes into it instead of the main timeline.
    // Push and pop must stay paired, or later placements would land in this sprite. Without a root
    // the sprite is one empty frame.
    m_root->PushContainer();
    m_root->SetContainer(sprite.get());
    // What stays of the page while the next one comes: objects that disappear have gone.
    m_placeMode = kFlashPlaceWithoutDisappearing;
    m_root->Place(movie, 0, 0, false);
    m_placeMode = kFlashPlaceAll;
    m_root->PopContainer();
  }
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  const uint16_t id = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
  return id;
}

void CFlashFrame::Write(CFlashMovie& movie) {
  FMovie& swf = movie.Swf();
  // The label opens the page's first frame, so a jump through NF lands before anything of the page
  // is placed.
  swf.AddObject(std::make_unique<FCTFrameLabel>(FString(FlashFrameLabel(m_pageNumber))));
  DefineClips(movie);
  // The sprite of the page before: the first page has none to take away.
  if (m_previous) movie.RemoveAtDepth(kFlashPreviousPageDepth);
  PlaceRootWithEffects(movie);

  auto next = std::make_unique<FCTDoAction>();
  // NF and Btn are set anew by every page, so a button flag left from the page before cannot block
  // this page's clicks.
  FlashPush(*next, "NF");
  FlashPush(*next, m_nextLabel);
  FlashAct<FActionSetVariable>(*next);
  FlashPush(*next, "Btn");
  FlashPush(*next, "0");
  FlashAct<FActionSetVariable>(*next);
  // The background's effects start again with every page.
  if (const CFlashFrame* background = movie.Background())
    for (const auto& clip : background->Clips())
      if (clip->m_appearance.IsSet() && clip->EffectSpriteId()) {
        FlashPush(*next, "/" + clip->m_name);
        FlashAct<FActionSetTarget2>(*next);
        FlashPush(*next, "1");
        next->AddAction(std::make_unique<FActionGotoFrame2>(true));
      }
  swf.AddObject(std::move(next));
  swf.AddObject(std::make_unique<FCTShowFrame>());

  auto hold = std::make_unique<FCTDoAction>();
  FlashPush(*hold, "/");
  FlashAct<FActionSetTarget2>(*hold);
  // A timed page does not stop: the run of empty frames written below is its waiting time. An
  // untimed page stops until something plays the main timeline.
  if (m_delay > 0) {
    FlashPush(*hold, "FN");
    FlashPush(*hold, "");
    FlashPush(*hold, std::to_string(kFlashPropertyCurrentFrame));
    FlashAct<FActionGetProperty>(*hold);
    FlashAct<FActionSetVariable>(*hold);
  } else {
    FlashAct<FActionStop>(*hold);
  }
  swf.AddObject(std::move(hold));

  // Reset first, so a page that does not advance on click writes no removal for a controller it
  // never placed.
  m_controllerId = 0;
  if (m_advanceOnClick) {
    m_controllerId = MakeControllerSprite(movie);
    auto place = std::make_unique<FCTPlaceObject2EXT>(false, false, true, false, kFlashControllerDepth, m_controllerId,
                                                      FMatrix::Translation(2000, 1000), std::nullopt, 0, std::nullopt,
                                                      0);
    auto onClick = std::make_unique<FCTDoEventAction>(kSwfEventMouseUp);
    FlashAct<FActionPlay>(*onClick);
    place->AddClipAction(std::move(onClick));
    swf.AddObject(std::move(place));
  }
  if (m_delay > 0) {
    // 2500 ms at 12 frames a second gives 30 frames. Fractions are dropped, so a very short delay
    // can give none, and the 64-bit product keeps a long delay from overflowing before the cap
    // applies.
    const int64_t frames =
        std::min<int64_t>(kFlashMaxDelayFrames, int64_t{m_delay} * movie.Units().FrameRate() / 1000);
    for (int64_t i = 0; i < frames; ++i) swf.AddObject(std::make_unique<FCTShowFrame>());
  }
  // Written with or without a timer, so the page has a frame to be held on before its clips are
  // removed.
  swf.AddObject(std::make_unique<FCTShowFrame>());

  // The page's objects leave; one sprite of them holds the page while the next one comes.
  for (const auto& clip : m_clips)
    if (clip->GetKind() != 1 || clip->EffectSpriteId()) clip->Remove(movie);
  if (m_controllerId) swf.AddObject(std::make_unique<FCTRemoveObject>(m_controllerId, kFlashControllerDepth));
  // This sprite stays on the stage past the end of the page; the next page takes it away when its
  // m_previous is set.
  movie.PlaceAtDepth(MakeRootSprite(movie), kFlashPreviousPageDepth);
  swf.AddObject(std::make_unique<FCTShowFrame>());

  // The target is looked up when the movie plays, so the page follows whatever label NF holds by
  // then.
  auto go = std::make_unique<FCTDoAction>();
  FlashPush(*go, "NF");
  FlashAct<FActionGetVariable>(*go);
  go->AddAction(std::make_unique<FActionGotoFrame2>(true));
  swf.AddObject(std::move(go));
  swf.AddObject(std::make_unique<FCTShowFrame>());
}

// Has to be the first clip added, because Write uses the front clip's shape as the stage mask.
// AttachRoot comes earlier still, or the rectangle gets no parent and the root will not place it.
void CFlashBackground::AttachStage(const CFlashMovie& movie) {
  const double w = movie.Units().StageWidth();
  const double h = movie.Units().StageHeight();
  auto stage = std::make_unique<CFlashObject>();
  auto outline = std::make_unique<CFlashShapeBuilder>();
  // A starting point and four lines that end where they began, giving a closed area to fill.
  outline->m_path.Add(CFlashCurve::Point({0, 0}));
  outline->m_path.Add(CFlashCurve::Line({0, 0}, {w, 0}));
  outline->m_path.Add(CFlashCurve::Line({w, 0}, {w, h}));
  outline->m_path.Add(CFlashCurve::Line({w, h}, {0, h}));
  outline->m_path.Add(CFlashCurve::Line({0, h}, {0, 0}));
  stage->AddPath(std::move(outline));
  stage->m_fill.type = kFlashFillSolid;
  stage->m_fill.first = m_background;
  stage->m_pen.style = kFlashPenNone;
  stage->SetBounds(movie, 0, 0, w, h);
  AddClip(std::move(stage), m_root.get());
}

void CFlashBackground::Write(CFlashMovie& movie) {
  DefineClips(movie);
  // Guards the use of the front clip for the mask below. A background without clips places nothing
  // and leaves the stage unmasked.
  if (m_clips.empty()) return;
  PlaceRootWithEffects(movie);
  // The stage rectangle masks every depth of the main timeline.
  movie.Swf().AddObject(std::make_unique<FCTPlaceObject2>(true, false, true, false, kFlashStageMaskDepth,
                                                          m_clips.front()->MainShapeId(), std::nullopt, std::nullopt,
                                                          0, std::nullopt, 0xFFFF));
}
