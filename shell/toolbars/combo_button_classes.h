// The program's combo and colour button classes, made known to the toolkit by class name so
// that a saved bar layout holding them is read back.
#pragma once

// Once at start-up, before any saved layout is read; calling it again changes nothing.
void RegisterComboButtonClasses();
