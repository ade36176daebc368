// The four streams of a presentation file, built in memory, and the compound file they are
// written into at the end: once, atomically, so that a failed export leaves the old file.
#pragma once

#include <string>
#include <string_view>

#include "formats/powerpoint/records/ppt_stream.h"

inline constexpr char16_t kPptDocumentStreamName[] = u"PowerPoint Document";
inline constexpr char16_t kPptCurrentUserStreamName[] = u"Current User";
inline constexpr char16_t kPptSummaryStreamName[] =
    u"\x05"
    u"DocumentSummaryInformation";
inline constexpr char16_t kPptPicturesStreamName[] = u"Pictures";
// The class id of a PowerPoint presentation, given to the root storage.
inline constexpr char kPptPresentationClassId[] = "{64818D10-4F9B-11CF-86EA-00AA00B929E8}";

struct CPptFileStreams {
  CPptStream document;
  CPptStream currentUser;
  CPptStream summary;
  CPptStream pictures;

  // True when every stream took every write and seek.
  bool AllWritten() const {
    return !document.Failed() && !currentUser.Failed() && !summary.Failed() && !pictures.Failed();
  }
};

// Writes the compound file with the four streams in the order above. False, leaving any file at
// the path as it was, when a stream had refused a write or the file could not be written;
// failure says why.
bool WritePptCompoundFile(std::u16string_view path, const CPptFileStreams& streams,
                          std::string* failure = nullptr);
