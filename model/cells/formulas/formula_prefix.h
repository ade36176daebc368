// Formula prefix tokens (Parent, Child, ServiceID, ShapeID, ObjID): the binder of stored formulas
// and the registration of a bound formula's dependencies walk them alike.
#pragma once

#include <cstdint>

class CKVSIOwner;
class KVToken;

bool IsFormulaPrefixOpcode(int32_t opcode);
// The owner the prefix token leads to from `current`; null when it finds nothing.
CKVSIOwner* FollowFormulaPrefix(CKVSIOwner* current, const KVToken& token);
