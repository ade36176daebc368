/*
 * Implements the members of the script class SHAPE on top of CKVPaint. The script engine calls a
 * handler without arguments; the handler builds a KVScriptCall with its argument count, takes the
 * object and the arguments from it, and hands the result back through it. A writing handler makes
 * its checks first and then opens a ShapeScriptWrite around the change, so a refused call usually
 * opens no scope. Templates turn one body into several handlers, for example for X and Y.
 * BuildShapeClass ties the script names to the handlers, and RegisterShapeScriptClass starts it.
 */
#include "model/document/scripts/shape_script.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/document/scripts/container_script_members.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/document/scripts/dpoint_script.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/cells/hyperlink.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/document/scripts/shape_script_parts.h"
#include "model/document/containers/style.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"

// The handlers are file-local; the namespace keeps their short names apart from the other files
// compiled with this one.
namespace kvshapescript {
namespace {

// Handlers see the object as a CKVPaint, which is why those that return a drawable cast it to
// CKVPaint first.
CKVPaint& Paint(KVScriptCall& call) { return call.Self<CKVPaint>(); }

// A free cell: no formula, or one the program generated.
bool IsFreeForScript(const CKVProperty& cell) {
  // A formula written by a user fails both tests, and SetSize then leaves the cell alone instead
  // of overwriting its result.
  return !cell.HasFormula() || cell.HasLinkFormula();
}

// Pin and end-point cells hold coordinates of the parent, while the moving methods used below
// expect world coordinates or world offsets. An object without a parent owner gets its point back
// unchanged, since its coordinates need no conversion.
KV_DPOINT ParentToWorldPoint(CKVPlaceObject& object, KV_DPOINT point) {
  if (CKVPaintOwner* parent = object.GetParentOwner()) return parent->LocalToWorldPoint(point);
  return point;
}

// ---- placement and identity ----

void GetObjType() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  int32_t type = 1;
  // The order of the tests decides the answer: a drawable that passes both AsSmartConnector and
  // AsConnector reports 4, not 3. The drawable's own type code is used only when none of the four
  // casts succeeds, and a code of 0 is reported as 1.
  if (paint.AsSmartConnector() != nullptr) {
    type = 4;
  } else if (paint.AsConnector() != nullptr) {
    type = 3;
  } else if (paint.AsGroup() != nullptr) {
    type = 2;
  } else if (paint.AsOlePaint() != nullptr) {
    type = 9;
  } else if (paint.GetObjectType() != 0) {
    type = paint.GetObjectType();
  }
  call.ReturnLong(type);
}

void GetId() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetId());
}
void GetSubId() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetSubId());
}
void GetLayer() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetLayer());
}
void SetLayer() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t layer = call.Long(0);
  ShapeScriptWrite write(paint);
  paint.SetLayerIfPresent(layer);
}

// One body serves NAME and DESC: true reads the name cell, false the description cell.
template <bool kName>
void GetNameText() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  call.ReturnText(kName ? paint.GetNameCell().GetText() : paint.GetDescriptionCell().GetText());
}
// The counterpart of GetNameText with the same flag; the null history keeps the change out of
// undo.
template <bool kName>
void SetNameText() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const std::u16string text = call.Text(0);
  ShapeScriptWrite write(paint);
  if (kName) {
    paint.SetName(nullptr, text);
  } else {
    paint.SetDescription(nullptr, text);
  }
}

void GetHyperlink() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetHyperlinkCell().GetValue());
}
void SetHyperlink() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t link = call.Long(0);
  ShapeScriptWrite write(paint);
  paint.GetHyperlinkCell().SetInt(link);
}

void GetIs1D() {
  KVScriptCall call(0);
  call.ReturnBoolean(Paint(call).IsOneDimensional());
}
void SetIs1D() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const bool wanted = call.Boolean(0);
  // Writing the present state does nothing, so the conversion does not run again on a drawable
  // that already has the wanted form.
  if (wanted == paint.IsOneDimensional()) return;
  ShapeScriptWrite write(paint);
  if (wanted) {
    paint.MakeOneDimensional(nullptr);
  } else {
    paint.MakeTwoDimensional(nullptr);
  }
}

// A double cell of the placement, read as it stands.
template <CKVDoubleProp& (CKVPlaceObject::*Cell)()>
void GetPlacementDouble() {
  // The cell getter is a template argument, so one body covers the size, angle, pin and local pin
  // properties without a lookup at run time.
  KVScriptCall call(0);
  call.ReturnDouble((Paint(call).*Cell)().GetDouble());
}

// WIDTH and HEIGHT: a size that is negative or no number, a cell bound by a user formula, a
// lock or a locked value refuses the change.
template <bool kWidth>
void SetSize() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVDoubleProp& cell = kWidth ? paint.GetWidthCell() : paint.GetHeightCell();
  // The test is written as a negated comparison because any comparison with NaN is false: "value <
  // 0.0" would let NaN through. So -1 and NaN are refused and 0 is accepted. The lock number
  // passed is 5 for the width and 6 for the height.
  if (!(value >= 0.0) || !IsFreeForScript(cell) || paint.IsLocked(kWidth ? 5 : 6) ||
      cell.IsValueLocked()) {
    return;
  }
  ShapeScriptWrite write(paint);
  if (kWidth) {
    paint.SetWidth(nullptr, value);
  } else {
    paint.SetHeight(nullptr, value);
  }
}

void SetAngle() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double angle = call.Double(0);
  // A drawable that may not rotate ignores the write silently; the script gets no error and no
  // result to tell it so.
  if (!paint.CanRotate()) return;
  ShapeScriptWrite write(paint);
  paint.SetAngle(nullptr, angle);
}

// GPINX and GPINY move the drawable along its parent's axes.
template <bool kX>
void SetPin() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVDoubleProp& cell = kX ? paint.GetPinXCell() : paint.GetPinYCell();
  // Two separate protections are asked: the locked value of the cell and the drawable's move lock,
  // number 3 for X and 4 for Y. Either one is enough to refuse the move.
  if (cell.IsValueLocked() || paint.IsLocked(kX ? 3 : 4)) return;
  ShapeScriptWrite write(paint);
  const KV_DPOINT pin{paint.GetPinXCell().GetDouble(), paint.GetPinYCell().GetDouble()};
  // The other coordinate keeps its present value. With the pin at (2, 3), writing 5 to GPINX makes
  // the target (5, 3).
  const KV_DPOINT target = kX ? KV_DPOINT{value, pin.y} : KV_DPOINT{pin.x, value};
  const KV_DPOINT from = ParentToWorldPoint(paint, pin);
  const KV_DPOINT to = ParentToWorldPoint(paint, target);
  // MoveBy takes a world offset, so both points are converted and then subtracted. For a move from
  // (2, 3) to (5, 3) in an unturned, unscaled parent that is (3, 0); in a parent turned by a
  // quarter the same change lies along the world's Y axis.
  paint.MoveBy({to.x - from.x, to.y - from.y}, nullptr);
}

// True reads the X flip cell and false the Y one; the setter below uses the same flag.
template <bool kX>
void GetFlip() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  call.ReturnBoolean(kX ? paint.GetFlipXCell().GetBool() : paint.GetFlipYCell().GetBool());
}
template <bool kX>
void SetFlip() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const bool wanted = call.Boolean(0);
  const bool current = kX ? paint.GetFlipXCell().GetBool() : paint.GetFlipYCell().GetBool();
  // The flip methods are not told the wanted state, they turn the drawable over. Without this
  // test, writing the value it already has would flip it away from that value.
  if (wanted == current) return;
  ShapeScriptWrite write(paint);
  if (kX) {
    paint.FlipHorizontal(nullptr, false);
  } else {
    paint.FlipVertical(nullptr, false);
  }
}

// LPINX and LPINY: the pin moves to another point of the object, which stays in place.
template <bool kX>
void SetLocalPin() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVDoubleProp& local = kX ? paint.GetLocPinXCell() : paint.GetLocPinYCell();
  CKVDoubleProp& pin = kX ? paint.GetPinXCell() : paint.GetPinYCell();
  // Moving the pin inside the object while the object stays in place changes the local pin and the
  // pin in the parent together, so a lock on either value refuses the write.
  if (local.IsValueLocked() || pin.IsValueLocked()) return;
  ShapeScriptWrite write(paint);
  // MovePinTo wants a complete point: the written coordinate is combined with the present value of
  // the other one. Writing 4 to LPINX with a local pin of (1, 2) asks for (4, 2).
  const KV_DPOINT point{kX ? value : paint.GetLocPinXCell().GetDouble(),
                        kX ? paint.GetLocPinYCell().GetDouble() : value};
  paint.MovePinTo(point, nullptr);
}

// BEGINX ... ENDY: end-point values of a 1-D drawable.
enum EndCoordinate { kBeginXCoord, kBeginYCoord, kEndXCoord, kEndYCoord };

// Gives null for a two-dimensional drawable and for one without end points. GetEnd turns that into
// 0.0 and SetEnd into a write that does nothing. The pointer leads into the drawable's own
// end-point record, so it is used at once and not kept.
CKVDoubleProp* EndCell(CKVPaint& paint, EndCoordinate which) {
  CKVEndPoints* ends = paint.GetEndPoints();
  if (!paint.IsOneDimensional() || ends == nullptr) return nullptr;
  switch (which) {
    case kBeginXCoord:
      return &ends->beginX;
    case kBeginYCoord:
      return &ends->beginY;
    case kEndXCoord:
      return &ends->endX;
    case kEndYCoord:
      return &ends->endY;
  }
  // Reached only by a value outside the four enumerators.
  return nullptr;
}

