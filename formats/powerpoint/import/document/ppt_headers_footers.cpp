/*
 * Walks the children of a headers and footers container and fills the output as they come. Texts
 * go to a slot chosen by record instance, while the atom supplies format and flags and may produce
 * the slide number text and today's date. Fields for which no child is found keep the values the
 * caller passed in.
 */
#include "formats/powerpoint/import/document/ppt_headers_footers.h"

#include <cstdio>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"

namespace {

constexpr uint16_t kPptHeadersFootersAtom = 4058;

std::u16string PptAsciiToUtf16(const char* text) {
  std::u16string out;
  for (; *text != '\0'; ++text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*text)));
  return out;
}

// Today's date, time, or both, as the atom's format asks.
std::u16string PptTodayText(int16_t formatId, const std::tm& now) {
  char date[32];
  char time[32];
  // tm_mon counts from 0 and tm_year from 1900, so March 2005 (2 and 105) prints as 03 and 05.
  std::snprintf(date, sizeof date, "%02d/%02d/%02d", now.tm_mon + 1, now.tm_mday, now.tm_year % 100);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
  // Formats up to 6, negative ones included, give the date; 7 and 8 give both; higher ones give
  // the time.
  if (formatId <= 6) return PptAsciiToUtf16(date);
  if (formatId <= 8) return PptAsciiToUtf16(date) + u' ' + PptAsciiToUtf16(time);
  return PptAsciiToUtf16(time);
}

}  // namespace

void PptReadHeadersFooters(CPptStream& stream, uint32_t end, uint32_t slideCount, const std::tm& now,
                           PptHeadersFooters& out) {
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    if (header.type == kPptCString && header.instance <= 2) {
      std::u16string text;
      PptReadTextAtom(stream, text, true);
      std::u16string* targets[3] = {&out.date, &out.header, &out.footer};
      *targets[header.instance] = text;
    } else if (header.type == kPptHeadersFootersAtom && header.length >= 4) {
      PptFieldReader in(stream);
      const int16_t formatId = in.S16();
      const uint16_t flags = in.U16();
      if (in.Ok()) {
        out.formatId = formatId;
        out.flags = flags;
        if ((flags & kPptHasSlideNumber) != 0) out.slideNumber = PptAsciiToUtf16(std::to_string(slideCount).c_str());
        // Appended, so a user date read earlier stays in front; a date text read later replaces
        // the whole.
        if ((flags & kPptHasTodayDate) != 0) out.date += PptTodayText(formatId, now);
      }
    }
    PptSeekTo(stream, header.End());
  }
}
