// The question of Save As: a file name and a format from the rows of the format registry. The
// program's save dialog answers it; tests install their own answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

struct KVSaveAsRequest {
  uint32_t formatMask = 0;     // registry rows offered: those whose flag shares a bit
  uint32_t selectedFormat = 0;  // the row shown first
  std::filesystem::path defaultName;  // file name, or full path
  std::filesystem::path initialFolder;
  bool asTemplate = false;
};

struct KVSaveAsAnswer {
  std::filesystem::path path;  // with the extension of the chosen row
  uint32_t format = 0;         // the chosen row's flag
};

// Empty when the user cancelled.
using KVSaveAsPrompt = std::function<std::optional<KVSaveAsAnswer>(const KVSaveAsRequest&)>;

// Asks through the installed prompt (Qt's own, non-native save dialog until one is installed).
std::optional<KVSaveAsAnswer> AskSaveAs(const KVSaveAsRequest& request);
// Installs a prompt; an empty one puts the dialog back.
void SetSaveAsPrompt(KVSaveAsPrompt prompt);

// The path with the extension of the registry row of the format (kept when it already ends so).
std::filesystem::path ApplyFormatExtension(std::filesystem::path path, uint32_t format);
