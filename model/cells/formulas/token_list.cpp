/*
 * Keeps tokens in a small inline area and moves them to one heap block when more room is reserved.
 * A capacity of kInlineCount marks the inline state, so storage and capacity must change together.
 * Copying and moving constructors hand over to the assignments.
 */
#include "model/cells/formulas/formula.h"

KVTokenList::KVTokenList(size_t count) {
  reserve(count);
  for (size_t i = 0; i < count; ++i) emplace_back();
}

KVTokenList::KVTokenList(std::initializer_list<KVToken> tokens) { *this = tokens; }

KVTokenList::KVTokenList(const KVTokenList& other) { *this = other; }

KVTokenList::KVTokenList(KVTokenList&& other) noexcept { *this = std::move(other); }

KVTokenList& KVTokenList::operator=(const KVTokenList& other) {
  // Otherwise clear would destroy the tokens about to be copied.
  if (&other == this) return *this;
  clear();
  reserve(other.m_size);
  for (const KVToken& token : other) emplace_back(token);
  return *this;
}

KVTokenList& KVTokenList::operator=(KVTokenList&& other) noexcept {
  if (&other == this) return *this;
  Reset();
  if (other.IsInline()) {
    // Inline tokens live inside the other list and cannot be handed over as a block, so they are
    // moved singly.
    for (KVToken& token : other) emplace_back(std::move(token));
    other.clear();
  } else {
    // The other's heap block changes hands.
    m_heap = other.m_heap;
    m_size = other.m_size;
    m_capacity = other.m_capacity;
    // Leaves the other list empty and inline, so its destructor does not free the block now owned
    // here.
    other.m_size = 0;
    other.m_capacity = kInlineCount;
  }
  return *this;
}

KVTokenList& KVTokenList::operator=(std::initializer_list<KVToken> tokens) {
  clear();
  reserve(tokens.size());
  for (const KVToken& token : tokens) emplace_back(token);
  return *this;
}

KVTokenList::~KVTokenList() { Reset(); }

// Keeps the storage, so a following reserve may need no allocation.
void KVTokenList::clear() {
  KVToken* tokens = data();
  for (uint32_t i = 0; i < m_size; ++i) tokens[i].~KVToken();
  m_size = 0;
}

void KVTokenList::reserve(size_t capacity) {
  if (capacity <= m_capacity) return;
  const auto fitted = static_cast<uint32_t>(capacity);
  // Allocation comes before any token moves, so a failed one leaves the list unchanged.
  MoveInto(Allocate(fitted), fitted);
}

void KVTokenList::Free(KVToken* block) { ::operator delete(block); }

// Raw memory without constructed tokens; MoveInto builds them in place.
KVToken* KVTokenList::Allocate(uint32_t capacity) {
  return static_cast<KVToken*>(::operator new(sizeof(KVToken) * capacity));
}

void KVTokenList::MoveInto(KVToken* block, uint32_t capacity) {
  KVToken* tokens = data();
  for (uint32_t i = 0; i < m_size; ++i) {
    new (block + i) KVToken(std::move(tokens[i]));
    tokens[i].~KVToken();
  }
  // Must be asked before m_capacity changes, or the old block would be misjudged.
  if (!IsInline()) ::operator delete(tokens);
  m_heap = block;
  m_capacity = capacity;
}

void KVTokenList::Reset() {
  // Tokens are destroyed before their block is freed.
  clear();
  if (!IsInline()) ::operator delete(m_heap);
  m_capacity = kInlineCount;
}
