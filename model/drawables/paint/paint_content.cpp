// What every drawable draws of its own after its kind's drawing: its text block.
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

bool CKVPaint::ForwardSlot304(CKVTool& view, int32_t flags) {
  if (CKVText* text = FindTextBlock()) text->DrawIfVisible(&view, flags);
  return true;
}
