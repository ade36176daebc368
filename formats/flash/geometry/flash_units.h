// Export units (page coordinates times the drawing scale, doubles) to integer twips, with the fit
// factor that keeps the stage's larger side between 2000 and 15000 twips.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline constexpr int32_t kFlashUnitsTimes8 = 0;
inline constexpr int32_t kFlashUnitsTimes20 = 1;
inline constexpr int32_t kFlashUnitsTwips = 2;

inline constexpr int32_t kFlashMaxStageTwips = 15000;
inline constexpr int32_t kFlashMinStageTwips = 2000;

inline constexpr char16_t kFlashEmptyStage[] = u"The page has no size: there is no stage to show the movie on.";

// Truncates toward zero into 32 bits; out-of-range values stop at the ends, NaN gives 0.
int32_t FlashTruncToInt32(double v);

class CFlashMovieUnits {
 public:
  // Refuses (with the user's message) a stage with a side that converts to no twips at all.
  static std::optional<CFlashMovieUnits> Make(double width, double height, int32_t unitMode, int32_t frameRate,
                                              double xScale, double yScale, std::u16string* error);

  int32_t ToTwipsX(double v) const;
  int32_t ToTwipsY(double v) const;
  // Lengths without a direction: the integer mean of both conversions.
  int32_t ToTwipsAvg(double v) const;

  int32_t StageWidth() const { return m_stageWidth; }
  int32_t StageHeight() const { return m_stageHeight; }
  double FitFactor() const { return m_fit; }
  double XScale() const { return m_xScale; }
  double YScale() const { return m_yScale; }
  int32_t FrameRate() const { return m_frameRate; }

 private:
  CFlashMovieUnits() = default;
  int32_t Convert(double v, double scale) const;

  int32_t m_stageWidth = 0;
  int32_t m_stageHeight = 0;
  double m_fit = 1.0;
  double m_xScale = 1.0;
  double m_yScale = 1.0;
  int32_t m_unitMode = kFlashUnitsTimes8;
  int32_t m_frameRate = 20;
};
