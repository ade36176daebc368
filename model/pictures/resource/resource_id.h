// The identity of a piece of shared picture data, by which equal data is recognised across
// documents: a name (a version-1 UUID text, or a file path) and five numbers.
#pragma once

#include <cstdint>
#include <string>

class CKVBinArch;

class CKVResourceID {
 public:
  // Data kinds; a bare identity answers kKindPlain.
  static constexpr int32_t kKindVector = 0;
  static constexpr int32_t kKindMetafile = 1;
  static constexpr int32_t kKindPict = 2;
  static constexpr int32_t kKindRaster = 3;
  static constexpr int32_t kKindPlain = 5;

  CKVResourceID() = default;
  CKVResourceID(const CKVResourceID&) = default;
  CKVResourceID& operator=(const CKVResourceID&) = default;
  virtual ~CKVResourceID() = default;

  // Section 140: the name and the five numbers.
  virtual void Serialize(CKVBinArch& archive);
  virtual int32_t GetKind() const { return kKindPlain; }
  // The name and the five numbers.
  virtual void CopyFrom(const CKVResourceID& other) { AssignId(other); }
  // Same name (exact, case-sensitive) and the same five numbers.
  virtual bool IsEqual(const CKVResourceID& other) const;
  virtual void AssignId(const CKVResourceID& other);

  bool IsEmpty() const { return IsEqual(CKVResourceID()); }
  void Clear() { AssignId(CKVResourceID()); }

  std::u16string m_name;
  int32_t m_creationTime = 0;  // seconds since 1970-01-01 UTC
  int32_t m_sourceLength = 0;
  int32_t m_reserved = 0;
  int32_t m_build = 0;
  int32_t m_parentResId = 0;
};
