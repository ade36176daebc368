// The PICT opcode loop: the header, the state opcodes, shapes, text, and the lengths of the
// opcodes the vector list has no use for.
#include "model/pictures/vector/pict_to_vector.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "model/base/draw/drawing_tables.h"
#include "model/base/draw/font_spec.h"
#include "model/base/draw/meta_dc.h"
#include "model/pictures/vector/pict_converter.h"
#include "model/pictures/vector/vector_format.h"
#include "platform/code_pages.h"

namespace {

// Ten bytes of size and frame, four of version, two of header opcode and 24 of header data. Play
// takes its first opcode right behind them.
constexpr size_t kPictHeaderSize = 40;
constexpr double kPictPi = 3.1415926535;
constexpr double kPointsPerPictUnit = 0.28346456692913385;  // 72 / 254

// The face names of the classic Mac font numbers 2 to 16.
const char16_t* MacFontName(int16_t number) {
  static constexpr const char16_t* kNames[] = {u"NewYork", u"Geneva",     u"Monaco",  u"Venice",
                                               u"London",  u"Athens",     u"SanFran", u"Toronto",
                                               u"Cairo",   u"LosAngeles", u"Times",   u"Helvetica",
                                               u"Courier", u"Symbol",     u"Taliesin"};
  // The table starts at font 2, so number 4 reads kNames[2], Monaco.
  if (number < 2 || number > 16) return u"UndefinedFont";
  return kNames[number - 2];
}

// The seven QuickDraw colour constants as colour words; false for any other value.
bool PictConstantColor(uint32_t value, KV_COLOR* color) {
  struct Constant {
    uint32_t value;
    uint32_t colorref;
  };
  // The words keep red in the low byte: 205 gives 0x0000FF, pure red, the same order in which the
  // RGB opcodes build theirs.
  static constexpr Constant kConstants[] = {{33, 0x000000},  {69, 0x00FFFF},  {137, 0xFF00FF},
                                            {205, 0x0000FF}, {273, 0xFFFF00}, {341, 0x00FF00},
                                            {409, 0xFF0000}};
  for (const Constant& c : kConstants) {
    if (c.value == value) {
      *color = RgbRecordColor(c.colorref);
      return true;
    }
  }
  // *color is left untouched here, so callers must test the result before using it.
  return false;
}

bool InRange(uint32_t opcode, uint32_t first, uint32_t last) {
  return opcode >= first && opcode <= last;
}

}  // namespace

bool ConvertPictToVector(const uint8_t* bytes, size_t length, CKVVectorFormat& list) {
  CKVPictConverter converter(list);
  return converter.Play(bytes, length);
}

// Reads big-endian: bytes 01 2C give 300. Past the end the result is 0 rather than an error, and
// testing by subtraction cannot wrap for a huge position.
uint16_t CKVPictConverter::U16(size_t at) const {
  if (at >= m_length || m_length - at < 2) return 0;
  return static_cast<uint16_t>((m_bytes[at] << 8) | m_bytes[at + 1]);
}

// The vertical coordinate is stored first, hence x from the second word: words 10 and 20 at scale
// 2 give x 40 and y 20.
KV_DPOINT CKVPictConverter::PointAt(size_t at) const {
  return {I16(at + 2) * m_state.scale, I16(at) * m_state.scale};
}

// The stored order is top, left, bottom, right; the result is left, top, right, bottom.
KV_DRECT CKVPictConverter::RectAt(size_t at) const {
  const double s = m_state.scale;
  return {I16(at + 2) * s, I16(at) * s, I16(at + 6) * s, I16(at + 4) * s};
}

// Fails only before BeginRecording. Once recording has begun, an opcode that cannot be passed
// merely ends the loop, and what was decoded up to there is kept.
bool CKVPictConverter::Play(const uint8_t* bytes, size_t length) {
  if (bytes == nullptr || length < kPictHeaderSize) return false;
  m_bytes = bytes;
  m_length = length;
  m_pixelBudget = CKVMetaDC::kMaxRasterPixels;
  if (U8(12) != 0x02 || U8(13) != 0xFF) return false;
  size_t frameAt = 2;
  // An extended version-2 header gives its own resolution and frame.
  if (U16(16) == 0xFFFE) {
    const int16_t resolution = I16(20);
    // Only the whole part of the horizontal resolution is used, for both axes. It makes one list
    // unit 1/254 inch: at 72 dots per inch the scale is about 3.528.
    if (resolution > 0) m_state.scale = 254.0 / resolution;
    frameAt = 28;
  }
  // RectAt multiplies by m_state.scale, so the frame must be read after the resolution has set it.
  m_state.frame = RectAt(frameAt);
  const KV_DRECT& frame = m_state.frame;
  m_list.BeginRecording();
  m_list.m_size = {frame.right - frame.left, frame.bottom - frame.top};
  m_list.m_bounds = frame;
  // With a list scale of 1, the negated corner makes the recorder map the frame's top-left to (0,
  // 0).
  m_list.SetOrigin({-frame.left, -frame.top});
  size_t at = kPictHeaderSize;
  // The step test below keeps the position within the data, so this subtraction cannot wrap.
  while (m_length - at >= 2) {
    const int64_t data = PlayOpcode(U16(at), at + 2);
    if (data < 0) break;
    // Opcodes start on even offsets: 11 data bytes advance by 12 plus the 2 of the opcode itself.
    const auto step = static_cast<uint64_t>(data + (data & 1));
    // The opcode has already been played at this point; only the move past the end is refused.
    if (step > m_length - at - 2) break;
    at += 2 + static_cast<size_t>(step);
  }
  m_list.EndRecording();
  return true;
}

