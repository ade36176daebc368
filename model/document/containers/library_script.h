// The script classes LIBRARY and MASTER. A library's script changes mark it modified and let the
// library host repaint its panels; nothing is undoable.
#pragma once

// Adds both classes to the script class table (once).
void RegisterLibraryScriptClasses();
