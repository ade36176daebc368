// The script object model: every script class with its members, registered once at start-up
// before any script program is created.
#pragma once

// Fills the global class table; classes already registered stay as they are.
void RegisterObjectModel();
