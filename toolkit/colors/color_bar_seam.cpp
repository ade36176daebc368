#include "toolkit/colors/color_bar_seam.h"

KVSColorBarHooks& ColorBarHooks() {
  static KVSColorBarHooks hooks;
  return hooks;
}

const std::vector<COLORREF>& DefaultPaletteColors() {
  // The twenty colours a palette screen reserves: the sixteen basic ones with four pale ones
  // (money green, sky blue, cream, medium grey) between the two halves.
  static const std::vector<COLORREF> colors{
      MakeColorRef(0, 0, 0),       MakeColorRef(128, 0, 0),     MakeColorRef(0, 128, 0),
      MakeColorRef(128, 128, 0),   MakeColorRef(0, 0, 128),     MakeColorRef(128, 0, 128),
      MakeColorRef(0, 128, 128),   MakeColorRef(192, 192, 192), MakeColorRef(192, 220, 192),
      MakeColorRef(166, 202, 240), MakeColorRef(255, 251, 240), MakeColorRef(160, 160, 164),
      MakeColorRef(128, 128, 128), MakeColorRef(255, 0, 0),     MakeColorRef(0, 255, 0),
      MakeColorRef(255, 255, 0),   MakeColorRef(0, 0, 255),     MakeColorRef(255, 0, 255),
      MakeColorRef(0, 255, 255),   MakeColorRef(255, 255, 255)};
  return colors;
}
