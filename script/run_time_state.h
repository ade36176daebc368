// Small pieces of run-time state and helpers shared by statements and built-in functions: the
// random-number generator of RND and Randomize, and script paths on the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The generator behind RND: a 15-bit linear congruential sequence, the same on every platform.
struct ScriptRandom {
  uint32_t state = 1;
  bool haveLast = false;  // a number was returned since the last seeding
  float last = 0.0f;

  void Seed(uint32_t seed) {
    state = seed;
    haveLast = false;
  }
  int32_t Next() {
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
  }
};
ScriptRandom& GetScriptRandom();

// A script's path on the file system: backslashes separate folders like slashes do.
std::filesystem::path ScriptPathToNative(std::u16string_view path);
std::u16string NativePathToScript(const std::filesystem::path& path);
// An empty path is one without characters or whose first character is 0.
bool IsEmptyScriptPath(std::u16string_view path);
