// One exported drawable of a page: outlines with fill, line, shadow, arrowheads and dashes. Its
// parts are gathered in a sprite of their own, each at its own depth there (shadow, shape, dashes,
// arrowheads), so that the object takes a single depth of the timeline it is placed in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/flash/effects/flash_animation.h"
#include "formats/flash/flash_text.h"
#include "formats/flash/geometry/flash_shape_builder.h"
#include "formats/flash/geometry/flash_shape_records.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_shape.h"

class CFlashFrame;
class CFlashHyperLink;
class CFlashHyperLinkAria;
class CFlashMovie;
class FEmbeddedFont;
class FGlyphOutlineSource;
class FCTPlaceObject2EXT;
class FDTSprite;
class FObj;

inline constexpr int32_t kFlashFillNone = 0;
inline constexpr int32_t kFlashFillSolid = 1;
inline constexpr int32_t kFlashFillPattern = 2;
inline constexpr int32_t kFlashFillGradient = 3;
inline constexpr int32_t kFlashFillBitmapSet = 4;

inline constexpr int32_t kFlashOpaque = 256;

// Which objects a placement of the frame writes: those without an appearance effect (their
// effect sprite places them), all of them, or those without a disappearance effect.
inline constexpr int kFlashPlaceWithoutAppearing = 0;
inline constexpr int kFlashPlaceAll = 1;
inline constexpr int kFlashPlaceWithoutDisappearing = 2;

struct CFlashPen {
  FlashRgb colour{0, 0, 0};
  double width = 1.0;  // export units
  int32_t style = kFlashPenSolid;
};

struct CFlashFill {
  FlashRgb first{255, 255, 255};
  FlashRgb second{0, 0, 0};
  std::array<uint8_t, 64> pattern{};  // 8 x 8 cell, row by row, 0 or 1
  int32_t type = kFlashFillSolid;
  int32_t gradientKind = 0;
  std::vector<uint32_t> texture;  // blue, green, red, alpha bytes per pixel
  int32_t textureWidth = 0;
  int32_t textureHeight = 0;

  // Eight rows of eight pixels, most significant bit leftmost; makes this a pattern fill.
  void SetPattern(const uint8_t rows[8]);
};

class CFlashObject {
 public:
  CFlashObject();
  CFlashObject(const CFlashObject&) = delete;
  CFlashObject& operator=(const CFlashObject&) = delete;
  virtual ~CFlashObject();

  // Builds the object's characters into the movie: its shapes, then the sprite of its parts.
  virtual void Define(CFlashMovie& movie);
  virtual int GetKind() const { return 0; }
  // The sprite that receives later placements, or null for the movie's own timeline.
  virtual void SetContainer(FDTSprite* sprite) { m_container = sprite; }
  virtual int CountObjects() const { return 1; }
  virtual void SetAlpha(int32_t alpha) { m_alpha = alpha; }
  // Places the object's parts sprite at its depth, moved by (x, y) twips.
  virtual void Place(CFlashMovie& movie, int32_t x, int32_t y, bool move);
  virtual void Remove(CFlashMovie& movie);
  virtual void PushContainer() { m_containerStack.push_back(m_container); }
  virtual void PopContainer();

  // Adds an outline; the object owns it. Returns its index.
  size_t AddPath(std::unique_ptr<CFlashShapeBuilder> builder);
  void SetBounds(const CFlashMovie& movie, double x0, double y0, double x1, double y1);
  // The object's text: its characters are registered with the movie's font at once, each with
  // the run it falls in (a run ends before its runPosition).
  void SetText(CFlashMovie& movie, FGlyphOutlineSource& source, std::u16string text, std::vector<FTextStyle> runs,
               std::vector<CFlashTextLine> lines);
  void SetTextRect(const CFlashMovie& movie, double x0, double y0, double x1, double y1);
  // Corners in twips, drawing order.
  void SetTextCorners(const KV_DPOINT corners[4]);
  void SetTextBackground(FlashRgb colour);
  bool HasText() const { return m_hasText; }
  const std::vector<CFlashTextLine>& TextLines() const { return m_lines; }
  const std::vector<FTextStyle>& TextRuns() const { return m_runs; }
  bool HasTextBackground() const { return m_hasTextBackground; }
  FlashRgb TextBackground() const { return m_textBackground; }
  double TextAngle() const { return m_angle; }
  uint16_t TextSpriteId() const { return m_textSpriteId; }

  // The object's own link: the object becomes its button. A link of kind none changes nothing.
  virtual void SetHyperLink(const CFlashHyperLink& link);
  // A link of an area of the text, a hot area over it.
  void AddTextLink(CFlashMovie& movie, const CFlashHyperLinkAria& link);
  const CFlashHyperLink* HyperLink() const { return m_link.get(); }
  const std::vector<std::unique_ptr<CFlashHyperLinkAria>>& TextLinks() const { return m_textLinks; }
  // What the object's placement shows: its link's button (in a sprite with the buttons of its
  // text's links when it has those too), else the sprite of its parts.
  uint16_t PlacedCharacterId() const;

  // Into the container, or the movie's timeline without one.
  void AddTag(CFlashMovie& movie, std::unique_ptr<FObj> tag);

  const std::vector<std::unique_ptr<CFlashShapeBuilder>>& Paths() const { return m_paths; }
  uint16_t PartsSpriteId() const { return m_partsSpriteId; }
  uint16_t MainShapeId() const { return m_mainShapeId; }
  uint16_t ShadowShapeId() const { return m_shadowShapeId; }
  bool HasShadow() const { return m_hasShadow; }