template <EndCoordinate kWhich>
void GetEnd() {
  KVScriptCall call(0);
  CKVDoubleProp* cell = EndCell(Paint(call), kWhich);
  call.ReturnDouble(cell != nullptr ? cell->GetDouble() : 0.0);
}
template <EndCoordinate kWhich>
void SetEnd() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  const bool begin = kWhich == kBeginXCoord || kWhich == kBeginYCoord;
  const bool x = kWhich == kBeginXCoord || kWhich == kEndXCoord;
  CKVDoubleProp* cell = EndCell(paint, kWhich);
  // The lock number is 8 for the begin point and 9 for the end point, whichever coordinate is
  // written.
  if (cell == nullptr || cell->IsValueLocked() || paint.IsLocked(begin ? 8 : 9)) return;
  // The enumerators stand in X, Y pairs, and this arithmetic relies on it: kEndXCoord is 2 and its
  // partner kEndYCoord is 3, so an X adds 1 and a Y subtracts 1. The partner cannot be null here,
  // because EndCell has just accepted the same drawable. Reordering the enum would break this
  // line.
  CKVDoubleProp* other = EndCell(paint, static_cast<EndCoordinate>(x ? kWhich + 1 : kWhich - 1));
  const KV_DPOINT parentPoint =
      x ? KV_DPOINT{value, other->GetDouble()} : KV_DPOINT{other->GetDouble(), value};
  // The script writes the point in the parent's coordinates, but the end-point methods take world
  // coordinates. Both coordinates have to be converted together, since a turned parent mixes X and
  // Y.
  const KV_DPOINT world = ParentToWorldPoint(paint, parentPoint);
  ShapeScriptWrite write(paint);
  if (begin) {
    paint.SetBeginPoint(world.x, world.y, nullptr);
  } else {
    paint.SetEndPoint(world.x, world.y, nullptr);
  }
}

// True reads the begin point's connection and false the end point's. Zero is the answer for a
// two-dimensional drawable or one without glue information.
template <bool kBegin>
void GetConnectObj() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  CKVGlueInfo* glue = paint.IsOneDimensional() ? paint.GetGlueInfo() : nullptr;
  call.ReturnLong(
      glue == nullptr ? 0 : (kBegin ? glue->connectObjBegin : glue->connectObjEnd).GetInt());
}
// Connects one end to another drawable of the same page. An id that the page does not find leaves
// the present connection as it was, and so does a drawable that is on no page.
template <bool kBegin>
void SetConnectObj() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t id = call.Long(0);
  CKVPage* page = paint.GetPage();
  CKVGlueInfo* glue = paint.GetGlueInfo();
  if (page == nullptr || glue == nullptr) return;
  CKVPaint* target = page->FindPaintById(id);
  // A drawable cannot be connected to itself.
  if (target == nullptr || target == &paint) return;
  ShapeScriptWrite write(paint);
  // The method sets the object and the connection type together, so the type stored for this end
  // is passed back in and only the object changes. SetConnectType does the opposite and passes the
  // stored object.
  if (kBegin) {
    paint.SetConnectTypeBegin(id, glue->connectTypeBegin.GetByte(), nullptr);
  } else {
    paint.SetConnectTypeEnd(id, glue->connectTypeEnd.GetByte(), nullptr);
  }
}
template <bool kBegin>
void GetConnectType() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  CKVGlueInfo* glue = paint.IsOneDimensional() ? paint.GetGlueInfo() : nullptr;
  call.ReturnLong(
      glue == nullptr ? 0 : (kBegin ? glue->connectTypeBegin : glue->connectTypeEnd).GetByte());
}
// Changes how an end is connected while keeping the object it is connected to. The script's number
// is cut to its low 8 bits, so 257 is stored as 1.
template <bool kBegin>
void SetConnectType() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t type = call.Long(0);
  CKVGlueInfo* glue = paint.GetGlueInfo();
  if (!paint.IsOneDimensional() || glue == nullptr) return;
  ShapeScriptWrite write(paint);
  if (kBegin) {
    paint.SetConnectTypeBegin(glue->connectObjBegin.GetInt(), static_cast<uint8_t>(type), nullptr);
  } else {
    paint.SetConnectTypeEnd(glue->connectObjEnd.GetInt(), static_cast<uint8_t>(type), nullptr);
  }
}

// ---- text ----

void GetTextValue() {
  KVScriptCall call(0);
  call.ReturnText(Paint(call).GetTextBlock()->GetText());
}
void SetTextValue() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const std::u16string text = call.Text(0);
  CKVText* block = paint.GetTextBlock();
  ShapeScriptWrite write(paint);
  // The length goes along with the pointer and is counted in UTF-16 units: a character outside the
  // basic plane counts as two.
  block->SetText(text.data(), static_cast<int32_t>(text.size()), nullptr);
}

// A text range of the format members: 1-based position, a count of 0 or less to the end.
bool TextRange(CKVText& text, int32_t position, int32_t count, int32_t& start, int32_t& end) {
  const int32_t length = text.GetTextLength();
  // With an empty text the length is 0 and no position passes. On failure start and end are left
  // untouched, and the callers return without opening a change scope.
  if (position < 1 || position > length) return false;
  start = position - 1;
  // The result is a zero-based range whose end is excluded. In a text of 10, position 3 with count
  // 4 gives 2 to 6, while count 0 or count 20 gives 2 to 10. The count is compared with what is
  // left before it is added, so a huge count cannot overflow the sum.
  end = count <= 0 || count > length - start ? length : start + count;
  return true;
}

// Takes position, count, four colour components and a flag for no colour; ScriptCharColorWord
// decides from the components which colour model is meant.
void SetCharColor() {
  KVScriptCall call(7);
  CKVPaint& paint = Paint(call);
  const int32_t position = call.Long(0);
  const int32_t count = call.Long(1);
  const KV_COLOR color(
      ScriptCharColorWord(call.Long(2), call.Long(3), call.Long(4), call.Long(5), call.Boolean(6)));
  CKVText& text = *paint.GetTextBlock();
  KVTextFormatRequest request;
  request.kind = 158;
  if (!TextRange(text, position, count, request.start, request.end)) return;
  // The request keeps only the address of the local colour, which therefore has to live until
  // ApplyCharFormat has returned.
  request.color = &color;
  ShapeScriptWrite write(paint);
  text.ApplyCharFormat(request);
}

// True counts paragraph rows and false character rows, as in the other row templates below.
template <bool kParagraphs>
void TextRowCount() {
  KVScriptCall call(0);
  CKVText& text = *Paint(call).GetTextBlock();
  call.ReturnLong(kParagraphs ? text.GetParagraphRowCount() : text.GetCharacterRowCount());
}
void ParagraphObject() {
  KVScriptCall call(1);
  // Scripts number the rows from 1 and the text block from 0, hence the subtraction here and in
  // CharacterObject.
  call.ReturnObject(Paint(call).GetTextBlock()->GetParagraphRow(call.Long(0) - 1), "PARAGRAPH");
}
void CharacterObject() {
  KVScriptCall call(1);
  call.ReturnObject(Paint(call).GetTextBlock()->GetCharacterRow(call.Long(0) - 1), "CHARACTER");
}

// REMOVEPARAGRAPH and REMOVECHARACTER: the row's characters go to its neighbour, the previous
// row or, for the first, the next; the last row stays.
template <bool kParagraphs>
void RemoveTextRow() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t number = call.Long(0);
  CKVText& text = *paint.GetTextBlock();
  const int32_t count = kParagraphs ? text.GetParagraphRowCount() : text.GetCharacterRowCount();
  // The last remaining row is kept because its characters would have no neighbour to go to. Both
  // this case and a number out of range answer 0 and change nothing.
  if (number < 1 || number > count || count == 1) {
    call.ReturnLong(0);
    return;
  }
  const int32_t index = number - 1;
  // Number 1 gives index 0 and neighbour 1; number 3 gives index 2 and neighbour 1. The test above
  // has made sure that there are at least two rows, so the neighbour exists.
  const int32_t neighbour = index == 0 ? 1 : index - 1;
  {
    // The inner block closes the change scope before the new row count is read and returned.
    ShapeScriptWrite write(paint);
    if (kParagraphs) {
      CKVParagraphRow* row = text.GetParagraphRow(index);
      CKVParagraphRow* next = text.GetParagraphRow(neighbour);
      // The neighbour takes over the characters before the row is deleted, because the count has
      // to be read from the row while it still exists and both indexes still hold. With rows of 4
      // and 6 characters, removing the first sets the second to 10 and then deletes row 0.
      text.SetParagraphCount(next, next->GetCount() + row->GetCount(), nullptr);
      text.DeleteParagraphRow(index, nullptr);
    } else {
      CKVCharacterRow* row = text.GetCharacterRow(index);
      CKVCharacterRow* next = text.GetCharacterRow(neighbour);
      // Same order as for paragraphs: first the neighbour's new count, then the deletion.
      text.SetCharacterCount(next, next->GetCount() + row->GetCount(), nullptr);
      text.DeleteCharacterRow(index, nullptr);
    }
  }
  // At least one row is left after a removal, so a script can tell success from the 0 of a refused
  // call.
  call.ReturnLong(kParagraphs ? text.GetParagraphRowCount() : text.GetCharacterRowCount());
}

// Finds the row that holds a character. The position counts from 1 and so does the answer; 0 means
// that the position lies outside the text or that no row was found.
template <bool kParagraphs>
void TextRowIndex() {
  KVScriptCall call(1);
  CKVText& text = *Paint(call).GetTextBlock();
  const int32_t position = call.Long(0);
  if (position < 1 || position > text.GetTextLength()) {
    call.ReturnLong(0);
    return;
  }
  const int32_t row =
      kParagraphs ? text.FindParagraphRowAt(position - 1) : text.FindCharacterRowAt(position - 1);
  // The search counts from 0 and reports a miss with a negative number: row 0 becomes 1, and -1
  // becomes 0.
  call.ReturnLong(row < 0 ? 0 : row + 1);
}

// Tells TextFormatMember how to read the third script argument and which field of the request
// receives it.
enum class TextValue { kDouble, kInteger, kStyle };

