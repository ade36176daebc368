// The font every style sample writes its labels in, selected for the life of the object and
// then given back, and the text layouts the samples use.
#pragma once

#include "model/base/draw/font_spec.h"
#include "model/base/draw/meta_dc.h"

inline constexpr unsigned kSampleTextLeft = kDtSingleLine | kDtVCenter;
inline constexpr unsigned kSampleTextCentred = kDtSingleLine | kDtVCenter | kDtCenter;
inline constexpr COLORREF kSampleBlack = 0x000000;
inline constexpr COLORREF kSampleWhite = 0xFFFFFF;

class KVSampleFont {
 public:
  // Size 9 in the port's default face, or in the face named.
  explicit KVSampleFont(CKVMetaDC& port, const char16_t* face = nullptr) : m_port(port) {
    m_font.size = 9;
    m_font.faceIndex = -1;
    m_font.SetFaceName(face);
    m_previous = m_port.SelectFont(&m_font);
  }
  ~KVSampleFont() { m_port.SelectFont(m_previous); }
  KVSampleFont(const KVSampleFont&) = delete;
  KVSampleFont& operator=(const KVSampleFont&) = delete;

 private:
  CKVMetaDC& m_port;
  FontSpec m_font;
  FontSpec* m_previous = nullptr;
};

// A solid black pen of weight 1 for the life of the object; the pattern may dash it.
class KVSamplePen {
 public:
  explicit KVSamplePen(CKVMetaDC& port, int32_t pattern = 1) : m_port(port) {
    m_pen.SetPattern(pattern);
    m_pen.SetWeight(1);
    m_pen.SetRGB(kSampleBlack);
    m_previous = m_port.SelectPen(&m_pen);
  }
  ~KVSamplePen() { m_port.SelectPen(m_previous); }
  KVSamplePen(const KVSamplePen&) = delete;
  KVSamplePen& operator=(const KVSamplePen&) = delete;

 private:
  CKVMetaDC& m_port;
  CKVPen m_pen;
  CKVPen* m_previous = nullptr;
};
