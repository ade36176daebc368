// Compact listings of compiled programs, one line per instruction:
//   <index> <opcode name> [<operand>] d<depth> l<line>
// Operands: @n stack slot n from the top, ->n instruction n, ?NAME a label not yet defined,
// NAME a variable's symbol, &NAME a procedure, #<type> <value> a constant; "(n)" is the count
// (subscripts, arguments or flags) and "ref" a push by reference.
#pragma once

#include <cstdint>
#include <string>

class CBInstruction;
class CBOperand;
class CBProgram;
class Variant;

std::string DescribeConstant(const Variant& value);
std::string DescribeOperand(const CBOperand& operand);
// `index` and `line` are the instruction's place in its program and source line (CBProgram::LineOf).
std::string DisassembleInstruction(const CBInstruction& instruction, int32_t index, int32_t line);
std::string DisassembleProgram(const CBProgram& program);
