// What the commands' update rules ask of the selection, in the words the rules use: a drawable is
// any paint (shape, group, connector, picture), not a guide.
#pragma once

#include <cstdint>

class CKVPaint;
class CKVPlaceObject;
class KVEditingContext;

// The object of entry 0; null when nothing is selected.
CKVPlaceObject* FirstSelectedObject(KVEditingContext& context);
// The drawable of an object; null for a guide or nothing.
CKVPaint* AsDrawable(CKVPlaceObject* object);
// Whether a selected object is of the kind (a kind code of the object model).
bool AnySelectedOfKind(KVEditingContext& context, int32_t kind);
// How many selected objects are drawables.
int32_t CountSelectedDrawables(KVEditingContext& context);
// A drawable that is neither kind of connector.
bool IsConnectableDrawable(CKVPlaceObject* object);

// What a drawable's Actions row makes of its item in the object menu. The context menu and the
// idle update both take it from here, so the two never disagree.
struct KVUserActionState {
  bool exists = false;   // the drawable has the row
  bool checked = false;  // its Checked cell
  bool enabled = false;  // it exists and its Disabled cell is false
};
KVUserActionState UserActionRowState(CKVPaint* paint, int32_t row);
