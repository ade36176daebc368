// The links of a Flash object: its own, which makes the whole object a button, and those of
// areas of its text, hot areas over the text.
#include <vector>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_group.h"
#include "formats/flash/flash_hyperlink.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"

void CFlashObject::SetHyperLink(const CFlashHyperLink& link) {
  if (link.Kind() == kFlashLinkNone) return;
  m_link = std::make_unique<CFlashHyperLink>(link);
}

void CFlashObject::AddTextLink(CFlashMovie& movie, const CFlashHyperLinkAria& link) {
  if (link.Kind() == kFlashLinkNone) return;
  m_textLinks.push_back(std::make_unique<CFlashHyperLinkAria>(link));
  // The stored copy gets the movie's address, so the movie must still exist when the link uses it.
  m_textLinks.back()->m_converter = &movie;
}

// A member's own link wins over the group's. The group stores none for itself here, so a nested
// group hands the link down in turn.
void CFlashGroup::SetHyperLink(const CFlashHyperLink& link) {
  for (CFlashObject* member : Children())
    if (member && !member->HyperLink()) member->SetHyperLink(link);
}

// Tested from the outermost wrapper inwards: the link sprite contains the button, and the button
// is built over the parts sprite.
uint16_t CFlashObject::PlacedCharacterId() const {
  if (m_linkSpriteId) return m_linkSpriteId;
  if (m_link && m_link->Button()) return m_link->Button()->GetCharacterId();
  return m_partsSpriteId;
}

void CFlashObject::DefineTextLinkAreas(CFlashMovie& movie) {
  for (const auto& area : m_textLinks) area->ExportArea(movie.Swf());
}

// The depth is raised before each placement and handed back to the caller. Starting from 1, two
// areas with buttons take 2 and 3; an area without a button uses up no depth.
void CFlashObject::PlaceTextLinkAreas(FDTSprite& sprite, int& depth) const {
  for (const auto& area : m_textLinks)
    if (area->Button()) sprite.AddObject(area->Button()->MakePlacement(++depth));
}

// Must run after the parts sprite has its id, and after DefineTextLinkAreas if the areas are to
// have buttons to place.
void CFlashObject::DefineLinkButton(CFlashMovie& movie) {
  if (!m_link || !m_partsSpriteId) return;
  // The text of a linked object is clickable between its glyphs too; the areas are defined
  // ahead of the button that uses them.
  std::vector<uint16_t> areas;
  if (m_link->Kind() != kFlashLinkNone)
    for (const CFlashTextLine& line : m_lines) {
      if (!line.hasCorners) continue;
      KV_DPOINT corners[4];
      for (size_t i = 0; i < 4; ++i)
        corners[i] = {static_cast<double>(movie.ToTwipsX(line.corners[i].x)),
                      static_cast<double>(movie.ToTwipsY(line.corners[i].y))};
      auto area = FlashMakeQuadShape(movie.Swf(), corners, nullptr);
      areas.push_back(area->GetCharacterId());
      movie.Swf().AddObject(std::move(area));
    }
  m_link->BuildButton(movie.Swf(), m_partsSpriteId);
  FLinkButton* button = m_link->Button();
  // Without a button m_linkSpriteId is left alone, so on a first run PlacedCharacterId falls back
  // to the parts sprite.
  if (!button) return;
  for (uint16_t id : areas) button->AddHitArea(id, false);
  if (m_textLinks.empty()) return;
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  int depth = 1;
  sprite->AddObject(button->MakePlacement(depth));
  PlaceTextLinkAreas(*sprite, depth);
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  // The id is read while the sprite is still held here; the move on the next line leaves the
  // pointer null.
  m_linkSpriteId = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
}
