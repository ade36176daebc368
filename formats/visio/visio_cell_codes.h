// The small codes of a Visio shape sheet that the program numbers its own way: line patterns,
// line ends and their sizes, fill and shadow patterns, custom property types, and the page
// layout's line jumps. A code outside Visio's range gives the program's plain choice.
#pragma once

#include <cstdint>
#include <optional>

// A Visio LinePattern as the program's line pattern; 1 (solid) outside 0-23.
int32_t VisioLinePattern(int32_t visio);
// A Visio BeginArrow or EndArrow as the program's line end; 1 outside 0-45.
int32_t VisioLineEnd(int32_t visio);
// A Visio EndArrowSize (seven sizes) as one of the program's five.
int32_t VisioLineEndSize(int32_t visio);
// A Visio FillPattern or ShdwPattern as the program's fill pattern; 1 (solid) outside 0-40.
int32_t VisioFillPattern(int32_t visio);
// A Visio custom property Type as the program's property type; 0 (text) for an unknown type.
int32_t VisioCustomPropType(int32_t visio);
// The page layout's LineJumpCode and LineJumpStyle as the program's codes; nothing for a code
// Visio does not define.
std::optional<int32_t> VisioLineJumpCode(int32_t visio);
std::optional<int32_t> VisioLineJumpStyle(int32_t visio);
