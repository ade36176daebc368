// A Visio drawing's style sheets as the model's named styles. A style sheet names a parent for
// its line cells, one for its fill cells and one for its text cells, and leaves to them every
// cell it gives no value; those cells wait here until all style sheets are read, then take the
// parent's value. A shape's cells that inherit follow the model style through a style-reference
// formula, or take its values when the style did not stay in the document.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "model/cells/property_ids.h"

class CKVProperty;
class CKVSIOwner;
class CKVStyle;
class CKVStyleList;

struct KVVisioStyleRecord {
  int32_t id = 0;
  std::u16string name;
  std::u16string nameU;
  int32_t lineParent = -1;
  int32_t fillParent = -1;
  int32_t textParent = -1;
  CKVStyle* style = nullptr;  // owned by the reader's style list
  // EnableLineProps, EnableFillProps, EnableTextProps: -1 when the drawing gives none.
  int16_t enableLine = -1;
  int16_t enableFill = -1;
  int16_t enableText = -1;
};

// The model style's name: NameU, else Name, else "Visio style <id>"; the names of the model's own
// styles "Normal" and "No Style" get " (Visio)", so a drawing never changes them.
std::u16string VisioStyleModelName(int32_t id, const std::u16string* nameU,
                                   const std::u16string* name);

// The name a model style has that stands for Visio's style 0, which the document does not keep.
inline constexpr char16_t kVisioNoStyleName[] = u"No Style (Visio)";

// A shape cell that can follow a style: the style-reference function and the style's cell.
struct KVVisioStyledCell {
  KVPropertyId shapeId;
  const char16_t* function;
  KVPropertyId styleId;
};

// The entry of a shape cell's property id, or null for a cell no style gives.
const KVVisioStyledCell* FindVisioStyledCell(KVPropertyId shapeId);
// Whether the cell of the property id is a text row's or the text block's, which the text owns.
bool IsVisioTextStyledCell(KVPropertyId shapeId);

class KVVisioStyleSheets {
 public:
  using StyleMaker = std::function<CKVStyle*(const std::u16string& name)>;

  // The record of the id; a new id gets one whose style `makeStyle` finds or makes by the model
  // name, and whose cells wait for their parents. Null when no style could be had.
  KVVisioStyleRecord* Begin(int32_t id, const std::u16string* nameU, const std::u16string* name,
                            int32_t lineParent, int32_t fillParent, int32_t textParent,
                            const StyleMaker& makeStyle);
  KVVisioStyleRecord* Find(int32_t id) const;

  // The drawing gave the cell its value: it no longer inherits.
  void MarkGiven(const CKVProperty* cell);
  bool IsPending(const CKVProperty* cell) const;

  // Once every style sheet is read: the waiting cells take their parents' values (a chain that
  // comes back to a cell already on it ends there), then each style's parts are switched as its
  // parents' and its Enable cells say.
  void Settle();
  void Clear();

 private:
  struct Pending {
    int32_t parent;
    KVPropertyId styleId;
  };

  CKVProperty* FindParentCell(CKVProperty* cell) const;
  void Resolve(CKVProperty* cell);
  void InheritParts(KVVisioStyleRecord& record);

  std::map<int32_t, std::unique_ptr<KVVisioStyleRecord>> m_records;
  std::map<CKVProperty*, Pending> m_pending;
};

// A shape cell that follows the style of `record` (null: a style the drawing has no sheet for):
// with `inherits` it gets the style-reference formula naming the style, or, when the document
// holds no style of that name, the style's value and no formula; otherwise, and for a missing
// record, it loses its formula. Nothing without a record where it inherits from style id -1
// (`styleId` below 0).
void ApplyVisioStyledCell(CKVSIOwner& owner, CKVProperty* cell, KVPropertyId id,
                          std::u16string_view function, bool inherits, int32_t styleId,
                          const KVVisioStyleRecord* record, const CKVStyleList* documentStyles);
