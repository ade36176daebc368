// The fixed document-level records of a presentation: the "Current User" stream, the
// DocumentAtom, the persist directory with the UserEditAtom that names it, and the document
// summary information stream.
#pragma once

#include <cstdint>
#include <vector>

#include "formats/powerpoint/records/ppt_record_writer.h"

inline constexpr uint32_t kPptCurrentUserAtom = 0x0FF6;
inline constexpr uint32_t kPptDocumentAtom = 0x03E9;
inline constexpr uint32_t kPptPersistDirectoryAtom = 0x1772;
inline constexpr uint32_t kPptUserEditAtom = 0x0FF5;
// Where offsetToCurrentEdit lies in the "Current User" stream.
inline constexpr uint32_t kPptCurrentEditField = 16;
// A persist directory entry counts its offsets in 12 bits.
inline constexpr uint32_t kPptMaxPersistRun = 4095;

// The "Current User" stream (44 bytes) with offsetToCurrentEdit 0; the stream is left at that
// field.
void WritePptCurrentUser(CPptStream& stream);
// Patches offsetToCurrentEdit; false when the stream refused.
bool SetPptCurrentEdit(CPptStream& stream, uint32_t userEditOffset);

// A page size in master units (576 an inch) from model units (0.1 mm), truncated toward zero.
struct PptSlideSize {
  int32_t width = 0;
  int32_t height = 0;
};
PptSlideSize PptSlideSizeFromModel(double width, double height);
// 0 on-screen show, 2 A4 paper, 3 35 mm slides, 5 banner, 6 custom, by the exact model size.
uint16_t PptSlideSizeType(double width, double height);

// The DocumentAtom of a document whose pages measure width by height model units.
void WritePptDocumentAtom(CPptRecordWriter& writer, double width, double height);

// The PersistDirectoryAtom: offsets[i] is the stream offset of persist id i + 1. Runs of more than
// 4,095 ids are split into several entries.
void WritePptPersistDirectory(CPptRecordWriter& writer, const std::vector<uint32_t>& offsets);
// The UserEditAtom naming the persist directory at its offset and the highest persist id.
void WritePptUserEdit(CPptRecordWriter& writer, uint32_t persistDirectoryOffset,
                      uint32_t persistIdSeed);

// The document summary information: an empty document section and the user-defined section with
// the code page, the "_PID_GUID" value and, when given, the hyperlinks blob ("_PID_HLINKS", the
// serialized value after its type and count). False when the stream refused a write.
bool WritePptDocumentSummaryInformation(CPptStream& stream, const std::vector<uint8_t>* hyperlinks);
