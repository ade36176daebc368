// A compiler that records the operations the parser calls, as short texts, so parser tests can
// compare whole action sequences. Owners are named stand-ins; object prefixes move between them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formula/live/table_compiler.h"

class RecordingCompiler : public CKVTableCompiler {
 public:
  RecordingCompiler() {
    m_ownOwner = Owner("own");
    m_currentOwner = m_ownOwner;
  }

  // A stand-in owner, known by its name in the records.
  CKVSIOwner* Owner(const std::string& name);
  std::string NameOf(const CKVSIOwner* owner) const;

  // The records joined by single blanks.
  std::string Text() const;
  bool guarded = false;
  std::vector<std::string> records;

  void AppendOpcode(int32_t opcode) override;
  void AppendConstant(const KVFormulaValue& value) override;
  void AppendPropertyReference(int32_t propertyId, int16_t referenceTag, int32_t row,
                               int32_t section) override;
  void AppendDocumentCellReference(int32_t propertyId) override;
  void AppendParentPrefix() override;
  void AppendChildPrefix(int32_t index) override;
  void AppendObjIdPrefix(int32_t id) override;
  void AppendServiceIdPrefix(int32_t id) override;
  void AppendShapeIdPrefix(int32_t id) override;
  void AppendUnitSuffix(int16_t unitCode) override;
  void BeginIfBranches() override;
  void EndIfThenBranch() override;
  void EndIfElseBranch() override;
  void CompileObjectFunction(int32_t opcode, CKVSIOwner* object) override;
  void CompileStyleFunction(int32_t opcode) override;
  void MarkGuarded() override;

 private:
  void Prefix(const std::string& record, const std::string& ownerName);

  std::map<std::string, std::unique_ptr<char>> m_owners;
};

// Describes a formula value: "int 5", "double 0.5", "text 'abc'", "bool 1", "object shape5".
std::string DescribeValue(const KVFormulaValue& value, const RecordingCompiler* compiler);
