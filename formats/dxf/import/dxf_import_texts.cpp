/*
 * Turns single-line and multi-line text records into text figures: the decoded string, four corner
 * points, a normal and a height. OnText estimates the width of the text and works out where its
 * baseline starts from the justification, while OnMText takes a direction and a reference width
 * from the record. Both push the container's matrix, apply the extrusion, add the figure and pop
 * again, and both return on unusable numbers before the push.
 */
#include <cmath>

#include "formats/dxf/import/dxf_import.h"

namespace {

bool DxfTextShown(const DxfRecord& record) { return record.Integer(60) == 0 && record.Integer(67) == 0; }

// The "%%" codes of single-line texts: degree, plus-minus and diameter signs, a literal percent.
std::u16string DxfReplacePercentCodes(const std::u16string& text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // At least one character must follow the two signs, so a "%%" at the end of the text is copied
    // as it is. So is an unknown code such as "%%u".
    if (text[i] == u'%' && i + 2 < text.size() && text[i + 1] == u'%') {
      const char16_t code = text[i + 2];
      const char16_t replacement = code == u'd' || code == u'D'   ? u'\u00B0'
                                   : code == u'p' || code == u'P' ? u'\u00B1'
                                   : code == u'c' || code == u'C' ? u'\u2300'
                                   : code == u'%'                 ? u'%'
                                                                  : 0;
      if (replacement != 0) {
        out += replacement;
        // Together with the loop's own step this passes all three characters: "45%%d" becomes 45
        // and a degree sign, and "%%%d" becomes "%d".
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

void DxfImport::OnText(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfTextShown(record)) return;
  const DxfVector p = record.Point(0);
  const double height = record.Number(40);
  const double rotation = record.Number(50);
  const double widthFactor = record.Number(41, 0, 1.0);
  if (!DxfIsFinite(p) || !std::isfinite(height) || !std::isfinite(rotation) || !std::isfinite(widthFactor)) return;
  const std::u16string text = DxfReplacePercentCodes(Decode(record.Text(1)));
  const int32_t generation = record.Integer(71);
  const int32_t horizontal = record.Integer(72);
  const int32_t vertical = record.Integer(73);
  // An estimate of 0.9 of the height per character: ten characters of height 2 make 18. It counts
  // the text after replacement, so a code counts as one character.
  double width = double(text.size()) * widthFactor * height * 0.9;
  DxfVector origin = p;
  if ((horizontal != 0 || vertical != 0) && record.HasPoint(1)) {
    const DxfVector alignment = record.Point(1);
    const DxfVector v = alignment - p;
    const double length = std::hypot(v.x, v.y);
    // For a start at (0, 0) and an alignment point at (6, 0), centred text is 12 wide, since the
    // point marks its middle, and right-aligned text 6.
    if (vertical == 0 && (horizontal == 1 || horizontal == 2) && length > 0.0 && std::isfinite(length)) {
      // The writer gave the start of the baseline and the alignment point: they span the text.
      width = horizontal == 1 ? 2 * length : length;
    } else if (length == 0.0 && DxfIsFinite(alignment) && horizontal != 3 && horizontal != 5) {
      // Only the alignment point is meant: the text stands about it by its justification.
      const double along = horizontal == 1 || horizontal == 4 ? -width / 2 : horizontal == 2 ? -width : 0.0;
      const double up = horizontal == 4 || vertical == 2 ? -height / 2 : vertical == 3 ? -height : 0.0;
      const double radians = rotation * kDxfDegreesToRadians;
      // The offset is turned with the text, so it runs along and across the baseline. Text 18 wide
      // and 2 high, centred and top-aligned at (100, 50) without rotation, has along -9 and up -2
      // and starts at (91, 48).
      origin = {alignment.x + along * std::cos(radians) - up * std::sin(radians),
                alignment.y + along * std::sin(radians) + up * std::cos(radians), alignment.z};
    }
  }
  container->PushMatrix();
  DxfAxes axes;
  const bool extruded = ApplyExtrusion(record, *container, &axes);
  DxfMatrix place;
  // Places the text within the entity's plane only. The z is left out here because the corners
  // already carry it.
  place.Translate(origin.x, origin.y, 0);
  place.Rotate(rotation, 0, 0, 1);
  DxfFigure figure;
  figure.kind = DxfFigureKind::kText;
  figure.text.text = text;
  // Start of the baseline, above it, the far top, the far end of the baseline, before rotation.
  figure.text.corners = {DxfVector{0, 0, origin.z}, DxfVector{0, height, origin.z}, DxfVector{width, height, origin.z},
                         DxfVector{width, 0, origin.z}};
  for (DxfVector& corner : figure.text.corners) place.TransformPoint(corner);
  figure.text.normal = extruded ? axes.z : DxfVector{0, 0, 1};
  figure.text.height = height;
  // The two bits are independent: 2 mirrors the text left to right, 4 turns it upside down, and 6
  // does both.
  figure.text.backwards = (generation & 2) != 0;
  figure.text.upsideDown = (generation & 4) != 0;
  figure.pen = EntityPen(record);
  container->AddFigure(std::move(figure));
  container->PopMatrix();
}

void DxfImport::OnMText(const DxfRecord& record) {
  DxfFigureContainer* container = CurrentContainer();
  if (container == nullptr || !DxfTextShown(record)) return;
  const DxfVector p = record.Point(0);
  const double height = record.Number(40);
  const double reference = record.Number(41);
  // A direction vector takes precedence over the angle, and without either the text runs along x.
  DxfVector xDirection = record.HasPoint(1) ? record.Point(1) : DxfVector{1, 0, 0};
  // Without a direction vector the rotation angle (50) turns the text.
  if (!record.HasPoint(1) && record.Has(50)) {
    const double radians = record.Number(50) * kDxfDegreesToRadians;
    xDirection = {std::cos(radians), std::sin(radians), 0};
  }
  // Also catches a non-finite rotation angle, whose cosine and sine are NaN.
  if (!DxfIsFinite(p) || !DxfIsFinite(xDirection) || !std::isfinite(height) || !std::isfinite(reference)) return;
  if (DxfNormalize(xDirection) == 0.0) xDirection = {1, 0, 0};
  std::string bytes;
  // Long text is split into group 3 pieces, with the rest in group 1. They are joined as bytes and
  // decoded once, so a character cut in two at a border is whole again.
  for (int32_t i = 0; record.Has(3, i); ++i) bytes += record.Text(3, i);
  bytes += record.Text(1);
  container->PushMatrix();
  DxfAxes axes;
  ApplyExtrusion(record, *container, &axes);
  DxfFigure figure;
  figure.kind = DxfFigureKind::kText;
  figure.text.text = Decode(bytes);
  figure.text.multiLine = true;
  figure.text.hasWidth = reference > 0.0;
  // Without a reference width the height serves as a length, so the corners still show the
  // direction; hasWidth tells that it is no real width.
  const DxfVector end = p + xDirection * (reference > 0.0 ? reference : height);
  // The corners span only the top or base line from the insertion point and enclose no area; the
  // height is given separately.
  figure.text.corners = {p, end, end, p};
  // ApplyExtrusion fills the axes even when the record has no extrusion, so no fallback is needed.
  figure.text.normal = axes.z;
  figure.text.height = height;
  figure.text.attachment = record.Integer(71, 0, 1);
  figure.pen = EntityPen(record);
  container->AddFigure(std::move(figure));
  container->PopMatrix();
}
