/*
 * Stores instructions in fixed blocks of raw memory and keeps three tables about them in step: the
 * owning list, the plain address table used for indexing, and a list sorted by address that turns
 * an instruction back into its position. Append and EndRecord both take their place from NextSlot,
 * which adds a block on demand. m_count says how many slots hold live instructions, and
 * destruction goes by it. Classes sit in a separate list sorted by position, so Arrange must
 * renumber them when it moves the code.
 */
#include "script/code_blocks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "script/instruction.h"
#include "script/vm/run_forms.h"

// Frees raw storage without running destructors, so the instructions in the block must have been
// destroyed before.
void CBCode::BlockDeleter::operator()(CBInstruction* block) const { ::operator delete(block); }

CBCode::CBCode() = default;

CBCode::~CBCode() { Clear(); }

void CBCode::AddBlock() {
  std::unique_ptr<CBInstruction, BlockDeleter> block(
      static_cast<CBInstruction*>(::operator new(sizeof(CBInstruction) * kBlockSize)));
  // The number is taken while the block is not yet in m_blocks, so the size is exactly its index.
  const std::pair<const CBInstruction*, int32_t> entry(block.get(), static_cast<int32_t>(m_blocks.size()));
  if (m_blocks.size() == m_blocks.capacity()) {  // room first, growing as push_back would
    m_blocks.reserve(m_blocks.size() * 2 + 8);
    // The address table gets at least the same capacity as m_blocks, so the one capacity check
    // covers both push_backs below.
    m_blockTable.reserve(m_blocks.capacity());
  }
  const auto place = std::upper_bound(m_blocksByAddress.begin(), m_blocksByAddress.end(), entry,
                                      [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
  // This insertion may still allocate and throw. The block is then freed by its unique_ptr, and
  // the other two tables have not changed.
  m_blocksByAddress.insert(place, entry);
  // Nothing below throws: the three tables stay in step.
  m_blockTable.push_back(block.get());
  m_blocks.push_back(std::move(block));
}

CBInstruction* CBCode::NextSlot() {
  const int32_t slot = m_count & (kBlockSize - 1);
  // At slot 0 a block may already be there, kept by Empty or added by EndRecord. With a count of
  // 2048 the block index is 1, so a block is added only if there is just one.
  if (slot == 0 && static_cast<size_t>(m_count >> kBlockShift) == m_blocks.size()) AddBlock();
  return m_blockTable[static_cast<size_t>(m_count >> kBlockShift)] + slot;
}

CBInstruction& CBCode::Append(int16_t opcode, int32_t depth) {
  CBInstruction* place = NextSlot();
  new (place) CBInstruction(opcode, depth);
  ++m_count;
  return *place;
}

// The count stays as it is, so PositionOf does not know this record and the next Append builds its
// instruction in the same slot.
CBInstruction& CBCode::EndRecord() {
  CBInstruction* place = NextSlot();
  new (place) CBInstruction(kOpEnd, 0);
  place->runForm = RunForm::kEnd;
  return *place;
}

CBInstruction& CBCode::operator[](int32_t position) const {
  return m_blockTable[static_cast<size_t>(position >> kBlockShift)][position & (kBlockSize - 1)];
}

// The last block that starts at or before the address is the only one that can hold it. The sixth
// instruction of block 2 gives 2 * 2048 + 5 = 4101. Slots beyond m_count, left by Empty or used by
// EndRecord, give -1.
int32_t CBCode::PositionOf(const CBInstruction& instruction) const {
  const CBInstruction* address = &instruction;
  auto after = std::upper_bound(m_blocksByAddress.begin(), m_blocksByAddress.end(), address,
                                [](const CBInstruction* wanted, const auto& entry) {
                                  return std::less<>()(wanted, entry.first);
                                });
  if (after == m_blocksByAddress.begin()) return -1;
  --after;
  // Compared as numbers: the instruction may lie in no block at all.
  const uintptr_t bytes = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(after->first);
  if (bytes >= sizeof(CBInstruction) * kBlockSize || bytes % sizeof(CBInstruction) != 0) return -1;
  const int32_t position = (after->second << kBlockShift) + static_cast<int32_t>(bytes / sizeof(CBInstruction));
  return position < m_count ? position : -1;
}

void CBCode::Clear() {
  // Has to come first, as it reaches the instructions through the tables cleared below.
  Empty();
  m_blocks.clear();
  m_blockTable.clear();
  m_blocksByAddress.clear();
}

void CBCode::Empty() {
  for (int32_t i = 0; i < m_count; ++i) (*this)[i].~CBInstruction();
  m_count = 0;
  // The swap gives the list's memory back, which clear() would keep.
  std::vector<std::pair<int32_t, CClassItem*>>().swap(m_classes);
}

// Keeps at most one entry for a position, in ascending order, which the binary searches here, in
// ClassOf and in Arrange need. A null item removes the entry; an instruction from elsewhere is
// ignored.
void CBCode::SetClassOf(const CBInstruction& instruction, CClassItem* item) {
  const int32_t position = PositionOf(instruction);
  if (position < 0) return;
  const auto place = std::lower_bound(m_classes.begin(), m_classes.end(), position,
                                      [](const auto& entry, int32_t wanted) { return entry.first < wanted; });
  if (place != m_classes.end() && place->first == position) {
    if (item != nullptr) {
      place->second = item;
    } else {
      m_classes.erase(place);
    }
  } else if (item != nullptr) {
    m_classes.insert(place, {position, item});
  }
}

CClassItem* CBCode::ClassOf(int32_t position) const {
  const auto place = std::lower_bound(m_classes.begin(), m_classes.end(), position,
                                      [](const auto& entry, int32_t wanted) { return entry.first < wanted; });
  return place != m_classes.end() && place->first == position ? place->second : nullptr;
}

// The spans must not overlap, since each instruction can be moved out just once. References to
// instructions are void afterwards, unless the early return leaves everything in place.
void CBCode::Arrange(const std::vector<std::pair<int32_t, int32_t>>& spans) {
  if (spans.size() == 1 && spans[0].first == 0 && spans[0].second == m_count) return;  // in order already
  // The classes go with their instructions; those of dropped instructions go.
  std::vector<std::pair<int32_t, CClassItem*>> classes;
  int32_t nextIndex = 0;
  for (const auto& [first, count] : spans) {
    auto entry = std::lower_bound(m_classes.begin(), m_classes.end(), first,
                                  [](const auto& e, int32_t wanted) { return e.first < wanted; });
    for (; entry != m_classes.end() && entry->first < first + count; ++entry) {
      // With spans {5, 3} and {0, 2}, a class at position 6 goes to 0 + 1 = 1 and one at position
      // 1 goes to 3 + 1 = 4.
      classes.emplace_back(nextIndex + (entry->first - first), entry->second);
    }
    nextIndex += count;
  }
  std::sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A block goes once every instruction it held has moved (leaving an empty one behind) or was
  // dropped; its instructions end with it.
  const auto release = [this](size_t block) {
    const auto begin = static_cast<int32_t>(block) << kBlockShift;
    const int32_t end = std::min(m_count, begin + kBlockSize);
    for (int32_t position = begin; position < end; ++position) (*this)[position].~CBInstruction();
    m_blocks[block].reset();
  };
  std::vector<int32_t> left(m_blocks.size());  // instructions of each block still to move
  for (size_t block = 0; block < left.size(); ++block) {
    // For 5000 instructions the counts are 2048, 2048 and 904. A spare block beyond them gets 0
    // and is released by the last loop.
    left[block] = std::clamp(m_count - (static_cast<int32_t>(block) << kBlockShift), 0, kBlockSize);
  }
  CBCode arranged;
  for (const auto& [first, count] : spans) {
    for (int32_t position = first; position < first + count; ++position) {
      // The fresh instruction changes places with the old one, so the old slot still holds a live
      // object for release to destroy.
      SwapInstructions(arranged.Append(kOpEntry, 0), (*this)[position]);
      const auto block = static_cast<size_t>(position >> kBlockShift);
      if (--left[block] == 0) release(block);
    }
  }
  // Blocks that still hold dropped instructions never counted down to zero, so they go here.
  for (size_t block = 0; block < m_blocks.size(); ++block) {
    if (m_blocks[block] != nullptr) release(block);
  }
  m_blocks = std::move(arranged.m_blocks);
  m_blockTable = std::move(arranged.m_blockTable);
  m_blocksByAddress = std::move(arranged.m_blocksByAddress);
  m_count = arranged.m_count;
  m_classes = std::move(classes);
  // The destructor of `arranged` would otherwise walk instructions through tables that have been
  // moved away.
  arranged.m_count = 0;
}
