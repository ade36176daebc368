// Member handlers of the script class SERVOBJ. Setters and the property-changing methods run in
// a change scope of the object's document and record no undo; getters open no scope. Property
// ids outside 1-248 answer 0 or nothing and change nothing.
#pragma once

#include <cstdint>
#include <string>

class CKVDocument;
class CKVObject;
class CKVPage;
class CKVServiceObj;

int32_t ScriptServiceObjGetId(const CKVServiceObj& object);
int32_t ScriptServiceObjGetSubId(const CKVServiceObj& object);
int32_t ScriptServiceObjGetObjType(const CKVServiceObj& object);
int32_t ScriptServiceObjGetLayer(const CKVServiceObj& object);
void ScriptServiceObjSetLayer(CKVServiceObj& object, int32_t layerId);
std::u16string ScriptServiceObjGetName(CKVServiceObj& object);
void ScriptServiceObjSetName(CKVServiceObj& object, const std::u16string& name);
std::u16string ScriptServiceObjGetDesc(CKVServiceObj& object);
void ScriptServiceObjSetDesc(CKVServiceObj& object, const std::u16string& description);
double ScriptServiceObjGetAngle(CKVServiceObj& object);
// Turns by the difference; a protected Angle stays.
void ScriptServiceObjSetAngle(CKVServiceObj& object, double angle);
double ScriptServiceObjGetPinX(CKVServiceObj& object);
void ScriptServiceObjSetPinX(CKVServiceObj& object, double x);
double ScriptServiceObjGetPinY(CKVServiceObj& object);
void ScriptServiceObjSetPinY(CKVServiceObj& object, double y);
CKVDocument* ScriptServiceObjGetDocument(CKVServiceObj& object);
CKVPage* ScriptServiceObjGetPage(CKVServiceObj& object);
CKVObject* ScriptServiceObjGetParent(CKVServiceObj& object);
void ScriptServiceObjEqual(CKVServiceObj& object, const CKVServiceObj& other);

double ScriptServiceObjGetDoubleProperty(CKVServiceObj& object, int32_t id);
std::u16string ScriptServiceObjGetStringProperty(CKVServiceObj& object, int32_t id);
void ScriptServiceObjSetDoubleProperty(CKVServiceObj& object, int32_t id, double value);
void ScriptServiceObjSetStringProperty(CKVServiceObj& object, int32_t id,
                                       const std::u16string& text);
bool ScriptServiceObjIsDefaultFormula(CKVServiceObj& object, int32_t id);
bool ScriptServiceObjIsNullFormula(CKVServiceObj& object, int32_t id);
std::u16string ScriptServiceObjGetPropertyFormula(CKVServiceObj& object, int32_t id);
bool ScriptServiceObjSetPropertyFormula(CKVServiceObj& object, int32_t id,
                                        const std::u16string& text);
// The cell's formula becomes the generated one relative to the object's size.
void ScriptServiceObjSetDefaultFormula(CKVServiceObj& object, int32_t id);
void ScriptServiceObjSetNullFormula(CKVServiceObj& object, int32_t id);
void ScriptServiceObjRecalcProperty(CKVServiceObj& object, int32_t id);
void ScriptServiceObjPropertyChanged(CKVServiceObj& object, int32_t id);
