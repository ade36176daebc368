// The script classes LAYER (a layer of a document) and CUSTOMPROP (a custom property row of a
// shape).
#pragma once

// Binds the members of both classes (once).
void RegisterLayerScriptClasses();
