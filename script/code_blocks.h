// The instructions of a program, held in blocks the program owns: a program of millions of
// instructions costs neither an allocation nor a pointer for each. While compiling they lie in the
// order emitted, at stable addresses; laying the program out puts them in run order in place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBInstruction;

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
  // Moves the instruction at each position p to `destination(p)` (a permutation of the
  // positions) and drops those placed from `kept` on.
  void Arrange(const std::function<int32_t(int32_t)>& destination, int32_t kept);

 private:
  static constexpr int32_t kBlockShift = 12;
  static constexpr int32_t kBlockSize = int32_t{1} << kBlockShift;
  struct BlockDeleter {
    void operator()(CBInstruction* block) const;
  };
  std::vector<std::unique_ptr<CBInstruction, BlockDeleter>> m_blocks;
  // The blocks by address, each with its number: finds the block of an instruction.
  std::vector<std::pair<const CBInstruction*, int32_t>> m_blocksByAddress;
  int32_t m_count = 0;
};
