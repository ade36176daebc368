#include "script/class_registry.h"

#include <new>
#include <stdexcept>

#include "script/script_error.h"
#include "script/script_names.h"
#include "script/vm/value_stack.h"

CMethodItem::CMethodItem(std::string_view name, uint8_t resultType, int32_t parameterCount)
    : CHashItem(name),
      m_resultType(resultType),
      m_parameterCount(parameterCount < 0 ? 0 : parameterCount),
      m_prototypes(std::make_unique<Variant[]>(static_cast<size_t>(m_parameterCount))) {}

CMethodItem::CMethodItem(std::string_view name, uint8_t resultType, int32_t parameterCount,
                         const Variant* prototypes)
    : CMethodItem(name, resultType, parameterCount) {
  if (prototypes == nullptr) return;
  for (int32_t i = 0; i < m_parameterCount; ++i) m_prototypes[static_cast<size_t>(i)].Assign(prototypes[i]);
}

void CMethodItem::SetArgTypes(std::initializer_list<uint8_t> types) {
  int32_t index = 0;
  for (uint8_t type : types) {
    if (index >= m_parameterCount) return;
    Variant prototype;
    prototype.staticType = type;
    prototype.dynamicType = type;
    SetArgType(index++, prototype);
  }
}

bool CMethodItem::SetArgClass(int32_t index, std::string_view className, bool nothingAllowed) {
  if (index < 0 || index >= m_parameterCount) return false;
  if (m_argClasses.empty()) m_argClasses.resize(static_cast<size_t>(m_parameterCount));
  m_argClasses[static_cast<size_t>(index)] = {std::string(className), nothingAllowed};
  return true;
}

std::string_view CMethodItem::GetArgClass(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_argClasses.size()) return {};
  return m_argClasses[static_cast<size_t>(index)].name;
}

