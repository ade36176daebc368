// Marked parts made by the mouse: a click on a handle, end point, pin or turning corner marks
// that part (Shift toggles it), and the first move of a drag marks the part it grabs. The last
// clicked part is remembered, so a drag keeps its part marked only when it was clicked first.
#pragma once

#include <cstdint>

#include "model/document/view.h"
#include "view/view_types.h"

class CKVPlaceObject;
class KVToolHost;

class CKVPartClicks {
 public:
  explicit CKVPartClicks(KVToolHost& host) : m_host(host) {}
  CKVPartClicks(const CKVPartClicks&) = delete;
  CKVPartClicks& operator=(const CKVPartClicks&) = delete;

  void ResetLastClickedPart();
  bool IsLastClickedPart(const CKVPlaceObject* object, const KVPartMark& part) const;
  // The first move of a part drag marks the pressed part (again, with `markAgain`, when it was
  // marked).
  void MarkPressPart(bool markAgain);
  // A click on a part marks it alone or, with Shift, toggles it.
  void ClickPressPart();
  // A drawing tool's click on a marked end vertex takes the marks off.
  void ClickLinePoint();
  // After a release a single mark stays only when it is the last clicked part.
  void TidyPartMarks();
  static bool KeepsPartMarksAtRelease(int32_t releasedMode);

 private:
  KVToolHost& m_host;
  // The part the last click marked, and its object: a drag keeps a single mark only on it.
  KVPartMark m_lastClickedPart = EmptyPartMark();
  const CKVPlaceObject* m_lastClickedObject = nullptr;  // compared, never followed
};
