/*
 * Collects page frames, a background and a shared font, turns them into tags on the first Build
 * and has m_swf encode the result. Frames have to be added and glyphs registered before that,
 * because m_built turns later Build calls into no-ops.
 */
#include "formats/flash/flash_movie.h"

#include <utility>

#include "formats/flash/flash_frame.h"
#include "formats/flash/flash_text.h"
#include "formats/flash/swf/swf_font.h"
#include "formats/flash/swf/swf_control_tags.h"
#include "formats/flash/swf/swf_movie.h"

CFlashMovie::CFlashMovie(const CFlashMovieUnits& units) : m_units(units), m_swf(std::make_unique<FMovie>()) {}

// The frames and the font refer to tags of the SWF movie: they go first.
CFlashMovie::~CFlashMovie() {
  m_pages.clear();
  m_background.reset();
  m_glyphs.reset();
}

FEmbeddedFont& CFlashMovie::Glyphs(FGlyphOutlineSource& source) {
  // The first source wins: once the font exists, the argument of later calls is ignored.
  if (!m_glyphs)
    m_glyphs = std::make_unique<FEmbeddedFont>(*m_swf, m_units.FitFactor(), source, &FlashApproximateGlyphCubics);
  return *m_glyphs;
}

int CFlashMovie::AddFrame(std::unique_ptr<CFlashFrame> frame, int pageNumber) {
  frame->m_movie = this;
  if (frame->GetKind() == kFlashBackgroundFrameKind) {
    // A second background frame replaces the first.
    m_background = std::move(frame);
    return -1;
  }
  // The raw pointer survives growth of m_pages, which moves the owning pointers and not the
  // frames.
  frame->m_previous = m_pages.empty() ? nullptr : m_pages.back().get();
  frame->m_index = static_cast<int>(m_pages.size());
  // With -1 the third page added gets page number 2.
  frame->m_pageNumber = pageNumber == -1 ? frame->m_index : pageNumber;
  m_pages.push_back(std::move(frame));
  return m_pages.back()->m_index;
}

void CFlashMovie::Build() {
  if (m_built) return;
  m_built = true;
  if (m_glyphs && m_glyphs->GlyphCount() > 0) m_glyphs->AddTagsTo(*m_swf);
  if (m_background) m_background->Write(*this);
  for (size_t i = 0; i < m_pages.size(); ++i) {
    const CFlashFrame* next = i + 1 < m_pages.size() ? m_pages[i + 1].get() : nullptr;
    // Labels come from page numbers, not indexes; the last page gets an empty one.
    m_pages[i]->m_nextLabel = next ? FlashFrameLabel(next->m_pageNumber) : std::string();
    m_pages[i]->Write(*this);
  }
}

bool CFlashMovie::Write(std::u16string_view fileName, std::u16string* error) {
  Build();
  std::string failure;
  if (!m_swf->WriteSwfFile(fileName, StageTwipsWidth(), StageTwipsHeight(), m_units.FrameRate(), &failure)) {
    if (error) {
      std::u16string text = kFlashWriteFailed;
      // kFlashWriteFailed has to keep its "%s": without it, find returns npos and replace throws.
      const size_t at = text.find(u"%s");
      text.replace(at, 2, std::u16string(failure.begin(), failure.end()));
      *error = text;
    }
    return false;
  }
  return true;
}

void CFlashMovie::PlaceAtDepth(uint16_t characterId, int depth) {
  m_swf->AddObject(std::make_unique<FCTPlaceObject2>(false, false, true, false, depth, characterId, std::nullopt,
                                                     std::nullopt, 0, std::nullopt, 0));
}

void CFlashMovie::RemoveAtDepth(int depth) { m_swf->AddObject(std::make_unique<FCTRemoveObject2>(depth)); }
