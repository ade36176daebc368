/*
 * Turns one object's paths, fill, pen, shadow and text into SWF characters and puts them on the
 * timeline. The setters come first; Define then makes separate characters for the shapes,
 * arrowheads, dashes and text and gathers them in one parts sprite. The steps hand results on
 * through members: m_shape is open between NewShape and FinishShape, and character ids wait in
 * fields until the sprite places them. Definitions go to the movie, while Place and Remove send
 * their tags to the current container.
 */
#include "formats/flash/flash_object.h"

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_hyperlink.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object_styles.h"
#include "formats/flash/flash_swf_shapes.h"
#include "formats/flash/swf/swf_button.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_text.h"
#include "formats/flash/geometry/flash_units.h"
#include <algorithm>
#include <cmath>
#include "model/base/draw/drawing_tables.h"

void CFlashFill::SetPattern(const uint8_t rows[8]) {
  // The high bit of a row becomes column 0: rows[1] = 0x81 sets entries 8 and 15.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) pattern[static_cast<size_t>(r * 8 + c)] = (rows[r] >> (7 - c)) & 1;
  type = kFlashFillPattern;
}

CFlashObject::CFlashObject() {
  // Both members keep a raw pointer back here, valid only while the object stays at this address.
  m_appearance.m_owner = this;
  m_disappearance.m_owner = this;
}
CFlashObject::~CFlashObject() = default;

size_t CFlashObject::AddPath(std::unique_ptr<CFlashShapeBuilder> builder) {
  m_paths.push_back(std::move(builder));
  return m_paths.size() - 1;
}

// Converts at once, and NewShape copies the result into the shape's rectangle, so the bounds have
// to be set before Define.
void CFlashObject::SetBounds(const CFlashMovie& movie, double x0, double y0, double x1, double y1) {
  m_bounds = {movie.ToTwipsX(x0), movie.ToTwipsY(y0), movie.ToTwipsX(x1), movie.ToTwipsY(y1)};
}

void CFlashObject::PopContainer() {
  // A pop without a matching push keeps the current container.
  if (m_containerStack.empty()) return;
  m_container = m_containerStack.back();
  m_containerStack.pop_back();
}

void CFlashObject::AddTag(CFlashMovie& movie, std::unique_ptr<FObj> tag) {
  if (m_container) m_container->AddObject(std::move(tag));
  else movie.Swf().AddObject(std::move(tag));
}

FDTDefineShape& CFlashObject::NewShape(CFlashMovie& movie) {
  m_shape = std::make_unique<FDTDefineShape>(movie.Swf(), FlashSwfRect(m_bounds));
  return *m_shape;
}

uint16_t CFlashObject::FinishShape(CFlashMovie& movie) {
  m_shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  // The id is read before the move, which leaves m_shape null until the next NewShape.
  const uint16_t id = m_shape->GetCharacterId();
  movie.Swf().AddObject(std::move(m_shape));
  return id;
}

void CFlashObject::BuildStyles(CFlashMovie& movie, bool shadow) {
  const CFlashFill& fill = shadow ? m_shadowFill : m_fill;
  const CFlashPen& pen = shadow ? m_shadowPen : m_pen;
  m_hasFill = fill.type != kFlashFillNone;
  // A bitmap set counts as filled but adds no fill style here.
  if (fill.type != kFlashFillNone && fill.type != kFlashFillBitmapSet)
    m_fillIndex = static_cast<uint32_t>(FlashAddFillStyle(movie, *m_shape, fill, m_bounds));
  // Only a solid pen becomes a line style; dashes become shapes of their own in
  // DefineOutlineParts.
  m_hasLine = pen.style == kFlashPenSolid;
  if (m_hasLine)
    m_lineIndex = static_cast<uint32_t>(m_shape->AddLineStyle(movie.ToTwipsAvg(pen.width), FlashSwfColour(pen.colour)));
  m_shape->FinishStyles();
}

// Combines the chosen fill and pen with the flags and indexes left by the latest BuildStyles, so
// WritePaths needs a BuildStyles call with the same shadow argument before it.
CFlashOutlineStyle CFlashObject::OutlineStyle(bool shadow) const {
  const CFlashFill& fill = shadow ? m_shadowFill : m_fill;
  const CFlashPen& pen = shadow ? m_shadowPen : m_pen;
  CFlashOutlineStyle style;
  style.hasFill = fill.type != kFlashFillNone;
  style.hasFillStyle = m_hasFill;
  style.fillIndex = m_fillIndex;
  style.hasLine = m_hasLine;
  style.lineIndex = m_lineIndex;
  style.penStyle = pen.style;
  style.lineWidth = pen.width;
  style.lineColour = pen.colour;
  style.bounds = m_bounds;
  return style;
}

