// A 100,000-line FTP folder listing read into entry names and resolved addresses: to run within
// 200 ms.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "wizards/scan/ftp_listing.h"

namespace {

// Builds a synthetic folder listing once, outside the timed loop, then parses it on every pass
// into a fresh counter whose totals check the result.
std::string WizardsBenchListing(int lines) {
  std::string listing = "total " + std::to_string(lines) + "\n";
  for (int i = 0; i < lines; ++i) {
    const std::string number = std::to_string(i);
    // Three line shapes take turns: a folder, a file dated by year, and a file dated by time with
    // a space in its name, so i = 5 gives "picture 5.png".
    if (i % 3 == 0) listing += "drwxr-xr-x 2 1001 100 4096 Jan 10 12:00 folder" + number + "\n";
    else if (i % 3 == 1) listing += "-rw-r--r-- 1 1001 100 2048 Mar 3 2002 file" + number + ".txt\n";
    else listing += "-rw-r--r-- 1 1001 100 77 Dec 24 23:59 picture " + number + ".png\n";
  }
  return listing;
}

class CountingListingEvents : public kvwiz::ListingEvents {
 public:
  void OnStartElement(std::string_view, std::string_view, std::string_view value) override {
    bytes += value.size();
    ++entries;
  }
  size_t bytes = 0;
  size_t entries = 0;
};

void BM_FtpListing(benchmark::State& state) {
  const std::string listing = WizardsBenchListing(int(state.range(0)));
  for (auto _ : state) {
    // Reading uses up the stream, so each pass needs a new one; copying the text into it is timed
    // too.
    std::istringstream in(listing);
    CountingListingEvents events;
    kvwiz::ReadListing(in, u"ftp://files.example/pub/", events, {});
    // The "total" heading must raise no start event: 100,000 lines have to give exactly 100,000.
    if (events.entries != size_t(state.range(0))) state.SkipWithError("entries lost");
    benchmark::DoNotOptimize(events.bytes);
  }
}
BENCHMARK(BM_FtpListing)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
