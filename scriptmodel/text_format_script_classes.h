// The script classes of text formats: PARAGRAPH and CHARACTER (a format row of a text block, a
// style or the document's defaults), TEXTBLOCK (the block's own format with its tab stops) and
// TABSTOP. Writes go straight to the cells: no formula handling, no undo record.
#pragma once

// Binds the members of the four classes (once).
void RegisterTextFormatScriptClasses();