// The format members: position, count, value; a request of `kKind` over the range.
template <int32_t kKind, bool kParagraph, TextValue kValue>
void TextFormatMember() {
  KVScriptCall call(3);
  CKVPaint& paint = Paint(call);
  const int32_t position = call.Long(0);
  const int32_t count = call.Long(1);
  CKVText& text = *paint.GetTextBlock();
  KVTextFormatRequest request;
  request.kind = kKind;
  // The range is checked before the third argument is read, so a bad position ends the call
  // without touching the text.
  if (!TextRange(text, position, count, request.start, request.end)) return;
  // The template argument is fixed for each instantiation, so exactly one of these three lines
  // fills in the request.
  if (kValue == TextValue::kDouble) request.doubleValue = call.Double(2);
  if (kValue == TextValue::kInteger) request.intValue = call.Long(2);
  // The style value keeps its low 8 bits, which move to the third byte, and the lowest byte is set
  // to 255. A style of 3 gives 3 * 65536 + 255 = 196863, or 0x0300FF.
  if (kValue == TextValue::kStyle) request.intValue = ((call.Long(2) & 0xFF) << 16) + 255;
  ShapeScriptWrite write(paint);
  // Paragraph formats and character formats go through different methods of the text block; the
  // flag has to fit the request's kind in the registration below.
  if (kParagraph) {
    text.ApplyRangeFormat(request);
  } else {
    text.ApplyCharFormat(request);
  }
}

void SetCharHyperlink() {
  KVScriptCall call(3);
  CKVPaint& paint = Paint(call);
  const int32_t position = call.Long(0);
  const int32_t count = call.Long(1);
  const int32_t link = call.Long(2);
  CKVDocument* document = DocumentOf(paint.GetDocument());
  // A link other than 0 must exist in the document's hyperlink book, so a drawable without a
  // document refuses it. Link 0 is accepted without a lookup.
  if (link != 0 && (document == nullptr || document->GetHyperlinkBook().FindLink(link) == nullptr))
    return;
  CKVText& text = *paint.GetTextBlock();
  KVTextFormatRequest request;
  request.kind = 162;
  if (!TextRange(text, position, count, request.start, request.end)) return;
  request.intValue = link;
  ShapeScriptWrite write(paint);
  text.ApplyCharFormat(request);
}

// ---- locks, display cells and behaviour ----

template <KVPropertyId kId>
void GetBoolCell() {
  KVScriptCall call(0);
  // The property id is a template argument, so this one getter answers for the lock cells and the
  // display cells alike.
  call.ReturnBoolean(Paint(call).GetBoolById(kId));
}
// Locks are written through SetLock, whereas the display flags use SetDisplayCell with its own
// cell lookup.
template <KVPropertyId kId>
void SetLockCell() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const bool value = call.Boolean(0);
  ShapeScriptWrite write(paint);
  paint.SetLock(nullptr, kId, value);
}
template <KVPropertyId kId>
void SetDisplayCell() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const bool value = call.Boolean(0);
  // SetBoolValue needs the cell itself. A drawable that has no cell for this id ignores the write,
  // and no scope is opened for it.
  CKVProperty* cell = paint.GetPropertyCell(kId, 0, 0, nullptr);
  if (cell == nullptr) return;
  ShapeScriptWrite write(paint);
  paint.SetBoolValue(cell, kId, value, nullptr, 0);
}

void GetResizeBehaviour() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetResizeBehaviourCell().GetValue());
}
void SetResizeBehaviour() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t value = call.Long(0);
  ShapeScriptWrite write(paint);
  // The number is narrowed to one byte, so 256 arrives as 0.
  paint.SetResizeBehaviour(nullptr, static_cast<uint8_t>(value), 0);
}

void GetDblClick() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetDblClickCell().GetValue());
}
void SetDblClick() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  // The narrowing comes before the test for 9, so a script value of 265 is treated as 9 too.
  const uint8_t code = static_cast<uint8_t>(call.Long(0));
  // Running an action needs an action to run.
  if (code == 9 && paint.GetActionCount() == 0) return;
  ShapeScriptWrite write(paint);
  // The stored action number may point past the end of the action list. It is then set back to 0
  // before the code is stored: with two actions, a stored 4 becomes 0 and a stored 2 stays.
  if (code == 9 && paint.GetActionCount() < paint.GetActionDblClickCell().GetValue()) {
    paint.GetActionDblClickCell().SetByte(0);
  }
  paint.GetDblClickCell().SetByte(code);
}
void GetDblClickAction() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetActionDblClickCell().GetValue());
}
void SetDblClickAction() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t number = call.Long(0);
  // The highest number allowed is the action count itself, as actions are numbered from 1 for
  // scripts. Zero is accepted as well; it is the value SetDblClick falls back to.
  if (number < 0 || number > paint.GetActionCount()) return;
  ShapeScriptWrite write(paint);
  paint.GetActionDblClickCell().SetByte(static_cast<uint8_t>(number));
}

// ---- drawing attributes ----

template <void (CKVDrawPaint::*Setter)(CKVCommandHistory*, int32_t)>
void SetDrawAttribute() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t value = call.Long(0);
  // Line, fill and shadow settings belong to CKVDrawPaint. Other drawables ignore the write, and
  // the setter to call comes in as a template argument.
  CKVDrawPaint* draw = paint.AsDrawPaint();
  if (draw == nullptr) return;
  ShapeScriptWrite write(paint);
  (draw->*Setter)(nullptr, value);
}
// Reads through the property id, so unlike SetDrawAttribute it needs no cast to CKVDrawPaint.
template <KVPropertyId kId>
void GetLongCell() {
  KVScriptCall call(0);
  call.ReturnLong(Paint(call).GetLongById(kId));
}

template <int32_t (CKVArrowDrawPaint::*Getter)() const>
void GetLineEndValue() {
  KVScriptCall call(0);
  CKVArrowDrawPaint* arrow = Paint(call).AsArrowDrawPaint();
  // A drawable that is not a CKVArrowDrawPaint answers -2 here, while GetRoundCorners answers 0.0
  // in the same case.
  call.ReturnLong(arrow != nullptr ? (arrow->*Getter)() : -2);
}
// Serves the begin, the end and the size of the line ends; a drawable of another kind is left
// unchanged.
template <void (CKVArrowDrawPaint::*Setter)(CKVCommandHistory*, int32_t)>
void SetLineEndValue() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t value = call.Long(0);
  CKVArrowDrawPaint* arrow = paint.AsArrowDrawPaint();
  if (arrow == nullptr) return;
  ShapeScriptWrite write(paint);
  (arrow->*Setter)(nullptr, value);
}
void GetRoundCorners() {
  KVScriptCall call(0);
  CKVArrowDrawPaint* arrow = Paint(call).AsArrowDrawPaint();
  call.ReturnDouble(arrow != nullptr ? arrow->GetCornersRounding() : 0.0);
}
void SetRoundCorners() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double radius = call.Double(0);
  CKVArrowDrawPaint* arrow = paint.AsArrowDrawPaint();
  if (arrow == nullptr) return;
  ShapeScriptWrite write(paint);
  arrow->SetCornersRounding(nullptr, radius);
}

// Applies a document style by name and tells the script whether it did. False means that the
// drawable takes no style or that the name is not among the document's styles; nothing is changed
// then.
void SetStyle() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const std::u16string name = call.Text(0);
  CKVDrawPaint* draw = paint.AsDrawPaint();
  CKVDocument* document = DocumentOf(paint.GetDocument());
  if (draw == nullptr) {
    call.ReturnBoolean(false);
    return;
  }
  // An empty name is valid and leaves this pointer null, so ApplyStyle is called with no style. A
  // name that is given must be found, which also makes a drawable without a document answer false
  // for it.
  const CKVStyle* style = nullptr;
  if (!name.empty()) {
    style = document != nullptr ? document->GetStyles().FindByName(name) : nullptr;
    if (style == nullptr) {
      call.ReturnBoolean(false);
      return;
    }
  }
  {
    // The block commits the change before the answer is handed back to the script.
    ShapeScriptWrite write(paint);
    draw->ApplyStyle(style, nullptr);
  }
  call.ReturnBoolean(true);
}

// ---- related objects ----

void GetDocumentObject() {
  KVScriptCall call(0);
  call.ReturnObject(Paint(call).GetDocument(), "DOCUMENT");
}
void GetPageObject() {
  KVScriptCall call(0);
  call.ReturnObject(Paint(call).GetPage(), "PAGE");
}
// The group that holds the drawable; Nothing when a page holds it directly (PAGE gives that).
void GetParentObject() {
  KVScriptCall call(0);
  CKVObject* parent = Paint(call).GetParent();
  CKVGroup* group = parent != nullptr ? parent->AsGroup() : nullptr;
  // A group has CKVMasterGroup and CKVPaint among its bases, and their addresses can differ. The
  // cast makes sure that the pointer given out as SHAPE is the CKVPaint one, which Paint later
  // reads back.
  call.ReturnObject(group != nullptr ? static_cast<CKVPaint*>(group) : nullptr, "SHAPE");
}

// Copies the content of another drawable into this one. The argument has to be a SHAPE of the same
// kind code, and copying a drawable onto itself is refused; these cases answer false without
// opening a scope.
void Equal() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  CKVPaint* other = call.Object<CKVPaint>(0, "SHAPE");
  if (other == nullptr || other == &paint || other->GetKindCode() != paint.GetKindCode()) {
    call.ReturnBoolean(false);
    return;
  }
  // Declared outside the block so that the result outlives the change scope and is returned after
  // the commit.
  bool copied = false;
  {
    ShapeScriptWrite write(paint);
    copied = paint.CopyContentFrom(*other);
  }
  call.ReturnBoolean(copied);
}

// ---- cells by property id, row and section ----

// Row 0 or less is the first row, section 0 or less none; otherwise both count from 1.
struct CellAddress {
  // The id comes straight from the script and may be out of range, so IsScriptPropertyId has to be
  // asked before it is used. Row and section are already zero-based here.
  KVPropertyId id;
  int32_t row;
  int32_t section;
};

// Reads three arguments in a row: id, row, section. The reading members start at 0; the setting
// members start at 1 because their argument 0 is the new value.
CellAddress AddressAt(KVScriptCall& call, int32_t first) {
  const int32_t row = call.Long(first + 1);
  const int32_t section = call.Long(first + 2);
  // Row 3 becomes 2, while rows 1, 0 and -5 all become 0; sections are treated the same way. A
  // script that has no use for row and section can therefore pass zeros.
  return {static_cast<KVPropertyId>(call.Long(first)), row <= 0 ? 0 : row - 1,
          section <= 0 ? 0 : section - 1};
}

// The one check between a script's number and the cell lookups; the property members below ask it
// before they touch a cell.
bool IsScriptPropertyId(const CellAddress& at) { return at.id >= 1 && at.id <= 248; }

