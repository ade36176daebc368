// What every paint draws of its own: its text block and the feedback of a drag.
#include "model/draw/tool.h"
#include "model/paint.h"

namespace {

// The text draws on the tool's port: the port the paint is drawn on stands there meanwhile.
class ToolPortSwap {
 public:
  ToolPortSwap(CKVTool& tool, CKVMetaDC& port) : m_tool(tool), m_saved(tool.m_port) {
    tool.m_port = &port;
  }
  ~ToolPortSwap() { m_tool.m_port = m_saved; }
  ToolPortSwap(const ToolPortSwap&) = delete;
  ToolPortSwap& operator=(const ToolPortSwap&) = delete;

 private:
  CKVTool& m_tool;
  CKVMetaDC* m_saved;
};

}  // namespace

void CKVPaint::DrawTextBlock(CKVMetaDC& port, CKVTool& tool) {
  CKVText* text = FindTextBlock();
  if (text == nullptr) return;
  ToolPortSwap swap(tool, port);
  // Flag 1: the paint has decided to draw; the text only checks that it shows.
  text->DrawIfVisible(&tool, 1);
}

void CKVPaint::DrawTextDragFeedback(CKVMetaDC& port, CKVTool& tool) {
  CKVText* text = FindTextBlock();
  if (text == nullptr) return;
  ToolPortSwap swap(tool, port);
  text->DrawDragFeedback(&tool);
}

void CKVPaint::DrawDragFeedback(CKVMetaDC& port, CKVTool& tool, int32_t) {
  DrawTextDragFeedback(port, tool);
  ToolPortSwap swap(tool, port);
  DrawFrameLines(tool);
}
