/*
 * Writes an object's class name ahead of its fields and reads them back in that order, creating
 * only classes the caller lists.
 */
#include "toolkit/archived_object.h"

#include <string>

#include "toolkit/record_archive.h"

void StoreObjectWithClass(CKVSRecordWriter& writer, const CKVSObject& object) {
  const std::string_view name = object.GetClassName();
  writer.PutText(std::u16string(name.begin(), name.end()));
  object.Store(writer);
}

std::unique_ptr<CKVSObject> LoadObjectWithClass(CKVSRecordReader& reader,
                                                std::span<const CKVSClassEntry> expected) {
  const std::u16string name = reader.GetText();
  for (const CKVSClassEntry& entry : expected) {
    // Sizes are compared first, since std::equal takes its length from `name` and could run past a
    // shorter entry.
    if (name.size() != entry.name.size() ||
        !std::equal(name.begin(), name.end(), entry.name.begin())) {
      continue;
    }
    std::unique_ptr<CKVSObject> object = entry.create();
    // If Load throws, the unique_ptr frees the half-read object.
    object->Load(reader);
    return object;
  }
  throw KVSRecordError("the record names a class that is not expected here");
}
