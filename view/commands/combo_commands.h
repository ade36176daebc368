// The tool-bar combo boxes the drawing view answers: zoom, font name, font size and styles. The
// view reads a box's choice when it sends its command and, at every idle update, shows the
// active view's zoom, the selection's face and size and the active document's styles in every
// box of the command.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/commands/command_ids.h"

class CKVDocument;

// The combos stop showing what belongs to a document that goes away from its view.
void ForgetComboDocument(CKVDocument& document);

// The font combos' part of it (font_combo_commands.cpp).
void ForgetFontComboDocument(CKVDocument& document);

// The size a typed font-size text asks for, in whole points: a number with an optional unit
// name ("12", "12.5 pt", "5 mm"), rounded half up. 0 when the text holds no number; the caller
// refuses anything below 1 and limits the rest.
int32_t FontSizeFromText(std::u16string_view text);
inline constexpr int32_t kMaxFontSize = 1670;
