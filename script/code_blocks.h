// The instructions of a program, held in blocks the program owns: a program of millions of
// instructions costs neither an allocation nor a pointer for each. While compiling they lie in the
// order emitted, at stable addresses; laying the program out puts them in run order in place.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CBInstruction;
class CClassItem;

class CBCode {
 public:
  CBCode();
  CBCode(const CBCode&) = delete;
  CBCode& operator=(const CBCode&) = delete;
  ~CBCode();

  // A new instruction after the last; its address stays until the code is cleared or arranged.
  CBInstruction& Append(int16_t opcode, int32_t depth);
  CBInstruction& operator[](int32_t position) const;
  // The position of an instruction of this code; -1 for any other instruction.
  int32_t PositionOf(const CBInstruction& instruction) const;
  int32_t Count() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }
  CBInstruction& Last() const { return (*this)[m_count - 1]; }
  void Clear();
  // Without instructions, keeping the blocks for the next ones (a compile again reuses them).
  void Empty();
  // Puts the instructions of `spans` (first position and count of consecutive positions, in
  // the new order) one after the other and drops the rest. Each block goes as soon as its
  // instructions have moved, so the code takes hardly more room while it moves.
  void Arrange(const std::vector<std::pair<int32_t, int32_t>>& spans);

  // The class an instruction names (New, ReType): kept beside the code, since few have one. Null
  // for an instruction without one.
  void SetClassOf(const CBInstruction& instruction, CClassItem* item);
  CClassItem* ClassOf(int32_t position) const;

  // The record after the last instruction (at position Count()), which the machine's loop stops
  // at: made on request, it lasts until the code changes.
  CBInstruction& EndRecord();

  // 48 KB blocks: below the size the allocator maps afresh, so compiles reuse the memory.
  static constexpr int32_t kBlockShift = 11;
  static constexpr int32_t kBlockSize = int32_t{1} << kBlockShift;
  // The blocks in order, for the machine's loop: instruction i is Blocks()[i >> kBlockShift][i &
  // (kBlockSize - 1)]. Valid until the code changes.
  CBInstruction* const* Blocks() const { return m_blockTable.data(); }
  // Whether the `count` instructions from `position` lie in one block (at consecutive addresses).
  static bool InOneBlock(int32_t position, int32_t count) {
    return (position & (kBlockSize - 1)) + count <= kBlockSize;
  }

 private:
  struct BlockDeleter {
    void operator()(CBInstruction* block) const;
  };
  void AddBlock();
  // Where the next instruction goes, a block added when the last one is full.
  CBInstruction* NextSlot();

  std::vector<std::unique_ptr<CBInstruction, BlockDeleter>> m_blocks;
  std::vector<CBInstruction*> m_blockTable;  // the blocks' addresses, in order (not owning)
  // The blocks by address, each with its number: finds the block of an instruction.
  std::vector<std::pair<const CBInstruction*, int32_t>> m_blocksByAddress;
  int32_t m_count = 0;
  std::vector<std::pair<int32_t, CClassItem*>> m_classes;  // by position
};
