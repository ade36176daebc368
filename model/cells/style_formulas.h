// The style-reference formulas ("_STYLED_...(\"name\")") with which format cells follow a named
// style, written and removed in one place for every format part.
#pragma once

#include <initializer_list>
#include <string>

#include "model/cells/property_ids.h"

class CKVCommandHistory;
class CKVProperty;
class CKVSIOwner;

struct KVStyleFormulaCell {
  CKVProperty* cell;
  KVPropertyId id;
  const char16_t* function;  // the _STYLED_ function that reads the style's cell
};

// With a style name, each cell whose value is not locked gets the formula function("name")
// through the owner and is queued for recalculation. Without one, each unlocked cell whose
// formula is a style reference loses it (recorded in `history` when given) and keeps its value;
// other formulas stay.
void WriteStyleFormulas(CKVSIOwner& owner, const std::u16string* styleName,
                        std::initializer_list<KVStyleFormulaCell> cells,
                        CKVCommandHistory* history);
