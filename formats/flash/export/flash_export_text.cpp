// The text block of an exported object with the links of its characters, and the object's own
// hyperlink, handed to the object's Flash object.
#include <cmath>
#include <string>
#include <vector>

#include "formats/flash/export/flash_export.h"
#include "formats/flash/flash_hyperlink.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "render/flash/glyph_outline_source.h"

namespace {

// What a document link becomes in the movie.
struct FlashTextModelLink {
  // Stays kFlashLinkNone when nothing could be resolved. Both exporters below test this one field
  // to decide whether to write a link at all.
  int32_t kind = kFlashLinkNone;
  std::u16string address;
  // Zero-based, and read only for kFlashLinkFrame; the other kinds use the address.
  int32_t frame = 0;
};

// Id 0 means no link and skips the lookup. An id the book does not know ends the same way, so
// callers need no null check of their own.
FlashTextModelLink FlashTextLinkOf(CKVDocument& document, int32_t linkId) {
  FlashTextModelLink out;
  const CKVHyperLink* link = linkId != 0 ? document.GetIndexDecoder().GetHyperlinkBook().FindLink(linkId) : nullptr;
  if (!link) return out;
  const KVHyperlinkDesc& desc = link->GetDesc();
  switch (desc.kind) {
    case kLinkFile:
      out.kind = kFlashLinkPlain;
      out.address = desc.text;
      break;
    case kLinkAddress:
      out.kind = kFlashLinkWeb;
      out.address = desc.text;
      break;
    case kLinkPage: {
      // The page's frame by its position among the pages, whatever its id; a page gone: the first.
      out.kind = kFlashLinkFrame;
      // With pages of ids 7, 3 and 9 in that order, a link to id 9 gives frame 2.
      const int32_t index = document.GetPageIndexById(desc.pageId);
      out.frame = index >= 0 ? index : 0;
      break;
    }
    // Other kinds have no counterpart here and leave the result at kFlashLinkNone, so the text or
    // object is exported without a link.
    default: break;
  }
  return out;
}

// Both link classes are built through the same two constructors: a frame number for page links, a
// view of the address for the rest. The view points into `link`, which has to live through the
// call.
template <class Link>
Link FlashTextMakeLink(const FlashTextModelLink& link) {
  return link.kind == kFlashLinkFrame ? Link(link.frame, link.kind) : Link(std::u16string_view(link.address), link.kind);
}

// LocalToWorld changes its argument in place; taking the point by value leaves the caller's local
// point untouched.
KV_DPOINT FlashTextWorld(CKVText& text, KV_DPOINT p) {
  text.LocalToWorld(p);
  return p;
}

}  // namespace

// A source that was set from outside wins. Otherwise the exporter makes its own on the first call
// and keeps it, so later text blocks share one instance.
FGlyphOutlineSource& CFlashExport::GlyphSource() {
  if (m_glyphSource) return *m_glyphSource;
  if (!m_ownGlyphs) m_ownGlyphs = std::make_unique<KVFlashGlyphOutlines>();
  return *m_ownGlyphs;
}

