/*
 * Ties each tool to its command and menu text, and decides which marked parts of an object can
 * stay marked together. Command lookup searches the one shared tool table. The mark rules work on
 * the caller's list: DropReplacedMarks only removes, so adding the new mark is left to the caller.
 */
#include "view/view_types.h"

#include <algorithm>

#include "toolkit/commands/command_ids.h"

const std::vector<KVToolCommand>& ToolCommands() {
  // The rows are not in id order and the ids have gaps, so a tool id is no index into this table.
  static const std::vector<KVToolCommand> kTools = {
      {kToolSelect, kCommandToolSelect, u"&Select\tCtrl+1"},
      {kToolRotate, kCommandToolRotate, u"&Rotate\tCtrl+2"},
      {kToolText, kCommandToolText, u"Text"},
      {kToolTextBox, kCommandToolTextBox, u"Text Box"},
      {kToolSector, kCommandToolSectorSegment, u"Sector Segment\tCtrl+4"},
      {kToolLine, kCommandToolLineSegment, u"Line Segment\tCtrl+3"},
      {kToolArc, kCommandToolArcSegment, u"Arc Segment\tCtrl+5"},
      {kToolRectangle, kCommandToolRectangle, u"Rectangle\tCtrl+7"},
      {kToolSpline, kCommandToolSplineSegment, u"Spline Segment\tCtrl+6"},
      {kToolEllipse, kCommandToolEllipse, u"Ellipse\tCtrl+8"},
      {kToolZoomBox, kCommandZoomBox, u"Zoom Bo&x\tCtrl+Shift+Z"},
      {kToolSmartConnector, kCommandToolSmartConnector, u"Smart Connector\tCtrl+9"},
      {kToolConnectionPoint, kCommandToolConnectionPoint, u"Connection Point\tCtrl+0"},
      {kToolVertex, kCommandToolVertex, u"&Vertex"},
      {kToolScrollHand, kCommandToolScrollHand, u""},
      {kToolDirectConnector, kCommandToolDirectConnector, u"Direct Connector"},
      {kToolStamp, kCommandToolStamp, u"S&tamp"},
  };
  return kTools;
}

int32_t ToolOfCommand(uint32_t command) {
  for (const KVToolCommand& tool : ToolCommands()) {
    if (tool.command == command) return tool.tool;
  }
  // Zero cannot mean "none", as it is the id of kToolSelect.
  return -1;
}

bool PartMarksMatch(const KVPartMark& x, const KVPartMark& y) {
  // The field d is ignored, and kinds need only overlap: 96 matches 32.
  return x.a == y.a && x.b == y.b && x.c == y.c && (x.kind & y.kind) != 0;
}

void DropReplacedMarks(std::vector<KVPartMark>& marks, const KVPartMark& added) {
  auto dropIf = [&marks](auto predicate) {
    marks.erase(std::remove_if(marks.begin(), marks.end(), predicate), marks.end());
  };
  // Kinds are compared whole, not bit by bit; one without a case, such as 16, removes nothing.
  switch (added.kind) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 256:
      marks.clear();
      break;
    case 32:
    case 64:
    case 128:
      // Vertices and control points of one object may be marked together.
      dropIf([](const KVPartMark& m) { return (m.kind & 0xE0) == 0; });
      break;
    case 2048:
      // Keeps other knees only: adding a=1, b=2 drops an earlier 1, 2 but keeps 1, 3.
      dropIf([&added](const KVPartMark& m) {
        return (m.kind & 2048) == 0 || (m.a == added.a && m.b == added.b);
      });
      break;
    case 0x4000:
    case 0x14000:
    case 0x24000:
      // All three kinds contain the bit 0x4000, so they can stay marked together.
      dropIf([](const KVPartMark& m) { return (m.kind & 0x4000) == 0; });
      break;
    case 0x8000:
    case 0x48000:
    case 0x88000:
      dropIf([](const KVPartMark& m) { return (m.kind & 0x8000) == 0; });
      break;
    default:
      break;
  }
}
