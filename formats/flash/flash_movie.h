// The movie under construction: page frames in page order over one background frame, the stage
// and its twips conversion. Written once, into an SWF file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/flash/geometry/flash_units.h"
#include "platform/random_generator.h"

class CFlashFrame;
class FEmbeddedFont;
class FGlyphOutlineSource;
class FMovie;

inline constexpr int32_t kFlashFrameRate = 20;

inline constexpr char16_t kFlashWriteFailed[] = u"The movie could not be written: %s";

class CFlashMovie {
 public:
  explicit CFlashMovie(const CFlashMovieUnits& units);
  ~CFlashMovie();
  CFlashMovie(const CFlashMovie&) = delete;
  CFlashMovie& operator=(const CFlashMovie&) = delete;

  const CFlashMovieUnits& Units() const { return m_units; }
  int32_t ToTwipsX(double v) const { return m_units.ToTwipsX(v); }
  int32_t ToTwipsY(double v) const { return m_units.ToTwipsY(v); }
  int32_t ToTwipsAvg(double v) const { return m_units.ToTwipsAvg(v); }
  int32_t StageTwipsWidth() const { return m_units.ToTwipsX(m_units.StageWidth()); }
  int32_t StageTwipsHeight() const { return m_units.ToTwipsY(m_units.StageHeight()); }

  // A page frame is appended (its page number, or its index for -1) and its index returned; the
  // background frame is kept as such and -1 returned.
  int AddFrame(std::unique_ptr<CFlashFrame> frame, int pageNumber);
  const std::vector<std::unique_ptr<CFlashFrame>>& PageFrames() const { return m_pages; }
  CFlashFrame* Background() const { return m_background.get(); }

  // The movie's one embedded font, made with its glyph source the first time text asks for it.
  FEmbeddedFont& Glyphs(FGlyphOutlineSource& source);
  // Null while no text has asked for the font.
  FEmbeddedFont* GlyphsIfAny() const { return m_glyphs.get(); }

  // The tags of every frame into the SWF movie, the font first, then the background frame.
  void Build();
  // Builds and writes the file (beside the target, then renamed over it). False with the user's
  // message when it cannot be encoded or written.
  bool Write(std::u16string_view fileName, std::u16string* error);

  // The SWF movie: its character ids are taken from the start, its tags added by Build.
  FMovie& Swf() const { return *m_swf; }
  void PlaceAtDepth(uint16_t characterId, int depth);
  void RemoveAtDepth(int depth);
  // The export's own sequence (seeded 1) for the random masks of the effects.
  kvplatform::RandomGenerator& Random() { return m_random; }

 private:
  CFlashMovieUnits m_units;
  std::vector<std::unique_ptr<CFlashFrame>> m_pages;
  std::unique_ptr<CFlashFrame> m_background;
  std::unique_ptr<FMovie> m_swf;
  std::unique_ptr<FEmbeddedFont> m_glyphs;
  bool m_built = false;
  kvplatform::RandomGenerator m_random;
};
