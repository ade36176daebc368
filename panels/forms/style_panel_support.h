// What the fill and line panels (and the sheet's pages like them) share: the drawing their
// swatches and lengths belong to, the step of a length spin, the painters of the line lists, and
// the check that a typed length holds a number at all.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class CKVDocument;
class CKVFrameView;
class CStyleComboBox;
class QWidget;

// Where a style list of a panel goes: the row (dialog units from the top) right of its label.
struct KVStyleListRow {
  uint32_t id;
  int y;
};
// Places the panel's lists, found by their ids, on their rows.
void PlaceStyleLists(QWidget& panel, std::span<const KVStyleListRow> rows);

// The six lists a line panel or page shows.
struct KVLineStyleLists {
  CStyleComboBox* color;
  CStyleComboBox* pattern;
  CStyleComboBox* weight;
  CStyleComboBox* begin;
  CStyleComboBox* end;
  CStyleComboBox* size;
};
// Gives the line lists their entry painters; entries are drawn only while a list has a document,
// whose palette and line ends they show. The weight list's custom entry shows `customWeight()`
// (-1 for none), the colour list's entries the colour word `lineColor()`.
void SetLineListPainters(const KVLineStyleLists& lists, std::function<int32_t()> customWeight,
                         std::function<uint32_t()> lineColor);

// The drawing view of the active document window; null without one.
CKVFrameView* ActiveDrawingView();
// The drawing the active drawing view shows; null without one.
CKVDocument* ActiveDrawingDocument();
// The length unit lengths are typed and shown in: the active drawing's, millimetres without one.
int ActiveLengthUnit();
// The step of the active drawing view's length spins; 1.0 without a view.
double ActiveLengthStep();

