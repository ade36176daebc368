// Glue to guides: a moved or resized object ties itself to the guides near its handle points or
// line ends, when the document's options ask for it.
#pragma once

class CKVPlaceObject;
class KVToolHost;

void GlueObjectToGuides(KVToolHost& host, CKVPlaceObject* object);
// Every selected object, as after a move.
void GlueSelectionToGuides(KVToolHost& host);