void CFlashObject::WritePaths(CFlashMovie& movie, bool shadow) {
  const CFlashOutlineStyle style = OutlineStyle(shadow);
  // The shadow's offset goes into the coordinates themselves, which is why DefinePartsSprite
  // places the shadow shape at 0, 0. Arrowheads and text are shared with the object and get the
  // offset at placement instead.
  const int32_t dx = shadow ? movie.ToTwipsX(m_shadowDx) : 0;
  const int32_t dy = shadow ? movie.ToTwipsY(m_shadowDy) : 0;
  CFlashShapeRecords records;
  // Pass 0 takes the filled outlines and pass 1 the rest, so filled ones come first in the records
  // whatever the order of m_paths.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& b : m_paths) {
      if (b->m_filledOutline != (pass == 0)) continue;
      // An object with a shadow comes through here twice, so its paths are prepared again for the
      // second shape.
      b->PrepareOutline();
      if (!b->m_path.IsEmpty()) b->WriteRecords(movie.Units(), style, dx, dy, records);
    }
  FlashAddShapeRecords(*m_shape, records);
}

void CFlashObject::PrepareShadow() {
  // Has to be read before the outline case below clears the type. For the same reason this runs
  // once per object: a second call on an outline would find no shadow.
  m_hasShadow = m_shadowFill.type != kFlashFillNone;
  if (!m_hasShadow) return;
  if (m_fill.type == kFlashFillNone) {
    // The shadow of an outline is the outline in the shadow's colour.
    m_shadowFill.type = kFlashFillNone;
    m_shadowPen = m_pen;
    // Clearing the type leaves the colour in first, which also tints the shadow's arrowheads and
    // text later.
    m_shadowPen.colour = m_shadowFill.first;
  } else {
    // The shadow shape of a filled object is its fill alone, without an outline.
    m_shadowPen.style = kFlashPenNone;
  }
}

void CFlashObject::DefineOutlineParts(CFlashMovie& movie) {
  const CFlashOutlineStyle style = OutlineStyle(false);
  for (const auto& b : m_paths) {
    for (CFlashArrowHead* head : {&b->m_begin, &b->m_end}) {
      CFlashSimpleShape simple;
      // A false result defines nothing for this end, and the sprite skips heads whose id is 0.
      if (!head->Build(movie.Units(), m_pen.width, simple)) continue;
      auto shape = FlashDefineSimpleShape(movie.Swf(), simple);
      head->m_characterId = shape->GetCharacterId();
      movie.Swf().AddObject(std::move(shape));
    }
    if (m_pen.style != kFlashPenDashed) continue;
    CFlashOutlineStyle dashed = style;
    // Ones give an even pattern when the table has no entry for m_linePattern; an entry has to
    // supply as many values as dashPattern holds.
    for (size_t i = 0; i < dashed.dashPattern.size(); ++i) dashed.dashPattern[i] = 1;
    if (const int32_t* pattern = GetLineDashPattern(m_linePattern))
      for (size_t i = 0; i < dashed.dashPattern.size(); ++i) dashed.dashPattern[i] = pattern[i];
    if (auto simple = b->BuildDashes(movie.Units(), dashed)) {
      auto shape = FlashDefineSimpleShape(movie.Swf(), *simple);
      m_dashParts.push_back(shape->GetCharacterId());
      movie.Swf().AddObject(std::move(shape));
    }
  }
}

void CFlashObject::DefinePartsSprite(CFlashMovie& movie) {
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  int depth = 0;
  auto place = [&](uint16_t id, int32_t dx, int32_t dy, const FlashRgb* tint) {
    std::optional<FMatrix> matrix;
    if (dx != 0 || dy != 0) matrix = FMatrix::Translation(dx, dy);
    std::optional<FCXFormWAlpha> cx;
    if (tint) cx = FCXFormWAlpha::FlatColour(tint->r, tint->g, tint->b, kFlashOpaque);
    sprite->AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, ++depth, id, matrix, cx, 0,
                                                        std::nullopt, 0));
  };
  auto placeArrows = [&](int32_t dx, int32_t dy, const FlashRgb& tint) {
    for (const auto& b : m_paths)
      for (const CFlashArrowHead* head : {&b->m_begin, &b->m_end})
        if (head->m_characterId) place(head->m_characterId, dx, dy, &tint);
  };
  // Bottom to top: the shadow's parts, the shape, its dashes and arrowheads, the text's
  // background and the text.
  if (m_hasShadow) {
    const int32_t dx = movie.ToTwipsX(m_shadowDx);
    const int32_t dy = movie.ToTwipsY(m_shadowDy);
    place(m_shadowShapeId, 0, 0, nullptr);
    placeArrows(dx, dy, m_shadowFill.first);
    // An outline's shadow repeats its text in the shadow's colour.
    if (m_textSpriteId && m_fill.type == kFlashFillNone) place(m_textSpriteId, dx, dy, &m_shadowFill.first);
  }
  place(m_mainShapeId, 0, 0, nullptr);
  for (uint16_t id : m_dashParts) place(id, 0, 0, nullptr);
  placeArrows(0, 0, m_pen.colour);
  if (m_textBackgroundId) place(m_textBackgroundId, 0, 0, nullptr);
  if (m_textSpriteId) place(m_textSpriteId, 0, 0, nullptr);
  // Buttons inside a button do not react: with a link of its own the object places its text's
  // link areas beside its button instead.
  if (!m_link) PlaceTextLinkAreas(*sprite, depth);
  // Ends the sprite's single frame, so it follows the last placement.
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  m_partsSpriteId = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
}