// Selects the accessor and the conversion for GetProperty and SetProperty. Byte, integer and long
// values travel as a long, single and double as a double.
enum class CellType { kByte, kBoolean, kInteger, kLong, kSingle, kDouble, kString };

// The type is fixed at compile time, so each instantiation runs one branch. An unknown id still
// returns a value of the right type: 0, false or an empty text.
template <CellType kType>
void GetProperty() {
  KVScriptCall call(3);
  CKVPaint& paint = Paint(call);
  const CellAddress at = AddressAt(call, 0);
  const bool known = IsScriptPropertyId(at);
  switch (kType) {
    case CellType::kByte:
      call.ReturnLong(known ? paint.GetByteById(at.id, at.row, at.section) : 0);
      break;
    case CellType::kBoolean:
      // The second half is skipped for an unknown id, so the cell lookup is not reached.
      call.ReturnBoolean(known && paint.GetBoolById(at.id, at.row, at.section));
      break;
    case CellType::kInteger:
      call.ReturnLong(known ? paint.GetShortById(at.id, at.row, at.section) : 0);
      break;
    case CellType::kLong:
      call.ReturnLong(known ? paint.GetLongById(at.id, at.row, at.section) : 0);
      break;
    case CellType::kSingle:
      call.ReturnDouble(known ? paint.GetFloatById(at.id, at.row, at.section) : 0.0);
      break;
    case CellType::kDouble:
      call.ReturnDouble(known ? paint.GetDoubleById(at.id, at.row, at.section) : 0.0);
      break;
    case CellType::kString: {
      std::u16string text;
      if (known) paint.GetStringById(text, at.id, at.row, at.section);
      call.ReturnText(text);
      break;
    }
  }
}

// Takes four arguments: the value first, then id, row and section. An unknown id returns before
// the scope is opened.
template <CellType kType>
void SetProperty() {
  KVScriptCall call(4);
  CKVPaint& paint = Paint(call);
  const CellAddress at = AddressAt(call, 1);
  if (!IsScriptPropertyId(at)) return;
  ShapeScriptWrite write(paint);
  switch (kType) {
    case CellType::kByte:
      // Keeps the low 8 bits, so 300 is stored as 44.
      paint.SetByteById(static_cast<uint8_t>(call.Long(0)), at.id, at.row, at.section);
      break;
    case CellType::kBoolean:
      paint.SetBoolById(call.Boolean(0) ? 1 : 0, at.id, at.row, at.section);
      break;
    case CellType::kInteger:
      // Keeps the low 16 bits, so 70000 is stored as 4464.
      paint.SetShortById(static_cast<int16_t>(call.Long(0)), at.id, at.row, at.section);
      break;
    case CellType::kLong:
      paint.SetLongById(call.Long(0), at.id, at.row, at.section);
      break;
    case CellType::kSingle:
      // The script value is read as a double and rounded to single precision here, so 0.1 does not
      // come through exactly.
      paint.SetFloatById(static_cast<float>(call.Double(0)), at.id, at.row, at.section);
      break;
    case CellType::kDouble:
      paint.SetDoubleById(call.Double(0), at.id, at.row, at.section);
      break;
    case CellType::kString:
      paint.SetTextById(call.Text(0), at.id, at.row, at.section);
      break;
  }
}

void IsDefaultFormula() {
  KVScriptCall call(3);
  const CellAddress at = AddressAt(call, 0);
  // An unknown id answers false, and IsNullFormula does the same. For a known id, false from both
  // members means a formula that the program did not generate.
  call.ReturnBoolean(IsScriptPropertyId(at) &&
                     Paint(call).HasLinkFormulaById(at.id, at.row, at.section));
}
void IsNullFormula() {
  KVScriptCall call(3);
  const CellAddress at = AddressAt(call, 0);
  call.ReturnBoolean(IsScriptPropertyId(at) &&
                     Paint(call).HasNoFormulaById(at.id, at.row, at.section));
}
void GetPropertyFormula() {
  KVScriptCall call(3);
  const CellAddress at = AddressAt(call, 0);
  std::u16string text;
  // The object is asked only for a known id; otherwise the text goes back empty.
  if (IsScriptPropertyId(at)) Paint(call).GetFormulaTextById(text, at.id, at.row, at.section);
  call.ReturnText(text);
}
void SetPropertyFormula() {
  KVScriptCall call(4);
  CKVPaint& paint = Paint(call);
  const std::u16string text = call.Text(0);
  const CellAddress at = AddressAt(call, 1);
  // Stays false for an unknown id, so a script cannot tell that case from a text that
  // SetFormulaById refused.
  bool compiled = false;
  if (IsScriptPropertyId(at)) {
    ShapeScriptWrite write(paint);
    compiled = paint.SetFormulaById(text, at.id, at.row, at.section);
  }
  call.ReturnBoolean(compiled);
}

// The common frame of the four formula and recalculation members: read the address, check the id,
// open the scope, run the operation. Since the operation is a template argument, the result is a
// function without parameters and fits the handler type.
template <void (*Operation)(CKVPaint&, const CellAddress&)>
void CellOperation() {
  KVScriptCall call(3);
  CKVPaint& paint = Paint(call);
  const CellAddress at = AddressAt(call, 0);
  if (!IsScriptPropertyId(at)) return;
  ShapeScriptWrite write(paint);
  Operation(paint, at);
}
void MakeDefaultFormula(CKVPaint& paint, const CellAddress& at) {
  // A missing cell is skipped; the caller's scope is then committed without a change from here.
  if (CKVProperty* cell = paint.GetPropertyCell(at.id, at.row, at.section, nullptr)) {
    paint.MakeRelativeFormula(cell, at.id, false, nullptr);
  }
}
void RemoveCellFormula(CKVPaint& paint, const CellAddress& at) {
  paint.RemoveFormulaById(at.id, at.row, at.section);
}
void RecalcCell(CKVPaint& paint, const CellAddress& at) {
  paint.RecalcCellById(at.id, at.row, at.section);
}
void TouchCell(CKVPaint& paint, const CellAddress& at) {
  paint.TouchCellById(at.id, at.row, at.section);
}

// ---- row lists ----

template <int32_t (CKVPaint::*Count)() const>
void RowCount() {
  KVScriptCall call(0);
  // The counting method is a template argument, so the row lists of a drawable share this handler.
  call.ReturnLong((Paint(call).*Count)());
}
// The class name is a parameter, which a script handler cannot have. The small functions below
// bind the row type, the getter and the name into handlers without parameters.
template <class Row, Row* (CKVPaint::*Get)(int32_t) const>
void RowObject(const char* className) {
  KVScriptCall call(1);
  // Script row 1 is index 0 of the list.
  call.ReturnObject((Paint(call).*Get)(call.Long(0) - 1), className);
}
void ActionRow() { RowObject<CKVActionRow, &CKVPaint::GetAction>("ACTION"); }
void ControlRow() { RowObject<CKVControlRow, &CKVPaint::GetControl>("CONTROLDOT"); }
void ConnectionRow() { RowObject<CKVConnectionRow, &CKVPaint::GetConnectionPoint>("CONNECTDOT"); }
void VariableRow() { RowObject<CKVVariableRow, &CKVPaint::GetVariable>("VARIABLE"); }
void CustomPropRow() { RowObject<CKVCustomProp, &CKVPaint::GetCustomProp>("CUSTOMPROP"); }

// ADDACTION and the other adders: a row with default cells appended without undo, answered.
template <class Row>
void AppendRow(CKVPaint& paint, std::unique_ptr<Row> row);
// The specialisations give AddRowMember a single name to call, though the lists are filled by
// different methods. The row's ownership passes to the drawable.
template <>
void AppendRow(CKVPaint& paint, std::unique_ptr<CKVActionRow> row) {
  paint.AppendAction(std::move(row));
}
template <>
void AppendRow(CKVPaint& paint, std::unique_ptr<CKVControlRow> row) {
  paint.AppendControl(std::move(row));
}
template <>
void AppendRow(CKVPaint& paint, std::unique_ptr<CKVVariableRow> row) {
  paint.AppendVariable(std::move(row));
}
template <>
void AppendRow(CKVPaint& paint, std::unique_ptr<CKVCustomProp> row) {
  paint.AppendCustomProp(std::move(row));
}
// Connection points are added through an insert method instead of an append one: the null history
// means no undo, and the index -1 puts the row at the end.
template <>
void AppendRow(CKVPaint& paint, std::unique_ptr<CKVConnectionRow> row) {
  paint.InsertConnectionPoint(nullptr, std::move(row), -1);
}

// Creates a row, gives it to the drawable and returns it, so that a script can fill in its cells
// at once.
template <class Row, const char* kClass>
void AddRowMember() {
  KVScriptCall call(0);
  CKVPaint& paint = Paint(call);
  auto row = std::make_unique<Row>();
  // The address is taken before the move, because the unique_ptr is empty afterwards. The row
  // itself does not move in memory, so the address holds as long as the drawable keeps the row.
  Row* added = row.get();
  {
    ShapeScriptWrite write(paint);
    AppendRow(paint, std::move(row));
  }
  call.ReturnObject(added, kClass);
}
// These names are arrays because a string literal cannot be a template argument, while an array
// with static storage can.
constexpr char kActionClass[] = "ACTION";
constexpr char kControlClass[] = "CONTROLDOT";
constexpr char kConnectClass[] = "CONNECTDOT";
constexpr char kVariableClass[] = "VARIABLE";
constexpr char kCustomPropClass[] = "CUSTOMPROP";

// ---- the text block's placement ----

