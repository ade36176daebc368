// Placeable objects created from the kind code read from a stored object set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CKVObject;
class CKVPaintOwner;

// A new empty object of the placeable class with that code inside the given container (which does
// not take it yet): guides, groups, shapes, connectors, smart connectors, OLE paints and the four
// picture kinds. Null for every other code.
std::unique_ptr<CKVObject> CreateObjectByKind(int32_t kind, CKVPaintOwner* parent);

// The user-visible name of a placeable kind; false and the empty text for any other kind.
bool GetKindDisplayName(int32_t kind, std::u16string& out);
