// The segment tools adding to outlines that exist: pressed on the first or last vertex of an open
// outline they continue it there, and with Ctrl they add a new open section to the selected shape.
// The added row is then shaped by the shape's own segment drag, which goes by the marked vertex;
// the release commits it.
#pragma once

#include <cstdint>

#include "model/document/view.h"

class CKVGeometry;
class CKVShape;
class KVToolHost;

class CKVOutlineExtension {
 public:
  explicit CKVOutlineExtension(KVToolHost& host) : m_host(host) {}
  CKVOutlineExtension(const CKVOutlineExtension&) = delete;
  CKVOutlineExtension& operator=(const CKVOutlineExtension&) = delete;

  // The pressed end vertex of an open section of the shape under the press, as its part mark:
  // false when none.
  bool FindPressedEndVertex(CKVShape*& shape, KVPartMark& mark);
  // A segment of the row kind added at the pressed end vertex: before the first row or after the
  // last; its drag begins, going by the vertex. Null when the press and current points are one or
  // the press lay on no end vertex.
  CKVShape* AppendSegmentAtVertex(int32_t kind);
  // A new open section of the row kind in the first selected shape, from the press point to the
  // current point, marked as the shape's last part while it is dragged; false when it could not
  // be added.
  bool ExtendSelectedShape(int32_t kind);
  // Ctrl appends a section to the selected shape until the end of the gesture.
  void SetAppending() { m_appending = true; }
  bool IsAppending() const { return m_appending; }
  // One pointer move of an added segment, and the end of its drag at the release or cancel.
  void Step();
  void End();

 private:
  // A spline start and a knot at the marked last vertex; false when they could not go in.
  bool AddSplineAtVertex(CKVShape& shape, const KVPartMark& mark);
  // Whether a section can be turned round (no row of it holds a formula of the user's), and the
  // turn as a recorded replacement of the section by its turned copy.
  static bool CanTurnSection(CKVGeometry& section);
  void TurnSectionRecorded(CKVShape& shape, int32_t index);
  // The shape an added segment's drag goes to and its mark: the first selected object's last mark
  // while Ctrl appends, else the first selected object with marks and its first mark.
  CKVShape* Target(KVPartMark& mark);

  KVToolHost& m_host;
  // The shape whose added segment is being dragged, and the section turned round for a curve
  // drawn at its first vertex (-1: none).
  CKVShape* m_shape = nullptr;  // owned by the page
  int32_t m_turnedSection = -1;
  bool m_appending = false;
};
