/*
 * Turns an object's effect settings into the tags and scripts of its effect sprite. Generate first
 * writes how the effect starts, then calls WriteKindSteps, which comes back to ShowStep,
 * PlaceMask, RemoveMask and AddFrames for the single steps. These reach the sprite through
 * m_owner, which must be set beforehand. The scripts of both directions share the sprite variable
 * "fd", a countdown in frames, and the click handler reads "Event" to decide whether it may play.
 */
#include "formats/flash/effects/flash_animation.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "formats/flash/flash_script_actions.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"

int FlashEffectClassOf(int32_t kind) {
  if (kind == 0) return kFlashEffectClassInstant;
  if (kind >= 1 && kind <= 8) return kFlashEffectClassMovement;
  // Has to come before the range test below, which would otherwise take 10, 15 and 16 for masks.
  if (kind == 10 || kind == 15 || kind == 16) return kFlashEffectClassAlpha;
  if (kind >= 9 && kind < kFlashEffectKindCount) return kFlashEffectClassMask;
  return kFlashEffectClassNone;
}

int32_t FlashEffectFrames(int64_t milliseconds) {
  // Multiplies in 64 bits before dividing, so only the final result is truncated: at a rate of 25,
  // 1500 ms would give 37 frames.
  const int64_t frames = std::max<int64_t>(0, milliseconds) * kFlashFrameRate / 1000;
  return static_cast<int32_t>(std::min(frames, kFlashMaxEffectFrames));
}

CFlashAnimation::~CFlashAnimation() = default;

int32_t CFlashAnimation::GetFrameCount() const {
  const int32_t n = FlashEffectFrames(m_duration);
  if (GetDirection() != 1) return n;
  const int effectClass = GetEffectClass();
  // WriteKindSteps puts one frame in front of a masked appearance, so one step fewer keeps the
  // total at n: 24 frames are 1 + 23.
  if (effectClass == kFlashEffectClassMask) return std::max(0, n - 1);
  if (effectClass == kFlashEffectClassInstant) return 0;
  return n;
}

void CFlashAnimation::ShowStep(CFlashMovie& movie, int64_t dx, int64_t dy, int32_t step) {
  // Movement places the content at step 0 and shifts it later. Masks and fades place it once, as
  // it stays on the display list from frame to frame. For the instant class the step is a switch:
  // nonzero shows, zero removes. The frame is added last because ShowFrame presents the changes
  // made before it.
  switch (GetEffectClass()) {
    case kFlashEffectClassMovement: m_owner->PlaceContent(movie, dx, dy, step != 0, -1); break;
    case kFlashEffectClassMask:
    case kFlashEffectClassAlpha:
      if (step == 0) m_owner->PlaceContent(movie, 0, 0, false, -1);
      break;
    case kFlashEffectClassInstant:
      if (step != 0) m_owner->PlaceContent(movie, 0, 0, false, -1);
      else m_owner->RemoveContent(movie);
      break;
    default: break;
  }
  AddFrames(movie, 1);
}

void CFlashAnimation::AddFrames(CFlashMovie&, int64_t count) {
  FDTSprite* sprite = m_owner->EffectSprite();
  if (!sprite || count <= 0) return;
  for (int64_t i = 0; i < count; ++i) sprite->AddObject(std::make_unique<FCTShowFrame>());
  // The owner's count must grow together with the tags, so ShowFrame tags added elsewhere have to
  // be counted separately.
  m_owner->AddEffectFrames(count);
}

void CFlashAnimation::PlaceMask(CFlashMovie&, uint16_t characterId, int depth, int clipCount, bool move) {
  FDTSprite* sprite = m_owner->EffectSprite();
  if (!sprite) return;
  // A clip depth covers the depths above the mask up to and including itself: depth 4 with a count
  // of 3 gives 7 and clips depths 5 to 7. A count of zero places an ordinary object.
  sprite->AddObject(std::make_unique<FCTPlaceObject2>(clipCount != 0, false, true, move, depth, characterId,
                                                      std::nullopt, std::nullopt, 0, std::nullopt,
                                                      clipCount != 0 ? depth + clipCount : 0));
}

void CFlashAnimation::RemoveMask(CFlashMovie&, uint16_t characterId, int depth) {
  if (FDTSprite* sprite = m_owner->EffectSprite()) sprite->AddObject(std::make_unique<FCTRemoveObject>(characterId, depth));
}

void CFlashAnimation::PlaceInSprite(FDTSprite& sprite, uint16_t characterId, int depth, int clipCount,
                                    const FMatrix* matrix, const std::string* name) {
  std::optional<FMatrix> placed;
  if (matrix) placed = *matrix;
  std::optional<FString> named;
  if (name) named = FString(*name);
  sprite.AddObject(std::make_unique<FCTPlaceObject2>(clipCount != 0, false, true, false, depth, characterId, placed,
                                                     std::nullopt, 0, named, clipCount != 0 ? depth + clipCount : 0));
}

void CFlashAnimation::AddHoldFrames(FDTSprite& sprite) {
  // The script in the second frame sends the sprite back to the first, where it halts. The tags go
  // straight into the sprite, without passing through the owner's frame count.
  sprite.AddObject(std::make_unique<FCTShowFrame>());
  auto back = std::make_unique<FCTDoAction>();
  back->AddAction(std::make_unique<FActionPrevFrame>());
  sprite.AddObject(std::move(back));
  sprite.AddObject(std::make_unique<FCTShowFrame>());
}

