// The script editor's Help > Kalvenstrom Basic Reference: the reference of the dialect and the
// script objects, opened in the browser through the program's help viewer.
#pragma once

// Whether the reference is there: found by the program at its start (without the program, its
// first page is on disk) and a help viewer is installed.
bool BasicReferenceAvailable();
// Opens the reference's first page; nothing when it is not available.
void ShowBasicReference();
