/*
 * Runs a scan or collection, stops if the result is unusable, and otherwise builds chart trees
 * that LayoutChart places and draws. The web run scans once and builds a fresh chart for each
 * output, while the network run draws a single one.
 */
#include "wizards/layout/chart_runs.h"

#include <memory>

#include "wizards/chart/network_collector.h"
#include "wizards/chart/tag_chart.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/web/tag_collector.h"

namespace kvwiz {

bool RunWebChart(const WebChartRequest& request, CollectorSettings& collectorSettings,
                 const MemoryShapeFactory& sink, int32_t modeValue,
                 const std::vector<ChartOutput>& outputs, ScanOutcome* outcome) {
  const int32_t depth = request.depth == 0 ? kWebChartUnlimitedDepth : request.depth;
  TagCollector collector(collectorSettings, modeValue, depth, request.login, request.password);
  ScanOutcome scanned = collector.Collect();
  // Copied out before the early return, so the caller also sees the outcome of a failed run.
  if (outcome) *outcome = scanned;
  // A scan cut off by the item limit may also be marked cancelled, so the limit is checked to keep
  // its partial result.
  const bool stoppedByUser = scanned.cancelled && !scanned.limitReached;
  if (stoppedByUser || collector.Items().Count() == 0) return false;
  // Declared outside the loop so that the link items outlive every chart built below.
  std::vector<std::unique_ptr<TagItem>> linkItems;
  ExpandLinks(collector.Items(), linkItems);
  // An empty list falls back to one scale of 1.0.
  const VectorScale scale(request.levelScales.empty() ? std::vector<double>{1.0} : request.levelScales);
  for (const ChartOutput& output : outputs) {
    TagNodeFactory factory(kChartNodeSide, kChartNodeSide);
    std::unique_ptr<TagChart> chart = BuildTagChart(collector.Items(), factory, &scale, output.walkers);
    if (chart && chart->Root()) LayoutChart(*chart->Root(), request.layout, output.outputKind, output.output, sink);
  }
  return true;
}

bool RunNetworkChart(const MemoryShapeFactory& sink, int32_t outputKind, MemoryPaper* output,
                     NetworkChildrenSource& source, std::atomic<bool>& cancel) {
  NetworkCollector collector(source, cancel);
  if (collector.Cancelled()) return false;
  DuzItemRenumerator renumber(1);
  FiltredStore all(collector.Items(), nullptr, &renumber);
  DuzNodeFactory factory(kChartNodeSide, kChartNodeSide);
  const VectorScale scale({1.0});
  DuzChart chart(all, factory, &scale);
  // With no layout code, LayoutChart uses its default style.
  if (chart.Root()) LayoutChart(*chart.Root(), std::nullopt, outputKind, output, sink);
  return true;
}

}  // namespace kvwiz
