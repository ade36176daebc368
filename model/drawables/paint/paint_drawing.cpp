// What every paint draws of its own: its text block and the feedback of a drag.
#include "model/base/draw/tool.h"
#include "model/drawables/paint/paint.h"
#include "model/text/text_block.h"

void CKVPaint::DrawTextBlock(CKVMetaDC& port, CKVTool& tool) {
  CKVText* text = FindTextBlock();
  if (text == nullptr) return;
  KVToolPortScope swap(tool, port);
  // Flag 1: the paint has decided to draw; the text only checks that it shows.
  text->DrawIfVisible(&tool, 1);
}

void CKVPaint::DrawTextDragFeedback(CKVMetaDC& port, CKVTool& tool) {
  CKVText* text = FindTextBlock();
  if (text == nullptr) return;
  KVToolPortScope swap(tool, port);
  text->DrawDragFeedback(&tool);
}

void CKVPaint::DrawFrameFeedback(CKVMetaDC& port, CKVTool& tool) {
  KVToolPortScope swap(tool, port);
  DrawFrameLines(tool);
}

void CKVPaint::DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t) {
  DrawTextDragFeedback(port, tool);
  DrawFrameFeedback(port, tool);
}
