/*
 * Builds the document side of the script object model in two stages: first the registrars put the
 * classes and their members in place, then a final pass gives those members their argument types.
 */
#include "scriptmodel/document_object_classes.h"

#include "model/document/containers/library_script.h"
#include "model/document/scripts/container_script.h"
#include "model/document/scripts/document_script.h"
#include "scriptmodel/color_script_classes.h"
#include "scriptmodel/layer_script_classes.h"
#include "scriptmodel/member_argument_types.h"
#include "scriptmodel/page_neighbour_script_classes.h"
#include "scriptmodel/rect_script_class.h"
#include "scriptmodel/shape_row_script_classes.h"
#include "scriptmodel/text_format_script_classes.h"

void RegisterDocumentObjectClasses() {
  // DOCUMENT, PAGE, SHAPE and DPOINT with their members, and the classes they hand out.
  RegisterDocumentScriptClass();
  RegisterLibraryScriptClasses();
  RegisterPageNeighbourScriptClasses();
  RegisterRectScriptClass();
  RegisterColorScriptClasses();
  RegisterTextFormatScriptClasses();
  RegisterShapeRowScriptClasses();
  RegisterLayerScriptClasses();
  // Must stay last: it looks members up by name and silently passes over a class or method that is
  // not there yet.
  ApplyDocumentMemberArgumentTypes();
}
