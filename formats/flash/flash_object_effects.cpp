// The object's side of its effects: the content sprite that holds its drawing, the effect sprite
// whose frames the effects write, and which placements leave the object to that sprite.
#include <memory>
#include <optional>
#include <string>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_group.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"

// Mode 0 leaves out an object with an appearance and mode 2 one with a disappearance. Under any
// other mode, or with no frame, the answer is false.
bool CFlashObject::SkippedByPlaceMode() const {
  // The root's effects would be the page's transition, which is not written: it always places.
  if (!m_frame || m_frame->Root() == this) return false;
  if (m_frame->m_placeMode == kFlashPlaceWithoutAppearing) return m_appearance.IsSet();
  if (m_frame->m_placeMode == kFlashPlaceWithoutDisappearing) return m_disappearance.IsSet();
  return false;
}

// True means the object needs no further removal. Group membership is tested first and writes no
// tag, because the group's sprite takes its members away with it.
bool CFlashObject::RemoveEffectSprite(CFlashMovie& movie) {
  if (m_inEffectGroup) return true;
  if (!m_effectSpriteId) return false;
  movie.Swf().AddObject(std::make_unique<FCTRemoveObject>(m_effectSpriteId, m_depth));
  return true;
}

// Runs the object's own Place with the container switched to a new sprite. A second call returns
// at once and keeps the first sprite.
void CFlashObject::MakeContentSprite(CFlashMovie& movie) {
  if (m_contentSpriteId) return;
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  // In mode 0 SkippedByPlaceMode is true for an object with an appearance, so the mode is set to
  // all while the content is drawn and is put back afterwards.
  const int mode = m_frame ? m_frame->m_placeMode : kFlashPlaceAll;
  if (m_frame) m_frame->m_placeMode = kFlashPlaceAll;
  PushContainer();
  SetContainer(sprite.get());
  Place(movie, 0, 0, false);
  PopContainer();
  if (m_frame) m_frame->m_placeMode = mode;
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  m_contentSpriteId = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
}

// Writes only while PlaceWithEffects has m_effectSprite set and once the content sprite has an id.
// Index 3 gives the name Obj3.
void CFlashObject::PlaceContent(CFlashMovie&, int64_t dx, int64_t dy, bool move, int nameIndex) {
  if (!m_effectSprite || !m_contentSpriteId) return;
  std::optional<FMatrix> matrix;
  if (dx != 0 || dy != 0) matrix = FMatrix::Translation(dx, dy);
  std::optional<FCXFormWAlpha> cx;
  if (m_alpha != kFlashOpaque) cx = FCXFormWAlpha::Transparency(m_alpha);
  const std::string name = nameIndex == -1 ? std::string("Obj") : "Obj" + std::to_string(nameIndex);
  // Placed again where it stands, the content is moved: players keep the first one placed.
  m_effectSprite->AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, move || m_contentShown, m_depth,
                                                              m_contentSpriteId, matrix, cx, 0, FString(name), 0));
  m_contentShown = true;
}

// Clearing the flag makes the next PlaceContent a first placement again and a repeated removal a
// no-op.
void CFlashObject::RemoveContent(CFlashMovie&) {
  if (!m_effectSprite || !m_contentSpriteId || !m_contentShown) return;
  m_effectSprite->AddObject(std::make_unique<FCTRemoveObject>(m_contentSpriteId, m_depth));
  m_contentShown = false;
}

// A disappearance alone builds no effect sprite here. The content sprite must come before the
// effects run, since PlaceContent does nothing without its id.
void CFlashObject::PlaceWithEffects(CFlashMovie& movie) {
  if (!m_appearance.IsSet() || !m_visible) return;
  MakeContentSprite(movie);
  m_effectFrames = 0;
  m_contentShown = false;
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  auto placement = std::make_unique<FCTPlaceObject2EXT>(false, false, true, false, m_depth, sprite->GetCharacterId(),
                                                        std::nullopt, std::nullopt, 0, FString(m_name), 0);
  // Borrowed from the local owners, and cleared again before both objects move to the movie.
  m_effectSprite = sprite.get();
  m_effectPlacement = placement.get();
  m_appearance.Generate(movie, *sprite);
  // Hold frames go in once: after the appearance if there is no disappearance, otherwise after the
  // disappearance.
  if (!m_disappearance.IsSet()) CFlashAnimation::AddHoldFrames(*sprite);
  m_disappearance.Generate(movie, *sprite);
  if (m_disappearance.IsSet()) CFlashAnimation::AddHoldFrames(*sprite);
  m_effectSprite = nullptr;
  m_effectPlacement = nullptr;
  m_effectSpriteId = sprite->GetCharacterId();
  // The definition goes ahead of the placement, which refers to it by id.
  movie.Swf().AddObject(std::move(sprite));
  movie.Swf().AddObject(std::move(placement));
}

void CFlashGroup::PlaceWithEffects(CFlashMovie& movie) {
  CFlashObject::PlaceWithEffects(movie);
  if (!m_effectSpriteId) return;
  // The members are drawn inside the group's effect sprite and leave with it.
  for (CFlashObject* child : m_children) child->MarkInEffectGroup();
}

// Kind 1 is cast to CFlashGroup unchecked, so no other class may return it. The recursion also
// reaches members of nested groups.
void CFlashObject::MarkInEffectGroup() {
  m_inEffectGroup = true;
  if (GetKind() != 1) return;
  for (CFlashObject* child : static_cast<CFlashGroup*>(this)->Children()) child->MarkInEffectGroup();
}
