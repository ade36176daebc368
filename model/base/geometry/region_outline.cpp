#include "model/base/geometry/region_outline.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int16_t kEndMark = 0x7FFF;
constexpr size_t kHeaderSize = 10;  // size field and bounding box

bool ReadValue(const KVRegionCursor& cursor, size_t pos, int16_t& value) {
  if (pos > cursor.size || cursor.size - pos < 2) return false;
  value = static_cast<int16_t>((cursor.data[pos] << 8) | cursor.data[pos + 1]);
  return true;
}

bool IsEndMark(const KVRegionCursor& cursor, size_t pos) {
  int16_t value;
  return !ReadValue(cursor, pos, value) || value == kEndMark;
}

}  // namespace

bool ReadRegionPair(const KVRegionCursor& cursor, int16_t pair[2]) {
  int16_t first, second;
  if (!ReadValue(cursor, cursor.pos, first) || first == kEndMark) return false;
  // A lone value before the end mark belongs to a damaged record: treat it as the end.
  if (!ReadValue(cursor, cursor.pos + 2, second) || second == kEndMark) return false;
  pair[0] = first;
  pair[1] = second;
  return true;
}

bool StepRegionScanline(KVRegionCursor& cursor, int direction, size_t lowerBound) {
  if (direction >= 1) {
    size_t pos = cursor.pos + 2;  // past the record's y
    while (!IsEndMark(cursor, pos)) pos += 2;
    size_t next = pos + 2;
    if (IsEndMark(cursor, next)) return false;
    cursor.pos = next;
    return true;
  }
  if (cursor.pos <= lowerBound || cursor.pos - lowerBound < 4) return false;
  // The two bytes before this record are the previous record's end mark; the previous record
  // starts after the end mark before that one, or at the lower bound when there is none. The
  // search keeps to whole values, so it cannot match across two of them.
  size_t pos = cursor.pos - 4;
  while (pos > lowerBound) {
    pos -= 2;
    int16_t value;
    if (ReadValue(cursor, pos, value) && value == kEndMark) {
      cursor.pos = pos + 2;
      return true;
    }
  }
  cursor.pos = lowerBound;
  return true;
}

int TraceRegionOutline(const uint8_t* region, size_t length, std::vector<KVRegionPoint>& points) {
  KVRegionCursor cursor{region, length, 0};
  int16_t sizeField;
  if (region == nullptr || !ReadValue(cursor, 0, sizeField)) return 0;
  if (sizeField == static_cast<int16_t>(kHeaderSize)) return 0;
  size_t declared = static_cast<uint16_t>(sizeField);
  if (declared < kHeaderSize + 2) return 0;
  cursor.size = std::min(declared, length);
  cursor.pos = kHeaderSize;

  int16_t startY;
  if (!ReadValue(cursor, cursor.pos, startY) || startY == kEndMark) return 0;
  int16_t currentX = 0;
  ReadValue(cursor, cursor.pos + 2, currentX);
  int d = 1;
  bool downwards = true;

  // The walk visits each record at most twice, once down and once up; the cap keeps a damaged
  // region from walking forever.
  size_t stepsLeft = cursor.size + 4;
  for (;;) {
    int16_t y = 0;
    ReadValue(cursor, cursor.pos, y);
    KVRegionCursor pairCursor = cursor;
    pairCursor.pos += 2;
    int16_t pair[2];
    while (ReadRegionPair(pairCursor, pair)) {
      int16_t nearX = d == 1 ? pair[0] : pair[1];
      int16_t farX = d == 1 ? pair[1] : pair[0];
      bool wide = std::abs(farX - nearX) > 1;
      if (nearX == currentX || nearX - currentX == d) {
        if (wide) points.push_back({y, nearX});
        points.push_back({y, farX});
        currentX = farX;
        break;
      }
      if (farX == currentX || farX - currentX == d) {
        if (wide) points.push_back({y, farX});
        points.push_back({y, nearX});
        currentX = nearX;
        d = -d;
        break;
      }
      pairCursor.pos += 4;
    }

    if (!StepRegionScanline(cursor, downwards ? 1 : -1, kHeaderSize)) {
      downwards = !downwards;
      if (!downwards) StepRegionScanline(cursor, -1, kHeaderSize);
    }
    int16_t reachedY;
    if (!ReadValue(cursor, cursor.pos, reachedY) || reachedY == startY) break;
    if (--stepsLeft == 0) break;
  }
  return static_cast<int>(points.size());
}
