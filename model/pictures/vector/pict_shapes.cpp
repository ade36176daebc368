// The PICT shape opcodes: lines, rectangles, ovals, arcs, polygons and rectangular regions, each
// drawn with its frame, paint or fill setup.
#include <cmath>
#include <cstdint>

#include "model/pictures/vector/pict_converter.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr double kPictArcPi = 3.1415926535;

// Opcodes 0x30-0x8F come in groups of eight (rectangle, rounded rectangle, oval, arc, polygon,
// region) with the verb in the low three bits.
enum PictVerb : uint32_t { kPictFrame = 0, kPictPaint = 1, kPictFill = 4 };

}  // namespace

void CKVPictConverter::MoveTo(KV_DPOINT point) {
  m_list.MoveTo(point);
  m_penPosition = point;
}

void CKVPictConverter::LineTo(KV_DPOINT point) {
  m_list.LineTo(point);
  m_penPosition = point;
}

void CKVPictConverter::BeginSetup(Setup setup) {
  const KVPictState& s = m_state;
  if (setup == Setup::kFrame) {
    m_list.SetPenColor(s.pen.color);
    m_list.SetPenWeight(s.pen.weight);
    return;
  }
  const int32_t pattern = setup == Setup::kPaint ? s.penPattern : s.fillPattern;
  m_list.SetBrushPattern(std::abs(pattern));
  // Patterns other than solid and empty draw their 1 bits in the foreground.
  const bool patterned = pattern > 1 || pattern == -1;
  m_list.SetBrushBackColor(patterned ? s.brush.backColor : s.brush.foreColor);
  m_list.SetBrushForeColor(patterned ? s.brush.foreColor : s.brush.backColor);
}

void CKVPictConverter::EndSetup(Setup setup) {
  if (setup == Setup::kFrame) {
    m_list.CloseGeometry(0, 1);
  } else {
    m_list.CloseGeometry(1, 0);
  }
}

void CKVPictConverter::RectanglePath(const KV_DRECT& r) {
  MoveTo({r.left, r.top});
  LineTo({r.right, r.top});
  LineTo({r.right, r.bottom});
  LineTo({r.left, r.bottom});
  LineTo({r.left, r.top});
}

void CKVPictConverter::OvalPath(const KV_DRECT& r) {
  MoveTo({r.right, (r.top + r.bottom) / 2.0});
  VF_ARC arc;
  arc.topLeft = {r.left, r.top};
  arc.bottomRight = {r.right, r.bottom};
  arc.endAngle = kPictArcPi;
  m_list.ArcTo(arc);
  arc.startAngle = kPictArcPi;
  arc.endAngle = 6.283185307;
  m_list.ArcTo(arc);
}

void CKVPictConverter::ArcPath(const KV_DRECT& r, int16_t startAngle, int16_t arcAngle) {
  // QuickDraw angles run clockwise from 12 o'clock in degrees.
  const double start = (startAngle % 360 - 90) * kPictArcPi * (1.0 / 180.0);
  const double end = start - (arcAngle % 360) * kPictArcPi * (1.0 / 180.0);
  const KV_DPOINT centre{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0};
  const double halfWidth = (r.right - r.left) / 2.0;
  const double halfHeight = (r.bottom - r.top) / 2.0;
  MoveTo({centre.x + halfWidth * std::cos(start), centre.y + halfHeight * std::sin(start)});
  VF_ARC arc;
  arc.topLeft = {r.left, r.top};
  arc.bottomRight = {r.right, r.bottom};
  arc.startAngle = start;
  arc.endAngle = end;
  m_list.ArcTo(arc);
}

int64_t CKVPictConverter::PolygonPath(size_t data) {
  const uint16_t size = U16(data);
  if (size < 10 || data > m_length || size > m_length - data) return kPictStop;
  const size_t count = (size - 10) / 4;
  for (size_t i = 0; i < count; ++i) {
    const KV_DPOINT p = PointAt(data + 10 + i * 4);
    if (i == 0) {
      MoveTo(p);
    } else {
      LineTo(p);
    }
  }
  return size;
}

int64_t CKVPictConverter::RegionPath(size_t data) {
  const uint16_t size = U16(data);
  if (size < 10 || data > m_length || size > m_length - data) return kPictStop;
  // Only rectangular regions have an outline here; others are passed over.
  if (size == 10) RectanglePath(RectAt(data + 2));
  return size;
}

int64_t CKVPictConverter::PlayShapeOpcode(uint32_t opcode, size_t data) {
  KVPictState& s = m_state;
  if (opcode <= 0x23) {  // lines, with the frame pen
    m_list.SetPenColor(s.pen.color);
    m_list.SetPenWeight(s.pen.weight);
    switch (opcode) {
      case 0x20:
        MoveTo(PointAt(data));
        LineTo(PointAt(data + 4));
        return 8;
      case 0x21: LineTo(PointAt(data)); return 4;
      case 0x22: {
        const KV_DPOINT from = PointAt(data);
        const auto dh = static_cast<int8_t>(U8(data + 4));
        const auto dv = static_cast<int8_t>(U8(data + 5));
        MoveTo(from);
        LineTo({from.x + dh * s.scale, from.y + dv * s.scale});
        return 6;
      }
      default: {
        const auto dh = static_cast<int8_t>(U8(data));
        const auto dv = static_cast<int8_t>(U8(data + 1));
        LineTo({m_penPosition.x + dh * s.scale, m_penPosition.y + dv * s.scale});
        return 2;
      }
    }
  }
  const uint32_t group = opcode & 0xF0;
  const uint32_t verb = opcode & 0x07;
  const bool same = (opcode & 0x08) != 0;  // the shape of the last opcode of its kind
  // Erase, invert and the three unused verbs draw nothing in a vector list.
  const bool drawn = verb == kPictFrame || verb == kPictPaint || verb == kPictFill;
  const Setup setup =
      verb == kPictFrame ? Setup::kFrame : (verb == kPictPaint ? Setup::kPaint : Setup::kFill);
  const auto shape = [&](auto path) {
    if (!drawn) return;
    BeginSetup(setup);
    path();
    EndSetup(setup);
  };
  switch (group) {
    case 0x30:
    case 0x40:  // rectangles and rounded rectangles
      if (!same) {
        const KV_DRECT rect = RectAt(data);
        if (verb == kPictFrame) s.lastRect = rect;
        shape([&] { RectanglePath(rect); });
        return 8;
      }
      shape([&] { RectanglePath(s.lastRect); });
      return 0;
    case 0x50:  // ovals
      if (!same) {
        if (drawn) s.lastOval = RectAt(data);
        shape([&] { OvalPath(s.lastOval); });
        return 8;
      }
      shape([&] { OvalPath(s.lastOval); });
      return 0;
    case 0x60:  // arcs
      if (!same) {
        if (drawn) s.lastArcRect = RectAt(data);
        shape([&] { ArcPath(s.lastArcRect, I16(data + 8), I16(data + 10)); });
        return 12;
      }
      shape([&] { ArcPath(s.lastArcRect, I16(data), I16(data + 2)); });
      return 4;
    case 0x70:
    case 0x80: {  // polygons and regions, or nothing for the "same" forms
      if (same) return 0;
      if (verb > kPictFill) return 2 + int64_t{U16(data)};
      if (!drawn) return U16(data);
      BeginSetup(setup);
      const int64_t length = group == 0x70 ? PolygonPath(data) : RegionPath(data);
      EndSetup(setup);
      return length;
    }
    default: return kPictStop;
  }
}
