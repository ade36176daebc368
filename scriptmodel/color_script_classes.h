// The script classes COLOR (a colour value that a document, style or cell lends the script, which
// changes it in place) and COLORENTRY (an entry of a document's colour table). COLORENTRY has
// COLOR's members except the palette index and the resolving readers, with the same handlers.
#pragma once

// Binds the members of both classes (once).
void RegisterColorScriptClasses();
