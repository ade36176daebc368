// The script class DRECT: a rectangle of four doubles in model units that belongs to the script
// that made it (with New), for rectangle arithmetic in scripts.
#pragma once

// Puts DRECT into the script class registry unless it is there already.
void RegisterRectScriptClass();
