// The header variables collected during a parse, one value per occurrence of a variable, and the
// DxfHeader view of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dxfio/dxfio.h"

namespace dxfio {

class HeaderStore {
 public:
  HeaderStore();
  void Clear();
  // Takes the value of a finished header-variable record; unknown variables are ignored.
  void Collect(const CVUniversal& record);
  // The view; valid until the next Collect or Clear.
  const DxfHeader& View();

 private:
  struct Slot {
    std::vector<std::string> texts;
    std::vector<double> reals;
    std::vector<int32_t> integers;
    std::vector<const char*> text_pointers;  // the view's
  };
  std::array<Slot, DXF_HEADER_VARIABLES> slots_;
  DxfHeader view_{};
};

}  // namespace dxfio
