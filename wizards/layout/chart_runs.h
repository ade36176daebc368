// The two chart runs of the wizards: a web or FTP scan, or a network collection, turned into
// laid-out charts drawn into their outputs.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wizards/layout/draw_layout.h"

namespace kvwiz {

class CollectorSettings;
class MemoryPaper;
class MemoryShapeFactory;
class NetworkChildrenSource;
class TreeWalkerFactory;
struct ScanOutcome;

// One output of a web chart run: its walker (none: the whole chart), kind and diagram.
struct ChartOutput {
  TreeWalkerFactory* walkers = nullptr;
  int32_t outputKind = 0;
  MemoryPaper* output = nullptr;
};

struct WebChartRequest {
  int32_t depth = 0;                 // 0: no depth limit
  std::vector<double> levelScales{1.0};
  std::optional<ChartLayout> layout;
  std::u16string login;              // for the start host's transfers only
  std::u16string password;
};

// A depth of 0 stands for this many levels.
inline constexpr int32_t kWebChartUnlimitedDepth = 32768;

// Scans with the collector settings (`modeValue` is the root item's kind), expands every page's
// links into items and draws one chart per output. False when the scan was stopped by the user
// or found nothing; a scan ended by the item limit still draws what it found. `outcome`, when
// given, receives what the scan says.
bool RunWebChart(const WebChartRequest& request, CollectorSettings& collector,
                 const MemoryShapeFactory& sink, int32_t modeValue,
                 const std::vector<ChartOutput>& outputs, ScanOutcome* outcome = nullptr);

// Collects the network below the root from `source` (ended early by `cancel`) and draws its
// chart in the network style into `output`. False when the collection was stopped.
bool RunNetworkChart(const MemoryShapeFactory& sink, int32_t outputKind, MemoryPaper* output,
                     NetworkChildrenSource& source, std::atomic<bool>& cancel);

}  // namespace kvwiz
