// The page a presentation's slides ask for, from its DocumentAtom: letter or A4 paper in the
// slide's orientation, or a custom size given as inch texts.
#pragma once

#include <string>

#include "formats/powerpoint/import/records/ppt_atoms.h"

struct PptPageSize {
  enum class Kind { kStandardPaper, kCustom };
  Kind kind = Kind::kCustom;
  int standardPaper = 0;  // 0 Letter, 5 A4
  bool landscape = false;
  // The custom width and height as "%f in" texts, always with a '.' whatever the locale.
  std::string width;
  std::string height;
};

PptPageSize PptPageSizeFromDocumentAtom(const PptDocumentAtom& atom);

// A length in master units (576 per inch) as the "%f in" text of a custom page size.
std::string PptInchText(int32_t masterUnits);
