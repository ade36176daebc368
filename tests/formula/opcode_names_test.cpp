// The formula engine and the script machine each name their opcodes; a file may need both.
// This file only has to compile.
#include <type_traits>

#include "model/cells/formulas/formula.h"
#include "script/instruction.h"

namespace {

// The formula opcodes are stored in documents: their values stay.
static_assert(kvformula::kOpPush == 1 && kvformula::kOpMultiply == 16);
static_assert(!std::is_same_v<decltype(kOpPush), decltype(kvformula::kOpPush)>);
static_assert(!std::is_same_v<decltype(kOpMultiply), decltype(kvformula::kOpMultiply)>);

}  // namespace
