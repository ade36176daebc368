// The paper of a Visio drawing's print setup, in whole model units.
#pragma once

#include <cstdint>
#include <string>

struct KVVisioPaper {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const KVVisioPaper&, const KVVisioPaper&) = default;
};

// The paper after a print setup that gives these texts (null: not given): a known PaperSize
// code picks its sheet, then PaperWidth and PaperHeight, where they are numbers, replace its
// sides; everything else keeps the paper as it was.
KVVisioPaper VisioPrintSetupPaper(KVVisioPaper paper, const std::u16string* paperSize,
                                  const std::u16string* paperWidth,
                                  const std::u16string* paperHeight);
