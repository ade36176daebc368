// Token vectors as short texts for comparisons: "{opcode value}" per token, references by their
// property id.
#pragma once

#include <string>

#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_value.h"
#include "recording_compiler.h"

inline std::string DescribeTokens(const KVFormula& formula) {
  std::string out;
  for (const KVToken& token : formula.Tokens()) {
    if (!out.empty()) out += ' ';
    out += "{" + std::to_string(token.GetOpcode());
    if (const KVFormulaValue* v = token.GetValue()) {
      if (KVFormulaValue::IsCellRefTag(v->GetTag())) {
        out += " ref " + std::to_string(v->GetAux());
      } else if (v->GetTag() == kTagObject) {
        out += " object";
      } else {
        out += " " + DescribeValue(*v, nullptr);
      }
    }
    out += "}";
  }
  return out;
}
