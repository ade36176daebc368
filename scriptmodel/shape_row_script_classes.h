// The script classes of a shape's rows: CONNECTDOT, CONTROLDOT, ACTION and VARIABLE. Writes go
// straight to the row's cells: no formula handling, no undo record.
#pragma once

// Binds the members of the four classes (once).
void RegisterShapeRowScriptClasses();
