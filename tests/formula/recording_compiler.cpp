/*
 * Writes the calls it receives as short text records, so that a parse can be compared with one
 * expected string. Prefix calls choose the current owner, the next reference is recorded against
 * it, and then the compiler's own owner is current again. Owners are only addresses with a name
 * attached, which NameOf turns back into text.
 */
#include "recording_compiler.h"

#include <cstdio>

#include "model/cells/formulas/formula_value.h"

// Each name gets one heap byte whose address serves as the owner. The same name gives the same
// pointer again, and the address holds while the map grows.
CKVSIOwner* RecordingCompiler::Owner(const std::string& name) {
  std::unique_ptr<char>& slot = m_owners[name];
  if (!slot) slot = std::make_unique<char>('o');
  // Never dereferenced: the parser only passes owners along.
  return reinterpret_cast<CKVSIOwner*>(slot.get());
}

// A null owner and an unknown one read differently, "null" and "?", so a failed prefix stays
// visible in a record.
std::string RecordingCompiler::NameOf(const CKVSIOwner* owner) const {
  if (owner == nullptr) return "null";
  for (const auto& [name, slot] : m_owners) {
    if (reinterpret_cast<const CKVSIOwner*>(slot.get()) == owner) return name;
  }
  return "?";
}

std::string RecordingCompiler::Text() const {
  std::string text;
  for (const std::string& r : records) {
    if (!text.empty()) text += ' ';
    text += r;
  }
  return text;
}

std::string DescribeValue(const KVFormulaValue& value, const RecordingCompiler* compiler) {
  char buffer[64];
  switch (value.GetTag()) {
    case kTagByte: return "byte " + std::to_string(value.GetByteValue());
    case kTagBool: return std::string("bool ") + (value.GetBoolValue() ? "1" : "0");
    case kTagShort: return "short " + std::to_string(value.GetShortValue());
    case kTagInt: return "int " + std::to_string(value.GetIntValue());
    case kTagFloat:
      // Seventeen digits tell any two doubles apart, so expected texts must be exact: a float 0.1
      // prints as 0.10000000149011612.
      std::snprintf(buffer, sizeof buffer, "float %.17g", static_cast<double>(value.GetFloatValue()));
      return buffer;
    case kTagDouble:
      std::snprintf(buffer, sizeof buffer, "double %.17g", value.GetDoubleValue());
      return buffer;
    case kTagText: {
      const std::u16string* text = value.GetText();
      // Each UTF-16 unit becomes one char, which suits ASCII texts. A null text prints like an
      // empty one.
      return "text '" + (text ? std::string(text->begin(), text->end()) : std::string()) + "'";
    }
    case kTagObject:
      return "object " + (compiler ? compiler->NameOf(value.GetObject()) : std::string("?"));
    default:
      return "tag " + std::to_string(value.GetTag());
  }
}

void RecordingCompiler::AppendOpcode(int32_t opcode) {
  records.push_back("{" + std::to_string(opcode) + "}");
}

void RecordingCompiler::AppendConstant(const KVFormulaValue& value) {
  records.push_back("{1 " + DescribeValue(value, this) + "}");
}

void RecordingCompiler::AppendPropertyReference(int32_t propertyId, int16_t referenceTag,
                                                int32_t row, int32_t section) {
  // After a failed prefix nothing is recorded, and the reset at the end is skipped too, so the
  // owner stays null until another call sets it.
  if (m_currentOwner == nullptr) return;
  // Property 12 with tag 0, row 3, section 1 on shape5 gives "{1 ref 12/0 r3 s1 @shape5}"; in
  // dependency-only mode it starts with 10. The owner is left out when it is the compiler's own.
  std::string record = std::string(m_dependencyOnly ? "{10" : "{1") + " ref " +
                       std::to_string(propertyId) + "/" + std::to_string(referenceTag);
  // One nonzero index is enough to write both, so row 3 in section 0 reads "r3 s0".
  if (row != 0 || section != 0) {
    record += " r" + std::to_string(row) + " s" + std::to_string(section);
  }
  if (m_currentOwner != m_ownOwner) record += " @" + NameOf(m_currentOwner);
  records.push_back(record + "}");
  // A prefix counts for one reference only.
  m_currentOwner = m_ownOwner;
}

// Does not look at the current owner, so it is recorded even after a failed prefix, and it clears
// that state.
void RecordingCompiler::AppendDocumentCellReference(int32_t propertyId) {
  records.push_back(std::string(m_dependencyOnly ? "{10" : "{1") + " doc " +
                    std::to_string(propertyId) + "}");
  m_currentOwner = m_ownOwner;
}

void RecordingCompiler::Prefix(const std::string& record, const std::string& ownerName) {
  records.push_back(record);
  m_currentOwner = Owner(ownerName);
}

void RecordingCompiler::AppendParentPrefix() {
  // The name is built before Prefix replaces the owner, so repeated calls nest: "parent of parent
  // of ...".
  Prefix("{11}", "parent of " + NameOf(m_currentOwner));
}
void RecordingCompiler::AppendChildPrefix(int32_t index) {
  Prefix("{6 " + std::to_string(index) + "}", "child" + std::to_string(index));
}
void RecordingCompiler::AppendObjIdPrefix(int32_t id) {
  Prefix("{9 " + std::to_string(id) + "}", "obj" + std::to_string(id));
}
void RecordingCompiler::AppendServiceIdPrefix(int32_t id) {
  Prefix("{7 " + std::to_string(id) + "}", "service" + std::to_string(id));
}
void RecordingCompiler::AppendShapeIdPrefix(int32_t id) {
  // Shape 404 stands for a shape that does not exist: the prefix fails.
  records.push_back("{8 " + std::to_string(id) + "}");
  // Sets the owner itself instead of using Prefix, which cannot leave it null.
  m_currentOwner = id == 404 ? nullptr : Owner("shape" + std::to_string(id));
}

void RecordingCompiler::AppendUnitSuffix(int16_t unitCode) {
  records.push_back("{5 " + std::to_string(unitCode) + "}");
}

void RecordingCompiler::BeginIfBranches() { records.push_back("if"); }
// Written when a branch ends, so the word follows the records of its branch.
void RecordingCompiler::EndIfThenBranch() { records.push_back("then"); }
void RecordingCompiler::EndIfElseBranch() { records.push_back("else"); }

void RecordingCompiler::CompileObjectFunction(int32_t opcode, CKVSIOwner* object) {
  // Names the object passed in, and leaves the current owner as it is.
  records.push_back("fn" + std::to_string(opcode) + "@" + NameOf(object));
}

void RecordingCompiler::CompileStyleFunction(int32_t opcode) {
  records.push_back("style" + std::to_string(opcode));
}

// Sets a flag and adds no record, so Text() does not show it.
void RecordingCompiler::MarkGuarded() { guarded = true; }
