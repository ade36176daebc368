// Palette colours of drawables that move from one document's colour table into another's.
#pragma once

#include <functional>
#include <vector>

#include "model/base/color/color.h"

class CKVColorProp;
class CKVMasterDoc;
class CKVPaint;
class CKVStyle;

// Every colour cell of the paint: line, fill and shadow colours, the text background and the
// character colours; a group's members follow, at any depth.
void ForEachPaintColorCell(CKVPaint& paint, const std::function<void(CKVColorProp&)>& visit);
// The line, fill and shadow colour cells of a style.
void ForEachStyleColorCell(CKVStyle& style, const std::function<void(CKVColorProp&)>& visit);

// The paints and styles came with `source` as their colour table; their palette indexes are
// moved to `target`'s table. A colour the target holds is taken where it stands; one it lacks is
// put into an entry nothing of the target uses (the same index when free, else the highest free
// one), and takes the nearest target colour when every entry is in use. Entries of the source
// that hold no direct colour (a set written without a table) leave the indexes as they are.
void MergePaletteColors(CKVMasterDoc& target, const KVColorTable& source,
                        const std::vector<CKVPaint*>& paints, const std::vector<CKVStyle*>& styles);
