// The fixed-size atoms and bodies of a presentation, in their published field order. The readers
// that take a header expect the stream at the record's header; the others read a body at the
// stream position. Each answers false when the bytes are not all there (or, for a header reader,
// when the record has another type or is shorter than its fields).
#pragma once

#include <array>
#include <cstdint>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/records/ppt_stream.h"

struct PptUserEditAtom {
  uint32_t lastSlideIdRef = 0;
  uint32_t version = 0;  // version, minor and major version as one value
  uint32_t offsetLastEdit = 0;
  uint32_t offsetPersistDirectory = 0;
  uint32_t docPersistIdRef = 0;
  uint32_t persistIdSeed = 0;
  uint16_t lastView = 0;
};

// Eight colours, red in the low byte.
using PptSchemeColors = std::array<uint32_t, 8>;

struct PptNotesAtom {
  uint32_t slideIdRef = 0;
  uint16_t slideFlags = 0;
};

struct PptDocumentAtom {
  int32_t slideWidth = 0;  // master units, 576 per inch
  int32_t slideHeight = 0;
  int32_t notesWidth = 0;
  int32_t notesHeight = 0;
  int32_t zoomNumerator = 0;
  int32_t zoomDenominator = 0;
  uint32_t notesMasterPersistIdRef = 0;
  uint32_t handoutMasterPersistIdRef = 0;
  uint16_t firstSlideNumber = 0;
  uint16_t slideSizeType = 0;
  uint8_t saveWithFonts = 0;
  uint8_t omitTitlePlace = 0;
  uint8_t rightToLeft = 0;
  uint8_t showComments = 0;
};

struct PptSlidePersistAtom {
  uint32_t persistIdRef = 0;
  uint32_t flags = 0;
  uint32_t numberTexts = 0;
  uint32_t slideId = 0;
};

// Slide flags of a SlideAtom.
inline constexpr uint16_t kPptMasterObjects = 0x0001;
inline constexpr uint16_t kPptMasterScheme = 0x0002;
inline constexpr uint16_t kPptMasterBackground = 0x0004;

struct PptSlideAtom {
  uint32_t geometry = 0;
  std::array<uint8_t, 8> placeholderTypes{};
  uint32_t masterIdRef = 0;
  uint32_t notesIdRef = 0;
  uint16_t slideFlags = 0;
};

struct PptRect32 {
  int32_t a = 0, b = 0, c = 0, d = 0;
};

struct PptRect16 {
  int16_t a = 0, b = 0, c = 0, d = 0;
};

struct PptInteractiveInfo {
  uint32_t soundIdRef = 0;
  uint32_t exHyperlinkIdRef = 0;
  uint8_t action = 0;
  uint8_t oleVerb = 0;
  uint8_t jump = 0;
  uint8_t flags = 0;
  uint8_t hyperlinkType = 0;
  std::array<uint8_t, 3> unused{};
};

struct PptConnectorRule {
  uint32_t ruleId = 0;
  uint32_t shapeA = 0;
  uint32_t shapeB = 0;
  uint32_t shapeC = 0;
  uint32_t siteA = 0;
  uint32_t siteB = 0;
};

bool PptReadUserEditAtom(CPptStream& stream, PptUserEditAtom& out);
// Seeks to the record's end.
bool PptReadColorSchemeAtom(CPptStream& stream, PptSchemeColors& out);
bool PptReadNotesAtom(CPptStream& stream, PptNotesAtom& out);
bool PptReadDocumentAtomRecord(CPptStream& stream, PptDocumentAtom& out);
bool PptReadSlidePersistAtom(CPptStream& stream, PptSlidePersistAtom& out);
bool PptReadSlideAtom(CPptStream& stream, PptSlideAtom& out);

bool PptReadDocumentAtomBody(CPptStream& stream, PptDocumentAtom& out);
bool PptReadSlideAtomBody(CPptStream& stream, PptSlideAtom& out);
bool PptReadRect32(CPptStream& stream, PptRect32& out);
bool PptReadRect16(CPptStream& stream, PptRect16& out);
bool PptReadInteractiveInfoBody(CPptStream& stream, PptInteractiveInfo& out);
bool PptReadPair32(CPptStream& stream, uint32_t& first, uint32_t& second);
bool PptReadSix32(CPptStream& stream, PptConnectorRule& out);
