#include "script/code_blocks.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "script/instruction.h"

void CBCode::BlockDeleter::operator()(CBInstruction* block) const { ::operator delete(block); }

CBCode::CBCode() = default;

CBCode::~CBCode() { Clear(); }

CBInstruction& CBCode::Append(int16_t opcode, int32_t depth) {
  const int32_t slot = m_count & (kBlockSize - 1);
  if (slot == 0 && static_cast<size_t>(m_count >> kBlockShift) == m_blocks.size()) {
    std::unique_ptr<CBInstruction, BlockDeleter> block(
        static_cast<CBInstruction*>(::operator new(sizeof(CBInstruction) * kBlockSize)));
    const std::pair<const CBInstruction*, int32_t> entry(block.get(), static_cast<int32_t>(m_blocks.size()));
    const auto place = std::upper_bound(m_blocksByAddress.begin(), m_blocksByAddress.end(), entry,
                                        [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    m_blocksByAddress.insert(place, entry);
    try {
      m_blocks.push_back(std::move(block));
    } catch (...) {
      m_blocksByAddress.erase(std::find(m_blocksByAddress.begin(), m_blocksByAddress.end(), entry));
      throw;
    }
  }
  CBInstruction* place = m_blocks[static_cast<size_t>(m_count >> kBlockShift)].get() + slot;
  new (place) CBInstruction(opcode, depth);
  ++m_count;
  return *place;
}

CBInstruction& CBCode::operator[](int32_t position) const {
  return m_blocks[static_cast<size_t>(position >> kBlockShift)].get()[position & (kBlockSize - 1)];
}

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
  Empty();
  m_blocks.clear();
  m_blocksByAddress.clear();
}

void CBCode::Empty() {
  for (int32_t i = 0; i < m_count; ++i) (*this)[i].~CBInstruction();
  m_count = 0;
}

void CBCode::Arrange(const std::vector<std::pair<int32_t, int32_t>>& spans) {
  if (spans.size() == 1 && spans[0].first == 0 && spans[0].second == m_count) return;  // in order already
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
    left[block] = std::clamp(m_count - (static_cast<int32_t>(block) << kBlockShift), 0, kBlockSize);
  }
  CBCode arranged;
  for (const auto& [first, count] : spans) {
    for (int32_t position = first; position < first + count; ++position) {
      SwapInstructions(arranged.Append(kOpEntry, 0), (*this)[position]);
      const auto block = static_cast<size_t>(position >> kBlockShift);
      if (--left[block] == 0) release(block);
    }
  }
  for (size_t block = 0; block < m_blocks.size(); ++block) {
    if (m_blocks[block] != nullptr) release(block);
  }
  m_blocks = std::move(arranged.m_blocks);
  m_blocksByAddress = std::move(arranged.m_blocksByAddress);
  m_count = arranged.m_count;
  arranged.m_count = 0;
}
