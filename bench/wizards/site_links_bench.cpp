// The old mapper's list of 50,000 links, each looked up before it is added: to run within 200 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "wizards/sitemap/link_list.h"

namespace {

void BM_SiteLinkList(benchmark::State& state) {
  const int32_t count = int32_t(state.range(0));
  std::vector<std::u16string> addresses;
  for (int32_t i = 0; i < count; ++i) {
    const std::string text = "http://site.example/folder" + std::to_string(i % 97) + "/page" + std::to_string(i) + ".html";
    addresses.emplace_back(text.begin(), text.end());
  }
  for (auto _ : state) {
    kvwiz::CLinkList list;
    for (int32_t i = 0; i < count; ++i) {
      // Every address is found twice on its page: the second add is a lookup only.
      list.Add(addresses[size_t(i)], 2, 0, i == 0 ? -1 : 0);
      list.Add(addresses[size_t(i)], 2, 0, i == 0 ? -1 : 0);
    }
    if (list.Count() != count) state.SkipWithError("links lost");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SiteLinkList)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
