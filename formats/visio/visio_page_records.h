// What the Visio reader keeps of each page of a drawing: Visio gives every page its own size,
// scale and shadow offset, the program's document has one of each, so they are settled over
// all pages once the drawing is read.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CKVPage;

struct VisioPageRecord {
  // Model units, already times the page's scale ratio.
  double width = 2100.0;
  double height = 2970.0;
  double pageScale = 1.0;
  double drawingScale = 1.0;
  CKVPage* page = nullptr;
  // One more than the page's highest layer index: the next page's layers start after them.
  int32_t layerCount = 0;
  // Layer ids by the page's layer index, for the layers read on this page.
  std::map<int32_t, int32_t> layerIds;
  // Model units; y turned to the program's direction.
  double shadowOffsetX = 31.75;
  double shadowOffsetY = 31.75;

  // PageScale over DrawingScale; 1 where that is no positive ratio.
  double Ratio() const;
};

struct VisioHarmonizedPages {
  // The largest width and height, the smallest ratio, the mean shadow offsets.
  double width = 0.0;
  double height = 0.0;
  double scale = 1.0;
  double shadowOffsetX = 0.0;
  double shadowOffsetY = 0.0;
};

// Nothing meaningful for no records.
VisioHarmonizedPages HarmonizeVisioPages(const std::vector<VisioPageRecord>& records);

// How far down a page's shapes move once the document has its harmonised size: they were
// turned over against the document's page height (over its scale) while read, which for a
// page of another size is not its own.
double VisioPageShift(const VisioPageRecord& record, double documentHeight, double documentScale);
