/*
 * Builds script class members from table rows. AddScriptClassRows finds or adds the class, then
 * turns a row into a method, or into a property with a getter and, if the row has one, a setter.
 * The finished items are moved into the class, which they also point back to as their owner.
 */
#include "shell/script/script_member_rows.h"

#include <memory>

#include "script/values/variant.h"

namespace {

Variant TypedPrototype(uint8_t type) {
  Variant prototype;
  prototype.staticType = type;
  prototype.dynamicType = type;
  return prototype;
}

std::unique_ptr<CMethodItem> MakeMemberItem(const KVScriptMemberRow& row, const CClassItem& owner) {
  int32_t count = 0;
  // Stops at the first 0 or after four entries, so a full list needs no end mark. A row written
  // {kVtLong} is filled up with zeros and counts 1.
  while (count < static_cast<int32_t>(row.arguments.size()) && row.arguments[static_cast<size_t>(count)] != 0) {
    ++count;
  }
  auto item = std::make_unique<CMethodItem>(row.name, row.type, count);
  for (int32_t i = 0; i < count; ++i) item->SetArgType(i, TypedPrototype(row.arguments[static_cast<size_t>(i)]));
  if (row.resultClass != nullptr) item->SetResultClassName(row.resultClass);
  item->SetHandler(row.handler);
  item->SetOwnerClass(&owner);
  return item;
}

std::unique_ptr<CMethodItem> MakeSetter(const KVScriptMemberRow& row, const CClassItem& owner) {
  auto setter = std::make_unique<CMethodItem>(row.name, kVtNoResult, 1);
  // Assigning passes the new value as the single argument, so it has the property's own type.
  setter->SetArgType(0, TypedPrototype(row.type));
  setter->SetHandler(row.setter);
  setter->SetOwnerClass(&owner);
  return setter;
}

}  // namespace

CClassItem& AddScriptClassRows(std::string_view className, std::span<const KVScriptMemberRow> rows) {
  CClassItem* item = FindClassItemByName(className);
  if (item == nullptr) {
    GetClassTable().AddItem(std::make_unique<CClassItem>(className, nullptr, nullptr));
    // The new class was moved into the table, so its pointer is fetched again by name.
    item = FindClassItemByName(className);
  }
  for (const KVScriptMemberRow& row : rows) {
    if (row.property) {
      std::unique_ptr<CMethodItem> setter = row.setter != nullptr ? MakeSetter(row, *item) : nullptr;
      item->Properties().AddItem(std::make_unique<CPropertyItem>(row.name, MakeMemberItem(row, *item), std::move(setter)));
    } else {
      item->Methods().AddItem(MakeMemberItem(row, *item));
    }
  }
  return *item;
}
