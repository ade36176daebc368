// The texts of a HeadersFooters container (of the document or of one slide): the user date, the
// header and the footer by their CString instances, and the HeadersFootersAtom's format and
// flags, which can ask for today's date and time and for slide numbers.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "formats/powerpoint/records/ppt_stream.h"

// Flags of a HeadersFootersAtom.
inline constexpr uint16_t kPptHasDate = 0x01;
inline constexpr uint16_t kPptHasTodayDate = 0x02;
inline constexpr uint16_t kPptHasUserDate = 0x04;
inline constexpr uint16_t kPptHasSlideNumber = 0x08;
inline constexpr uint16_t kPptHasHeader = 0x10;
inline constexpr uint16_t kPptHasFooter = 0x20;

struct PptHeadersFooters {
  int16_t formatId = 0;
  uint16_t flags = 0;
  // Each text feeds the placeholder of its own kind: the date field, the header, the footer, and
  // the slide number (the slide count when the atom asks for numbers).
  std::u16string date;
  std::u16string header;
  std::u16string footer;
  std::u16string slideNumber;
};

// Reads the container's children up to `end`. `now` is the local time that a format asking for
// today's date or time shows ("MM/DD/YY", "HH:MM:SS", a space between when both).
void PptReadHeadersFooters(CPptStream& stream, uint32_t end, uint32_t slideCount, const std::tm& now,
                           PptHeadersFooters& out);
