// A format request applied straight to rows no text holds: the editor's pending typing format
// and the document's defaults for new text. Nothing is recorded for undo.
#pragma once

#include "model/text/text_block.h"

class CKVCharacterRow;
class CKVParagraphRow;
class CKVTextBlockFormat;

void ApplyToLooseCharRow(CKVCharacterRow& row, const KVTextFormatRequest& request);
void ApplyToLooseParaRow(CKVParagraphRow& row, const KVTextFormatRequest& request);
void ApplyToLooseTextBlock(CKVTextBlockFormat& format, const KVTextFormatRequest& request);
