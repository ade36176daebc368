// What the text sheet hands the view: the current formats it opens on, and the fields the user
// changed on its pages (each page's mask says which), applied in the pages' order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "model/base/color/color.h"
#include "model/text/text_block.h"

class CKVCharacterRow;
class CKVDocument;
class CKVParagraphRow;
class CKVTextBlockFormat;
class KVEditingContext;

// Font page mask: 0x1-0x8 the style bits 1, 2, 4, 8 (one mask bit for each).
inline constexpr uint32_t kSheetFontStyleBits = 0x000F;
inline constexpr uint32_t kSheetFontFace = 0x0200;
inline constexpr uint32_t kSheetFontLanguage = 0x0400;
inline constexpr uint32_t kSheetFontSize = 0x0800;
inline constexpr uint32_t kSheetFontColor = 0x1000;
inline constexpr uint32_t kSheetFontPosition = 0x2000;
inline constexpr uint32_t kSheetFontSpacing = 0x4000;
// Paragraph page mask.
inline constexpr uint32_t kSheetParaAlign = 0x01;
inline constexpr uint32_t kSheetParaFirstIndent = 0x02;
inline constexpr uint32_t kSheetParaLeftIndent = 0x04;
inline constexpr uint32_t kSheetParaRightIndent = 0x08;
inline constexpr uint32_t kSheetParaSpaceBefore = 0x10;
inline constexpr uint32_t kSheetParaSpaceAfter = 0x20;
inline constexpr uint32_t kSheetParaLineSpacing = 0x40;
// Text-block page mask.
inline constexpr uint32_t kSheetBlockVAlign = 0x01;
inline constexpr uint32_t kSheetBlockLeftMargin = 0x02;
inline constexpr uint32_t kSheetBlockRightMargin = 0x04;
inline constexpr uint32_t kSheetBlockTopMargin = 0x08;
inline constexpr uint32_t kSheetBlockBottomMargin = 0x10;
inline constexpr uint32_t kSheetBlockBackground = 0x60;

struct KVTextSheetChanges {
  uint32_t fontMask = 0;
  uint8_t styleBits = 0;  // the checked style boxes
  int32_t face = 0;       // index into the document's font table
  uint8_t language = 0;
  int32_t size = 0;
  KV_COLOR_WA color;  // its transparency goes on as the characters' alpha
  bool superscript = false;
  bool subscript = false;
  double spacing = 0.0;

  uint32_t paraMask = 0;
  int32_t align = 0;
  double firstIndent = 0.0;
  double leftIndent = 0.0;
  double rightIndent = 0.0;
  double spaceBefore = 0.0;
  double spaceAfter = 0.0;
  double lineSpacing = 0.0;

  uint32_t blockMask = 0;
  int32_t verticalAlign = 0;
  double leftMargin = 0.0;
  double rightMargin = 0.0;
  double topMargin = 0.0;
  double bottomMargin = 0.0;
  KV_COLOR background;
  bool transparentBackground = false;

  // Applied whole when present.
  std::optional<KVTabList> tabs;

  bool Empty() const { return fontMask == 0 && paraMask == 0 && blockMask == 0 && !tabs; }
};

// The formats the sheet's pages start from, with the character and paragraph uniform masks.
struct KVTextSheetFormats {
  CKVDocument* document = nullptr;
  const CKVCharacterRow* character = nullptr;
  uint32_t characterMask = 0;
  const CKVParagraphRow* paragraph = nullptr;
  uint32_t paragraphMask = 0;
  const CKVTextBlockFormat* textBlock = nullptr;
};

// Runs the text sheet modally on the formats; the changes when the user confirmed it, nothing
// when cancelled. Set by the application once the sheet exists; without one the command does
// nothing.
using KVTextSheetRunner = std::function<std::optional<KVTextSheetChanges>(KVEditingContext&, const KVTextSheetFormats&)>;
KVTextSheetRunner& TextSheetRunner();
