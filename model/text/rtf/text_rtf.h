// Rich Text Format for shape text: the characters and their character formats, nothing else.
// One converter serves one read or one write and is then discarded. It depends on the code pages
// only, so the reader can be built alone (the fuzz target does).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Style word bits of a run.
inline constexpr int32_t kRtfBold = 0x01;
inline constexpr int32_t kRtfItalic = 0x02;
inline constexpr int32_t kRtfStrike = 0x04;
inline constexpr int32_t kRtfOutline = 0x08;
inline constexpr int32_t kRtfShadow = 0x10;
inline constexpr int32_t kRtfSmallCaps = 0x20;
inline constexpr int32_t kRtfCaps = 0x40;
inline constexpr int32_t kRtfHidden = 0x80;
inline constexpr int32_t kRtfUnderline = 0x100;
inline constexpr int32_t kRtfWordUnderline = 0x200;
inline constexpr int32_t kRtfSuperscript = 0x400;
inline constexpr int32_t kRtfSubscript = 0x800;

struct KVRtfRun {
  // Which attributes the state has set.
  static constexpr int32_t kHasSize = 0x01;
  static constexpr int32_t kHasFont = 0x02;
  static constexpr int32_t kHasColor = 0x04;
  static constexpr int32_t kHasStyle = 0x08;
  int32_t flags = kHasStyle;
  int32_t count = 0;
  int32_t size = 12;
  int32_t font = -1;
  int32_t color = -1;
  int32_t style = 0;

  // Equal in size, font, colour and style.
  bool SameFormat(const KVRtfRun& other) const {
    return size == other.size && font == other.font && color == other.color &&
           style == other.style;
  }
};

struct KVRtfFont {
  int32_t number = 0;
  std::string name;  // 8-bit face name
  int32_t charset = 0;
  int32_t codePage = -1;
  int32_t family = 0;
};

struct KVRtfColor {
  int32_t index = 0;
  uint32_t rgb = 0;  // 0x00BBGGRR
};

class KVRtfConverter {
 public:
  static constexpr int kOk = 0;
  static constexpr int kFailed = 3;
  // Limits on what a document from outside can make the reader hold.
  static constexpr int32_t kMaxGroupDepth = 512;
  static constexpr size_t kMaxFaceName = 256;
  static constexpr int32_t kMaxColorIndex = 65535;

  // Parses RTF into text, runs, fonts and colours: kOk, or kFailed for a document the reader
  // refuses (groups nested deeper than kMaxGroupDepth) or an allocation failure.
  int Read(std::string_view bytes);
  // Writes the text and runs as RTF.
  int Write(std::string& out) const;
  // Appends a run of `count` characters, finding or adding its font and colour.
  void AddRun(int32_t count, int32_t size, int32_t style, const std::string& face, int32_t charset,
              int32_t family, uint32_t rgb);

  std::u16string& Text() { return m_text; }
  const std::u16string& Text() const { return m_text; }
  const std::vector<KVRtfRun>& Runs() const { return m_runs; }
  const std::vector<KVRtfFont>& Fonts() const { return m_fonts; }
  const std::vector<KVRtfColor>& Colors() const { return m_colors; }
  const KVRtfFont* FindFont(int32_t number) const;
  const KVRtfColor* FindColor(int32_t index) const;

 private:
  class Reader;
  friend class Reader;

  std::u16string m_text;
  std::vector<KVRtfFont> m_fonts;    // by number
  std::vector<KVRtfColor> m_colors;  // by index
  std::vector<KVRtfRun> m_runs;
  int32_t m_nextFont = -1;
  int32_t m_nextColor = -1;
};
