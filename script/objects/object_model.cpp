#include "script/objects/object_model.h"

#include "model/document_script.h"
#include "model/dpoint_script.h"
#include "model/library_script.h"

void RegisterObjectModel() {
  RegisterDocumentScriptClass();  // with the page, shape and the classes they hand out
  RegisterLibraryScriptClasses();
  RegisterDPointScriptClass();
}
