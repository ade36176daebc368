// The font faces the system offers and the names of the font character sets, both filled once at
// start-up from a font source and read by documents (face tables) and the font dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The process-wide pool of face names: equal names share one string, which lives until exit.
class CFontFaceStorage {
 public:
  static const std::u16string* Intern(std::u16string_view face);
};

class KVInstalledFont {
 public:
  KVInstalledFont(const std::u16string* face, uint8_t typeBits, uint8_t charset);

  static constexpr uint8_t kTrueType = 1;
  static constexpr uint8_t kDevice = 2;

  // Keeps the character sets ascending and each once.
  void AddCharset(uint8_t charset);

  const std::u16string& GetFace() const { return *m_face; }
  const std::u16string* GetPooledFace() const { return m_face; }
  uint8_t GetTypeBits() const { return m_typeBits; }
  const std::vector<uint8_t>& GetCharsets() const { return m_charsets; }

 private:
  const std::u16string* m_face;  // pooled
  uint8_t m_typeBits;
  std::vector<uint8_t> m_charsets;
};

// Sorted by the code units of the face names, case-sensitive, each face once.
class KVInstalledFontList {
 public:
  KVInstalledFont* Find(std::u16string_view face) const;
  void Add(std::u16string_view face, uint8_t typeBits, uint8_t charset);
  void Free() { m_fonts.clear(); }

  int32_t GetCount() const { return static_cast<int32_t>(m_fonts.size()); }
  const KVInstalledFont& GetAt(int32_t index) const { return *m_fonts[static_cast<size_t>(index)]; }

 private:
  // The first entry whose face is not less than the name.
  size_t LowerBound(std::u16string_view face) const;

  std::vector<std::unique_ptr<KVInstalledFont>> m_fonts;
};

// The script name of each of the 256 character-set codes; the first name given is kept.
class KVCharsetNameTable {
 public:
  // Codes index by their low byte.
  const std::u16string* Get(int32_t code) const { return m_names[code & 0xFF].get(); }
  void SetOnce(int32_t code, std::u16string_view name);
  void Free();

 private:
  std::unique_ptr<std::u16string> m_names[256];
};

KVInstalledFontList& InstalledFontList();
KVCharsetNameTable& CharsetNameTable();

// The operations on the one process-wide list and table. A face not installed itself is found as
// its metric-compatible family when that is installed.
KVInstalledFont* FindInstalledFont(std::u16string_view face);
void AddInstalledFont(std::u16string_view face, uint8_t typeBits, uint8_t charset);
void FreeInstalledFonts();
const std::u16string* GetCharsetName(int32_t code);
void SetCharsetNameOnce(int32_t code, std::u16string_view name);
void FreeCharsetNames();

// One face in one character set, as a font source reports it.
struct KVEnumeratedFont {
  std::u16string face;
  uint8_t typeBits = 0;  // KVInstalledFont::kTrueType, kDevice; 0: neither, not listed
  uint8_t charset = 0;
  std::u16string scriptName;
};

// Where the installed fonts come from: the system's font configuration, or a fixed list in tests.
class KVFontSource {
 public:
  virtual ~KVFontSource() = default;
  virtual std::vector<KVEnumeratedFont> EnumerateFonts() = 0;
};

// The system's fonts, listed through fontconfig.
std::unique_ptr<KVFontSource> MakeSystemFontSource();

// Fills the process-wide list and name table from the source.
void LoadInstalledFonts(KVFontSource& source);
