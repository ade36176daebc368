// The script class APPLICATION, whose one object is the application (`thisApp`).
#pragma once

// Adds the class to the script class table unless it is there already.
void RegisterApplicationScriptClass();
