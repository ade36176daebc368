// Formulas the program writes itself (marked generated, 0x08) and edits in place afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "model/cells/property_ids.h"

class CKVProperty;
class CKVSIOwner;
class KVFormula;

// Compiles the text into the cell for the owner with the generated mark set first; false when
// the cell carries no formula or there is no compiler.
bool CompileGeneratedFormula(CKVSIOwner* owner, CKVProperty* cell, KVPropertyId id,
                             const std::u16string& text, bool registerDependencies);
// The value of the constant token `offset` places before the first token with `opcode` (from the
// formula's start when fewer exist); false when the formula has no such opcode or constant.
bool ReadConstantBefore(const KVFormula* formula, int32_t opcode, int32_t offset, double& out);
bool WriteConstantBefore(KVFormula* formula, int32_t opcode, int32_t offset, double value);
// Token `index` of a generated formula becomes an integer constant.
void WriteIntegerToken(KVFormula* formula, int32_t index, int32_t value);