// NewShape opens the m_shape that DefineShapesAndParts fills and closes. The text also comes
// before that step, because the parts sprite is built there and needs the text's ids.
void CFlashObject::Define(CFlashMovie& movie) {
  NewShape(movie);
  DefineText(movie);
  DefineShapesAndParts(movie);
}

void CFlashObject::DefineShapesAndParts(CFlashMovie& movie) {
  BuildStyles(movie, false);
  WritePaths(movie, false);
  // The main shape is closed before the shadow's is opened, since both use m_shape and the same
  // style indexes.
  m_mainShapeId = FinishShape(movie);
  PrepareShadow();
  if (m_hasShadow) {
    NewShape(movie);
    BuildStyles(movie, true);
    WritePaths(movie, true);
    m_shadowShapeId = FinishShape(movie);
  }
  DefineOutlineParts(movie);
  DefineTextLinkAreas(movie);
  // Runs after the shapes and outline parts because it places the ids they stored.
  DefinePartsSprite(movie);
  DefineLinkButton(movie);
}

void CFlashObject::Place(CFlashMovie& movie, int32_t x, int32_t y, bool move) {
  // A placed id of 0 means there is no character to show, so no tag is written.
  if (!m_visible || !PlacedCharacterId() || SkippedByPlaceMode()) return;
  std::optional<FCXFormWAlpha> cx;
  if (m_alpha != kFlashOpaque) cx = FCXFormWAlpha::Transparency(m_alpha);
  AddTag(movie, std::make_unique<FCTPlaceObject2>(false, false, true, move, m_depth, PlacedCharacterId(),
                                                  FMatrix::Translation(x, y), cx, 0, std::nullopt, 0));
}

void CFlashObject::Remove(CFlashMovie& movie) {
  // The placement's id and depth identify what to remove, so visibility, depth and container have
  // to be the same as at Place. A hidden object returns before RemoveEffectSprite is called.
  if (!m_visible || !PlacedCharacterId() || RemoveEffectSprite(movie)) return;
  AddTag(movie, std::make_unique<FCTRemoveObject>(PlacedCharacterId(), m_depth));
}

void CFlashObject::SetText(CFlashMovie& movie, FGlyphOutlineSource& source, std::u16string text,
                           std::vector<FTextStyle> runs, std::vector<CFlashTextLine> lines) {
  m_text = std::move(text);
  m_runs = std::move(runs);
  m_lines = std::move(lines);
  m_hasText = !m_text.empty() && !m_lines.empty();
  // Returning before Glyphs is called keeps an object without text from creating the movie's font.
  if (!m_hasText) return;
  m_glyphs = &movie.Glyphs(source);
  // Glyphs are registered now because Build writes the font before the frames. DefineText later
  // looks them up by the same character and run.
  for (size_t i = 0; i < m_text.size(); ++i) m_glyphs->AddGlyph(m_text[i], RunOf(static_cast<int32_t>(i)));
}

// runPosition is the index just past the run's end, and runs have to be in ascending order. With
// runs ending at 5 and 9, index 4 gets the first, 5 the second, and 12 falls back to the last.
const FTextStyle& CFlashObject::RunOf(int32_t index) const {
  static const FTextStyle kPlainRun;
  for (const FTextStyle& run : m_runs)
    if (index < run.runPosition) return run;
  return m_runs.empty() ? kPlainRun : m_runs.back();
}

void CFlashObject::SetTextRect(const CFlashMovie& movie, double x0, double y0, double x1, double y1) {
  m_textRect = {movie.ToTwipsX(x0), movie.ToTwipsY(y0), movie.ToTwipsX(x1), movie.ToTwipsY(y1)};
}

// Stored unconverted, unlike SetTextRect, and passed on to the quad shape as they are, so the
// corners have to arrive in twips.
void CFlashObject::SetTextCorners(const KV_DPOINT corners[4]) {
  for (size_t i = 0; i < 4; ++i) m_textCorners[i] = corners[i];
}

void CFlashObject::SetTextBackground(FlashRgb colour) {
  m_textBackground = colour;
  m_hasTextBackground = true;
}

