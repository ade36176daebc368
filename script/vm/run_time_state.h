// Small pieces of run-time state and helpers shared by statements and built-in functions: the
// random-number generator of RND and Randomize, and script paths on the file system.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/random_generator.h"

// RND's view of the process-wide generator: the last number it returned, which RND(0) repeats.
struct ScriptRandom {
  bool haveLast = false;  // a number was returned since the last seeding
  float last = 0.0f;

  void Seed(uint32_t seed) {
    kvplatform::ProcessRandom().Seed(seed);
    haveLast = false;
  }
  int32_t Next() { return kvplatform::ProcessRandom().Next(); }
};
ScriptRandom& GetScriptRandom();

// A script's path on the file system: backslashes separate folders like slashes do.
std::filesystem::path ScriptPathToNative(std::u16string_view path);
std::u16string NativePathToScript(const std::filesystem::path& path);
// An empty path is one without characters or whose first character is 0.
bool IsEmptyScriptPath(std::u16string_view path);
