// The property table (FOPT) of the shape being read: its (id, value) pairs with the complex data
// the import uses, look-ups while the shape container is read, and the application of the whole
// set to the new paint through a constant table of handlers, one per property id.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formats/powerpoint/import/document/ppt_color_scheme.h"
#include "formats/powerpoint/import/shapes/ppt_paint_target.h"
#include "formats/powerpoint/records/ppt_stream.h"

// Master units to model units (0.1 mm): 254 / 576.
inline constexpr double kPptMasterToModel = 254.0 / 576.0;

// OfficeArt property ids the reader and its handlers use.
inline constexpr uint16_t kPptPropRotation = 4;
inline constexpr uint16_t kPptPropTextLeft = 129;
inline constexpr uint16_t kPptPropTextTop = 130;
inline constexpr uint16_t kPptPropTextRight = 131;
inline constexpr uint16_t kPptPropTextBottom = 132;
inline constexpr uint16_t kPptPropWrapText = 133;
inline constexpr uint16_t kPptPropAnchorText = 135;
inline constexpr uint16_t kPptPropTextFlow = 136;
inline constexpr uint16_t kPptPropGtextUnicode = 0xC0;
inline constexpr uint16_t kPptPropGtextFont = 0xC5;
inline constexpr uint16_t kPptPropGeoRight = 322;
inline constexpr uint16_t kPptPropGeoBottom = 323;
inline constexpr uint16_t kPptPropVertices = 0x145;
inline constexpr uint16_t kPptPropSegmentInfo = 0x146;
inline constexpr uint16_t kPptPropFillType = 0x180;
inline constexpr uint16_t kPptPropFillBlip = 0x186;
inline constexpr uint16_t kPptPropFillBlipName = 0x187;
inline constexpr uint16_t kPptPropFillAngle = 0x18B;
inline constexpr uint16_t kPptPropFillFocus = 0x18C;
inline constexpr uint16_t kPptPropFillToLeft = 0x18D;
inline constexpr uint16_t kPptPropFillToBottom = 0x190;

struct PptVertexList {
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
  };
  // As stored, in master units of the geometry box: compared exactly, scaled when placed.
  std::vector<Point> points;
  double scaleX = 1.0;
  double scaleY = 1.0;
};

// The complex data kept for a property: text for the WordArt text and font, the vertex and
// segment lists, the 8 x 8 pattern of a fill blip.
struct PptComplexData {
  std::u16string text;
  PptVertexList vertices;
  std::vector<uint16_t> segments;
  std::array<uint8_t, 32> pattern{};
};

// Where a fill blip's picture lies in the "Pictures" stream: false when the 1-based picture
// store index names none.
using PptBlipOffsetLookup = std::function<bool(uint32_t index, uint32_t& offset)>;

class CPptShapePropReader {
 public:
  struct Property {
    uint32_t value = 0;
    std::unique_ptr<PptComplexData> complex;
  };

  // `scheme` resolves the colours the handlers store.
  explicit CPptShapePropReader(const CPptColorScheme& scheme) : m_scheme(scheme) {}

  // The picture store, for the pattern bitmaps of fill blips; without it none are read.
  void SetPictures(CPptStream* pictures, PptBlipOffsetLookup lookup);

  // Reads `count` entries at the stream position, their complex data ending at `end` (the FOPT's
  // end); with `savePosition` the stream returns to where it was.
  void Read(CPptStream& stream, uint32_t count, uint32_t end, bool savePosition);
  void Clear();
  bool Get(uint16_t id, uint32_t& value) const;
  void Set(uint16_t id, uint32_t value);
  const PptComplexData* Complex(uint16_t id) const;
  // The values by id, as the shape colour table takes them.
  std::map<uint16_t, uint32_t> Values() const;

  // A 16.16 fixed-point angle in whole degrees 0 to 359, its integer part taken toward zero:
  // -90 degrees is 270.
  static int FixedToDegrees(uint32_t value);
  int GetRotationDegrees() const;
  double GetRotation() const;

  // Runs the handlers of the properties below 1000 in increasing id order on `paint`, whose size
  // is width x height model units. A placeholder on a slide (a placeholder type while slides,
  // not masters, are read) keeps what its master gave for fill and line switches.
  void Apply(CPptPaintTarget& paint, double width, double height, bool readingMasters,
             bool hasPlaceholder);

  bool SwapFill() const { return m_swapFill; }

  // The handlers, by property id (see ppt_shape_handlers.cpp).
  using Handler = void (CPptShapePropReader::*)(uint32_t value, const PptComplexData* complex);
  static Handler HandlerFor(uint16_t id);

 private:
  void ReadComplex(CPptStream& stream, uint16_t opid, uint32_t op, uint64_t& complexOffset,
                   uint32_t firstEntry, uint32_t end, std::unique_ptr<PptComplexData>& out);
  bool PlaceholderOnSlide() const { return m_hasPlaceholder && !m_readingMasters; }

  void OnNothing(uint32_t, const PptComplexData*) {}
  void OnRotation(uint32_t value, const PptComplexData*);
  void OnAnchorText(uint32_t value, const PptComplexData*);
  void OnTextFlow(uint32_t value, const PptComplexData*);
  void OnTextUnicode(uint32_t value, const PptComplexData* complex);
  void OnTextFont(uint32_t value, const PptComplexData* complex);
  void OnVertices(uint32_t value, const PptComplexData* complex);
  void OnFillType(uint32_t value, const PptComplexData*);
  void OnFillColor(uint32_t value, const PptComplexData*);
  void OnFillBackColor(uint32_t value, const PptComplexData*);
  void OnFillBlip(uint32_t value, const PptComplexData* complex);
  void OnFillFlags(uint32_t value, const PptComplexData*);
  void OnLineColor(uint32_t value, const PptComplexData*);
  void OnLineWidth(uint32_t value, const PptComplexData*);
  void OnLineDashing(uint32_t value, const PptComplexData*);
  void OnLineStartArrow(uint32_t value, const PptComplexData*);
  void OnLineEndArrow(uint32_t value, const PptComplexData*);
  void OnArrowSize(uint32_t value, const PptComplexData*);
  void OnLineFlags(uint32_t value, const PptComplexData*);
  void OnShadowColor(uint32_t value, const PptComplexData*);
  void OnShadowFlags(uint32_t value, const PptComplexData*);

  friend struct PptShapeHandlerTable;

  const CPptColorScheme& m_scheme;
  CPptStream* m_pictures = nullptr;
  PptBlipOffsetLookup m_blipOffset;
  std::map<uint16_t, Property> m_properties;
  bool m_swapFill = false;
  CPptPaintTarget* m_paint = nullptr;
  bool m_readingMasters = false;
  bool m_hasPlaceholder = false;
};

// The fill pattern of an 8 x 8 pattern bitmap (eight rows of 4 bytes), 0 when it is none of the
// known ones.
int PptFillPatternOfBitmap(const std::array<uint8_t, 32>& bitmap);
