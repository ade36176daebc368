/*
 * Runs the registration of the document-related script classes in a fixed order, one call for each
 * group. The colour classes come before the text format classes, whose members name COLOR as their
 * result class.
 */
#include "script/objects/document_object_classes.h"

#include "model/document/scripts/container_script.h"
#include "model/document/scripts/document_script.h"
#include "model/document/containers/library_script.h"
#include "script/objects/color_script_classes.h"
#include "script/objects/layer_script_classes.h"
#include "script/objects/member_argument_types.h"
#include "script/objects/page_neighbour_script_classes.h"
#include "script/objects/rect_script_class.h"
#include "script/objects/shape_row_script_classes.h"
#include "script/objects/text_format_script_classes.h"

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
  // Comes last, when the registration calls above have already run and their members can be given
  // argument types.
  ApplyDocumentMemberArgumentTypes();
}
