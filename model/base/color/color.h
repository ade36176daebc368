// The colour word of the model: a palette index into the document's colour table, a direct RGB
// or a direct CMYK colour, each with an optional none (transparent) mark.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CKVBinArch;
struct KV_COLOR_STORAGE;
// The document's colour table; palette indices resolve against it.
using KVColorTable = std::array<KV_COLOR_STORAGE, 256>;

class KV_COLOR {
 public:
  static constexpr uint32_t kNone = 0x80000000;      // no colour; may accompany any kind
  static constexpr uint32_t kReserved = 0x40000000;  // never produced; black, no formula text
  static constexpr uint32_t kCmyk = 0x20000000;
  static constexpr uint32_t kRgb = 0x10000000;
  static constexpr uint32_t kKindMask = 0x70000000;
  static constexpr uint32_t kValueMask = 0x0FFFFFFF;
  // What ToRGB answers for no colour.
  static constexpr uint32_t kNoRgb = 0xFFFFFFFF;

  KV_COLOR() = default;
  explicit KV_COLOR(uint32_t word) : m_word(word) {}
  KV_COLOR(const KV_COLOR&) = default;
  KV_COLOR& operator=(const KV_COLOR&) = default;
  virtual ~KV_COLOR() = default;

  uint32_t GetWord() const { return m_word; }
  void SetWord(uint32_t word) { m_word = word; }

  bool IsNone() const { return (m_word & kNone) != 0; }
  bool IsIndex() const { return (m_word & kKindMask) == 0; }
  bool IsRgb() const { return (m_word & kRgb) != 0; }
  bool IsCmyk() const { return (m_word & kCmyk) != 0; }

  // The RGB colour word of a COLORREF, and the palette index of a number (abs(n) & 0xFF, with the
  // none bit for negative n).
  static KV_COLOR FromRgb(uint32_t colorref);
  static KV_COLOR FromIndex(int32_t n);
  // The number-to-colour rule of cells and formula values: 256 or more is RGB of the low 24
  // bits, anything else a palette index.
  static KV_COLOR FromNumber(int64_t n);

  // The screen colour (0x00BBGGRR), or kNoRgb for no colour. A palette index resolves through
  // the table (an index past its end as without one: the grey level of its low byte).
  uint32_t ToRGB(const KVColorTable* table) const;
  // A direct colour as its RGB value (-1 with the none bit), a palette index as the index.
  int32_t ToNumber() const;
  // "%d" or "-%d" for a palette index, "_CMYK(c;m;y;k)" or "_RGB(r;g;b)" for a direct colour.
  std::u16string ToFormulaText() const;
  // Reads a palette number or an RGB or CMYK form. Text that fits no form sets the none bit
  // and keeps the rest of the word.
  void FromText(std::u16string_view text);

  // Colour arithmetic of the formula operators + and -.
  void Add(const KV_COLOR& other);
  void Subtract(const KV_COLOR& other);

  // The stored form: the kind byte, a present flag and the components of the kind.
  void Serialize(CKVBinArch& archive);

  friend bool operator==(const KV_COLOR& a, const KV_COLOR& b) { return a.m_word == b.m_word; }

 private:
  uint32_t m_word = 0;
};

// One entry of a document's colour table.
struct KV_COLOR_STORAGE {
  KV_COLOR color;
  int32_t usage = 0;
};

// What a colour written to an archive asks of the archive's document: that the palette entry
// it names be marked used, since a save stores only the entries in use.
class CKVPaletteUsage {
 public:
  virtual ~CKVPaletteUsage() = default;
  // index is below the table's size.
  virtual void MarkPaletteEntryUsed(uint32_t index) = 0;

 protected:
  CKVPaletteUsage() = default;
  CKVPaletteUsage(const CKVPaletteUsage&) = default;
  CKVPaletteUsage& operator=(const CKVPaletteUsage&) = default;
};

// The colour as the colour dialog and combo boxes carry it.
class KV_COLOR_WA : public KV_COLOR {
 public:
  static constexpr uint8_t kColorChanged = 0x01;
  static constexpr uint8_t kTransparencyChanged = 0x02;

  KV_COLOR_WA() = default;
  explicit KV_COLOR_WA(uint32_t word) : KV_COLOR(word) {}

  uint8_t transparency = 0;  // percent, 0 = opaque
  uint8_t changes = 0;
};