// Answers the number of data bytes behind the opcode, without padding, or a negative value to end
// the picture. Play depends on this count to find the next opcode, even for opcodes that draw
// nothing.
int64_t CKVPictConverter::PlayOpcode(uint32_t opcode, size_t data) {
  if (opcode <= 0x0F || opcode == 0x1A || opcode == 0x1B) return PlayStateOpcode(opcode, data);
  if (InRange(opcode, 0x20, 0x23) || InRange(opcode, 0x30, 0x8F)) {
    return PlayShapeOpcode(opcode, data);
  }
  if (InRange(opcode, 0x28, 0x2B)) return PlayText(opcode, data);
  if (opcode == 0x90 || opcode == 0x91 || InRange(opcode, 0x98, 0x9B)) {
    return PlayImage(opcode, data);
  }
  if (opcode == 0x2C) {
    const size_t nameLength = U8(data + 4);
    // The first test keeps the subtraction in the second from wrapping when the name claims more
    // bytes than the picture has.
    if (nameLength > m_length || data + 5 > m_length - nameLength) return kPictStop;
    const std::string_view name(reinterpret_cast<const char*>(m_bytes + data + 5), nameLength);
    m_state.font.face = kvplatform::CodePageToUtf16(name, kvplatform::kCodePageAnsi).value_or(u"");
    // SetCurrentPoint takes a point that is already mapped, while m_penPosition is kept unmapped,
    // so the same spot is written in two frames.
    m_list.SetCurrentPoint({0.0, 0.0});
    m_penPosition = {m_state.frame.left, m_state.frame.top};  // list (0, 0) before the origin
    return static_cast<int64_t>(nameLength) + 5;
  }
  return SkipLength(opcode, data);
}

// Changes m_state alone and writes nothing to the list; the drawing opcodes hand the state on, as
// PlayText does with the font.
int64_t CKVPictConverter::PlayStateOpcode(uint32_t opcode, size_t data) {
  KVPictState& s = m_state;
  const auto pattern = [&] {
    uint8_t rows[8];
    for (size_t i = 0; i < 8; ++i) rows[i] = U8(data + i);
    return MatchFillPattern(rows);
  };
  const auto rgb = [&] {
    // Each component is a 16-bit word of which the high byte is kept: FFFF 8000 0000 becomes
    // 0x0080FF.
    return RgbRecordColor(U8(data) | (U8(data + 2) << 8) | (U8(data + 4) << 16));
  };
  switch (opcode) {
    case 0x00: return 0;
    // A region's size word counts itself, so nothing is added, unlike the length words in
    // SkipLength.
    case 0x01: return U16(data);  // clip region
    case 0x02: s.bkPattern = pattern(); return 8;
    case 0x03:
      // A face already set by name through opcode 0x2C wins over the font number.
      if (s.font.face.empty()) s.font.face = MacFontName(I16(data));
      return 2;
    case 0x04: s.font.style = U8(data); return 1;
    case 0x05:
    case 0x08: return 2;
    case 0x06:
    case 0x0B:
    case 0x0C: return 4;
    case 0x07: {
      const double size = I16(data) * s.scale;
      // Clamped before the cast, because converting a double outside the int32 range is undefined.
      const auto weight = static_cast<int32_t>(std::fmax(-1e9, std::fmin(size + 0.5, 1e9)));
      // A thin but non-zero pen stays visible: 0.4 rounds to 0 and is raised to 1.
      s.pen.weight = weight == 0 && size != 0 ? 1 : weight;
      return 4;
    }
    case 0x09: s.penPattern = pattern(); return 8;
    case 0x0A: s.fillPattern = pattern(); return 8;
    // The factor undoes the unit scale: size 12 at 72 dots per inch becomes 42.33 units and then
    // 12 points again.
    case 0x0D: s.font.size = I16(data) * s.scale * kPointsPerPictUnit; return 2;
    case 0x0E: {
      KV_COLOR color;
      if (PictConstantColor(U32(data), &color))
        s.pen.color = s.brush.foreColor = s.font.color = color;
      return 4;
    }
    case 0x0F: {
      KV_COLOR color;
      if (PictConstantColor(U32(data), &color)) s.brush.backColor = color;
      return 4;
    }
    case 0x1A: s.pen.color = s.brush.foreColor = s.font.color = rgb(); return 6;
    case 0x1B: s.brush.backColor = rgb(); return 6;
    default: return kPictStop;
  }
}

