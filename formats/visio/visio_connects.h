// Glue from a Visio drawing's Connects: which end or control point of one shape (the connector)
// holds to which connection point of another. The model glues through formulas in the end and
// control cells that name the target's point, so the connector follows the shape afterwards.
#pragma once

#include <cstdint>
#include <string_view>

class CKVPlaceObject;
class KVVisioWarnings;

// Part codes of a Connect: on the connector's side 7-9 its begin, 10-12 its end, 100 + n its
// control point n; on the target's side 100 + n its connection point n, anything else the
// shape as a whole.
inline constexpr int32_t kVisioPartBegin = 9;
inline constexpr int32_t kVisioPartEnd = 12;
inline constexpr int32_t kVisioPartFirstRow = 100;

// A code below 1 comes from the cell's name: BeginX and EndX name the ends, Controls.Xn (Yn) and
// Connections.Xn (Yn) row n from 1. The target's side tries the connection rows first. A name
// that says nothing keeps the code.
int32_t VisioFromPart(std::u16string_view cell, int32_t part);
int32_t VisioToPart(std::u16string_view cell, int32_t part);

// Glues the part of `from` to the part of `to` (codes as derived above). A target part that is
// no connection point gets a new point where the glued end or control point stands. False, with
// a warning where the drawing is at fault, when nothing could be glued.
bool GlueVisioConnect(CKVPlaceObject& from, CKVPlaceObject& to, int32_t fromPart, int32_t toPart,
                      KVVisioWarnings& warnings);