template <CKVDoubleProp& (CKVPlaceObject::*Cell)()>
void GetTextDouble() {
  KVScriptCall call(0);
  // The text block offers the same placement cells as a drawable, so the getters of CKVPlaceObject
  // are reused on it.
  call.ReturnDouble((Paint(call).GetTextBlock()->*Cell)().GetDouble());
}
// The number picks one of three properties: 0 is the width, 1 the height and 2 the angle. The
// others do nothing in that instantiation.
template <int kWhich>
void SetTextSize() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVText& text = *paint.GetTextBlock();
  ShapeScriptWrite write(paint);
  if (kWhich == 0) text.SetWidth(value, nullptr);
  if (kWhich == 1) text.SetHeight(value, nullptr);
  if (kWhich == 2) text.SetAngle(nullptr, value);
}
// TEXTGPINX and TEXTGPINY: the point in the drawable's local coordinates where the text's pin
// goes.
template <bool kX>
void SetTextPin() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVText& text = *paint.GetTextBlock();
  // The text's pin cells are in the drawable's coordinates. The written coordinate is combined
  // with the present other one, so with a pin at (1, 2), writing 6 to TEXTGPINX gives (6, 2).
  KV_DPOINT point{kX ? value : text.GetPinXCell().GetDouble(),
                  kX ? text.GetPinYCell().GetDouble() : value};
  // Converts the point in place, since MovePinToWorld below takes world coordinates.
  paint.LocalToWorld(point);
  ShapeScriptWrite write(paint);
  text.MovePinToWorld(point.x, point.y, nullptr);
}
template <bool kX>
void SetTextLocalPin() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const double value = call.Double(0);
  CKVText& text = *paint.GetTextBlock();
  // No conversion is needed here: the local pin and the point given to MovePinTo are both in the
  // text block's own coordinates.
  const KV_DPOINT point{kX ? value : text.GetLocPinXCell().GetDouble(),
                        kX ? text.GetLocPinYCell().GetDouble() : value};
  ShapeScriptWrite write(paint);
  text.MovePinTo(point, nullptr);
}
template <bool kX>
void GetTextFlip() {
  KVScriptCall call(0);
  CKVText& text = *Paint(call).GetTextBlock();
  call.ReturnBoolean(kX ? text.GetFlipXCell().GetBool() : text.GetFlipYCell().GetBool());
}
template <bool kX>
void SetTextFlip() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const bool wanted = call.Boolean(0);
  CKVText& text = *paint.GetTextBlock();
  // As in SetFlip, the flip methods only turn the text over, so writing the present value has to
  // end here.
  if (wanted == (kX ? text.GetFlipXCell().GetBool() : text.GetFlipYCell().GetBool())) return;
  ShapeScriptWrite write(paint);
  if (kX) {
    text.FlipHorizontal(nullptr, false);
  } else {
    text.FlipVertical(nullptr, false);
  }
}

// ---- geometry of shapes ----

void GeometriesNum() {
  KVScriptCall call(0);
  CKVShape* shape = Paint(call).AsShape();
  // Drawables that are no shapes have no geometry and answer 0.
  call.ReturnLong(shape != nullptr ? shape->GetGeometryCount() : 0);
}
void AddGeometry() {
  KVScriptCall call(2);
  CKVPaint& paint = Paint(call);
  const double x = call.Double(0);
  const double y = call.Double(1);
  CKVShape* shape = paint.AsShape();
  CKVGeometry* added = nullptr;
  if (shape != nullptr) {
    ShapeScriptWrite write(paint);
    shape->InsertGeometry(shape->NewGeometry(x, y), nullptr, -1);
    // The index -1 added the geometry at the end, so it is now the last one: with 3 geometries it
    // is at index 2. It is fetched again because the insert call has taken over the new object.
    added = shape->GetGeometry(shape->GetGeometryCount() - 1);
  }
  call.ReturnObject(added, "GEOMETRY");
}
void GeometryObject() {
  KVScriptCall call(1);
  CKVShape* shape = Paint(call).AsShape();
  // The script's number counts from 1. For a drawable that is no shape the answer is an empty
  // GEOMETRY object reference.
  call.ReturnObject(shape != nullptr ? shape->GetGeometry(call.Long(0) - 1) : nullptr, "GEOMETRY");
}
void RemoveGeometry() {
  KVScriptCall call(1);
  CKVPaint& paint = Paint(call);
  const int32_t number = call.Long(0);
  CKVShape* shape = paint.AsShape();
  int32_t count = 0;
  if (shape != nullptr) {
    ShapeScriptWrite write(paint);
    // The script gets back what DestroyGeometry returns, and 0 when the drawable is no shape.
    count = shape->DestroyGeometry(number - 1, true);
  }
  call.ReturnLong(count);
}

// The drawing members: on a shape they add rows to it and refresh its frame.
template <int32_t kCount, void (*Build)(CKVShape&, const double*)>
void ShapePathMember() {
  KVScriptCall call(kCount);
  CKVPaint& paint = Paint(call);
  // The arguments are copied into a plain array so that the Build functions can share one
  // signature. The array length and the call's argument count are the same template argument, and
  // a Build function must not read beyond it.
  double values[kCount] = {};
  for (int32_t i = 0; i < kCount; ++i) values[i] = call.Double(i);
  CKVShape* shape = paint.AsShape();
  if (shape == nullptr) {
    call.ReturnObject(nullptr, "SHAPE");
    return;
  }
  {
    ShapeScriptWrite write(paint);
    Build(*shape, values);
    // The refresh follows the added rows and stays inside the same scope, so rows and frame are
    // committed together.
    shape->RefreshGeometry(nullptr);
  }
  // Returns the shape that was called, so a script can chain one drawing member to the next.
  call.ReturnObject(static_cast<CKVPaint*>(shape), "SHAPE");
}
// The values are X and Y of the first point, then X and Y of the second.
void BuildLine(CKVShape& shape, const double* v) { shape.PathDrawLine({v[0], v[1]}, {v[2], v[3]}); }
void BuildRect(CKVShape& shape, const double* v) {
  // The corners may be given in any order: (5, 1) and (2, 4) are sorted into (2, 1) and (5, 4)
  // before the rectangle is drawn.
  shape.PathDrawRect({std::fmin(v[0], v[2]), std::fmin(v[1], v[3])},
                     {std::fmax(v[0], v[2]), std::fmax(v[1], v[3])});
}
void BuildOval(CKVShape& shape, const double* v) {
  // The frame of the oval is sorted in the same way as the rectangle's corners.
  shape.PathDrawOval({std::fmin(v[0], v[2]), std::fmin(v[1], v[3])},
                     {std::fmax(v[0], v[2]), std::fmax(v[1], v[3])});
}
void BuildSector(CKVShape& shape, const double* v) {
  // Six values make three points, which are passed on in the script's order.
  shape.PathDrawArc({v[0], v[1]}, {v[2], v[3]}, {v[4], v[5]});
}
void BuildMoveTo(CKVShape& shape, const double* v) { shape.PathMoveTo(v[0], v[1]); }
void BuildLineTo(CKVShape& shape, const double* v) { shape.PathLineTo(v[0], v[1]); }
void BuildArcTo(CKVShape& shape, const double* v) { shape.PathArcTo(v[0], v[1], v[2], v[3]); }
void BuildSplineStart(CKVShape& shape, const double* v) {
  shape.PathSplineStart(v[0], v[1], v[2], v[3]);
}
// A knot continues a spline only; after any other row nothing is added.
void BuildSplineTo(CKVShape& shape, const double* v) {
  // Even when nothing is added, ShapePathMember still refreshes the geometry and returns the
  // shape, so the script sees no difference in the result.
  if (shape.EndsInSpline()) shape.PathSplineTo(v[0], v[1], v[2], v[3]);
}

// Draws a new group inside a group, from two corner points. Any other drawable answers with no
// object.
void DrawGroupMember() {
  KVScriptCall call(4);
  CKVPaint& paint = Paint(call);
  const KV_DPOINT a{call.Double(0), call.Double(1)};
  const KV_DPOINT b{call.Double(2), call.Double(3)};
  CKVGroup* group = paint.AsGroup();
  CKVGroup* drawn = nullptr;
  if (group != nullptr) {
    // The nesting check for one more level runs before the change scope is opened.
    kvcontainerscript::RequireGroupLevels(*group, 1);
    ShapeScriptWrite write(paint);
    drawn = group->DrawGroup(a, b);
  }
  // The cast keeps a null pointer null, so the case without a new group needs no test of its own.
  call.ReturnObject(static_cast<CKVPaint*>(drawn), "SHAPE");
}

// ---- members of a group ----

// A group's member container; null for any other drawable.
CKVMasterGroup* GroupContainer(KVScriptCall& call) {
  // Has the form that the shared container templates expect, which lets the drawing members
  // written for CKVMasterGroup work on a group reached through SHAPE.
  CKVGroup* group = Paint(call).AsGroup();
  return group != nullptr ? static_cast<CKVMasterGroup*>(group) : nullptr;
}

// The members that draw into a group's container and add rows to a shape: the call goes to the
// handler for what the object is.
template <int32_t kCount, ScriptHandler OnGroup, ScriptHandler OnOther>
void GroupOrShapeMember() {
  // This call object serves only to find out what the drawable is. The chosen handler builds its
  // own with the same argument count, reads the arguments and returns the result, so nothing is
  // returned through this one.
  KVScriptCall peek(kCount);
  if (Paint(peek).AsGroup() != nullptr) {
    OnGroup();
  } else {
    OnOther();
  }
}

void GroupServObjsNum() {
  KVScriptCall call(0);
  CKVMasterGroup* group = GroupContainer(call);
  // The group members below share one rule: a drawable that is no group answers 0 or no object.
  call.ReturnLong(group != nullptr ? group->GetServiceObjCount() : 0);
}
void GroupServObj() {
  KVScriptCall call(1);
  CKVMasterGroup* group = GroupContainer(call);
  // The script's number is passed on unchanged, unlike the row members above, which subtract 1
  // first. GroupShape does the same with GetShapeAt.
  call.ReturnObject(group != nullptr ? group->GetServObjAt(call.Long(0)) : nullptr, "SERVOBJ");
}
void GroupServObjById() {
  KVScriptCall call(1);
  CKVMasterGroup* group = GroupContainer(call);
  call.ReturnObject(
      group != nullptr ? kvcontainerscript::FindServObjById(*group, call.Long(0)) : nullptr,
      "SERVOBJ");
}

