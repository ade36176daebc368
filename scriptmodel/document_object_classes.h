// The document side of the script object model: DOCUMENT, LIBRARY, MASTER, PAGE, SERVOBJ,
// HYPERLINK, GEOMETRY, STYLE, SHAPE, DPOINT, DRECT, COLOR, COLORENTRY, PARAGRAPH, CHARACTER,
// TEXTBLOCK, TABSTOP, CONNECTDOT, CONTROLDOT, ACTION, VARIABLE, LAYER and CUSTOMPROP.
#pragma once

// Puts those classes with all their members into the script class registry. A class the model
// has registered already is completed in place, never registered a second time; calling this
// again changes nothing.
void RegisterDocumentObjectClasses();
