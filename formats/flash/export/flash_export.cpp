/*
 * Turns a document into a Flash movie by walking its pages and their objects. BuildMovie measures
 * the stage, creates the movie and calls BuildFlashFrames, which points the exporter at each page
 * and its frame; ExportObjects then hands every child to ExportPaint, and groups come back to
 * ExportObjects recursively. The methods pass their position through members: the source page or
 * group, the target group, and m_object, which receives style, paths, text and link. A failed
 * AddClip only sets m_full; the walk goes on and BuildMovie discards the result at the end.
 */
#include "formats/flash/export/flash_export.h"

#include <algorithm>

#include "formats/export/flash_export_params.h"
#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_group.h"
#include "formats/flash/flash_movie.h"
#include "formats/flash/flash_object.h"
#include "formats/flash/swf/swf_glyph_outline.h"
#include "model/cells/index_decoder.h"
#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

namespace {

// Height of the navigation strip below the page, in model units before the drawing scale.
constexpr double kFlashNavigationStrip = 150.0;

// How the export converts an object, by its kind.
enum class FlashConversion { kNone, kShape, kGroup, kConnector, kSmartConnector, kRaster, kPicture };

// A kind not listed gives kNone, and ExportPaint then leaves the object out without an error.
FlashConversion FlashConversionOf(CKVPaint& paint) {
  switch (paint.GetKindCode()) {
    case kKindShape:
    case kKindDrawPaint:
    case kKindArrowDrawPaint:
    case kKindPaint:
    case kKindPicture:
    case kKindVectorPicture: return FlashConversion::kShape;
    case kKindGroup: return FlashConversion::kGroup;
    case kKindConnector: return FlashConversion::kConnector;
    case kKindSmartConnector: return FlashConversion::kSmartConnector;
    case kKindRasterPicture: return FlashConversion::kRaster;
    case kKindVFPicture:
    case kKindMFPicture:
    case kKindPictPicture:
    case kKindOlePaint: return FlashConversion::kPicture;
    default: return FlashConversion::kNone;
  }
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// destroying them needs the complete types.
CFlashExport::CFlashExport() = default;
CFlashExport::~CFlashExport() = default;

// Each side falls back by itself: a page of width 0 and height 11 takes its width from the objects
// and keeps 11. False means that a side is still not positive, as with an empty drawing.
bool CFlashExport::StageSize(CKVDocument& document, double& width, double& height) {
  const double scale = document.GetDrawingScale();
  width = document.GetPageWidth() * scale;
  height = document.GetPageHeight() * scale;
  if (width > 0.0 && height > 0.0) return true;
  // A page sized to its drawing: the extent of every page's objects from the page's corner.
  double right = 0.0, bottom = 0.0;
  // Background pages count as well. The extent starts at 0, so objects wholly left of or above the
  // corner add nothing.
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    if (!page) continue;
    for (const auto& paint : page->Children()) {
      KV_DRECT box = paint->GetWorldBounds();
      box.Normalize();
      right = std::max(right, box.right);
      bottom = std::max(bottom, box.bottom);
    }
  }
  // Written as a negated comparison so that a NaN size also takes the fallback.
  if (!(width > 0.0)) width = right;
  if (!(height > 0.0)) height = bottom;
  return width > 0.0 && height > 0.0;
}

// Keeps plain pointers to both arguments for the methods it calls, so they must live until it
// returns. The error pointer may be null.
std::unique_ptr<CFlashMovie> CFlashExport::BuildMovie(CKVDocument& document, const FlashExportParams& params,
                                                      std::u16string* error) {
  m_document = &document;
  m_params = &params;
  m_colours = &document.GetIndexDecoder().GetColorTable();
  double width = 0.0, height = 0.0;
  if (!StageSize(document, width, height)) {
    if (error) *error = kFlashEmptyStage;
    return nullptr;
  }
  // Added to the stage height below and subtracted again by BuildNavigationButtons to find the
  // page's lower edge. At scale 1 it is 150; without buttons it is 0 and the stage is just the
  // page.
  m_stripHeight = params.m_useNavigationButtons ? kFlashNavigationStrip * document.GetDrawingScale() : 0.0;
  auto units = CFlashMovieUnits::Make(width, height + m_stripHeight, kFlashUnitsTimes8, kFlashFrameRate, 1.0, 1.0,
                                      error);
  if (!units) return nullptr;
  m_movie = std::make_unique<CFlashMovie>(*units);
  // Reset so that an earlier export that ran out of depths does not fail this one.
  m_full = false;
  BuildFlashFrames();
  // A movie lacking some of its objects is never returned.
  if (m_full) {
    if (error) *error = kFlashTooManyObjects;
    m_movie.reset();
    return nullptr;
  }
  // A member is not moved implicitly on return; the explicit move hands the movie over and leaves
  // m_movie null.
  return std::move(m_movie);
}

// Nothing is written unless the movie was built, and the message comes from whichever step failed.
bool CFlashExport::ExportFlashMovie(std::u16string_view fileName, CKVDocument& document,
                                    const FlashExportParams& params, std::u16string* error) {
  std::unique_ptr<CFlashMovie> movie = BuildMovie(document, params, error);
  return movie && movie->Write(fileName, error);
}

// Frames keep the page's own index, with gaps where background pages are skipped: content pages 0
// and 2 around background page 1 become frames 0 and 2. The navigation links use the same indices.
void CFlashExport::BuildFlashFrames() {
  for (int32_t i = 0; i < m_document->GetPageCount(); ++i) {
    CKVPage* page = m_document->GetPageAt(i);
    if (!page || page->IsBackground()) continue;
    auto frame = std::make_unique<CFlashFrame>();
    frame->AttachRoot(std::make_unique<CFlashGroup>(), *m_movie);
    // Any other slide show setting leaves the frame's defaults alone.
    if (m_params->m_slideShow == kFlashSlideShowNone) {
      frame->m_advanceOnClick = false;
    } else if (m_params->m_slideShow == kFlashSlideShowTimer) {
      frame->m_advanceOnClick = false;
      // Multiplied in 64 bits and then clamped: 5 gives 5000, a negative delay 0, and 3000000 the
      // largest int32_t instead of overflowing.
      frame->m_delay = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_params->m_timeDelay} * 1000, 0, INT32_MAX));
    }
    // Taken before the move below empties the unique_ptr; the frame itself stays at the same
    // address.
    m_frame = frame.get();
    m_movie->AddFrame(std::move(frame), i);
    // With no source group, ExportObjects reads the children of m_sourcePage.
    m_sourceGroup = nullptr;
    m_targetGroup = m_frame->Root();
    const int32_t backId = page->GetBackgroundId();
    CKVPage* back = backId != 0 ? m_document->FindPageById(backId) : nullptr;
    // A page that names itself as its background is drawn once. Only one level is followed: the
    // background page's own background id is not looked at.
    if (back && back != page) {
      m_sourcePage = back;
      ExportObjects();
    }
    m_sourcePage = page;
    ExportObjects();
    if (m_params->m_useNavigationButtons) {
      m_targetGroup = m_frame->Root();
      BuildNavigationButtons(i);
    }
  }
  // Added after all pages under index -1, which no page can have.
  auto background = std::make_unique<CFlashBackground>();
  background->AttachRoot(std::make_unique<CFlashGroup>(), *m_movie);
  background->AttachStage(*m_movie);
  m_movie->AddFrame(std::move(background), -1);
}

