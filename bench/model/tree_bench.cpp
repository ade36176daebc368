// Object tree figures: building a page of shapes in groups nested four deep, finding every shape
// by id, walking the whole tree in z-order, and taking a point from the deepest level to the page
// and back. Building also runs at a tenth of its size, to show how the cost grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

constexpr int kDepth = 4;
constexpr int kGroups = 1000;

// `shapes` shapes spread over kGroups groups: kGroups / kDepth chains of kDepth nested groups,
// every group holding the same number of shapes.
struct Tree {
  explicit Tree(int shapes) {
    document.AppendPage(std::make_unique<CKVPage>());
    CKVPage* page = document.GetPageAt(0);
    int perGroup = shapes / kGroups;
    for (int chain = 0; chain < kGroups / kDepth; ++chain) {
      CKVMasterGroup* container = page;
      for (int level = 0; level < kDepth; ++level) {
        auto group = std::make_unique<CKVGroup>(container, document.NewObjectId());
        CKVGroup* added = group.get();
        CKVPlaceObject::Placement placement{100.0 + level, 50.0, 200.0, 100.0, 0.1 * (level + 1),
                                            100.0, 50.0, level % 2 == 1, false};
        added->SetPlacementDirect(placement);
        container->AppendPaint(std::move(group));
        for (int i = 0; i < perGroup; ++i) {
          auto shape = std::make_unique<CKVShape>(added);
          shape->SetId(document.NewObjectId());
          ids.push_back(shape->GetId());
          deepest = shape.get();
          added->AppendPaint(std::move(shape));
        }
        container = added;
      }
    }
  }
  CKVDocument document;
  std::vector<int32_t> ids;
  CKVShape* deepest = nullptr;
};

int Walk(const CKVMasterGroup& container) {
  int count = 0;
  for (const auto& child : container.Children()) {
    ++count;
    if (const CKVGroup* group = child->AsGroup()) count += Walk(*group);
  }
  return count;
}

void BM_BuildTree(benchmark::State& state) {
  for (auto _ : state) {
    auto tree = std::make_unique<Tree>(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(tree->deepest);
    state.PauseTiming();  // tearing down is not building
    tree.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(state.range(0) + kGroups);
}
BENCHMARK(BM_BuildTree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FindEachById(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int32_t id : tree.ids) benchmark::DoNotOptimize(tree.document.FindShapeById(id));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tree.ids.size()));
}
BENCHMARK(BM_FindEachById)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WalkInZOrder(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Walk(*tree.document.GetPageAt(0)));
}
BENCHMARK(BM_WalkInZOrder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeepestPointToPageAndBack(benchmark::State& state) {
  Tree tree(10000);
  KV_DPOINT point{12.0, 34.0};
  for (auto _ : state) {
    KV_DPOINT world = tree.deepest->LocalToWorldPoint(point);
    benchmark::DoNotOptimize(tree.deepest->WorldToLocalPoint(world));
  }
}
BENCHMARK(BM_DeepestPointToPageAndBack);

}  // namespace