  // Effects (flash_object_effects.cpp). With an appearance the object's drawing goes into a
  // content sprite, which the effect sprite places and animates at the object's depth.
  virtual void PlaceWithEffects(CFlashMovie& movie);
  void MakeContentSprite(CFlashMovie& movie);
  // The content into the effect sprite at the object's depth, named "Obj" (index -1) or "Obj<n>".
  void PlaceContent(CFlashMovie& movie, int64_t dx, int64_t dy, bool move, int nameIndex);
  void RemoveContent(CFlashMovie& movie);
  uint16_t ContentSpriteId() const { return m_contentSpriteId; }
  uint16_t EffectSpriteId() const { return m_effectSpriteId; }
  // Only while the effects write their frames.
  FDTSprite* EffectSprite() const { return m_effectSprite; }
  FCTPlaceObject2EXT* EffectPlacement() const { return m_effectPlacement; }
  int64_t EffectFrameCount() const { return m_effectFrames; }
  void AddEffectFrames(int64_t count) { m_effectFrames += count; }
  // The object is drawn inside a group's effect sprite and leaves the page with it.
  void MarkInEffectGroup();

  CFlashAnimAppearance m_appearance;
  CFlashAnimDisappearance m_disappearance;

  CFlashFrame* m_frame = nullptr;
  uint16_t m_depth = 0;
  double m_angle = 0.0;
  int32_t m_alpha = kFlashOpaque;
  int8_t m_flipX = 1;
  int8_t m_flipY = 1;
  CFlashPen m_pen;
  CFlashPen m_shadowPen;
  int32_t m_linePattern = 1;
  CFlashFill m_fill;
  CFlashFill m_shadowFill{.type = kFlashFillNone};
  double m_shadowDx = 0.0;
  double m_shadowDy = 0.0;
  bool m_visible = true;
  CFlashTwipsRect m_bounds;
  std::string m_name;

 protected:
  // A new shape of the object's bounds becomes the shape being built.
  FDTDefineShape& NewShape(CFlashMovie& movie);
  // Fill and line styles of the main shape or of the shadow into the shape being built.
  void BuildStyles(CFlashMovie& movie, bool shadow);
  // Every outline's records, filled outlines first.
  void WritePaths(CFlashMovie& movie, bool shadow);
  // Hands the shape being built, ended, to the movie; returns its id.
  uint16_t FinishShape(CFlashMovie& movie);
  void PrepareShadow();
  // The arrowhead and dash shapes of every outline, defined once.
  void DefineOutlineParts(CFlashMovie& movie);
  // The sprite of the parts, bottom to top.
  void DefinePartsSprite(CFlashMovie& movie);
  // After the shape being built has its fill styles: the main and shadow shapes, the outline's
  // parts and the sprite of them all.
  void DefineShapesAndParts(CFlashMovie& movie);
  CFlashOutlineStyle OutlineStyle(bool shadow) const;
  // Every line's DefineText2, the text background and the sprite of the lines.
  void DefineText(CFlashMovie& movie);
  const FTextStyle& RunOf(int32_t index) const;

  // Whether the frame's current placement leaves the object out for its effects.
  bool SkippedByPlaceMode() const;
  // Removes the effect sprite instead of the object's parts: true when the object has one, or a
  // group's effect sprite holds it.
  bool RemoveEffectSprite(CFlashMovie& movie);

  uint16_t m_contentSpriteId = 0;
  uint16_t m_effectSpriteId = 0;
  FDTSprite* m_effectSprite = nullptr;
  FCTPlaceObject2EXT* m_effectPlacement = nullptr;
  int64_t m_effectFrames = 0;
  bool m_inEffectGroup = false;
  bool m_contentShown = false;  // the content is placed in the effect sprite

  std::vector<std::unique_ptr<CFlashShapeBuilder>> m_paths;
  FDTSprite* m_container = nullptr;
  std::vector<FDTSprite*> m_containerStack;
  std::unique_ptr<FDTDefineShape> m_shape;
  bool m_hasShadow = false;
  bool m_hasFill = false;
  bool m_hasLine = false;
  uint32_t m_fillIndex = 0;
  uint32_t m_lineIndex = 0;
  uint16_t m_mainShapeId = 0;
  uint16_t m_shadowShapeId = 0;
  uint16_t m_partsSpriteId = 0;
  std::vector<uint16_t> m_dashParts;
  // Text.
  std::u16string m_text;
  std::vector<FTextStyle> m_runs;
  std::vector<CFlashTextLine> m_lines;
  bool m_hasText = false;
  FEmbeddedFont* m_glyphs = nullptr;
  CFlashTwipsRect m_textRect;
  bool m_hasTextBackground = false;
  FlashRgb m_textBackground;
  std::array<KV_DPOINT, 4> m_textCorners{};
  uint16_t m_textBackgroundId = 0;
  uint16_t m_textSpriteId = 0;
  // Links.
  std::unique_ptr<CFlashHyperLink> m_link;
  std::vector<std::unique_ptr<CFlashHyperLinkAria>> m_textLinks;
  // The hot areas of the text's links with their buttons, ahead of the parts sprite.
  void DefineTextLinkAreas(CFlashMovie& movie);
  // The buttons of the text's link areas into the sprite, above its depth.
  void PlaceTextLinkAreas(FDTSprite& sprite, int& depth) const;
  // The object's button over its parts, with every text line as a further hit area; with link
  // areas too, a sprite of the button and the areas above it.
  void DefineLinkButton(CFlashMovie& movie);
  uint16_t m_linkSpriteId = 0;
};
