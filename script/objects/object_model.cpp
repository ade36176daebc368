/*
 * Passes the start-up registration on to the document object classes.
 */
#include "script/objects/object_model.h"

#include "script/objects/document_object_classes.h"

void RegisterObjectModel() {
  RegisterDocumentObjectClasses();
}