uint8_t CMethodItem::GetArgType(int32_t index) const {
  if (index < 0 || index >= m_parameterCount) return kVtEmpty;
  const Variant& prototype = Prototype(index);
  return prototype.staticType != kVtEmpty ? prototype.staticType : prototype.dynamicType;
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
    : CHashItem(name), m_getter(std::move(getter)), m_setter(std::move(setter)) {}

CMethodItem* CPropertyItem::SetGetter(std::string_view name, uint8_t type, int32_t count,
                                      const Variant* prototypes) {
  m_getter = std::make_unique<CMethodItem>(name, type, count, prototypes);
  m_getter->SetOwnerClass(m_owner);
  return m_getter.get();
}

CMethodItem* CPropertyItem::SetSetter(std::string_view name, int32_t count, const Variant* prototypes) {
  m_setter = std::make_unique<CMethodItem>(name, kVtNoResult, count, prototypes);
  m_setter->SetOwnerClass(m_owner);
  return m_setter.get();
}

CClassItem::CClassItem(std::string_view name, ScriptObjectFactory factory,
                       ScriptObjectDestroyer destroyer, uint32_t propertyBuckets,
                       uint32_t methodBuckets)
    : CHashItem(name),
      m_methods(methodBuckets),
      m_properties(propertyBuckets),
      m_factory(factory),
      m_destroyer(destroyer) {}

CPropertyItem* CClassItem::AddProperty(std::string_view name) {
  auto property = std::make_unique<CPropertyItem>(name, this);
  CPropertyItem* added = property.get();
  return m_properties.AddItem(std::move(property)) ? added : nullptr;
}

CMethodItem* CClassItem::AddMethod(std::string_view name, uint8_t resultType, int32_t count,
                                   const Variant* prototypes) {
  auto method = std::make_unique<CMethodItem>(name, resultType, count, prototypes);
  method->SetOwnerClass(this);
  CMethodItem* added = method.get();
  return m_methods.AddItem(std::move(method)) ? added : nullptr;
}

bool CClassItem::HasMembers() const {
  bool any = false;
  m_methods.ForEach([&any](const CHashItem&) { any = true; });
  m_properties.ForEach([&any](const CHashItem&) { any = true; });
  return any;
}

CClassItem* CClassTable::AddClass(std::string_view name, uint32_t propertyBuckets,
                                  uint32_t methodBuckets) {
  auto item = std::make_unique<CClassItem>(name, nullptr, nullptr, propertyBuckets, methodBuckets);
  CClassItem* added = item.get();
  return AddItem(std::move(item)) ? added : nullptr;
}

CClassItem* FindClassItemByName(std::string_view name) {
  if (name.empty()) return nullptr;
  char key[kScriptNameBufferSize];
  return GetClassTable().FindClass(UpperCaseName32(key, name));
}

CMethodItem* FindClassMember(std::string_view name, const CClassItem* item) {
  if (item == nullptr) return nullptr;
  char key[kScriptNameBufferSize];
  UpperCaseName32(key, name);
  if (CMethodItem* method = item->FindMethod(key)) return method;
  if (CPropertyItem* property = item->FindProperty(key)) {
    return property->GetGetter() != nullptr ? property->GetGetter() : property->GetSetter();
  }
  return nullptr;
}

CClassItem* ScriptClassToFill(std::string_view name) {
  CClassItem* item = FindClassItemByName(name);
  if (item == nullptr) {
    char key[kScriptNameBufferSize];
    return GetClassTable().AddClass(UpperCaseName32(key, name), CClassItem::kDefaultBuckets,
                                    CClassItem::kDefaultBuckets);
  }
  return item->HasMembers() ? nullptr : item;
}

uint8_t CMethodItem::CheckArgument(Variant& slot, const Variant& prototype) {
  const uint8_t type = prototype.staticType != kVtEmpty ? prototype.staticType : prototype.dynamicType;
  if (!slot.Deref().HasValue()) {
    slot.Assign(prototype);
    if (type == kVtEmpty) return kVtEmpty;
  }
  if (type != kVtEmpty && slot.GetEffectiveType() != type) slot.ChangeType(type);
  return type;
}

bool CMethodItem::CheckArguments(CBStack& stack, CBError& error) {
  const uint8_t& flag = error.errorFlag;
  // The last argument is the top slot.
  for (int32_t i = m_parameterCount - 1; i >= 0; --i) {
    Variant& slot = stack.Peek(m_parameterCount - 1 - i);
    CheckArgument(slot, Prototype(i));
    if (flag != 0) return false;
    if (m_argClasses.empty() || m_argClasses[static_cast<size_t>(i)].name.empty()) continue;
    // Handlers cast an object argument to their own class, so another class never reaches them.
    const ArgumentClass& required = m_argClasses[static_cast<size_t>(i)];
    const Variant& value = slot.Deref();
    const uint8_t type = value.GetEffectiveType();
    const bool isObject = type == kVtObject || type == kVtTypedObject;
    const bool accepted =
        isObject && (value.payload.object == nullptr
                         ? required.nothingAllowed
                         : value.classItem != nullptr && value.classItem == FindClassItemByName(required.name));
    if (!accepted) {
      error.Raise(13, nullptr, 0, GetKey());
      return false;
    }
  }
  return true;
}

void CMethodItem::Invoke() {
  CBStack& stack = GetScriptValueStack();
  CBError& error = GetScriptError();
  const int32_t count = GetParameterCount();
  const int32_t base = stack.GetDepth() - count - 1;  // the object's slot
  const bool hasResult = GetResultType() != kVtNoResult;
  if (base < 0) {
    error.Raise(51, nullptr, 0, std::nullopt);
    return;
  }
  const Variant& object = stack.Peek(count).Deref();
  bool answered = false;  // the handler ran to its end and so left its result
  if (object.payload.object == nullptr) {
    error.Raise(45, nullptr, 0, std::nullopt);
  } else if (m_ownerClass != nullptr && object.classItem != m_ownerClass) {
    // Handlers cast the object to their own class: another class's object never reaches them.
    error.Raise(13, nullptr, 0, GetKey());
  } else if (m_handler == nullptr) {
    error.Raise(5, nullptr, 0, GetKey());
  } else if (CheckArguments(stack, error)) {
    try {
      m_handler();
      answered = true;
    } catch (const CBException& exception) {
      error.Raise(exception.number, nullptr, 0, exception.text);
    } catch (const std::bad_alloc&) {
      error.Raise(7, nullptr, 0, std::nullopt);  // "Out of memory"
    } catch (const std::runtime_error& failure) {
      // A failure outside the script engine (a file, a host): its own words are the message.
      error.Raise(1, nullptr, 0, std::string_view(failure.what()));
    }
    // Logic errors are bugs in a handler and pass on.
  }
  // The handler leaves its result in the object's place or on top of the arguments; whatever
  // else it left, the caller finds exactly the result above the values below.
  Variant result;
  if (hasResult && answered) {
    const int32_t depth = stack.GetDepth();
    if (depth == base + 1 || depth == base + count + 2) result = std::move(stack.Pop());
  }
  stack.PopTo(base);
  if (hasResult) {
    if (result.GetEffectiveType() == kVtEmpty && !result.HasValue()) {
      result.staticType = GetResultType() <= kVtArray ? GetResultType() : kVtEmpty;
      result.dynamicType = result.staticType;
      if (GetResultType() == kVtObject || GetResultType() == kVtTypedObject) {
        result.classItem = FindClassItemByName(GetResultClassName());
      }
    }
    result.flags |= kVariantValueSet;
    stack.Push() = std::move(result);
  }
}
