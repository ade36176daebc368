// Version-1 records built byte by byte from their published layout, for checking the record
// reader and writer and for making version-1 files by hand.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/storage/byte_builders.h"

inline Bytes Le16(int16_t v) {
  uint16_t u = static_cast<uint16_t>(v);
  return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8)};
}

inline Bytes LeDouble(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  Bytes b;
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
  return b;
}

// int32 byte length, then the 8-bit text.
inline Bytes AnsiString(const std::string& text) {
  Bytes b = Le32(static_cast<int32_t>(text.size()));
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

inline Bytes V1Descriptor(uint8_t descriptor = 4, const std::string& formula = {}) {
  Bytes b{descriptor};
  if (descriptor & 1) {
    Bytes text = AnsiString(formula);
    b.insert(b.end(), text.begin(), text.end());
  }
  return b;
}

inline Bytes V1Double(double v, uint8_t descriptor = 4, const std::string& formula = {}) {
  return Concat({LeDouble(v), V1Descriptor(descriptor, formula)});
}
inline Bytes V1Byte(uint8_t v, uint8_t descriptor = 4, const std::string& formula = {}) {
  return Concat({Bytes{v}, V1Descriptor(descriptor, formula)});
}
inline Bytes V1Int(int32_t v, uint8_t descriptor = 4, const std::string& formula = {}) {
  return Concat({Le32(v), V1Descriptor(descriptor, formula)});
}

// Fill colours, fill descriptor, fill pattern, shadow colours and pattern, line pattern, weight
// and colour, the two arrows and the line-ends size.
struct V1AttributeFields {
  uint8_t fill0 = 0, fill1 = 0;
  uint8_t fillDescriptor = 4;
  int32_t fillPattern = 1;
  uint8_t shadow0 = 0, shadow1 = 0;
  int32_t shadowPattern = 0, linePattern = 1, lineWeight = 0;
  uint8_t lineColor = 0;
  int32_t beginArrow = 0, endArrow = 0, lineEndsSize = 2;
};
inline Bytes V1Attributes(const V1AttributeFields& a = {}) {
  return Concat({Bytes{a.fill0, a.fill1, a.fillDescriptor}, Le32(a.fillPattern), Bytes{a.shadow0, a.shadow1},
                 Le32(a.shadowPattern), Le32(a.linePattern), Le32(a.lineWeight), Bytes{a.lineColor},
                 Le32(a.beginArrow), Le32(a.endArrow), Le32(a.lineEndsSize)});
}

struct V1PlacedFields {
  double width = 0, height = 0, pinX = 0, pinY = 0, angle = 0;
  uint8_t flipX = 0, flipY = 0;
  double locPinX = 0, locPinY = 0;
  int32_t id = 0;
  double bounds[4] = {0, 0, 0, 0};
  int32_t layer = 0;
  Bytes connections = Le32(0);
  Bytes controls = Le32(0);
  Bytes variables = Le32(0);
  int32_t locks = 0;
  int32_t display = 3;
  int32_t resize = 0;
  Bytes attributes = V1Attributes();
  int32_t dblClick = 1;
  int32_t dblClickPage = 0;
  std::string name{}, description{};
  Bytes hyperlink = Le32(0);  // presence, then the entry
  Bytes actions = Le32(0);
  Bytes oneDimensional = {1};  // 1: not one-dimensional
  bool trailer = true;         // version 36 and above
};
inline Bytes V1Placed(const V1PlacedFields& f = {}) {
  Bytes b = Concat({V1Double(f.width), V1Double(f.height), V1Double(f.pinX), V1Double(f.pinY), V1Double(f.angle),
                    V1Byte(f.flipX), V1Byte(f.flipY), V1Double(f.locPinX), V1Double(f.locPinY), Le32(f.id),
                    LeDouble(f.bounds[0]), LeDouble(f.bounds[1]), LeDouble(f.bounds[2]), LeDouble(f.bounds[3]),
                    Le32(f.layer), f.connections, f.controls, f.variables, Le32(f.locks), Le32(f.display),
                    Le32(f.resize), f.attributes, Le32(f.dblClick), Le32(f.dblClickPage), AnsiString(f.name),
                    AnsiString(f.description), f.hyperlink, f.actions, f.oneDimensional});
  if (f.trailer) b = Concat({b, Le32(-1), Le32(0)});
  return b;
}

// Font number, colour, style, two spare bytes and size, each with a plain descriptor.
inline Bytes V1CharFormat(int32_t font = 0, uint8_t color = 0, uint8_t style = 0, int32_t size = 10) {
  return Concat({V1Int(font), V1Byte(color), V1Byte(style), V1Byte(0), V1Byte(0), V1Int(size)});
}
inline Bytes V1Paragraph(double left = 0, double right = 0, double first = 0, uint8_t align = 1, double before = 0,
                         double after = 0, int32_t spacing = 0) {
  return Concat({V1Double(left), V1Double(right), V1Double(first), V1Byte(align), V1Double(before),
                 V1Double(after), V1Int(spacing)});
}
inline Bytes V1TextBlock(uint8_t valign = 1, double margin = 0, uint8_t background = 0) {
  return Concat({V1Byte(valign), V1Double(margin), V1Double(margin), V1Double(margin), V1Double(margin),
                 V1Byte(background)});
}

struct V1TextFields {
  double width = 0, height = 0, pinX = 0, pinY = 0, angle = 0, locPinX = 0, locPinY = 0;
  Bytes block = V1TextBlock(0);
  std::string text;
  Bytes charRows = Le32(0);  // count, then per row int32 end and a character format
  Bytes paraRows = Le32(0);
};
inline Bytes V1Text(const V1TextFields& f = {}) {
  return Concat({V1Double(f.width), V1Double(f.height), V1Double(f.pinX), V1Double(f.pinY), V1Double(f.angle),
                 V1Double(f.locPinX), V1Double(f.locPinY), f.block, LeDouble(0), LeDouble(0), LeDouble(0),
                 AnsiString(f.text), V1Descriptor(), f.charRows, f.paraRows, LeDouble(0), LeDouble(0), LeDouble(0),
                 LeDouble(0)});
}

// Kind 2 (or 5 with the line flag after it): placed record, geometry, ShowText, text record.
inline Bytes V1ShapeBody(const Bytes& placed, const Bytes& geometry = Le32(0), const Bytes& text = V1Text()) {
  return Concat({placed, geometry, V1Byte(1), text});
}

inline Bytes V1Layer(bool visible, bool locked, const std::string& name, bool colored, int32_t colorref) {
  return Concat({Bytes{uint8_t(visible), uint8_t(locked)}, AnsiString(name), Bytes{uint8_t(colored)}, Le32(colorref)});
}

// The document record after the pages, with the values a default document writes.
struct V1DocumentFields {
  int32_t unit = 8;
  double pageSetup = -1221.001;
  int32_t currentLayer = 0;
  Bytes layers;  // nine layer records; empty: "Layer 1" to "Layer 9", visible
  Bytes colors;  // 256 colours; empty: all black
  Bytes fonts = Le32(0);
  int32_t undoLimit = 30;
};
inline Bytes V1DocumentTail(const V1DocumentFields& f = {}) {
  Bytes layers = f.layers;
  if (layers.empty())
    for (int i = 1; i <= 9; ++i) layers = Concat({layers, V1Layer(true, false, "Layer " + std::to_string(i), false, 0)});
  Bytes colors = f.colors;
  if (colors.empty()) colors = Bytes(256 * 4, 0);
  return Concat({Le32(f.unit), LeDouble(f.pageSetup), LeDouble(0), LeDouble(100), LeDouble(100), LeDouble(0),
                 LeDouble(0), Le32(1), Le32(1), Le32(1), Le32(0), Bytes(9, 0), Bytes{0, 1, 0, 0, 1}, Bytes{0, 0},
                 f.fonts, Le32(1), LeDouble(0), LeDouble(0), AnsiString(""), AnsiString(""), LeDouble(1),
                 LeDouble(5), AnsiString(""), Le32(0), Le32(0), AnsiString(""), AnsiString(""), AnsiString(""),
                 AnsiString(""), Le32(1), Le32(1), LeDouble(2100), LeDouble(2970), Le32(f.currentLayer), layers,
                 colors, Bytes{0, 0, 4}, Le32(1), Bytes{0, 0}, Le32(0), Le32(1), Le32(0), Bytes{0}, Le32(0),
                 Le32(0), Le32(2), V1CharFormat(), Bytes{0, 0}, Le32(f.undoLimit), V1Paragraph(), V1TextBlock()});
}

// A page record: number, name, reserved int32, the objects (each with its kind) and a trailer.
inline Bytes V1Page(int32_t number, const std::string& name, int32_t count, const Bytes& objects) {
  return Concat({Le32(number), AnsiString(name), Le32(0), Le32(count), objects, V1Placed()});
}
