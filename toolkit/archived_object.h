// Objects the toolkit keeps as records: a class name for records that re-create their object,
// and the store and load of the fields.
#pragma once

#include <memory>
#include <span>
#include <string_view>

class CKVSRecordReader;
class CKVSRecordWriter;

class CKVSObject {
 public:
  virtual ~CKVSObject() = default;
  // The name a record written with its class carries (the old run-time class name).
  virtual std::string_view GetClassName() const = 0;
  virtual void Store(CKVSRecordWriter& writer) const = 0;
  // Reads the fields; throws KVSRecordError on damaged data. Callers load into a fresh object
  // and keep it only when the whole record was read.
  virtual void Load(CKVSRecordReader& reader) = 0;
};

// One class a reader accepts: records naming any other class fail.
struct CKVSClassEntry {
  std::string_view name;
  std::unique_ptr<CKVSObject> (*create)();
};

// Writes the class name, then the object; reads the name, builds the object only when the name
// is in `expected`, then loads it.
void StoreObjectWithClass(CKVSRecordWriter& writer, const CKVSObject& object);
std::unique_ptr<CKVSObject> LoadObjectWithClass(CKVSRecordReader& reader,
                                                std::span<const CKVSClassEntry> expected);