void CFlashObject::DefineText(CFlashMovie& movie) {
  if (!m_hasText || !m_glyphs) return;
  const double xs = movie.Units().XScale();
  const double ys = movie.Units().YScale();
  // 64 bits hold the difference of two 32-bit edges without overflow.
  const int64_t w = int64_t{m_textRect.xmax} - m_textRect.xmin;
  const int64_t h = int64_t{m_textRect.ymax} - m_textRect.ymin;
  // The placement below scales the text, so its bounds are divided by that scale first: w = 999 at
  // a scale of 0.5 gives 2000.
  const FRect bounds(0, 0, FlashTruncToInt32((w + 1) / xs), FlashTruncToInt32((h + 1) / ys));
  // The matrix takes 16.16 fixed point, where 65536 is 1.0. The angle is in radians.
  const double c = std::cos(m_angle) * 65536.0;
  const double s = std::sin(m_angle) * 65536.0;
  const FMatrix matrix(true, FlashTruncToInt32(c), FlashTruncToInt32(c), true, FlashTruncToInt32(s),
                       FlashTruncToInt32(-s), 0, 0);
  const int32_t length = static_cast<int32_t>(m_text.size());
  for (CFlashTextLine& line : m_lines) {
    // A range beyond the text is cut: with 10 characters, 8 to 15 becomes 8 to 10, and 12 to 15
    // becomes empty. An empty line still gets a character, without records.
    const int32_t start = std::clamp(line.start, 0, length);
    const int32_t end = std::clamp(line.end, start, length);
    auto text = std::make_unique<FDTDefineText2>(movie.Swf(), bounds, matrix);
    // The run at the line's start sets the height and colour of the whole line; later runs affect
    // only which glyph and font are used.
    const FTextStyle& first = RunOf(start);
    const int height = std::clamp(first.size * 24, 0, 0xFFFF);
    uint16_t font = 0;
    std::unique_ptr<FTextGlyphRecord> glyphs;
    int64_t x = 0;
    for (int32_t i = start; i < end; ++i) {
      const FTextStyle& run = RunOf(i);
      const char16_t code = m_text[static_cast<size_t>(i)];
      const uint16_t holder = m_glyphs->GetGlyphFontId(code, run);
      // A character no font holds is dropped and does not move x.
      if (holder == 0) continue;
      if (holder != font) {
        // A glyph of a further font: a change record naming it, moved on past the glyphs before.
        if (glyphs) text->AddRecord(std::move(glyphs));
        // font is 0 only until the line's first record, so two of the flags are set there alone.
        text->AddRecord(std::make_unique<FTextChangeRecord>(true, font == 0, true, font == 0, holder, height,
                                                            first.colour, x, 0));
        glyphs = std::make_unique<FTextGlyphRecord>();
        font = holder;
      }
      // Multiplying before dividing keeps the precision: an advance of 600 at size 12 is 7200 / 45
      // = 160. Negative results become 0 and large ones stop at 65535.
      const int advance = static_cast<int>(
          std::clamp<int64_t>(int64_t{m_glyphs->GetGlyphAdvance(code, run)} * first.size / 45, 0, 0xFFFF));
      glyphs->AddGlyph(m_glyphs->FindGlyph(code, run), advance);
      // Sums the clamped advances as recorded, so a change of font starts where the glyphs before
      // it end.
      x += advance;
    }
    // Adds the glyphs of the last font, which no further change record would flush.
    if (glyphs) text->AddRecord(std::move(glyphs));
    line.textId = text->GetCharacterId();
    movie.Swf().AddObject(std::move(text));
  }
  if (m_hasTextBackground) {
    auto background = FlashMakeQuadShape(movie.Swf(), m_textCorners.data(), &m_textBackground);
    m_textBackgroundId = background->GetCharacterId();
    movie.Swf().AddObject(std::move(background));
  }
  // Each line at a depth of its own: players keep only the first character placed at a depth.
  auto sprite = std::make_unique<FDTSprite>(movie.Swf());
  int depth = 0;
  for (const CFlashTextLine& line : m_lines) {
    // The scale is applied outside the text's own rotation, so it acts along the axes of the
    // stage. The line's position is converted to twips separately and is not scaled again.
    const FMatrix place(true, FlashTruncToInt32(xs * 65536.0), FlashTruncToInt32(ys * 65536.0), false, 0, 0,
                        movie.ToTwipsX(line.x), movie.ToTwipsY(line.y));
    sprite->AddObject(std::make_unique<FCTPlaceObject2>(false, true, true, false, ++depth, line.textId, place,
                                                        std::nullopt, 0, std::nullopt, 0));
  }
  sprite->AddObject(std::make_unique<FCTShowFrame>());
  m_textSpriteId = sprite->GetCharacterId();
  movie.Swf().AddObject(std::move(sprite));
}