void GroupShapesNum() {
  KVScriptCall call(0);
  CKVGroup* group = Paint(call).AsGroup();
  call.ReturnLong(group != nullptr ? group->GetPaintCount() : 0);
}
void GroupShape() {
  KVScriptCall call(1);
  CKVGroup* group = Paint(call).AsGroup();
  call.ReturnObject(group != nullptr ? group->GetShapeAt(call.Long(0)) : nullptr, "SHAPE");
}
void GroupShapeById() {
  KVScriptCall call(1);
  CKVGroup* group = Paint(call).AsGroup();
  // The qualified name picks the lookup of CKVMasterGroup itself, so the call bypasses a version
  // with the same name in CKVGroup or another base.
  call.ReturnObject(group != nullptr ? group->CKVMasterGroup::FindPaintById(call.Long(0)) : nullptr,
                    "SHAPE");
}

// ---- registration ----

// Drawing members answer for a group as the page's do; on a shape the line and curve members add
// rows to it.
void BuildContainerMembers(CClassItem& item) {
  using namespace kvcontainerscript;
  // Given to the shared templates as an argument, so their instantiations resolve the object
  // through GroupContainer.
  constexpr ResolveContainer kGroup = &GroupContainer;
  // The argument count appears in the registration, in GroupOrShapeMember and in ShapePathMember.
  // The three have to agree, since the handlers build their call objects from their own count.
  AddScriptMethod(item, "DRAWLINE", kVtTypedObject, 4,
                  &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::DrawLine>,
                                      &ShapePathMember<4, &BuildLine>>,
                  "SHAPE");
  AddScriptMethod(item, "DRAWRECT", kVtTypedObject, 4,
                  &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::DrawRect>,
                                      &ShapePathMember<4, &BuildRect>>,
                  "SHAPE");
  AddScriptMethod(item, "DRAWOVAL", kVtTypedObject, 4,
                  &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::DrawOval>,
                                      &ShapePathMember<4, &BuildOval>>,
                  "SHAPE");
  AddScriptMethod(item, "DRAWSECTOR", kVtTypedObject, 6,
                  &GroupOrShapeMember<6, &DrawSector<kGroup>, &ShapePathMember<6, &BuildSector>>,
                  "SHAPE");
  // The path members have two meanings: on a group they extend its temporary shape, which
  // BEGINSHAPE and ENDSHAPE below enclose, and on a shape they add rows to its geometry.
  AddScriptMethod(item, "MOVETO", kVtTypedObject, 2,
                  &GroupOrShapeMember<2, &TempShapeStep<kGroup, &CKVMasterGroup::AddTempShapeStep>,
                                      &ShapePathMember<2, &BuildMoveTo>>,
                  "SHAPE");
  AddScriptMethod(item, "LINETO", kVtTypedObject, 2,
                  &GroupOrShapeMember<2, &TempShapeStep<kGroup, &CKVMasterGroup::AddTempShapeLine>,
                                      &ShapePathMember<2, &BuildLineTo>>,
                  "SHAPE");
  // An arc step takes four numbers like a line does, so on the group side the two-point template
  // is reused with another method.
  AddScriptMethod(item, "ARCTO", kVtTypedObject, 4,
                  &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::AddTempShapeArc>,
                                      &ShapePathMember<4, &BuildArcTo>>,
                  "SHAPE");
  AddScriptMethod(
      item, "SPLINESTART", kVtTypedObject, 4,
      &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::AddTempShapeSplineStart>,
                          &ShapePathMember<4, &BuildSplineStart>>,
      "SHAPE");
  AddScriptMethod(
      item, "SPLINETO", kVtTypedObject, 4,
      &GroupOrShapeMember<4, &DrawTwoPoints<kGroup, &CKVMasterGroup::AddTempShapeSplineStep>,
                          &ShapePathMember<4, &BuildSplineTo>>,
      "SHAPE");
  // Only a group answers these.
  AddScriptMethod(item, "BEGINSHAPE", kVtTypedObject, 0,
                  &TempShapeEdge<kGroup, &CKVMasterGroup::BeginTempShape>, "SHAPE");
  AddScriptMethod(item, "ENDSHAPE", kVtTypedObject, 0,
                  &TempShapeEdge<kGroup, &CKVMasterGroup::EndTempShape>, "SHAPE");
  // From here on the members have no counterpart for shapes, so they are registered without
  // GroupOrShapeMember.
  AddScriptMethod(item, "DRAWGUIDE", kVtTypedObject, 3, &DrawGuide<kGroup>, "SERVOBJ");
  AddScriptMethod(item, "DRAWSTAMP", kVtTypedObject, 5, &DrawStamp<kGroup>, "SHAPE");
  AddScriptMethod(item, "DROPSTAMP", kVtTypedObject, 3, &DropStamp<kGroup>, "SHAPE");
  AddScriptMethod(item, "DRAWCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<kGroup, &CKVMasterGroup::DrawConnector>, "SHAPE");
  AddScriptMethod(item, "DRAWSMARTCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<kGroup, &CKVMasterGroup::DrawSmartConnector>, "SHAPE");
  AddScriptMethod(item, "SERVOBJSNUM", kVtLong, 0, &GroupServObjsNum);
  AddScriptMethod(item, "SERVOBJ", kVtTypedObject, 1, &GroupServObj, "SERVOBJ");
  AddScriptMethod(item, "SERVOBJBYID", kVtTypedObject, 1, &GroupServObjById, "SERVOBJ");
  AddScriptMethod(item, "REMOVESHAPE", kVtLong, 1, &LongWrite<kGroup, &CKVMasterGroup::RemoveShapeAt>);
  AddScriptMethod(item, "REMOVESHAPEBYID", kVtLong, 1,
                  &LongWrite<kGroup, &CKVMasterGroup::RemoveShapeById>);
  AddScriptMethod(item, "REMOVEALLSHAPES", kVtNoResult, 0,
                  &PlainWrite<kGroup, &CKVMasterGroup::RemoveAllShapes>);
  AddScriptMethod(item, "REMOVESERVOBJ", kVtLong, 1,
                  &LongWrite<kGroup, &CKVMasterGroup::RemoveServObjAt>);
  AddScriptMethod(item, "REMOVESERVOBJBYID", kVtLong, 1,
                  &LongWrite<kGroup, &CKVMasterGroup::RemoveServObjById>);
  AddScriptMethod(item, "REMOVEALLSERVOBJS", kVtNoResult, 0,
                  &PlainWrite<kGroup, &CKVMasterGroup::RemoveAllServObjs>);
  // In the four reorder members the first flag separates access by position from access by id, and
  // the second separates shapes from service objects.
  AddScriptMethod(item, "REORDERSHAPE", kVtBoolean, 2,
                  &Reorder<kGroup, &CKVMasterGroup::ReorderShape, true, true>);
  AddScriptMethod(item, "REORDERSHAPEBYID", kVtBoolean, 2,
                  &Reorder<kGroup, &CKVMasterGroup::ReorderShapeById, false, true>);
  AddScriptMethod(item, "REORDERSERVOBJ", kVtBoolean, 2,
                  &Reorder<kGroup, &CKVMasterGroup::ReorderServObj, true, false>);
  AddScriptMethod(item, "REORDERSERVOBJBYID", kVtBoolean, 2,
                  &Reorder<kGroup, &CKVMasterGroup::ReorderServObjById, false, false>);
}

// Shortens the registration of the double properties, which all have the same type code.
void AddDouble(CClassItem& item, const char* name, ScriptHandler get, ScriptHandler set) {
  AddScriptProperty(item, name, kVtDouble, get, set);
}

// Ties the script names to the handlers. The result type and argument count given here must fit
// what the handler returns and the count it passes to KVScriptCall. Where a member gives out an
// object, the last argument names its class, which should match the name the handler returns it
// under.
void BuildShapeClass(CClassItem& item) {
  // A null setter makes the property read-only for scripts.
  AddScriptProperty(item, "OBJTYPE", kVtLong, &GetObjType, nullptr);
  AddScriptProperty(item, "ID", kVtLong, &GetId, nullptr);
  AddScriptProperty(item, "SUBID", kVtLong, &GetSubId, nullptr);
  AddScriptProperty(item, "LAYER", kVtLong, &GetLayer, &SetLayer);
  AddScriptProperty(item, "NAME", kVtText, &GetNameText<true>, &SetNameText<true>);
  AddScriptProperty(item, "DESC", kVtText, &GetNameText<false>, &SetNameText<false>);
  AddScriptProperty(item, "HYPERLINK", kVtLong, &GetHyperlink, &SetHyperlink);
  AddScriptProperty(item, "IS1D", kVtBoolean, &GetIs1D, &SetIs1D);
  AddDouble(item, "WIDTH", &GetPlacementDouble<&CKVPlaceObject::GetWidthCell>, &SetSize<true>);
  AddDouble(item, "HEIGHT", &GetPlacementDouble<&CKVPlaceObject::GetHeightCell>, &SetSize<false>);
  AddDouble(item, "ANGLE", &GetPlacementDouble<&CKVPlaceObject::GetAngleCell>, &SetAngle);
  AddDouble(item, "GPINX", &GetPlacementDouble<&CKVPlaceObject::GetPinXCell>, &SetPin<true>);
  AddDouble(item, "GPINY", &GetPlacementDouble<&CKVPlaceObject::GetPinYCell>, &SetPin<false>);
  AddScriptProperty(item, "FLIPX", kVtBoolean, &GetFlip<true>, &SetFlip<true>);
  AddScriptProperty(item, "FLIPY", kVtBoolean, &GetFlip<false>, &SetFlip<false>);
  AddDouble(item, "LPINX", &GetPlacementDouble<&CKVPlaceObject::GetLocPinXCell>,
            &SetLocalPin<true>);
  AddDouble(item, "LPINY", &GetPlacementDouble<&CKVPlaceObject::GetLocPinYCell>,
            &SetLocalPin<false>);
  // The four coordinates share one getter and one setter template; the enumerator must be the same
  // in both, or a script would read one cell and write another.
  AddDouble(item, "BEGINX", &GetEnd<kBeginXCoord>, &SetEnd<kBeginXCoord>);
  AddDouble(item, "BEGINY", &GetEnd<kBeginYCoord>, &SetEnd<kBeginYCoord>);
  AddDouble(item, "ENDX", &GetEnd<kEndXCoord>, &SetEnd<kEndXCoord>);
  AddDouble(item, "ENDY", &GetEnd<kEndYCoord>, &SetEnd<kEndYCoord>);
  AddScriptProperty(item, "CONNECTOBJBEGIN", kVtLong, &GetConnectObj<true>, &SetConnectObj<true>);
  AddScriptProperty(item, "CONNECTOBJEND", kVtLong, &GetConnectObj<false>, &SetConnectObj<false>);
  AddScriptProperty(item, "CONNECTTYPEBEGIN", kVtLong, &GetConnectType<true>,
                    &SetConnectType<true>);
  AddScriptProperty(item, "CONNECTTYPEEND", kVtLong, &GetConnectType<false>,
                    &SetConnectType<false>);
  AddScriptProperty(item, "TEXT", kVtText, &GetTextValue, &SetTextValue);
  AddDouble(item, "TEXTWIDTH", &GetTextDouble<&CKVPlaceObject::GetWidthCell>, &SetTextSize<0>);
  AddDouble(item, "TEXTHEIGHT", &GetTextDouble<&CKVPlaceObject::GetHeightCell>, &SetTextSize<1>);
  AddDouble(item, "TEXTANGLE", &GetTextDouble<&CKVPlaceObject::GetAngleCell>, &SetTextSize<2>);
  AddDouble(item, "TEXTGPINX", &GetTextDouble<&CKVPlaceObject::GetPinXCell>, &SetTextPin<true>);
  AddDouble(item, "TEXTGPINY", &GetTextDouble<&CKVPlaceObject::GetPinYCell>, &SetTextPin<false>);
  AddDouble(item, "TEXTLPINX", &GetTextDouble<&CKVPlaceObject::GetLocPinXCell>,
            &SetTextLocalPin<true>);
  AddDouble(item, "TEXTLPINY", &GetTextDouble<&CKVPlaceObject::GetLocPinYCell>,
            &SetTextLocalPin<false>);
  AddScriptProperty(item, "TEXTFLIPX", kVtBoolean, &GetTextFlip<true>, &SetTextFlip<true>);
  AddScriptProperty(item, "TEXTFLIPY", kVtBoolean, &GetTextFlip<false>, &SetTextFlip<false>);

  // The lock properties differ only in the cell id, which has to be repeated identically for
  // reading and writing.
  AddScriptProperty(item, "LOCKWIDTH", kVtBoolean, &GetBoolCell<kPropLockWidth>,
                    &SetLockCell<kPropLockWidth>);
  AddScriptProperty(item, "LOCKHEIGHT", kVtBoolean, &GetBoolCell<kPropLockHeight>,
                    &SetLockCell<kPropLockHeight>);
  AddScriptProperty(item, "LOCKDELETE", kVtBoolean, &GetBoolCell<kPropLockDelete>,
                    &SetLockCell<kPropLockDelete>);
  AddScriptProperty(item, "LOCKBEGIN", kVtBoolean, &GetBoolCell<kPropLockBegin>,
                    &SetLockCell<kPropLockBegin>);
  AddScriptProperty(item, "LOCKEND", kVtBoolean, &GetBoolCell<kPropLockEnd>,
                    &SetLockCell<kPropLockEnd>);
  AddScriptProperty(item, "LOCKMOVEX", kVtBoolean, &GetBoolCell<kPropLockMoveX>,
                    &SetLockCell<kPropLockMoveX>);
  AddScriptProperty(item, "LOCKMOVEY", kVtBoolean, &GetBoolCell<kPropLockMoveY>,
                    &SetLockCell<kPropLockMoveY>);
  AddScriptProperty(item, "LOCKROTATE", kVtBoolean, &GetBoolCell<kPropLockRotate>,
                    &SetLockCell<kPropLockRotate>);
  AddScriptProperty(item, "LOCKASPECT", kVtBoolean, &GetBoolCell<kPropLockAspect>,
                    &SetLockCell<kPropLockAspect>);
  AddScriptProperty(item, "LOCKVERTEX", kVtBoolean, &GetBoolCell<kPropLockVertex>,
                    &SetLockCell<kPropLockVertex>);
  AddScriptProperty(item, "LOCKFLIPX", kVtBoolean, &GetBoolCell<kPropLockFlipX>,
                    &SetLockCell<kPropLockFlipX>);
  AddScriptProperty(item, "LOCKFLIPY", kVtBoolean, &GetBoolCell<kPropLockFlipY>,
                    &SetLockCell<kPropLockFlipY>);
  AddScriptProperty(item, "LOCKCALCWH", kVtBoolean, &GetBoolCell<kPropLockCalcWH>,
                    &SetLockCell<kPropLockCalcWH>);
  // These flags are ordinary cells, not locks, so the setter changes to SetDisplayCell while the
  // getter stays the same.
  AddScriptProperty(item, "SHOWSHAPEHANDLES", kVtBoolean, &GetBoolCell<kPropShowObjHandles>,
                    &SetDisplayCell<kPropShowObjHandles>);
  AddScriptProperty(item, "SHOWCONTROLHANDLES", kVtBoolean, &GetBoolCell<kPropShowCtrlHandles>,
                    &SetDisplayCell<kPropShowCtrlHandles>);
  AddScriptProperty(item, "SHOWALIGNBOX", kVtBoolean, &GetBoolCell<kPropShowAlignBox>,
                    &SetDisplayCell<kPropShowAlignBox>);
  AddScriptProperty(item, "NONPRINTING", kVtBoolean, &GetBoolCell<kPropNonPrinting>,
                    &SetDisplayCell<kPropNonPrinting>);
  AddScriptProperty(item, "SHOWTEXT", kVtBoolean, &GetBoolCell<kPropShowText>,
                    &SetDisplayCell<kPropShowText>);
  AddScriptProperty(item, "RESIZEBEHAVIOUR", kVtByte, &GetResizeBehaviour, &SetResizeBehaviour);
  AddScriptProperty(item, "DBLCLICK", kVtByte, &GetDblClick, &SetDblClick);
  AddScriptProperty(item, "DBLCLICKACTION", kVtInteger, &GetDblClickAction, &SetDblClickAction);

  // Reading goes through the property id and writing through a CKVDrawPaint setter, so the pair
  // has to name the same attribute in two different ways.
  AddScriptProperty(item, "PENPATTERN", kVtLong, &GetLongCell<kPropLinePattern>,
                    &SetDrawAttribute<&CKVDrawPaint::SetLinePattern>);
  AddScriptProperty(item, "PENWEIGHT", kVtLong, &GetLongCell<kPropLineWeight>,
                    &SetDrawAttribute<&CKVDrawPaint::SetLineWeight>);
  AddScriptProperty(item, "FILLPATTERN", kVtLong, &GetLongCell<kPropFillPattern>,
                    &SetDrawAttribute<&CKVDrawPaint::SetFillPattern>);
  AddScriptProperty(item, "SHADOWPATTERN", kVtLong, &GetLongCell<kPropShadowPattern>,
                    &SetDrawAttribute<&CKVDrawPaint::SetShadowPattern>);
  AddScriptProperty(item, "LINEBEGIN", kVtLong, &GetLineEndValue<&CKVArrowDrawPaint::GetLineBegin>,
                    &SetLineEndValue<&CKVArrowDrawPaint::SetLineBegin>);
  AddScriptProperty(item, "LINEEND", kVtLong, &GetLineEndValue<&CKVArrowDrawPaint::GetLineEnd>,
                    &SetLineEndValue<&CKVArrowDrawPaint::SetLineEnd>);
  AddScriptProperty(item, "LINEENDSIZE", kVtLong,
                    &GetLineEndValue<&CKVArrowDrawPaint::GetLineEndsSize>,
                    &SetLineEndValue<&CKVArrowDrawPaint::SetLineEndsSize>);
  AddDouble(item, "ROUNDCORNERS", &GetRoundCorners, &SetRoundCorners);

  AddScriptProperty(item, "DOCUMENT", kVtTypedObject, &GetDocumentObject, nullptr, "DOCUMENT");
  AddScriptProperty(item, "PAGE", kVtTypedObject, &GetPageObject, nullptr, "PAGE");
  AddScriptProperty(item, "PARENT", kVtTypedObject, &GetParentObject, nullptr, "SHAPE");

  // From here on names are bound as methods. The property getters take id, row and section; the
  // setters take one argument more, the value in front.
  AddScriptMethod(item, "EQUAL", kVtBoolean, 1, &Equal);
  AddScriptMethod(item, "GETBYTEPROPERTY", kVtByte, 3, &GetProperty<CellType::kByte>);
  AddScriptMethod(item, "GETBOOLEANPROPERTY", kVtBoolean, 3, &GetProperty<CellType::kBoolean>);
  AddScriptMethod(item, "GETINTEGERPROPERTY", kVtInteger, 3, &GetProperty<CellType::kInteger>);
  AddScriptMethod(item, "GETLONGPROPERTY", kVtLong, 3, &GetProperty<CellType::kLong>);
  AddScriptMethod(item, "GETSINGLEPROPERTY", kVtSingle, 3, &GetProperty<CellType::kSingle>);
  AddScriptMethod(item, "GETDOUBLEPROPERTY", kVtDouble, 3, &GetProperty<CellType::kDouble>);
  AddScriptMethod(item, "GETSTRINGPROPERTY", kVtText, 3, &GetProperty<CellType::kString>);
  AddScriptMethod(item, "SETBYTEPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kByte>);
  AddScriptMethod(item, "SETBOOLEANPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kBoolean>);
  AddScriptMethod(item, "SETINTEGERPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kInteger>);
  AddScriptMethod(item, "SETLONGPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kLong>);
  AddScriptMethod(item, "SETSINGLEPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kSingle>);
  AddScriptMethod(item, "SETDOUBLEPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kDouble>);
  AddScriptMethod(item, "SETSTRINGPROPERTY", kVtNoResult, 4, &SetProperty<CellType::kString>);
  AddScriptMethod(item, "ISDEFAULTFORMULA", kVtBoolean, 3, &IsDefaultFormula);
  AddScriptMethod(item, "ISNULLFORMULA", kVtBoolean, 3, &IsNullFormula);
  AddScriptMethod(item, "GETPROPERTYFORMULA", kVtText, 3, &GetPropertyFormula);
  AddScriptMethod(item, "SETPROPERTYFORMULA", kVtBoolean, 4, &SetPropertyFormula);
  // The four operations use the address form of the getters, with three arguments and no result.
  AddScriptMethod(item, "SETDEFAULTFORMULA", kVtNoResult, 3, &CellOperation<&MakeDefaultFormula>);
  AddScriptMethod(item, "SETNULLFORMULA", kVtNoResult, 3, &CellOperation<&RemoveCellFormula>);
  AddScriptMethod(item, "RECALCPROPERTY", kVtNoResult, 3, &CellOperation<&RecalcCell>);
  AddScriptMethod(item, "PROPERTYCHANGED", kVtNoResult, 3, &CellOperation<&TouchCell>);

  AddScriptMethod(item, "ACTIONSNUM", kVtLong, 0, &RowCount<&CKVPaint::GetActionCount>);
  AddScriptMethod(item, "CONTROLDOTSNUM", kVtLong, 0, &RowCount<&CKVPaint::GetControlCount>);
  AddScriptMethod(item, "CONNECTDOTSNUM", kVtLong, 0,
                  &RowCount<&CKVPaint::GetConnectionPointCount>);
  AddScriptMethod(item, "CUSTOMPROPSNUM", kVtLong, 0, &RowCount<&CKVPaint::GetCustomPropCount>);
  AddScriptMethod(item, "VARIABLESNUM", kVtLong, 0, &RowCount<&CKVPaint::GetVariableCount>);
  AddScriptMethod(item, "ACTION", kVtTypedObject, 1, &ActionRow, "ACTION");
  AddScriptMethod(item, "CONTROLDOT", kVtTypedObject, 1, &ControlRow, "CONTROLDOT");
  AddScriptMethod(item, "CONNECTDOT", kVtTypedObject, 1, &ConnectionRow, "CONNECTDOT");
  AddScriptMethod(item, "VARIABLE", kVtTypedObject, 1, &VariableRow, "VARIABLE");
  AddScriptMethod(item, "CUSTOMPROP", kVtTypedObject, 1, &CustomPropRow, "CUSTOMPROP");
  // The class name appears twice: as the array that the handler returns the row under and as the
  // literal of the registration.
  AddScriptMethod(item, "ADDACTION", kVtTypedObject, 0, &AddRowMember<CKVActionRow, kActionClass>,
                  "ACTION");
  AddScriptMethod(item, "ADDCONTROLDOT", kVtTypedObject, 0,
                  &AddRowMember<CKVControlRow, kControlClass>, "CONTROLDOT");
  AddScriptMethod(item, "ADDCONNECTDOT", kVtTypedObject, 0,
                  &AddRowMember<CKVConnectionRow, kConnectClass>, "CONNECTDOT");
  AddScriptMethod(item, "ADDVARIABLE", kVtTypedObject, 0,
                  &AddRowMember<CKVVariableRow, kVariableClass>, "VARIABLE");
  AddScriptMethod(item, "ADDCUSTOMPROP", kVtTypedObject, 0,
                  &AddRowMember<CKVCustomProp, kCustomPropClass>, "CUSTOMPROP");
  AddScriptMethod(item, "SETSTYLE", kVtBoolean, 1, &SetStyle);
  AddScriptMethod(item, "SETCHARCOLOR", kVtNoResult, 7, &SetCharColor);
  AddScriptMethod(item, "PARAGRAPHSNUM", kVtLong, 0, &TextRowCount<true>);
  AddScriptMethod(item, "CHARACTERSNUM", kVtLong, 0, &TextRowCount<false>);
  AddScriptMethod(item, "PARAGRAPH", kVtTypedObject, 1, &ParagraphObject, "PARAGRAPH");
  AddScriptMethod(item, "CHARACTER", kVtTypedObject, 1, &CharacterObject, "CHARACTER");
  AddScriptMethod(item, "REMOVEPARAGRAPH", kVtLong, 1, &RemoveTextRow<true>);
  AddScriptMethod(item, "REMOVECHARACTER", kVtLong, 1, &RemoveTextRow<false>);
  AddScriptMethod(item, "GETPARAGRAPHINDEX", kVtLong, 1, &TextRowIndex<true>);
  AddScriptMethod(item, "GETCHARACTERINDEX", kVtLong, 1, &TextRowIndex<false>);
  // The first template argument is the request's kind, the second sends it to the paragraph or the
  // character method, and the third says how the value is read.
  AddScriptMethod(item, "SETPARAFIRSTIND", kVtNoResult, 3,
                  &TextFormatMember<164, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARALEFTIND", kVtNoResult, 3,
                  &TextFormatMember<165, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARARIGHTIND", kVtNoResult, 3,
                  &TextFormatMember<166, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARABEFORESPACING", kVtNoResult, 3,
                  &TextFormatMember<167, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARAAFTERSPACING", kVtNoResult, 3,
                  &TextFormatMember<168, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARALINESPACING", kVtNoResult, 3,
                  &TextFormatMember<169, true, TextValue::kDouble>);
  AddScriptMethod(item, "SETPARAHALIGN", kVtNoResult, 3,
                  &TextFormatMember<163, true, TextValue::kInteger>);
  AddScriptMethod(item, "SETCHARFONT", kVtNoResult, 3,
                  &TextFormatMember<154, false, TextValue::kInteger>);
  AddScriptMethod(item, "SETCHARSIZE", kVtNoResult, 3,
                  &TextFormatMember<156, false, TextValue::kInteger>);
  AddScriptMethod(item, "SETCHARSTYLE", kVtNoResult, 3,
                  &TextFormatMember<152, false, TextValue::kStyle>);
  AddScriptMethod(item, "SETCHARPOS", kVtNoResult, 3,
                  &TextFormatMember<159, false, TextValue::kInteger>);
  AddScriptMethod(item, "SETCHARLANGUAGE", kVtNoResult, 3,
                  &TextFormatMember<155, false, TextValue::kInteger>);
  AddScriptMethod(item, "SETCHARSPACING", kVtNoResult, 3,
                  &TextFormatMember<160, false, TextValue::kDouble>);
  AddScriptMethod(item, "SETCHARHYPERLINK", kVtNoResult, 3, &SetCharHyperlink);

  AddScriptMethod(item, "GEOMETRIESNUM", kVtLong, 0, &GeometriesNum);
  AddScriptMethod(item, "ADDGEOMETRY", kVtTypedObject, 2, &AddGeometry, "GEOMETRY");
  AddScriptMethod(item, "GEOMETRY", kVtTypedObject, 1, &GeometryObject, "GEOMETRY");
  AddScriptMethod(item, "REMOVEGEOMETRY", kVtLong, 1, &RemoveGeometry);
  AddShapeValueMembers(item);
  kvcontainerscript::AddGroupPictureMembers(item);
  // Adds the drawing, removing and reordering members that need the group container or choose
  // between group and shape.
  BuildContainerMembers(item);
  AddScriptMethod(item, "DRAWGROUP", kVtTypedObject, 4, &DrawGroupMember, "SHAPE");
  AddScriptMethod(item, "SHAPESNUM", kVtLong, 0, &GroupShapesNum);
  AddScriptMethod(item, "SHAPE", kVtTypedObject, 1, &GroupShape, "SHAPE");
  AddScriptMethod(item, "SHAPEBYID", kVtTypedObject, 1, &GroupShapeById, "SHAPE");
}

}  // namespace
}  // namespace kvshapescript

// Packs four script numbers into one colour word. The values themselves select the model: a
// negative first one gives 0, four values within 0 to 100 mean CMYK, otherwise non-negative second
// and third values mean RGB, and what remains is a single index. The order of the tests matters:
// (50, 60, 70, 0) is taken as CMYK, and a fourth value such as -1 makes it RGB.
uint32_t ScriptCharColorWord(int32_t c1, int32_t c2, int32_t c3, int32_t c4, bool none) {
  uint32_t word = 0;
  // The caller has already limited the values to 0 to 100, so the remainder leaves them as they
  // are and the result fits into 7 bits.
  auto ink = [](int32_t value) { return static_cast<uint32_t>(value % 101); };
  if (c1 < 0) {
    word = 0;
  } else if (c1 <= 100 && c2 >= 0 && c2 <= 100 && c3 >= 0 && c3 <= 100 && c4 >= 0 && c4 <= 100) {
    // Four fields of 7 bits lie side by side below the model flag. For (10, 20, 30, 40) they add
    // up to 10 + 2560 + 491520 + 83886080 = 84380170.
    word = KV_COLOR::kCmyk | ink(c1) | ink(c2) << 7 | ink(c3) << 14 | ink(c4) << 21;
  } else if (c2 >= 0 && c3 >= 0) {
    // One byte per component, the first in the lowest byte: (255, 128, 0) gives 255 + 32768 =
    // 33023 plus the model flag. Values above 255 keep their low 8 bits, so 300 counts as 44. The
    // fourth value is ignored.
    word = KV_COLOR::kRgb | static_cast<uint32_t>(c1 & 255) | static_cast<uint32_t>(c2 & 255) << 8 |
           static_cast<uint32_t>(c3 & 255) << 16;
  } else {
    // Reached when the second or third value is negative; only the low byte of the first is kept,
    // without a model flag.
    word = static_cast<uint32_t>(c1 & 255);
  }
  // The flag is set or cleared explicitly in each case. With no colour wanted, the packed
  // components stay in the word beside it.
  return none ? word | KV_COLOR::kNone : word & ~KV_COLOR::kNone;
}

void RegisterShapeScriptClass() {
  // The classes of the objects SHAPE hands out; their members are bound with those objects.
  for (const char* name :
       {"GEOMETRY", "ACTION", "CONTROLDOT", "CONNECTDOT", "VARIABLE", "CUSTOMPROP", "COLOR"}) {
    // A class that is already in the table is kept, so its members are not lost and calling this
    // function again adds no second entry.
    if (FindClassItemByName(name) == nullptr) {
      GetClassTable().AddItem(std::make_unique<CClassItem>(name, nullptr, nullptr));
    }
  }
  // The members are bound only if ScriptClassToFill hands out an entry; with null the class is
  // left as it is.
  if (CClassItem* item = ScriptClassToFill("SHAPE")) kvshapescript::BuildShapeClass(*item);
  RegisterDPointScriptClass();
}
