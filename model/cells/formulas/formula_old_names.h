// The cell and function names of formula texts as the version-1 program knew them.
#pragma once

#include <string>

// Rewrites the current cell names of a formula text into the older vocabulary.
void FormulaNamesToOld(std::u16string& formula);
