#include "script/objects/object_model.h"

#include "model/document/scripts/document_script.h"
#include "model/document/scripts/dpoint_script.h"
#include "model/document/containers/library_script.h"

void RegisterObjectModel() {
  RegisterDocumentScriptClass();  // with the page, shape and the classes they hand out
  RegisterLibraryScriptClasses();
  RegisterDPointScriptClass();
}
