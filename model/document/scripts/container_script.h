// The container methods of the script class PAGE: finding, removing and reordering members by
// 1-based position or by id, and drawing an empty group. Each write runs in a change scope of
// the page's document and records no undo.
#pragma once

// Puts PAGE into the script class registry unless it is there already, SHAPE with its members,
// and the classes SERVOBJ, LAYER, STYLE, CHARACTER, PARAGRAPH, TEXTBLOCK, HYPERLINK and
// COLORENTRY (without members) where they are missing.
void RegisterContainerScriptClasses();
