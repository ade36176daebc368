// The drawing document's answers to the idle updates of the panels it serves: the fill and line
// panels' controls (values from fill_line_sources.h) and the layers and pages panels. Each
// control is enabled only while the document has an active drawing view; without one a value
// typed into a panel would reach no drawing.
#pragma once

#include <cstdint>

#include "shell/panelvalues/panel_ids.h"

class CKVDocument;
class CKVSCmdUI;
class CKVView;

// Controls of the layers and pages panels the document updates.
inline constexpr uint32_t kLayerListId = 2562;
inline constexpr uint32_t kLayerNewButtonId = 1199;

// Sets the control's state and hands a panel its value; false for an id the document does not
// answer. `activeView` is the document's active drawing view, null when it has none.
bool UpdateDocumentPanelControl(CKVDocument& document, CKVView* activeView, CKVSCmdUI& ui);
