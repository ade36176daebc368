// The script classes that a page and a document hand out beside shapes: SERVOBJ (guides and other
// service objects), HYPERLINK (a hyperlink record of the document), GEOMETRY (a geometry section
// of a shape) and STYLE (a named style).
#pragma once

// Binds the members of the four classes (once).
void RegisterPageNeighbourScriptClasses();
