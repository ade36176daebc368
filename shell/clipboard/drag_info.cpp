/*
 * Converts a KVDragInfo to and from its byte record, and keeps the short list of object blocks by
 * which this instance recognises its own copies. The Put and Get helpers work byte by byte at a
 * given offset and check no bounds; they stay inside because the encoder allocates the full record
 * and both decoders test its size first. DecodeForeignDragInfo examines the raw bytes and only
 * then calls DecodeDragInfo to fill the result. RememberOwnTransfer and IsOwnTransfer share one
 * list held in the application context.
 */
#include "shell/clipboard/drag_info.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>

#include "shell/app_context.h"

namespace {

// Copy, drag and a pending paste overlap at most a few transfers.
constexpr size_t kOwnTransfersKept = 4;

std::deque<std::vector<uint8_t>>& OwnTransfers() { return AppContext().ownTransfers; }

// The two text fields lie back to back and end the record: the name takes 254 * 2 = 508 bytes, so
// the prompt starts at 40 + 508 = 548, and its 1026 * 2 = 2052 bytes end at 2600. A change to one
// length moves everything behind it.
constexpr size_t kDragInfoNameOffset = 40;
constexpr size_t kDragInfoPromptOffset = 548;

void PutInt32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
  for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

void PutDouble(std::vector<uint8_t>& bytes, size_t offset, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Zero-terminated inside its field; a longer text is cut.
void PutText(std::vector<uint8_t>& bytes, size_t offset, size_t chars, const std::u16string& text) {
  // One unit stays free for the terminator, which is not written here: it is the zero
  // EncodeDragInfo filled the record with. A name of 300 units keeps 253.
  const size_t kept = std::min(text.size(), chars - 1);
  for (size_t i = 0; i < kept; ++i) {
    bytes[offset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
    bytes[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
  }
}

int32_t GetInt32(const uint8_t* bytes, size_t offset) {
  uint32_t bits = 0;
  // Widened to unsigned before the shift, because a top byte of 0x80 or more would overflow a
  // signed int.
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

double GetDouble(const uint8_t* bytes, size_t offset) {
  uint64_t bits = 0;
  for (size_t i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  double value = 0.0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint16_t GetUnit(const uint8_t* bytes, size_t offset, size_t index) {
  return static_cast<uint16_t>(bytes[offset + 2 * index] | (bytes[offset + 2 * index + 1] << 8));
}

bool IsTerminated(const uint8_t* bytes, size_t offset, size_t chars) {
  for (size_t i = 0; i < chars; ++i) {
    if (GetUnit(bytes, offset, i) == 0) return true;
  }
  return false;
}

// The last unit of a field is room for the terminating zero, never text.
std::u16string GetText(const uint8_t* bytes, size_t offset, size_t chars) {
  std::u16string text;
  for (size_t i = 0; i + 1 < chars; ++i) {
    const auto unit = static_cast<char16_t>(bytes[offset + 2 * i] | (bytes[offset + 2 * i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

}  // namespace

int32_t ApplicationInstanceStamp() {
  // A clock or a process id repeats between copies started together or on two machines; the
  // system's random source does not.
  static const int32_t stamp = [] {
    // Zero is drawn again, so a descriptor whose instance was left at its default of 0 never
    // matches the stamp.
    uint32_t drawn = 0;
    while (drawn == 0) drawn = QRandomGenerator::system()->generate();
    return static_cast<int32_t>(drawn);
  }();
  return stamp;
}

std::vector<uint8_t> EncodeDragInfo(const KVDragInfo& info) {
  // The zero fill also covers bytes 12 to 15, which hold no field and put the first double at
  // offset 16.
  std::vector<uint8_t> bytes(kDragInfoSize, 0);
  PutInt32(bytes, 0, info.instance);
  PutInt32(bytes, 4, info.kind);
  PutInt32(bytes, 8, info.sourceDocument);
  PutDouble(bytes, 16, info.grabX);
  PutDouble(bytes, 24, info.grabY);
  PutInt32(bytes, 32, info.itemId);
  PutInt32(bytes, kDragInfoFlagsOffset, static_cast<int32_t>(info.flags));
  PutText(bytes, kDragInfoNameOffset, kDragInfoNameChars, info.name);
  PutText(bytes, kDragInfoPromptOffset, kDragInfoPromptChars, info.prompt);
  return bytes;
}

bool DecodeDragInfo(const uint8_t* bytes, size_t size, KVDragInfo& info) {
  if (bytes == nullptr || size < kDragInfoSize) return false;
  info.instance = GetInt32(bytes, 0);
  info.kind = GetInt32(bytes, 4);
  info.sourceDocument = GetInt32(bytes, 8);
  info.grabX = GetDouble(bytes, 16);
  info.grabY = GetDouble(bytes, 24);
  info.itemId = GetInt32(bytes, 32);
  info.flags = static_cast<uint32_t>(GetInt32(bytes, kDragInfoFlagsOffset));
  info.name = GetText(bytes, kDragInfoNameOffset, kDragInfoNameChars);
  info.prompt = GetText(bytes, kDragInfoPromptOffset, kDragInfoPromptChars);
  return true;
}

KVDragInfoFault DecodeForeignDragInfo(const uint8_t* bytes, size_t size, KVDragInfo& info) {
  if (bytes == nullptr || size != kDragInfoSize) return KVDragInfoFault::kWrongSize;
  const int32_t kind = GetInt32(bytes, 4);
  if (kind != kDragKindObjects && kind != kDragKindLibraryItem) return KVDragInfoFault::kUnknownKind;
  if (!IsTerminated(bytes, kDragInfoNameOffset, kDragInfoNameChars)) return KVDragInfoFault::kNameUnterminated;
  if (!IsTerminated(bytes, kDragInfoPromptOffset, kDragInfoPromptChars)) {
    return KVDragInfoFault::kPromptUnterminated;
  }
  for (size_t offset : {size_t{16}, size_t{24}}) {
    const double value = GetDouble(bytes, offset);
    // The finite test is needed beside the range test: a comparison with NaN is false, so the
    // range test alone would let NaN through.
    if (!std::isfinite(value) || std::fabs(value) > kDragInfoMaxGrabOffset) return KVDragInfoFault::kBadGrabOffset;
  }
  // Nothing is written to the caller's record before this point, which is what leaves it untouched
  // on a refusal.
  DecodeDragInfo(bytes, size, info);
  return KVDragInfoFault::kNone;
}

void RememberOwnTransfer(const std::vector<uint8_t>& objectBlock) {
  std::deque<std::vector<uint8_t>>& blocks = OwnTransfers();
  // A block already in the list keeps its place, so repeating one copy does not push the others
  // out.
  if (std::find(blocks.begin(), blocks.end(), objectBlock) != blocks.end()) return;
  blocks.push_back(objectBlock);
  if (blocks.size() > kOwnTransfersKept) blocks.pop_front();
}

bool IsOwnTransfer(const std::vector<uint8_t>& objectBlock) {
  const std::deque<std::vector<uint8_t>>& blocks = OwnTransfers();
  // An empty block matches nothing, even if one was remembered.
  return !objectBlock.empty() && std::find(blocks.begin(), blocks.end(), objectBlock) != blocks.end();
}
