// The drag descriptor: what a copy or drag carries beside its objects, so a drop target (in this
// instance of the program or another) knows what arrives and where it came from. It travels as
// a fixed 2600-byte little-endian record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t kDragInfoSize = 2600;
inline constexpr size_t kDragInfoNameChars = 254;
inline constexpr size_t kDragInfoPromptChars = 1026;

// What is carried.
inline constexpr int32_t kDragKindObjects = 1;      // a selection of a drawing
inline constexpr int32_t kDragKindLibraryItem = 2;  // a library item (the caller lists its shapes)

// Flags of a descriptor, the word at this offset of its record.
inline constexpr size_t kDragInfoFlagsOffset = 36;
inline constexpr uint32_t kDragFlagNotForLibraries = 1;  // holds data a library cannot keep
inline constexpr uint32_t kDragFlagCopy = 2;             // the source copies: a drop never moves

struct KVDragInfo {
  int32_t instance = 0;        // the stamp of the program instance that wrote it
  int32_t kind = 0;
  int32_t sourceDocument = 0;  // the transfer id of the source document
  double grabX = 0.0;          // where the objects were grabbed, from their centre
  double grabY = 0.0;
  int32_t itemId = 0;
  uint32_t flags = 0;
  std::u16string name;    // at most kDragInfoNameChars - 1 characters are kept
  std::u16string prompt;  // at most kDragInfoPromptChars - 1
};

// The run id of this running instance: drawn at random once per run, so two copies started
// together never share it; never 0.
int32_t ApplicationInstanceStamp();

std::vector<uint8_t> EncodeDragInfo(const KVDragInfo& info);
// False, the record untouched, for a block shorter than the record. A text field without its
// terminating zero keeps only what fits before the field's last character.
bool DecodeDragInfo(const uint8_t* bytes, size_t size, KVDragInfo& info);

// Why a descriptor from outside was refused.
enum class KVDragInfoFault {
  kNone,
  kWrongSize,         // not exactly one record
  kUnknownKind,
  kNameUnterminated,  // the name fills its field without a terminating zero
  kPromptUnterminated,
  kBadGrabOffset,     // not finite, or farther than any drawing reaches
};
// The grab offset of a descriptor lies within this many model units of its objects.
inline constexpr double kDragInfoMaxGrabOffset = 1.0e7;
// Reads a descriptor that another process may have written: every field is bounded before it
// is used; a refused record leaves `info` untouched.
KVDragInfoFault DecodeForeignDragInfo(const uint8_t* bytes, size_t size, KVDragInfo& info);

// The object blocks this instance put on the clipboard or into a drag lately. A descriptor can
// be copied by anyone who reads the clipboard; the block itself tells a paste that the objects
// really are this instance's own copy.
void RememberOwnTransfer(const std::vector<uint8_t>& objectBlock);
bool IsOwnTransfer(const std::vector<uint8_t>& objectBlock);
