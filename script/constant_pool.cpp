#include "script/constant_pool.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

namespace {

uint8_t TypeOfConstant(const Variant& value) {
  return value.staticType != kVtEmpty ? value.staticType : value.dynamicType;
}

// The value as compared: the number's bits or the text, exactly (a fixed-length text may hold
// zero characters).
struct ConstantValue {
  bool poolable = true;
  uint64_t bits = 0;
  std::u16string_view text;
};

ConstantValue ValueOfConstant(const Variant& value) {
  ConstantValue result;
  switch (TypeOfConstant(value)) {
    case kVtEmpty: break;
    case kVtByte: result.bits = value.payload.byteValue; break;
    case kVtBoolean:
    case kVtInteger: result.bits = static_cast<uint16_t>(value.payload.integerValue); break;
    case kVtLong: result.bits = static_cast<uint32_t>(value.payload.longValue); break;
    case kVtSingle: {
      uint32_t bits = 0;
      std::memcpy(&bits, &value.payload.singleValue, sizeof bits);
      result.bits = bits;
      break;
    }
    case kVtDouble:
    case kVtDate: std::memcpy(&result.bits, &value.payload.doubleValue, sizeof result.bits); break;
    case kVtString:
      if (value.payload.string != nullptr) result.text = *value.payload.string;
      break;
    case kVtText:
      if (value.payload.text != nullptr) result.text = std::u16string_view(value.payload.text, value.textLength);
      break;
    default: result.poolable = false; break;  // objects and arrays stay apart
  }
  return result;
}

bool SameConstant(const Variant& a, const Variant& b) {
  if (a.staticType != b.staticType || a.dynamicType != b.dynamicType || a.flags != b.flags ||
      a.textLength != b.textLength) {
    return false;
  }
  const ConstantValue left = ValueOfConstant(a);
  const ConstantValue right = ValueOfConstant(b);
  return left.bits == right.bits && left.text == right.text;
}

uint64_t HashOfConstant(const Variant& value, const ConstantValue& compared) {
  uint64_t hash = std::hash<std::u16string_view>()(compared.text);
  hash ^= compared.bits + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2);
  hash ^= (uint64_t{value.staticType} << 8 | value.dynamicType) * 0xFF51AFD7ED558CCDULL;
  return hash ^ (hash >> 29);
}

// Characters of a text block (64 KB), and the longest text that goes into one: a longer text
// keeps its own buffer, so a block wastes little at its end.
constexpr size_t kTextBlockChars = size_t{1} << 15;
constexpr uint16_t kLongestBlockText = 256;

bool IsText(const Variant& constant) {
  return TypeOfConstant(constant) == kVtText && constant.payload.text != nullptr;
}

}  // namespace

bool CBConstantPool::HasBlockText(const Variant& constant) const {
  if (!IsText(constant)) return false;
  const char16_t* text = constant.payload.text;
  auto after = std::upper_bound(m_textBlockStarts.begin(), m_textBlockStarts.end(), text, std::less<>());
  return after != m_textBlockStarts.begin() && std::less<>()(text, *(after - 1) + kTextBlockChars);
}

void CBConstantPool::MoveTextToBlocks(Variant& constant) {
  if (!IsText(constant) || constant.textLength > kLongestBlockText || constant.textCapacity != constant.textLength) return;
  const size_t chars = size_t{constant.textLength} + 1;  // with the terminator
  if (m_textBlocks.empty() || m_textBlockUsed + chars > kTextBlockChars) {
    if (m_textBlocks.size() == m_textBlocks.capacity()) {  // room first: a new block is then kept without fail
      m_textBlocks.reserve(m_textBlocks.size() * 2 + 8);
      m_textBlockStarts.reserve(m_textBlocks.capacity());
    }
    std::unique_ptr<char16_t[]> block(new (std::nothrow) char16_t[kTextBlockChars]);
    if (block == nullptr) return;  // the text keeps its own buffer
    m_textBlockStarts.insert(
        std::upper_bound(m_textBlockStarts.begin(), m_textBlockStarts.end(), block.get(), std::less<>()), block.get());
    m_textBlocks.push_back(std::move(block));
    m_textBlockUsed = 0;
  }
  char16_t* text = m_textBlocks.back().get() + m_textBlockUsed;
  std::memcpy(text, constant.payload.text, chars * sizeof(char16_t));
  m_textBlockUsed += chars;
  delete[] constant.payload.text;
  constant.payload.text = text;
}

Variant* CBConstantPool::Pooled(const Variant& value) {
  Variant& constant = m_constants.emplace_back();
  constant.CopyFrom(value);
  if (constant.staticType >= kVtByRefFirst && constant.staticType <= kVtByRefLast) {
    constant.staticType = static_cast<uint8_t>(constant.staticType - kVtByRefOffset);
  } else if (constant.staticType == kVtEmpty && constant.dynamicType >= kVtByRefFirst &&
             constant.dynamicType <= kVtByRefLast) {
    constant.dynamicType = static_cast<uint8_t>(constant.dynamicType - kVtByRefOffset);
  }
  const ConstantValue compared = ValueOfConstant(constant);
  if (!compared.poolable || constant.classItem != nullptr || constant.staticType == kVtReference) return &constant;
  // Filled up to three quarters: a program of millions of constants keeps a table of as many.
  if ((m_pooled + 1) * 4 > m_slots.size() * 3) Grow();
  const size_t slot = SlotOf(constant, HashOfConstant(constant, compared));
  if (m_slots[slot] != 0) {
    m_constants.pop_back();
    return &m_constants[m_slots[slot] - 1];
  }
  m_slots[slot] = static_cast<uint32_t>(m_constants.size());
  ++m_pooled;
  MoveTextToBlocks(constant);
  return &constant;
}

size_t CBConstantPool::SlotOf(const Variant& constant, uint64_t hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    if (m_slots[slot] == 0 || SameConstant(m_constants[m_slots[slot] - 1], constant)) return slot;
  }
}

void CBConstantPool::Grow() {
  std::vector<uint32_t> old;
  old.swap(m_slots);
  m_slots.assign(old.empty() ? 64 : old.size() * 2, 0);
  for (const uint32_t entry : old) {
    if (entry == 0) continue;
    const Variant& constant = m_constants[entry - 1];
    m_slots[SlotOf(constant, HashOfConstant(constant, ValueOfConstant(constant)))] = entry;
  }
}

void CBConstantPool::EndLookups() {
  std::vector<uint32_t>().swap(m_slots);
  m_pooled = 0;
}

void CBConstantPool::Clear() {
  EndLookups();
  for (Variant& constant : m_constants) {
    if (HasBlockText(constant)) constant.payload.text = nullptr;  // the blocks own it
  }
  m_constants.clear();  // a new deque would allocate: Clear runs where memory ran out too
  m_textBlocks.clear();
  m_textBlockStarts.clear();
  m_textBlockUsed = 0;
}