namespace {

bool FlashWritingTransition(const CFlashObject& owner) { return owner.m_frame && owner.m_frame->m_writingTransition; }

// A click anywhere plays the sprite, unless a delayed start is pending or the pointer is over a
// link.
std::unique_ptr<FCTDoEventAction> FlashEffectClickStart() {
  auto click = std::make_unique<FCTDoEventAction>(kSwfEventMouseUp);
  FlashPush(*click, "Event");
  FlashAct<FActionGetVariable>(*click);
  FlashPush(*click, "/");
  FlashAct<FActionSetTarget2>(*click);
  FlashPush(*click, "Btn");
  FlashAct<FActionGetVariable>(*click);
  FlashPush(*click, "");
  FlashAct<FActionSetTarget2>(*click);
  FlashAct<FActionOr>(*click);
  // The jump is counted in bytes and passes over the one-byte Play when either variable is true.
  // Another action placed behind it needs a larger offset.
  click->AddAction(std::make_unique<FActionIf>(1));
  FlashAct<FActionPlay>(*click);
  return click;
}

// DoAction { name = value }
std::unique_ptr<FCTDoAction> FlashEffectSetVariable(const std::string& name, const std::string& value) {
  auto script = std::make_unique<FCTDoAction>();
  FlashPush(*script, name);
  FlashPush(*script, value);
  FlashAct<FActionSetVariable>(*script);
  return script;
}

std::unique_ptr<FCTDoAction> FlashEffectStop() {
  auto script = std::make_unique<FCTDoAction>();
  FlashAct<FActionStop>(*script);
  return script;
}

// Pushes "", "7" (the visibility property) and the value, then sets it.
void FlashEffectVisibility(FCTDoAction& script, const char* value) {
  FlashPush(script, "");
  FlashPush(script, "7");
  FlashPush(script, value);
  FlashAct<FActionSetProperty>(script);
}

}  // namespace

void CFlashAnimAppearance::Generate(CFlashMovie& movie, FDTSprite& sprite) {
  if (!IsSet()) return;
  // While a transition is being written the start scripts and handlers are left out and the steps
  // follow at once.
  if (!FlashWritingTransition(*m_owner)) {
    auto load = std::make_unique<FCTDoEventAction>(kSwfEventLoad);
    auto enter = std::make_unique<FCTDoEventAction>(kSwfEventEnterFrame);
    if (m_startMode == kFlashStartAfterDelay) {
      const int32_t wait = FlashEffectFrames(m_delay);
      const bool hides = m_kind == 0 && wait != 0;
      sprite.AddObject(FlashEffectSetVariable("Event", "1"));
      FlashPush(*load, "fd");
      FlashPush(*load, std::to_string(wait));
      FlashAct<FActionSetVariable>(*load);
      if (hides) FlashEffectVisibility(*load, "0");
      // The sprite halts on load, and each enter-frame event lowers "fd" by one and plays only
      // when it reaches zero. A wait of 3 runs 2, 1, 0 and plays on the third event; later values
      // are negative, so Play is not repeated.
      if (wait != 0) FlashAct<FActionStop>(*load);
      FlashPush(*enter, "fd");
      FlashPush(*enter, "fd");
      FlashAct<FActionGetVariable>(*enter);
      FlashPush(*enter, "1");
      FlashAct<FActionSubtract>(*enter);
      FlashAct<FActionSetVariable>(*enter);
      FlashPush(*enter, "fd");
      FlashAct<FActionGetVariable>(*enter);
      // Skips the Play and, for a hidden sprite, the four actions that show it again.
      enter->AddAction(std::make_unique<FActionIf>(hides ? 19 : 1));
      FlashAct<FActionPlay>(*enter);
      // Must directly follow Play: the jump of 19 bytes is 1 for Play and 18 for these four
      // actions, so a longer pushed text would change it.
      if (hides) FlashEffectVisibility(*enter, "1");
    } else if (m_startMode == kFlashStartOnClick) {
      sprite.AddObject(FlashEffectSetVariable("Event", "0"));
      sprite.AddObject(FlashEffectStop());
      // Gives the stop a frame of its own, before the first step, where the sprite waits for the
      // click.
      AddFrames(movie, 1);
    }
    if (FCTPlaceObject2EXT* placement = m_owner->EffectPlacement()) {
      placement->AddClipAction(std::move(load));
      placement->AddClipAction(std::move(enter));
      placement->AddClipAction(FlashEffectClickStart());
    }
  }
  WriteKindSteps(movie, sprite);
}

void CFlashAnimDisappearance::Generate(CFlashMovie& movie, FDTSprite& sprite) {
  if (!IsSet()) return;
  if (!FlashWritingTransition(*m_owner)) {
    if (m_startMode == kFlashStartAfterDelay) {
      const int32_t wait = FlashEffectFrames(m_delay);
      // Two frames are taken off the wait, so 12 sets "fd" to 10, and waits of one or two frames
      // add nothing.
      if (wait > 2) {
        // The appearance's enter-frame actions count fd down and play on.
        auto script = std::make_unique<FCTDoAction>();
        FlashPush(*script, "fd");
        FlashPush(*script, std::to_string(wait - 2));
        FlashAct<FActionSetVariable>(*script);
        FlashAct<FActionStop>(*script);
        sprite.AddObject(std::move(script));
        AddFrames(movie, 1);
      }
    } else if (m_startMode == kFlashStartOnClick) {
      sprite.AddObject(FlashEffectStop());
      AddFrames(movie, 1);
    }
    // Clears the content the appearance left, because the steps place it afresh at step 0.
    m_owner->RemoveContent(movie);
  }
  WriteKindSteps(movie, sprite);
  // The last step may still show part of the object; this extra frame shows the sprite without it.
  m_owner->RemoveContent(movie);
  AddFrames(movie, 1);
}
