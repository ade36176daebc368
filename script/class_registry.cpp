#include "script/class_registry.h"

#include <new>
#include <stdexcept>

#include "script/script_error.h"
#include "script/script_names.h"
#include "script/value_stack.h"

CMethodItem::CMethodItem(std::string_view name, uint8_t resultType, int32_t parameterCount)
    : CHashItem(name),
      m_resultType(resultType),
      m_parameterCount(parameterCount < 0 ? 0 : parameterCount),
      m_prototypes(std::make_unique<Variant[]>(static_cast<size_t>(m_parameterCount))) {}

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

CClassItem::CClassItem(std::string_view name, ScriptObjectFactory factory,
                       ScriptObjectDestroyer destroyer)
    : CHashItem(name), m_factory(factory), m_destroyer(destroyer) {}

CClassItem* FindClassItemByName(std::string_view name) {
  if (name.empty()) return nullptr;
  char key[kScriptNameBufferSize];
  return GetClassTable().FindClass(UpperCaseName32(key, name));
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
  if (object.payload.object == nullptr) {
    error.Raise(45, nullptr, 0, std::nullopt);
  } else if (m_handler == nullptr) {
    error.Raise(5, nullptr, 0, GetKey());
  } else {
    try {
      m_handler();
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
  // Whatever the handler left, the caller finds exactly its result above the values below.
  Variant result;
  if (hasResult && stack.GetDepth() == base + 1) {
    result = std::move(stack.Pop());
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
