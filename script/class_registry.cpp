#include "script/class_registry.h"

#include "script/script_names.h"

CMethodItem::CMethodItem(std::string_view name, uint8_t result_type, int32_t parameter_count)
    : CHashItem(name), result_type_(result_type) {
  prototypes_.resize(static_cast<size_t>(parameter_count < 0 ? 0 : parameter_count));
}

int CMethodItem::SetArgType(int32_t index, const Variant& value) {
  if (index < 0 || index >= GetParameterCount()) return 0;
  Variant& prototype = Prototype(index);
  prototype.Assign(value);
  if (value.staticType != kVtEmpty) {
    prototype.staticType = value.staticType;
    prototype.dynamicType = value.staticType;
  }
  return 1;
}

CPropertyItem::CPropertyItem(std::string_view name, std::unique_ptr<CMethodItem> getter,
                             std::unique_ptr<CMethodItem> setter)
    : CHashItem(name), getter_(std::move(getter)), setter_(std::move(setter)) {}

CClassItem::CClassItem(std::string_view name, ScriptObjectFactory factory,
                       ScriptObjectDestroyer destroyer)
    : CHashItem(name), factory_(factory), destroyer_(destroyer) {}

CClassTable& GetClassTable() {
  static CClassTable table;
  return table;
}

CClassItem* FindClassItemByName(std::string_view name) {
  if (name.empty()) return nullptr;
  char key[kScriptNameBufferSize];
  return GetClassTable().FindClass(UpperCaseName32(key, name));
}
