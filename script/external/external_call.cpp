#include "script/external/external_call.h"

#include <algorithm>
#include <new>
#include <string>

#include "script/external/foreign_call.h"
#include "platform/library_binding.h"
#include "platform/text_encoding.h"
#include "script/class_registry.h"
#include "script/function_table.h"
#include "script/program.h"
#include "script/script_context.h"
#include "script/script_error.h"
#include "script/vm/value_stack.h"
#include "script/values/variant.h"

namespace {

std::vector<CBDllModule*>& Cache() { return ScriptContext().libraries; }

// The libraries the program ships beside itself, by the names scripts know them by (with or
// without ".dll"): they are loaded from the program's folder only.
std::u16string ShippedLibraryFile(const std::u16string& name) {
  static constexpr struct {
    std::u16string_view name;
    std::u16string_view file;
  } kShipped[] = {{u"kvwizards", u"libkvwizards.so"}};
  std::u16string key = name;
  if (kvplatform::HasDllSuffix(key)) key.resize(key.size() - 4);
  for (char16_t& c : key) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  for (const auto& shipped : kShipped) {
    if (key == shipped.name) return kvplatform::LibraryBesideProgram(shipped.file);
  }
  return {};
}

ShippedLibraryHook& ShippedHook() {
  static ShippedLibraryHook hook = nullptr;
  return hook;
}

void Release(CBDllModule* module) {
  if (module != nullptr && --module->referenceCount <= 0) delete module;
}

}  // namespace

CBDllModule::CBDllModule(const std::u16string& name, CBProgram* program) {
  if (const std::u16string shipped = ShippedLibraryFile(name); !shipped.empty()) {
    if (Load(shipped)) {
      m_name = name;
      if (ShippedHook()) ShippedHook()(*this);
    }
    return;
  }
  if (Load(name)) {
    m_name = name;
    return;
  }
  // Only a name that says where the library is may be looked for in the program's folders.
  if (program == nullptr || !kvplatform::HasFolderPart(name)) return;
  std::u16string resolved;
  if (!program->ResolvePath(name, resolved, true)) return;
  if (Load(resolved) || (!kvplatform::HasDllSuffix(resolved) && Load(resolved + u".dll"))) m_name = name;
}

CBDllModule::~CBDllModule() { Unload(); }

void SetShippedLibraryHook(ShippedLibraryHook hook) { ShippedHook() = hook; }

bool CBDllModule::Load(const std::u16string& path) {
  Unload();
  m_module = kvplatform::LoadLibraryByPath(path);
  return m_module != nullptr;
}

void CBDllModule::Unload() {
  kvplatform::FreeLibraryHandle(m_module);
  m_module = nullptr;
}

void* CBDllModule::GetProc(const std::string& name) const {
  if (m_module == nullptr) return nullptr;
  return kvplatform::GetProcAddressByWideName(m_module, kvplatform::Utf8ToUtf16String(name));
}

CBDllModule* FindModule(const std::u16string& name) {
  for (CBDllModule* module : Cache()) {
    if (module->Name() == name) return module;
  }
  return nullptr;
}

CBDllModule* AcquireModule(const std::u16string& name, CBProgram* program) {
  CBDllModule* module = FindModule(name);
  if (module == nullptr) {
    module = new CBDllModule(name, program);
    if (!module->IsLoaded()) {
      delete module;
      return nullptr;
    }
  }
  ++module->referenceCount;
  Cache().push_back(module);
  return module;
}

void ReleaseModule(const std::u16string& name) {
  auto& cache = Cache();
  auto it = std::find_if(cache.begin(), cache.end(), [&](CBDllModule* module) { return module->Name() == name; });
  if (it == cache.end()) return;
  CBDllModule* module = *it;
  cache.erase(it);
  Release(module);
}

void ReleaseAllModules() {
  auto& cache = Cache();
  while (!cache.empty()) {
    CBDllModule* module = cache.back();
    cache.pop_back();
    Release(module);
  }
}