void CFlashExport::ExportObjects() {
  const auto& children = m_sourceGroup ? m_sourceGroup->Children() : m_sourcePage->Children();
  for (const auto& child : children)
    if (child) ExportPaint(*child);
}

void CFlashExport::ExportFlashGroup(CKVGroup& group) {
  CFlashObject* added = m_frame->AddClip(std::make_unique<CFlashGroup>(), m_targetGroup);
  if (!added) {
    m_full = true;
    return;
  }
  // Groups nest through ExportObjects, so source and target are saved here and restored below;
  // otherwise the siblings after this group would land inside it.
  CFlashGroup* saveTarget = m_targetGroup;
  CKVGroup* saveSource = m_sourceGroup;
  m_targetGroup = static_cast<CFlashGroup*>(added);
  m_sourceGroup = &group;
  ExportObjects();
  // The group's own link makes its members, those without a link, buttons to it.
  m_object = added;
  // Runs after the members, when their own links are already set. m_object was pointed back at the
  // group first, since exporting the members changed it.
  ExportObjectHyperlink(group.GetHyperlinkCell().GetValue());
  m_targetGroup = saveTarget;
  m_sourceGroup = saveSource;
}

void CFlashExport::ExportPaint(CKVPaint& paint) {
  const FlashConversion how = FlashConversionOf(paint);
  if (how == FlashConversion::kGroup) {
    if (CKVGroup* group = paint.AsGroup()) {
      // The group's text lies under its members, an object of its own.
      const CKVText* text = paint.FindTextBlock();
      if (text && !text->GetText().empty()) {
        m_object = m_frame->AddClip(std::make_unique<CFlashObject>(), m_targetGroup);
        if (!m_object) {
          m_full = true;
          return;
        }
        ExportObjectText(paint);
        // The text is a clip beside the group and not a member of it, so it needs the group's link
        // separately.
        ExportObjectHyperlink(paint.GetHyperlinkCell().GetValue());
      }
      ExportFlashGroup(*group);
    }
    return;
  }
  if (how == FlashConversion::kRaster) {
    // Cleared so that, if the picture adds no object, text and link cannot land on the object
    // exported before it.
    m_object = nullptr;
    ExportRasterPicture(paint);
    ExportObjectText(paint);
    ExportObjectHyperlink(paint.GetHyperlinkCell().GetValue());
    return;
  }
  if (how == FlashConversion::kPicture) {
    ExportVectorPicture(paint);
    return;
  }
  if (how != FlashConversion::kShape && how != FlashConversion::kConnector && how != FlashConversion::kSmartConnector)
    return;
  m_object = m_frame->AddClip(std::make_unique<CFlashObject>(), m_targetGroup);
  if (!m_object) {
    m_full = true;
    return;
  }
  // Comes before the outlines because SetArrowhead reads the pen width set here.
  SetObjectStyle(paint);
  if (how == FlashConversion::kShape) {
    if (CKVShape* shape = paint.AsShape()) ExportGeometries(*shape);
  } else if (how == FlashConversion::kConnector) {
    ExportConnector(paint);
  } else {
    ExportSmartConnector(paint);
  }
  ExportObjectText(paint);
  ExportObjectHyperlink(paint.GetHyperlinkCell().GetValue());
}
