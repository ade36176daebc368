/*
 * Reads units, layers, views and paper layouts, the settings that the entities and the pages later
 * rely on. ApplyHeaderUnits sets the scale that OnVport and OnViewport build into their matrices,
 * so it has to run before them. EntityColour looks up what OnLayer has stored. A layout is put
 * together in steps: OnBlockRecord creates it under its block name, OnLayout finds it by handle
 * and adds name and size, and OnViewport adds views by block name.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include "formats/dxf/import/dxf_import.h"

namespace {

// A name for a viewing direction. OnVport compares the direction as read, without normalising it
// first.
struct DxfStandardView {
  const char16_t* name;
  DxfVector direction;
};

constexpr DxfStandardView kDxfStandardViews[] = {
    {u"Top", {0, 0, 1}},         {u"Left", {-1, 0, 0}},         {u"Right", {1, 0, 0}},
    {u"Bottom", {0, 0, -1}},     {u"Front", {0, -1, 0}},        {u"Back", {0, 1, 0}},
    {u"SW Isometric", {-1, -1, 1}}, {u"SE Isometric", {1, -1, 1}}, {u"NE Isometric", {1, 1, 1}},
    {u"NW Isometric", {-1, 1, 1}},
};

bool DxfViewNameTaken(const std::vector<DxfView>& views, const std::u16string& name) {
  for (const DxfView& view : views) {
    if (view.name == name) return true;
  }
  return false;
}

// Gives "Top (2)" for "Top" and 2. The digits are widened one by one, because std::to_string
// yields narrow characters.
std::u16string DxfNumberedName(const std::u16string& base, int counter) {
  std::u16string name = base + u" (";
  for (char c : std::to_string(counter)) name += char16_t(c);
  return name + u")";
}

// A divisor read from a file: 0, a non-finite value or an absent one counts as 1.
double DxfDivisor(double value) { return value == 0.0 || !std::isfinite(value) ? 1.0 : value; }

}  // namespace

void DxfImport::ApplyHeaderUnits() {
  // Set before the test, so files without linear units, or with a value other than 3 or 4, get
  // this scale and leave m_documentUnit alone.
  m_unitScale = 10.0;
  if (!m_linearUnits) return;
  if (*m_linearUnits == 3 || *m_linearUnits == 4) {
    m_unitScale = 254.0;
    m_documentUnit = *m_linearUnits == 3 ? 4 : 5;
  }
}

void DxfImport::OnLayer(const DxfRecord& record) {
  DxfLayerRecord layer;
  const std::u16string name = NameOf(record);
  if (!name.empty()) {
    int32_t colour = record.Integer(62, 0, 7);
    // A negative number means the layer is switched off, and its size is still the colour: -3
    // gives a hidden layer of colour 3.
    if (colour < 0) {
      layer.visible = false;
      // The negation of the smallest integer is not one.
      colour = colour == INT32_MIN ? 7 : -colour;
    }
    layer.colour = colour;
    if (record.Has(290)) layer.printable = record.Integer(290) != 0;
    layer.name = name;
  }
  // A record without a name is stored too, with the defaults of the layer type.
  m_layers.push_back(std::move(layer));
}

// Settles the colour in the order entity, layer, default 7. The result 0 is kept for by-block,
// which PlaceInsert replaces with the colour of the insert.
uint32_t DxfImport::EntityColour(const DxfRecord& record) const {
  // Presence is asked for separately, because a missing number means by-layer while a stored 0
  // means by-block.
  const bool present = record.Has(62);
  int32_t number = record.Integer(62);
  if (!present || number == 256) {
    const std::u16string layerName = Decode(record.Text(8));
    const DxfLayerRecord* found = nullptr;
    for (const DxfLayerRecord& layer : m_layers) {
      if (layer.name == layerName) {
        found = &layer;
        break;
      }
    }
    number = found != nullptr ? found->colour : 7;
    // A layer cannot be by-block; passing 0 on would let an insert recolour the entity.
    if (number == 0) number = 7;
  } else if (number == 0) {
    return 0;
  }
  return ColourWord(number);
}

// Builds the matrix without the unit scale, which the callers add at the end. A direction that is
// zero or not finite leaves just the turned y axis.
DxfMatrix DxfImport::BuildViewMatrix(const DxfRecord& record) const {
  DxfMatrix matrix;
  // Drawing y points up, picture y down.
  matrix.Scale(1, -1, 1);
  const DxfVector direction = record.HasPoint(6) ? record.Point(6) : DxfVector{0, 0, 1};
  const DxfVector target = record.Point(7);
  DxfVector normal = direction;
  if (DxfNormalize(normal) == 0.0 || !DxfIsFinite(normal)) return matrix;
  const DxfAxes axes = ComputeArbitraryAxes(normal);
  // The eye stands at the target plus the direction as stored; the normalised copy serves only to
  // find the up axis.
  matrix.LookAt(target + direction, target, axes.y);
  const double twist = record.Number(51);
  if (twist != 0.0 && std::isfinite(twist)) {
    const DxfAxes columns = matrix.GetAxes();
    // The z parts of the three columns are the line of sight in drawing coordinates, so the twist
    // turns the picture about it.
    matrix.Rotate(twist, columns.x.z, columns.y.z, columns.z.z);
  }
  return matrix;
}

void DxfImport::OnVport(const DxfRecord& record) {
  if (!record.Has(2)) return;
  DxfView view;
  view.name = NameOf(record);
  view.matrix = BuildViewMatrix(record);
  const DxfVector direction = record.Point(6);
  for (const DxfStandardView& standard : kDxfStandardViews) {
    if (standard.direction == direction) view.name = standard.name;
  }
  const std::u16string base = view.name;
  // The number is always put on the base name, so repeats become "Top (2)" and "Top (3)", not "Top
  // (2) (3)".
  for (int counter = 2; DxfViewNameTaken(m_views, view.name); ++counter) view.name = DxfNumberedName(base, counter);
  view.matrix.Scale(m_unitScale, m_unitScale, m_unitScale);
  m_views.push_back(std::move(view));
}

void DxfImport::OnBlockRecord(const DxfRecord& record) {
  const std::u16string name = NameOf(record);
  // Looks for the text anywhere in the name, so numbered paper spaces such as "*Paper_Space0"
  // count as well.
  if (name.find(u"*Paper_Space") == std::u16string::npos) return;
  m_layouts[name].handle = Decode(record.Text(340));
}

void DxfImport::OnLayout(const DxfRecord& record) {
  const std::u16string handle = Decode(record.Text(5));
  double width = record.Number(44);
  double height = record.Number(45);
  const int32_t rotation = record.Integer(73);
  if (rotation == 1 || rotation == 3) std::swap(width, height);
  // A drawing scale of 1 (142) to 2 (143) gives 2: a sheet of 210 by 297 with rotation 1 is first
  // swapped to 297 by 210 and becomes 594 by 420.
  const double factor = record.Number(143, 0, 1.0) / DxfDivisor(record.Number(142, 0, 1.0));
  for (auto& [name, layout] : m_layouts) {
    if (layout.handle != handle) continue;
    // The second group 1 is the layout's name; the first belongs to the plot settings that precede
    // it.
    layout.name = Decode(record.Text(1, 1));
    layout.width = width * factor;
    layout.height = height * factor;
  }
}

void DxfImport::OnViewport(const DxfRecord& record) {
  // Viewport 1 stands for the sheet itself, not for a view on it.
  if (record.Integer(69) == 1) return;
  // Outside a block the viewport belongs to the plain paper space. Its layout must exist by now,
  // or the viewport is dropped.
  const std::u16string owner = m_inBlock ? m_currentBlock : u"*Paper_Space";
  const auto layout = m_layouts.find(owner);
  if (layout == m_layouts.end()) return;
  const double paperWidth = record.Number(40);
  const double paperHeight = record.Number(41);
  const double viewHeight = record.Number(45);
  // A viewport that shows nothing (no height) or cannot be sized is left out.
  if (!(viewHeight > 0.0) || !(paperHeight > 0.0) || !std::isfinite(viewHeight) || !std::isfinite(paperHeight) ||
      !std::isfinite(paperWidth))
    return;
  DxfView view;
  view.matrix = BuildViewMatrix(record);
  const DxfVector centre = record.Point(0);
  // The width follows from the shape of the viewport: 200 by 100 on paper with a view height of 50
  // shows 100 by 50, so centre (0, 0) gives -50, -25, 50, 25.
  view.extents[0] = centre.x - viewHeight * paperWidth / paperHeight / 2;
  view.extents[1] = centre.y - viewHeight / 2;
  view.extents[2] = centre.x + viewHeight * paperWidth / paperHeight / 2;
  view.extents[3] = centre.y + viewHeight / 2;
  view.centreX = centre.x;
  view.centreY = centre.y;
  double scale = paperHeight / viewHeight;
  // Scales from 0.1 up to but not including 2 go into the matrix; others are kept in view.scale
  // and the matrix gets 1. Paper height 100 gives 1.25 for view height 80, which goes into the
  // matrix, and 2 for view height 50, which does not.
  if (scale >= 2.0 || scale < 0.1) {
    view.scale = scale;
    scale = 1.0;
  }
  view.matrix.Scale(scale * m_unitScale, scale * m_unitScale, scale * m_unitScale);
  layout->second.views.push_back(std::move(view));
}
