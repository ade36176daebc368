// What the files of the script class SHAPE share: the change scope every changing member works
// in, and the members bound from the second file.
#pragma once

#include "model/cells/objects/change_tracker.h"
#include "model/drawables/paint/paint.h"

class CClassItem;

namespace kvshapescript {

// One script change of a drawable: a change scope of its document, closed on every exit.
class ShapeScriptWrite {
 public:
  explicit ShapeScriptWrite(CKVPaint& paint) { BeginChangeScope(m_scope, paint.GetDocument()); }
  ~ShapeScriptWrite() { CommitChangeScope(m_scope); }
  ShapeScriptWrite(const ShapeScriptWrite&) = delete;
  ShapeScriptWrite& operator=(const ShapeScriptWrite&) = delete;

 private:
  CKVChangeScope m_scope;
};

// The colour objects, the text block's format, the point and angle conversions and the row
// removals (shape_script_values.cpp).
void AddShapeValueMembers(CClassItem& item);

}  // namespace kvshapescript
