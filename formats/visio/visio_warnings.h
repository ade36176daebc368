// Where the Visio reading reports what it refuses or leaves out of a drawing; the reader hands
// the lines on to its archive's warnings, which the user sees after the open.
#pragma once

#include <string>

class KVVisioWarnings {
 public:
  virtual ~KVVisioWarnings() = default;
  virtual void AddWarning(std::string text) = 0;
};
