// The Flash export's settings, one for the whole program run: how the movie steps through the
// pages and whether it carries navigation buttons. Read from the user's settings when made and
// written back when it goes.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char16_t kFlashExportParamsSection[] = u"Flash Export Params";

inline constexpr int32_t kFlashSlideShowNone = 0;
inline constexpr int32_t kFlashSlideShowMouseClick = 1;
inline constexpr int32_t kFlashSlideShowTimer = 2;

class FlashExportParams {
 public:
  FlashExportParams();
  ~FlashExportParams();
  FlashExportParams(const FlashExportParams&) = delete;
  FlashExportParams& operator=(const FlashExportParams&) = delete;

  // The settings key of the section.
  static std::u16string SectionKey();

  uint8_t m_useNavigationButtons = 0;
  int32_t m_slideShow = kFlashSlideShowNone;
  int32_t m_timeDelay = 5;  // seconds

 private:
  void Read();
  void Write() const;
};
