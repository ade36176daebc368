// The drawing view's own records: its tools, the pointer records the mouse code fills and the
// rules by which the marked parts of a selected object replace one another.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/draw/device_types.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/document/view.h"

class CKVPlaceObject;

// The view's tools; ids 4, 15 and 16 are not used.
enum KVToolId : int32_t {
  kToolSelect = 0,
  kToolRotate = 1,
  kToolText = 2,
  kToolTextBox = 3,
  kToolSector = 5,
  kToolLine = 6,
  kToolArc = 7,
  kToolRectangle = 8,
  kToolSpline = 9,
  kToolEllipse = 10,
  kToolZoomBox = 11,
  kToolSmartConnector = 12,
  kToolConnectionPoint = 13,
  kToolVertex = 14,
  kToolScrollHand = 17,
  kToolDirectConnector = 18,
  kToolStamp = 19,
};

// A tool, the command that makes it current and that command's menu text (empty: none).
struct KVToolCommand {
  int32_t tool;
  uint32_t command;
  std::u16string_view menuText;
};

const std::vector<KVToolCommand>& ToolCommands();
// The tool a command makes current; -1 for any other command.
int32_t ToolOfCommand(uint32_t command);

// The state of the current mouse gesture; the mouse code sets the modes it runs.
enum KVTrackingMode : int32_t {
  kTrackNone = 0,
  kTrackBeginPoint = 14,
  kTrackEndPoint = 15,
  kTrackMove = 16,
  kTrackTextBlock = 17,  // body pressed with the Text Box tool: its text block moves
  kTrackPin = 18,
  kTrackResize = 19,
  kTrackRotate = 20,
  kTrackZoomStep = 21,
  kTrackSelectedByPress = 22,
  kTrackRotating = 40,
  kTrackResizing = 42,
  kTrackDraggingBegin = 44,
  kTrackDraggingEnd = 45,
  kTrackMoving = 46,
  kTrackMovingTextBlock = 47,
  kTrackMovingPin = 48,
  kTrackAreaSelect = 50,
  kTrackZoomBox = 51,
  kTrackPan = 52,
};

// What lies under the pointer.
enum KVHitKind : int32_t {
  kHitNothing = 0,
  kHitBody = 1,
  kHitObject = 2,
  kHitGuide = 3,
  kHitHandle = 4,
};

// Kind bits of part marks and handle hits.
inline constexpr int32_t kPartSize = 1;
inline constexpr int32_t kPartBegin = 2;
inline constexpr int32_t kPartEnd = 4;
inline constexpr int32_t kPartPin = 8;
inline constexpr int32_t kPartConnection = 16;
inline constexpr int32_t kPartControl = 32;
inline constexpr int32_t kPartVertex = 64;
inline constexpr int32_t kPartSplineControl = 128;
inline constexpr int32_t kPartRotation = 256;
inline constexpr int32_t kPartKnee = 2048;

// A mark that names nothing: kind 0, a to c -1, d 1.
inline KVPartMark EmptyPartMark() { return KVPartMark{0, -1, -1, -1, 1}; }

// Two marks name the same part when a, b and c agree and their kinds share a bit.
bool PartMarksMatch(const KVPartMark& x, const KVPartMark& y);
// Drops the marks that a new mark of this kind replaces.
void DropReplacedMarks(std::vector<KVPartMark>& marks, const KVPartMark& added);

// One of the view's three pointer records: what the hit test found and where the pointer was.
struct KVMousePoint {
  KVPartMark hit = EmptyPartMark();
  CKVPlaceObject* object = nullptr;  // not owned
  int32_t hitKind = kHitNothing;
  int32_t value = 0;
  void* pointer = nullptr;  // not owned
  POINT device{0, 0};
  KV_DPOINT raw{0.0, 0.0};
  KV_DPOINT snapped{0.0, 0.0};
};

// The status bar's texts of a drawing window: pointer, object (size and angle) and id.
struct KVStatusTexts {
  bool hasPointer = false;
  std::u16string pointer;
  std::u16string object;
  std::u16string id;
};
