/*
 * Reads and writes the cells of a service object for scripts. A getter goes straight to the
 * object, while a setter first puts a ScriptWrite on the stack, which opens a change scope on the
 * object's document and commits it when the handler returns. Handlers that take a property id test
 * it before opening the scope, so an unknown id causes no commit. Null is passed where the
 * object's methods take an undo history.
 */
#include "model/document/scripts/service_obj_script.h"

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/common_object.h"
#include "model/document/document.h"

namespace {

// The change scope of one script write.
class ScriptWrite {
 public:
  // The scope is tied to the lifetime of this local object, so it is committed on each way out of
  // a handler, early returns included.
  explicit ScriptWrite(CKVServiceObj& object) { BeginChangeScope(m_scope, object.GetDocument()); }
  ~ScriptWrite() { CommitChangeScope(m_scope); }
  // A copy would commit the same scope a second time from its own destructor.
  ScriptWrite(const ScriptWrite&) = delete;
  ScriptWrite& operator=(const ScriptWrite&) = delete;

 private:
  CKVChangeScope m_scope;
};

// Ids count from 1, so 0 is refused together with the negative ones.
bool IsPropertyId(int32_t id) { return id >= 1 && id <= kPropStyleLast; }

}  // namespace

int32_t ScriptServiceObjGetId(const CKVServiceObj& object) { return object.GetId(); }
int32_t ScriptServiceObjGetSubId(const CKVServiceObj& object) { return object.GetSubId(); }
int32_t ScriptServiceObjGetObjType(const CKVServiceObj& object) {
  return object.GetObjectType();
}
int32_t ScriptServiceObjGetLayer(const CKVServiceObj& object) { return object.GetLayer(); }

void ScriptServiceObjSetLayer(CKVServiceObj& object, int32_t layerId) {
  ScriptWrite write(object);
  object.SetLayerDirect(layerId);
}

std::u16string ScriptServiceObjGetName(CKVServiceObj& object) {
  return object.GetNameCell().GetText();
}

void ScriptServiceObjSetName(CKVServiceObj& object, const std::u16string& name) {
  ScriptWrite write(object);
  object.SetName(nullptr, name);
}

std::u16string ScriptServiceObjGetDesc(CKVServiceObj& object) {
  return object.GetDescriptionCell().GetText();
}

void ScriptServiceObjSetDesc(CKVServiceObj& object, const std::u16string& description) {
  ScriptWrite write(object);
  object.SetDescription(nullptr, description);
}

double ScriptServiceObjGetAngle(CKVServiceObj& object) {
  return object.GetAngleCell().GetDouble();
}

void ScriptServiceObjSetAngle(CKVServiceObj& object, double angle) {
  ScriptWrite write(object);
  // TurnBy takes a difference, not a target: with the angle at 30, writing 45 turns the object by
  // 15.
  object.TurnBy(nullptr, angle - object.GetAngleCell().GetDouble());
}

double ScriptServiceObjGetPinX(CKVServiceObj& object) { return object.GetPinXCell().GetDouble(); }

void ScriptServiceObjSetPinX(CKVServiceObj& object, double x) {
  ScriptWrite write(object);
  // The move needs both coordinates, so the present Y is passed along and only X changes; the PINY
  // setter does the reverse.
  object.MovePinToWorld(x, object.GetPinYCell().GetDouble(), nullptr);
}

double ScriptServiceObjGetPinY(CKVServiceObj& object) { return object.GetPinYCell().GetDouble(); }

void ScriptServiceObjSetPinY(CKVServiceObj& object, double y) {
  ScriptWrite write(object);
  object.MovePinToWorld(object.GetPinXCell().GetDouble(), y, nullptr);
}

CKVDocument* ScriptServiceObjGetDocument(CKVServiceObj& object) { return DocumentOf(object.GetDocument()); }
// The page is what the object's GetRoutingIndex returns.
CKVPage* ScriptServiceObjGetPage(CKVServiceObj& object) { return object.GetRoutingIndex(); }
CKVObject* ScriptServiceObjGetParent(CKVServiceObj& object) { return object.GetParent(); }

void ScriptServiceObjEqual(CKVServiceObj& object, const CKVServiceObj& other) {
  ScriptWrite write(object);
  object.CopyCellsFrom(other);
}

double ScriptServiceObjGetDoubleProperty(CKVServiceObj& object, int32_t id) {
  return IsPropertyId(id) ? object.GetDoubleById(id) : 0.0;
}

std::u16string ScriptServiceObjGetStringProperty(CKVServiceObj& object, int32_t id) {
  std::u16string text;
  // For an unknown id the text stays empty, as it was constructed.
  if (IsPropertyId(id)) object.GetStringById(text, id);
  return text;
}

void ScriptServiceObjSetDoubleProperty(CKVServiceObj& object, int32_t id, double value) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  object.SetDoubleById(value, id);
}

void ScriptServiceObjSetStringProperty(CKVServiceObj& object, int32_t id,
                                       const std::u16string& text) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  object.SetTextById(text, id);
}

bool ScriptServiceObjIsDefaultFormula(CKVServiceObj& object, int32_t id) {
  // An unknown id answers false here and in ScriptServiceObjIsNullFormula, so two false answers do
  // not prove that the cell has a formula of its own.
  return IsPropertyId(id) && object.HasLinkFormulaById(id);
}

bool ScriptServiceObjIsNullFormula(CKVServiceObj& object, int32_t id) {
  return IsPropertyId(id) && object.HasNoFormulaById(id);
}

std::u16string ScriptServiceObjGetPropertyFormula(CKVServiceObj& object, int32_t id) {
  std::u16string text;
  if (IsPropertyId(id)) object.GetFormulaTextById(text, id);
  return text;
}

bool ScriptServiceObjSetPropertyFormula(CKVServiceObj& object, int32_t id,
                                        const std::u16string& text) {
  if (!IsPropertyId(id)) return false;
  ScriptWrite write(object);
  // The result is computed first and the scope is committed after it, when the local write object
  // is destroyed.
  return object.SetFormulaById(text, id);
}

void ScriptServiceObjSetDefaultFormula(CKVServiceObj& object, int32_t id) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  const auto propertyId = static_cast<KVPropertyId>(id);
  // The id is looked up at row 0 and section 0. An object without such a cell gives null and stays
  // unchanged, though the scope has been opened.
  if (CKVProperty* cell = object.GetPropertyCell(propertyId, 0, 0, nullptr)) {
    object.MakeRelativeFormula(cell, propertyId, false, nullptr);
  }
}

void ScriptServiceObjSetNullFormula(CKVServiceObj& object, int32_t id) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  object.RemoveFormulaById(id);
}

void ScriptServiceObjRecalcProperty(CKVServiceObj& object, int32_t id) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  object.RecalcCellById(id);
}

void ScriptServiceObjPropertyChanged(CKVServiceObj& object, int32_t id) {
  if (!IsPropertyId(id)) return;
  ScriptWrite write(object);
  object.TouchCellById(id);
}
