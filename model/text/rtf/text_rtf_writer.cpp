// The RTF writer and the run list it writes from.
#include <string>

#include "model/text/rtf/text_rtf.h"
#include "platform/code_pages.h"

// Looks the font and color up in m_fonts and m_colors and adds an entry when nothing matches, so
// that runs share entries and Write can name them by number. A font matches only when face,
// charset and family agree; its code page follows from the charset. The run stores a length but no
// start, so runs have to be added in text order.
void KVRtfConverter::AddRun(int32_t count, int32_t size, int32_t style, const std::string& face,
                            int32_t charset, int32_t family, uint32_t rgb) {
  int32_t font = -1;
  for (const KVRtfFont& entry : m_fonts) {
    if (entry.name == face && entry.charset == charset && entry.family == family) {
      font = entry.number;
      break;
    }
  }
  if (font < 0) {
    font = ++m_nextFont;
    m_fonts.push_back({font, face, charset, kvplatform::CharsetToCodePage(charset), family});
  }
  int32_t color = -1;
  for (const KVRtfColor& entry : m_colors) {
    if (entry.rgb == rgb) {
      color = entry.index;
      break;
    }
  }
  if (color < 0) {
    color = ++m_nextColor;
    m_colors.push_back({color, rgb});
  }
  KVRtfRun run;
  run.flags = 0xFFFF;
  run.count = count;
  run.size = size;
  run.font = font;
  run.color = color;
  run.style = style;
  m_runs.push_back(run);
}

namespace {

void AppendNumber(std::string& out, int64_t value) { out += std::to_string(value); }

void AppendHex(std::string& out, uint8_t byte) {
  static const char kDigits[] = "0123456789abcdef";
  if (byte >= 16) out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 15]);
}

// The one byte the code page gives for the unit (its stand-in byte for a unit it cannot map
// counts too); none when it gives another number of bytes.
std::optional<uint8_t> SingleByteOf(char16_t unit, int codePage) {
  char bytes[4];
  if (kvplatform::WideCharToCodePage(unit, bytes, sizeof bytes, codePage) != 1) return {};
  return static_cast<uint8_t>(bytes[0]);
}

void WriteCharacters(std::string& out, std::u16string_view text, int codePage) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c > 127) {
      out += "\\u";
      AppendNumber(out, c);
      // The byte a reader without \u shows; a reader that understands \u drops it.
      if (std::optional<uint8_t> byte = SingleByteOf(c, codePage)) {
        out += "\\'";
        AppendHex(out, *byte);
      }
      continue;
    }
    switch (c) {
      case u'\t': out += "\\tab "; break;
      case u'\r':
        // In a CR LF pair the CR writes nothing and the LF writes the one \par; a CR on its own
        // falls through and writes its own.
        if (i + 1 < text.size() && text[i + 1] == u'\n') break;
        [[fallthrough]];
      case u'\n': out += "\\par\r\n"; break;
      case u'\\': out += "\\\\"; break;
      case u'{': out += "\\{"; break;
      case u'}': out += "\\}"; break;
      default: out.push_back(static_cast<char>(c)); break;
    }
  }
}

struct StyleWord {
  int32_t bit;
  const char* on;
  const char* off;
};

void WriteStyleChanges(std::string& out, int32_t previous, int32_t current, bool first) {
  static constexpr StyleWord kWords[] = {{kRtfBold, "\\b", "\\b0"},
                                         {kRtfItalic, "\\i", "\\i0"},
                                         {kRtfStrike, "\\strike", "\\strike0"},
                                         {kRtfOutline, "\\outl", "\\outl0"},
                                         {kRtfShadow, "\\shad", "\\shad0"},
                                         {kRtfUnderline, "\\ul", "\\ulnone"}};
  // The XOR leaves the bits that differ: going from bold to bold and italic leaves the italic bit
  // alone, so just \i is written.
  const int32_t changed = first ? current : previous ^ current;
  for (const StyleWord& word : kWords) {
    if ((changed & word.bit) != 0) out += (current & word.bit) != 0 ? word.on : word.off;
  }
  if ((changed & kRtfSuperscript) != 0) {
    out += (current & kRtfSuperscript) != 0 ? "\\super" : "\\nosupersub";
  } else if ((changed & kRtfSubscript) != 0) {
    out += (current & kRtfSubscript) != 0 ? "\\sub" : "\\nosupersub";
  }
}

}  // namespace

