// A text block on an exported page: one glyph at a time where the block's own layout puts it, so
// the page matches the window without the writer breaking lines, with the block's background
// and the underline bands of underlined runs as filled paths.
#pragma once

class CKVText;
class ExportDevice;

// Nothing when the owning paint hides its text or the text is empty.
void DrawText(ExportDevice& device, CKVText& text);
