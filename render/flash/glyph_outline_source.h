// The glyph outlines of the Flash export's embedded font, from the installed faces that stand in
// for the document's Windows faces: the character cell at the asked height, stretched to the
// asked average character width, top-left origin, y downwards; an underline is part of the
// outline, as the glyph paths of the Windows text output carry it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "formats/flash/swf/swf_glyph_outline.h"

class QRawFont;

class KVFlashGlyphOutlines : public FGlyphOutlineSource {
 public:
  KVFlashGlyphOutlines();
  ~KVFlashGlyphOutlines() override;
  bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) override;

 private:
  // Raw fonts at a reference size, one per face and style.
  const QRawFont* FontFor(const std::u16string& face, bool bold, bool italic);

  std::map<std::tuple<std::u16string, bool, bool>, std::unique_ptr<QRawFont>> fonts_;
};
