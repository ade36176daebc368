// A 100 MB download from a loopback FTP server into a local file (aim: 50 MB/s or more, read as
// bytes_per_second), plain and over TLS, through the transfer the FTP dialog's worker runs.
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "tests/formats/ftp/ftp_server_fixture.h"

namespace {

constexpr size_t kFtpBenchBytes = 100u * 1024u * 1024u;

void FtpDownload100MB(benchmark::State& state) {
  const bool tls = state.range(0) != 0;
  FtpTestServer server({tls, 0});
  if (!server.running()) {
    state.SkipWithError("pyftpdlib or openssl is missing");
    return;
  }
  {
    std::ofstream out(server.root() / "big.bin", std::ios::binary);
    std::string block(1 << 20, '\x5A');
    for (size_t written = 0; written < kFtpBenchBytes; written += block.size()) out << block;
  }
  FtpLogin login = server.login();
  login.allowUnencrypted = !tls;
  if (tls) login.caFile = server.certificate().string();
  std::atomic<bool> cancel{false};
  FtpTransfer transfer(login, cancel);
  const std::filesystem::path target = server.local() / "big.bin";
  for (auto _ : state) {
    const FtpOutcome outcome = transfer.download("big.bin", target);
    if (!outcome.ok()) {
      state.SkipWithError(outcome.message.c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFtpBenchBytes));
}
BENCHMARK(FtpDownload100MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
