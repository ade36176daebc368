// Draws a laid-out chart tree into an output through a node sink: every node's shape, a leaf
// with its parent's size, and a connector with its route from each parent to each child.
#pragma once

#include <cstdint>
#include <optional>

namespace kvwiz {

class MemoryPaper;
class MemoryShapeFactory;
class TreeLayout;

void DrawLayout(const TreeLayout& root, const MemoryShapeFactory& sink, int32_t outputKind,
                MemoryPaper* output);

// The layout codes of the generation settings.
enum class ChartLayout : int32_t { kTree = 0, kFlowchart = 1, kCircular = 2 };

// Lays the chart out in the style of the code (the default style without one), then draws it
// at the origin.
void LayoutChart(TreeLayout& root, std::optional<ChartLayout> layout, int32_t outputKind,
                 MemoryPaper* output, const MemoryShapeFactory& sink);

// The code the web wizard's layout setting (0 Flowchart, 1 Tree, 2 Circular) stands for.
ChartLayout ChartLayoutFromSetting(int32_t setting);

}  // namespace kvwiz