void CFlashExport::ExportObjectText(CKVPaint& paint) {
  if (!m_object) return;
  CKVText* text = paint.FindTextBlock();
  // Hidden text is not drawn on the page either.
  if (!text || text->GetText().empty() || text->GetText()[0] == 0 || !paint.GetShowTextCell().GetBool()) return;
  CFlashObject& o = *m_object;
  const KV_DRECT& frame = text->GetLocalFrame();
  // The corners go round the frame from left top. Each is transformed by itself, so a rotated
  // block keeps its true quadrilateral instead of a bounding box.
  const KV_DPOINT local[4] = {
      {frame.left, frame.top}, {frame.right, frame.top}, {frame.right, frame.bottom}, {frame.left, frame.bottom}};
  KV_DPOINT corners[4];
  for (int i = 0; i < 4; ++i) {
    const KV_DPOINT p = FlashTextWorld(*text, local[i]);
    corners[i] = {static_cast<double>(m_movie->ToTwipsX(p.x)), static_cast<double>(m_movie->ToTwipsY(p.y))};
  }
  o.SetTextCorners(corners);
  // Unlike the corners, this rectangle is passed in the block's local coordinates.
  o.SetTextRect(*m_movie, frame.left, frame.top, frame.right, frame.bottom);

  std::vector<KVTextRun> runs;
  LayoutLines(*text, runs, 0);
  std::vector<CFlashTextLine> lines;
  lines.reserve(runs.size());
  for (const KVTextRun& run : runs) {
    CFlashTextLine line;
    line.x = run.corners[0].x;
    line.y = run.corners[0].y;
    line.start = run.first;
    line.end = run.end;
    for (size_t i = 0; i < 4; ++i) line.corners[i] = run.corners[i];
    line.hasCorners = true;
    lines.push_back(line);
    // A run without a row still counts as a line, pushed above; it just cannot carry a link.
    if (!run.row) continue;
    const FlashTextModelLink link = FlashTextLinkOf(*m_document, run.row->GetHyperlink());
    if (link.kind == kFlashLinkNone) continue;
    CFlashHyperLinkAria area = FlashTextMakeLink<CFlashHyperLinkAria>(link);
    // Borrowed pointer: the exporter keeps ownership of the movie.
    area.m_converter = m_movie.get();
    area.SetCorners(run.corners[0].x, run.corners[0].y, run.corners[1].x, run.corners[1].y, run.corners[2].x,
                    run.corners[2].y, run.corners[3].x, run.corners[3].y);
    o.AddTextLink(*m_movie, area);
  }

  std::vector<FTextStyle> styles;
  const CIndexDecoder& decoder = m_document->GetIndexDecoder();
  // Running total of characters, so each style stores where its run ends, not its length. Row
  // counts 5, 0 and 3 give the run positions 5, 5 and 8; a negative count adds nothing.
  int32_t end = 0;
  for (int32_t r = 0; r < text->GetCharacterRowCount(); ++r) {
    const CKVCharacterRow* row = text->GetCharacterRow(r);
    if (!row) continue;
    FTextStyle style;
    const FlashRgb rgb = FlashRgbFromWord(row->m_color.GetValue().ToRGB(m_colours));
    style.colour = FColor{rgb.r, rgb.g, rgb.b, 255};
    const uint8_t bits = row->GetStyle();
    // The style byte is a set of flags: a value of 5 is bold and underlined, not italic.
    style.SetBold((bits & 1) != 0);
    style.SetItalic((bits & 2) != 0);
    style.SetUnderline((bits & 4) != 0);
    style.size = row->GetSize();
    const KVFaceEntry& face = row->ResolveRunFont(&decoder);
    // With no resolved face the style keeps its default one.
    if (face.face) style.face = *face.face;
    end += std::max(0, row->GetCount());
    style.runPosition = end;
    styles.push_back(std::move(style));
  }

  // The block's baseline direction on the page.
  const KV_DPOINT origin = FlashTextWorld(*text, {0, 0});
  // The difference of two transformed points cancels the block's position and leaves its direction
  // alone. If the transform sends (1, 0) to one unit straight along y from the origin, the angle
  // is pi/2; atan2 also copes with a zero x difference.
  const KV_DPOINT along = FlashTextWorld(*text, {1, 0});
  o.m_angle = std::atan2(along.y - origin.y, along.x - origin.x);
  // Styles and lines are moved away here, so nothing after this call may read them.
  o.SetText(*m_movie, GlyphSource(), text->GetText(), std::move(styles), std::move(lines));
  // A block without a background colour shows the shape through it, as on the page: a white
  // background there would cover the shape's fill.
  const KV_COLOR& background = text->GetFormat().m_background.GetValue();
  if (!background.IsNone()) o.SetTextBackground(FlashRgbFromWord(background.ToRGB(m_colours)));
}

// Resolves the id just as the text links do, but the link belongs to the whole object and needs no
// corners.
void CFlashExport::ExportObjectHyperlink(int32_t linkId) {
  if (!m_object) return;
  const FlashTextModelLink link = FlashTextLinkOf(*m_document, linkId);
  if (link.kind == kFlashLinkNone) return;
  m_object->SetHyperLink(FlashTextMakeLink<CFlashHyperLink>(link));
}