int KVRtfConverter::Write(std::string& out) const {
  try {
    out = "{\\rtf1\\ansi ";
    if (!m_fonts.empty()) {
      out += "{\\fonttbl";
      for (const KVRtfFont& font : m_fonts) {
        out += "{\\f";
        AppendNumber(out, font.number);
        out += "\\fnil\\fcharset";
        AppendNumber(out, font.charset);
        out += ' ';
        out += font.name;
        out += ";}";
      }
      out += "}\n";
    }
    if (!m_colors.empty()) {
      out += "{\\colortbl";
      int32_t highest = 0;
      for (const KVRtfColor& color : m_colors) highest = std::max(highest, color.index);
      // Readers find \cfN by counting entries, so the loop goes by index, not by list position. An
      // index without a color still writes its semicolon, which keeps the later colors in their
      // places.
      for (int32_t i = 0; i <= highest; ++i) {
        if (const KVRtfColor* color = FindColor(i)) {
          out += "\\red";
          // The lowest byte is red: 0x00C08040 gives \red64\green128\blue192.
          AppendNumber(out, color->rgb & 0xFF);
          out += "\\green";
          AppendNumber(out, (color->rgb >> 8) & 0xFF);
          out += "\\blue";
          AppendNumber(out, (color->rgb >> 16) & 0xFF);
        }
        out += ';';
      }
      out += "}\n";
    }
    const std::u16string_view text = m_text;
    size_t position = 0;
    const KVRtfRun* previous = nullptr;
    for (const KVRtfRun& run : m_runs) {
      const size_t before = out.size();
      if (run.font >= 0 && (previous == nullptr || previous->font != run.font)) {
        out += "\\f";
        AppendNumber(out, run.font);
      }
      if (previous == nullptr || previous->size != run.size) {
        out += "\\fs";
        // \fs counts half points, so size 12 is written as \fs24; the product is taken in 64 bits
        // so that a large size cannot overflow.
        AppendNumber(out, static_cast<int64_t>(run.size) * 2);
      }
      if (run.color >= 0 && (previous == nullptr || previous->color != run.color)) {
        out += "\\cf";
        AppendNumber(out, run.color);
      }
      if (previous == nullptr || previous->style != run.style) {
        WriteStyleChanges(out, previous ? previous->style : 0, run.style, previous == nullptr);
      }
      // The space ends the last control word, so that text starting with a letter or digit is not
      // read as part of it. When no word was written, a space would show up as text.
      if (out.size() != before) out += ' ';
      const KVRtfFont* font = FindFont(run.font);
      const int codePage = font != nullptr ? font->codePage : kvplatform::kCodePageAnsi;
      const size_t count = run.count > 0 ? static_cast<size_t>(run.count) : 0;
      // A negative count was taken as 0 and the end is clamped to the text, so position never
      // passes text.size() and substr cannot throw.
      const size_t end = std::min(text.size(), position + count);
      WriteCharacters(out, text.substr(position, end - position), codePage);
      position = end;
      previous = &run;
    }
    // Text beyond the last run keeps the formatting still in force; with no runs the whole text is
    // written here.
    WriteCharacters(out, text.substr(position), kvplatform::kCodePageAnsi);
    out += '}';
    return kOk;
  } catch (const std::exception&) {
    // out may hold a partly written document at this point, so it is usable only after kOk.
    return kFailed;
  }
}
