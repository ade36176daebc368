// The script class DPOINT: a point of two doubles in model units that belongs to the script that
// made it (with New), read and written by X and Y and handed to the drawables' coordinate
// conversions.
#pragma once

// Puts DPOINT into the script class registry unless it is there already.
void RegisterDPointScriptClass();
