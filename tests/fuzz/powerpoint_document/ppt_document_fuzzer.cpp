// The reading of a "PowerPoint Document" stream alone: directory, document-level records,
// colour schemes and master text styles, the atom and picture readers at every top-level record,
// and the shape property tables and text formatting at any depth. Nothing read may crash it or
// make it allocate without bound.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/import/shapes/ppt_blips.h"
#include "formats/powerpoint/import/shapes/ppt_shape_props.h"
#include "formats/powerpoint/import/shapes/ppt_shape_record.h"
#include "formats/powerpoint/import/shapes/ppt_text_props.h"

namespace {

// Resolves colours at every slide so that the scheme in force is used, not only set.
class PptFuzzReader : public CPptReader {
 public:
  using CPptReader::CPptReader;

 protected:
  void ImportSlides() override {
    for (uint32_t reference : {0x08000003u, 0x100001F0u, 0x10FF02F2u}) ResolveColor(reference);
  }
};

// A paint that takes every change and keeps only the cells, so that the handlers run whole.
class PptFuzzPaint : public CPptPaintTarget {
 public:
  void SetCell(PptPaintCell cell, int32_t value) override { cells[static_cast<int>(cell)] = value; }
  int32_t GetCell(PptPaintCell cell) const override { return cells[static_cast<int>(cell)]; }
  void RotateByDegrees(int) override {}
  void SetTextVAlign(int) override {}
  void SetTextAngle(double) override {}
  void SetText(const std::u16string&) override {}
  void SetTextFont(const std::u16string&) override {}
  bool IsShape() const override { return true; }
  void BeginOutline() override {}
  void AddMoveTo(double, double) override {}
  void AddLineTo(double, double) override {}
  void AddSplineStart(double, double, double, double) override {}
  void AddSplineKnot(double, double, double, double) override { knot = true; }
  bool LastRowIsSplineKnot() const override { return knot; }
  void SetSectionFilled() override {}
  void EndOutline() override {}

 private:
  int32_t cells[16] = {};
  bool knot = false;
};

// Every FOPT (0xF00B) of the stream, at any depth, read and applied with the stream itself as the
// picture store; every shape container read whole; and every StyleTextPropAtom and TextRulerAtom.
void PptFuzzShapeProperties(CPptStream& stream, uint64_t end, int depth, CPptShapePropReader& reader) {
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    if (header.type == kOfficeArtSpContainer) {
      PptShapeRecord shape;
      uint32_t blip = 0;
      PptReadShapeRecord(stream, static_cast<uint32_t>(header.End()), PptGroupTransform{}, reader, shape);
      PptChooseShapeKind(shape, reader, blip);
      PptFuzzPaint paint;
      reader.Apply(paint, shape.width, shape.height, false, shape.placeholderType != 0);
      PptSeekTo(stream, header.BodyStart());
    }
    if (header.IsContainer() && depth < kPptMaxNesting) {
      PptFuzzShapeProperties(stream, header.End(), depth + 1, reader);
    } else if (header.type == 0xF00B) {
      reader.Read(stream, header.instance, static_cast<uint32_t>(header.End()), true);
      PptFuzzPaint paint;
      reader.Apply(paint, 100, 50, (header.instance & 1) != 0, (header.instance & 2) != 0);
    } else if (header.type == kPptStyleTextPropAtom) {
      PptReadStyleTextProp(stream, header.length, header.instance + 1u, 0xFFFF);
    } else if (header.type == 4006) {
      PptReadTextRuler(stream, header.length);
    }
    PptSeekTo(stream, header.End());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  PptFuzzReader reader(bytes);
  if (reader.LoadDirectory()) {
    reader.CheckMainMaster();
    reader.ReadDocument();
  }
  CPptStream stream(bytes);
  PptRecordHeader header;
  while (PptNextChild(stream, stream.GetSize(), header)) {
    std::u16string text;
    std::array<uint8_t, 32> bits{};
    stream.Seek(header.offset);
    PptReadTextAtom(stream, text);
    stream.Seek(header.offset);
    PptReadPatternBits(stream, bits);
    PptBlip blip;
    PptReadBlip(stream, header.offset, blip);
    stream.Seek(static_cast<uint32_t>(header.BodyStart()));
    PptReadPropertyString(stream, text, 0, true);
    stream.Seek(static_cast<uint32_t>(header.End()));
  }
  CPptStream shapes(bytes);
  CPptStream pictures(bytes);
  CPptColorScheme scheme;
  CPptShapePropReader properties(scheme);
  properties.SetPictures(&pictures, [&](uint32_t index, uint32_t& offset) {
    offset = index * 16;
    return offset < bytes.size();
  });
  PptFuzzShapeProperties(shapes, shapes.GetSize(), 0, properties);
  return 0;
}
