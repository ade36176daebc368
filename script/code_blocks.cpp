#include "script/code_blocks.h"

#include <algorithm>
#include <cstdint>
#include <functional>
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
  for (int32_t i = 0; i < m_count; ++i) (*this)[i].~CBInstruction();
  m_count = 0;
  m_blocks.clear();
  m_blocksByAddress.clear();
}

void CBCode::Arrange(const std::function<int32_t(int32_t)>& destination, int32_t kept) {
  // Each cycle of the permutation moves round once, through one instruction held aside: every
  // instruction moves once.
  std::vector<bool> placed(static_cast<size_t>(m_count));
  for (int32_t position = 0; position < m_count; ++position) {
    if (placed[static_cast<size_t>(position)] || destination(position) == position) continue;
    CBInstruction held(kOpEntry, 0);
    SwapInstructions(held, (*this)[position]);
    int32_t target = destination(position);
    while (true) {
      SwapInstructions(held, (*this)[target]);
      placed[static_cast<size_t>(target)] = true;
      if (target == position) break;
      target = destination(target);
    }
  }
  while (m_count > kept) (*this)[--m_count].~CBInstruction();
  const auto blocks = static_cast<size_t>((m_count + kBlockSize - 1) >> kBlockShift);
  m_blocksByAddress.erase(std::remove_if(m_blocksByAddress.begin(), m_blocksByAddress.end(),
                                         [blocks](const auto& entry) { return static_cast<size_t>(entry.second) >= blocks; }),
                          m_blocksByAddress.end());
  m_blocks.resize(blocks);
}