namespace {

// Adjusts one argument slot to its parameter; the type it is passed as, or -1 (error 13 raised)
// when a by-reference parameter is not given a variable of its type.
int ConvertArgument(Variant& slot, const Variant& prototype) {
  const uint8_t declared = prototype.staticType;
  if (declared >= kVtByRefFirst && declared <= kVtByRefLast) {
    const auto type = static_cast<uint8_t>(declared - kVtByRefOffset);
    const bool reference = slot.staticType == kVtReference;
    const uint8_t actual = slot.GetEffectiveType();
    const bool strings = (type == kVtString || type == kVtText) && (actual == kVtString || actual == kVtText);
    if (!reference || (actual != type && !strings && type != kVtEmpty)) {
      GetScriptError().Raise(13, nullptr, 0, std::nullopt);
      return -1;
    }
    return type == kVtEmpty ? actual : (strings ? actual : type);
  }
  if (!slot.Deref().HasValue()) slot.Assign(prototype);
  uint8_t type = declared <= kVtArray ? declared : kVtLong;
  if (type != kVtEmpty) slot.ChangeType(type);
  if (slot.GetEffectiveType() == kVtString) {
    slot.ChangeType(kVtText);
    type = kVtText;
  }
  return type == kVtEmpty ? slot.GetEffectiveType() : type;
}

ForeignValue ArgumentValue(Variant& slot, int kind) {
  Variant& value = slot.Deref();
  const bool reference = slot.staticType == kVtReference;
  switch (kind) {
    case kVtText: return ForeignValue::Pointer(value.payload.text);
    case kVtString: {
      if (value.payload.string == nullptr) return ForeignValue::Pointer(nullptr);
      return ForeignValue::Pointer(value.payload.string->data());
    }
    default: break;
  }
  if (reference) return ForeignValue::Pointer(&value.payload);
  switch (kind) {
    case kVtDouble:
    case kVtDate: return ForeignValue::Double(value.payload.doubleValue);
    case kVtSingle: return ForeignValue::Single(value.payload.singleValue);
    case kVtByte: return ForeignValue::Int32(value.payload.byteValue);
    case kVtBoolean:
    case kVtInteger: return ForeignValue::Int32(value.payload.integerValue);
    case kVtObject:
    case kVtTypedObject: return ForeignValue::Pointer(value.payload.object);
    default: return ForeignValue::Int32(value.payload.longValue);
  }
}

ForeignType ResultType(uint8_t type) {
  switch (type) {
    case kVtNoResult: return ForeignType::kVoid;
    case kVtByte:
    case kVtBoolean:
    case kVtInteger:
    case kVtLong: return ForeignType::kInt32;
    case kVtSingle: return ForeignType::kFloat;
    case kVtDouble:
    case kVtDate: return ForeignType::kDouble;
    case kVtString:
    case kVtText: return ForeignType::kPointer;
    default: return type >= kVtObject && type <= 49 ? ForeignType::kPointer : ForeignType::kInt32;
  }
}

void StoreResult(Variant& result, uint8_t type, const ForeignValue& value) {
  switch (type) {
    case kVtByte: result.SetByte(static_cast<uint8_t>(value.int32)); break;
    case kVtBoolean: result.SetBoolean(value.int32 != 0 ? 1 : 0); break;
    case kVtInteger: result.SetInteger(static_cast<int16_t>(value.int32)); break;
    case kVtLong: result.SetLong(value.int32); break;
    case kVtSingle: result.SetSingle(value.single); break;
    case kVtDouble: result.SetDouble(value.real); break;
    case kVtDate: result.SetDate(value.real); break;
    case kVtString:
    case kVtText: {
      const auto* chars = static_cast<const char16_t*>(value.pointer);
      const std::u16string text = chars == nullptr ? std::u16string() : std::u16string(chars);
      if (type == kVtString) {
        result.SetStringValue(text);
      } else {
        result.SetTextValue(text);
      }
      break;
    }
    default:
      if (type >= kVtObject && type <= 49) {
        result.payload.raw = 0;
        result.payload.object = value.pointer;
      } else {
        result.payload.raw = static_cast<uint32_t>(value.int32);
      }
      break;
  }
}

}  // namespace

void CallExternalFunction(CFunctionItem& item, CBProgram* program) {
  CBStack& stack = GetScriptValueStack();
  CBError& error = GetScriptError();
  const int32_t count = item.GetParameterCount();
  const uint8_t resultType = item.GetResultType();
  Variant result;
  if (resultType != kVtNoResult) {
    result.staticType = resultType <= kVtArray ? resultType : kVtLong;
    result.dynamicType = result.staticType;
    if (resultType == kVtObject || resultType == kVtTypedObject) {
      result.classItem = FindClassItemByName(item.GetResultClassName());
    }
  }
  const std::u16string library = item.Library() ? *item.Library() : std::u16string();
  std::unique_ptr<CBDllModule> own;
  CBDllModule* module = FindModule(library);
  if (module == nullptr) {
    own = std::make_unique<CBDllModule>(library, program);
    module = own.get();
  }
  if (!module->IsLoaded()) {
    error.Raise(48, nullptr, 0, kvplatform::Utf16ToUtf8String(library));
  } else {
    // The declared name first (the alias when one was given), then the upper-case key.
    std::string entry = item.Alias() ? *item.Alias() : item.GetKey();
    void* function = module->GetProc(entry);
    if (function == nullptr && entry != item.GetKey()) function = module->GetProc(item.GetKey());
    if (function == nullptr) {
      error.Raise(50, nullptr, 0, entry);
    } else {
      std::vector<ForeignValue> arguments(static_cast<size_t>(count));
      bool ready = true;
      for (int32_t i = count - 1; i >= 0 && ready; --i) {
        Variant& slot = stack.Peek(count - 1 - i);
        const int kind = ConvertArgument(slot, item.Prototype(i));
        if (kind < 0) {
          ready = false;
        } else {
          arguments[static_cast<size_t>(i)] = ArgumentValue(slot, kind);
        }
      }
      if (ready) {
        ForeignValue value;
        value.type = ResultType(resultType);
        try {
          if (!CallForeign(function, arguments, value)) {
            error.Raise(51, nullptr, 0, std::nullopt);
          } else if (resultType != kVtNoResult) {
            StoreResult(result, resultType, value);
          }
        } catch (const std::bad_alloc&) {
          // Preparing the call or copying a returned text ran out of memory.
          error.Raise(7, nullptr, 0, std::nullopt);  // "Out of memory"
        }
      }
    }
  }
  own.reset();
  for (int32_t i = 0; i < count; ++i) {
    Variant& slot = stack.Pop();
    if (slot.staticType == kVtReference) {
      Variant& target = slot.Deref();
      if (target.GetEffectiveType() == kVtString && target.payload.string != nullptr) {
        std::u16string& text = *target.payload.string;
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
      }
    }
    slot.Clear();
  }
  if (resultType != kVtNoResult) {
    result.flags |= kVariantValueSet;
    Variant& slot = stack.Push();
    slot.Clear();
    slot = std::move(result);
  }
}
