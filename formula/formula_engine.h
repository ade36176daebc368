// Installs the formula engine into the model: evaluation and text for KVFormula, and the compiler
// for the owners' formula operations. The program calls it once at start-up; calling it again
// changes nothing.
#pragma once

void InstallFormulaEngine();
