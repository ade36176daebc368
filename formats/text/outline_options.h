// The choices of an outline export or import, as the option dialogs store them. Without a dialog
// (a script's run, a headless export) the stored values, or the defaults below, are taken.
#pragma once

#include <cstdint>

namespace kvplatform {
class SettingsStore;
}

enum class OutlineDirection : int32_t { Rightwards = 0, Leftwards = 1, Downwards = 2, Upwards = 3 };

struct OutlineExportOptions {
  bool showResult = true;
  bool includeLinks = true;
  bool includeNotes = true;
  bool useSpaces = false;     // eight spaces per level instead of a tab
  bool useNumbering = false;  // "1.2.3." before each line's text
};

struct OutlineImportOptions {
  int32_t direction = static_cast<int32_t>(OutlineDirection::Downwards);
  int32_t horizontalDistance = 100;  // internal units (0.1 mm)
  int32_t verticalDistance = 100;
  bool smartConnection = true;
};

// A missing value, or one of another type, keeps its default.
OutlineExportOptions LoadOutlineExportOptions(const kvplatform::SettingsStore& store);
OutlineImportOptions LoadOutlineImportOptions(const kvplatform::SettingsStore& store);