// textX and textY outlive the call: 0x28 sets them, and the other opcodes add unsigned byte
// offsets to the previous text's origin, not to its end.
int64_t CKVPictConverter::PlayText(uint32_t opcode, size_t data) {
  KVPictState& s = m_state;
  size_t countAt = data;
  switch (opcode) {
    case 0x28:
      s.textX = I16(data + 2) * s.scale;
      s.textY = I16(data) * s.scale;
      countAt = data + 4;
      break;
    case 0x29:
      s.textX += U8(data) * s.scale;
      countAt = data + 1;
      break;
    case 0x2A:
      s.textY += U8(data) * s.scale;
      countAt = data + 1;
      break;
    default:
      s.textX += U8(data) * s.scale;
      s.textY += U8(data + 1) * s.scale;
      countAt = data + 2;
      break;
  }
  const size_t count = U8(countAt);
  // The count byte and the whole string must lie inside the data before a view is made over them.
  if (countAt + 1 > m_length || count > m_length - countAt - 1) return kPictStop;
  const std::string_view bytes(reinterpret_cast<const char*>(m_bytes + countAt + 1), count);
  auto text = std::make_unique<VF_TEXT>();
  text->text = kvplatform::CodePageToUtf16(bytes, kvplatform::kCodePageAnsi).value_or(u"");
  // Moves up by one font size, from the baseline the opcode gives to the top of the text.
  text->position = {s.textX, s.textY - s.font.size * kModelPerPoint};
  m_list.DrawText(s.font, std::move(text));
  // Counts the coordinates too: opcode 0x28 with 5 characters gives 4 + 1 + 5 = 10.
  return static_cast<int64_t>(countAt + 1 - data + count);
}

int64_t CKVPictConverter::SkipLength(uint32_t opcode, size_t data) const {
  if (opcode == 0x10) return 8;
  if (opcode == 0x11) return 1;
  if (InRange(opcode, 0x12, 0x14)) {
    if (U16(data) == 2) return 16;
    // The top bit of the row size is a flag and is masked off: 0x8010 with rows 0 to 8 gives 16 *
    // 8 + 76 = 204.
    return int64_t{I16(data + 14) & 0x7FFF} * std::abs(I16(data + 20) - I16(data + 16)) + 76;
  }
  if (opcode == 0x15 || opcode == 0x16 || opcode == 0xA0 || opcode == 0x2FF) return 2;
  if (InRange(opcode, 0x17, 0x19) || opcode == 0xFF) return kPictStop;
  if (opcode == 0x1C || opcode == 0x1E) return 0;
  if (opcode == 0x1D || opcode == 0x1F) return 6;
  if (InRange(opcode, 0x24, 0x27) || opcode == 0x2E || opcode == 0x2F ||
      InRange(opcode, 0x92, 0x97) || InRange(opcode, 0x9C, 0x9F) || InRange(opcode, 0xA2, 0xAF)) {
    // This length word does not count itself, hence the 2.
    return 2 + int64_t{U16(data)};
  }
  if (opcode == 0x2D) return 10;
  if (opcode == 0xA1) return 4 + int64_t{U16(data + 2)};
  if (InRange(opcode, 0xB0, 0xCF)) return 0;
  if (InRange(opcode, 0xD0, 0xFE) || InRange(opcode, 0x8100, 0x8201)) {
    // Widened to 64 bits, so a length near 4 GB cannot overflow and is turned down by the step
    // test in Play.
    return 4 + int64_t{U32(data)};
  }
  if (InRange(opcode, 0x100, 0x1FF)) return 2;
  if (opcode == 0x200) return 4;
  if (opcode == 0xBFF) return 22;
  if (InRange(opcode, 0xC00, 0x7EFF)) return 24;
  if (InRange(opcode, 0x7F00, 0x7FFF)) return 254;
  if (InRange(opcode, 0x8000, 0x80FF)) return 0;
  // Without a known length the next opcode cannot be found, so the picture ends here.
  return kPictStop;
}
