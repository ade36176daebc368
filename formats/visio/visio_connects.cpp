/*
 * Works out which parts of two shapes a connect names and glues them together. VisioFromPart and
 * VisioToPart keep a positive part code and otherwise derive one from the cell name.
 * GlueVisioConnect takes both codes: the first picks an end or a control point of the connector,
 * the second a connection point of the target. When the second names no row, a connection point is
 * added to the target where the glued part stands.
 */
#include "formats/visio/visio_connects.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "formats/visio/visio_number.h"
#include "formats/visio/visio_warnings.h"
#include "model/base/geometry/plane_geometry.h"
#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/object_ids.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/placed/end_points.h"
#include "model/placed/place_object.h"

namespace {

std::u16string Upper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

// The row code of a name holding `prefix` then the row number from 1; nothing without both.
std::optional<int32_t> RowCode(const std::u16string& name, std::u16string_view prefix) {
  const size_t at = name.find(prefix);
  if (at == std::u16string::npos) return std::nullopt;
  const std::u16string_view rest = std::u16string_view(name).substr(at + prefix.size());
  // The digit must follow the prefix directly, so "CONTROLS.XDYN1" is not taken for row 1 of
  // "CONTROLS.X".
  if (rest.empty() || rest.front() < u'0' || rest.front() > u'9') return std::nullopt;
  const int32_t row = ReadVisioInt(rest).value_or(0);
  // Row 1 maps to kVisioPartFirstRow itself. The row is capped before the addition, because a huge
  // row number in the text would otherwise overflow the signed sum.
  return std::min(row, INT32_MAX - (kVisioPartFirstRow - 1)) + (kVisioPartFirstRow - 1);
}

std::optional<int32_t> RowCodeOf(const std::u16string& name, std::u16string_view section) {
  const std::u16string x = std::u16string(section) + u".X";
  const std::u16string y = std::u16string(section) + u".Y";
  if (std::optional<int32_t> code = RowCode(name, x)) return code;
  return RowCode(name, y);
}

// Expects a name already passed through Upper, as the search is case-sensitive.
std::optional<int32_t> EndCode(const std::u16string& name) {
  if (name.find(u"BEGIN") != std::u16string::npos) return kVisioPartBegin;
  if (name.find(u"END") != std::u16string::npos) return kVisioPartEnd;
  return std::nullopt;
}

}  // namespace

// "Controls.X2" gives kVisioPartFirstRow + 1; a name that matches nothing hands `part` back
// unchanged.
int32_t VisioFromPart(std::u16string_view cell, int32_t part) {
  if (part >= 1) return part;
  const std::u16string name = Upper(cell);
  if (std::optional<int32_t> code = EndCode(name)) return *code;
  return RowCodeOf(name, u"CONTROLS").value_or(part);
}

int32_t VisioToPart(std::u16string_view cell, int32_t part) {
  if (part >= 1) return part;
  const std::u16string name = Upper(cell);
  // Connection rows are tried before the ends here, the reverse of VisioFromPart, so a name that
  // fits both counts as a row.
  if (std::optional<int32_t> code = RowCodeOf(name, u"CONNECTIONS")) return *code;
  return EndCode(name).value_or(part);
}

bool GlueVisioConnect(CKVPlaceObject& from, CKVPlaceObject& to, int32_t fromPart, int32_t toPart,
                      KVVisioWarnings& warnings) {
  CKVPaint* connector = from.AsPaint();
  CKVPaint* target = to.AsPaint();
  CKVIdObj* targetIds = to.AsIdObject();
  if (connector == nullptr || target == nullptr || targetIds == nullptr) return false;
  if (connector == target) {
    warnings.AddWarning("A connect glues a shape to itself; it is left out.");
    return false;
  }
  const bool begin = fromPart >= 7 && fromPart <= 9;
  const bool end = fromPart >= 10 && fromPart <= 12;
  const int32_t control = fromPart >= kVisioPartFirstRow ? fromPart - kVisioPartFirstRow : -1;
  // Where the glued part stands now, in world coordinates.
  KV_DPOINT at{0.0, 0.0};
  if (begin || end) {
    // Only a one-dimensional shape with end points has a begin or an end to glue.
    if (!from.IsOneDimensional() || from.GetEndPoints() == nullptr) return false;
    at = begin ? from.GetWorldBegin() : from.GetWorldEnd();
  } else if (control >= 0) {
    CKVControlRow* row = connector->GetControl(control);
    if (row == nullptr) {
      warnings.AddWarning("A connect names control point " + std::to_string(control) +
                          ", which its shape does not have.");
      return false;
    }
    at = {row->x.GetDouble(), row->y.GetDouble()};
    // The control's cells are in the shape's local coordinates; the ends above are already in
    // world coordinates, and a point added below takes `at` in that same form.
    connector->LocalToWorld(at);
  } else {
    return false;
  }
  int32_t point = toPart >= kVisioPartFirstRow ? toPart - kVisioPartFirstRow : -1;
  // Rows count from 0 here, so a target with 3 points accepts 0 to 2.
  if (point >= target->GetConnectionPointCount()) {
    warnings.AddWarning("A connect names connection point " + std::to_string(point) +
                        ", which its target does not have.");
    return false;
  }
  if (point < 0) {
    // The point belongs to the drawing as read, not to an edit anyone could undo.
    const bool scopes = ChangeScopesEnabled();
    ChangeScopesEnabled() = false;
    point = target->AddConnectionPoint(nullptr, at, -1);
    // Puts back the saved value rather than true, so a caller that had scopes switched off keeps
    // them off.
    ChangeScopesEnabled() = scopes;
  }
  // Adding a point can also yield a negative index, and then there is nothing to glue to.
  if (point < 0) return false;
  if (control >= 0) {
    // A control is glued through the target's id, while the ends below take the target object
    // itself.
    return connector->GlueControlToConnection(control, targetIds->GetId(), point, nullptr);
  }
  const KVGlueRequest request{kGlueConnectionPoint, point, &to};
  if (begin) {
    from.GlueBegin(&to, request, true);
  } else {
    from.GlueEnd(&to, request, true);
  }
  return true;
}
