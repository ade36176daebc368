#include "script/code_blocks.h"

#include <new>
#include <utility>

#include "script/instruction.h"

void CBCode::BlockDeleter::operator()(CBInstruction* block) const { ::operator delete(block); }

CBCode::CBCode() = default;

CBCode::~CBCode() { Clear(); }

CBInstruction& CBCode::Append(int16_t opcode, int32_t statement, int32_t depth) {
  const int32_t slot = m_count & (kBlockSize - 1);
  if (slot == 0 && static_cast<size_t>(m_count >> kBlockShift) == m_blocks.size()) {
    std::unique_ptr<CBInstruction, BlockDeleter> block(
        static_cast<CBInstruction*>(::operator new(sizeof(CBInstruction) * kBlockSize)));
    m_blocks.push_back(std::move(block));
  }
  CBInstruction* place = m_blocks[static_cast<size_t>(m_count >> kBlockShift)].get() + slot;
  new (place) CBInstruction(opcode, statement, depth);
  ++m_count;
  return *place;
}

CBInstruction& CBCode::operator[](int32_t position) const {
  return m_blocks[static_cast<size_t>(position >> kBlockShift)].get()[position & (kBlockSize - 1)];
}

void CBCode::Clear() {
  for (int32_t i = 0; i < m_count; ++i) (*this)[i].~CBInstruction();
  m_count = 0;
  m_blocks.clear();
}

void CBCode::Arrange(int32_t kept) {
  // Each exchange puts one instruction at its place for good: at most one per instruction.
  for (int32_t position = 0; position < m_count; ++position) {
    CBInstruction& here = (*this)[position];
    while (here.index != position) SwapInstructions(here, (*this)[here.index]);
  }
  while (m_count > kept) (*this)[--m_count].~CBInstruction();
  m_blocks.resize(static_cast<size_t>((m_count + kBlockSize - 1) >> kBlockShift));
}
