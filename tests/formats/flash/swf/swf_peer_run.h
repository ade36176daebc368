// The independent swf-parser package (tests/peers/flash, installed by scripts/install-deps.sh)
// run over a movie: its one line of JSON, or the reason it could not read the file.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

struct FlashPeerSummary {
  int status = -1;
  std::string output;
};

inline bool FlashPeerInstalled() {
  return std::string(KV_NODE_PROGRAM).find("NOTFOUND") == std::string::npos && *KV_NODE_PROGRAM != '\0' &&
         std::filesystem::exists(std::filesystem::path(KV_FLASH_PEER_DIR) / "node_modules" / "swf-parser");
}

inline FlashPeerSummary FlashPeerSummaryOf(const std::filesystem::path& movie) {
  FlashPeerSummary run;
  const std::string command = std::string("'") + KV_NODE_PROGRAM + "' '" + KV_FLASH_PEER_DIR +
                              "/swf_summary.mjs' '" + movie.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
