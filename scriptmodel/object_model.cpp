/*
 * Fills the shared class table in two stages, empty classes first and their members second. The
 * static list supplies the name, the place in the order and the bucket counts of each class; the
 * builders called afterwards then find their classes by name.
 */
#include "scriptmodel/object_model.h"

#include "script/class_registry.h"
#include "scriptmodel/database_script_classes.h"
#include "scriptmodel/document_object_classes.h"
#include "scriptmodel/error_script_class.h"

namespace {

// The first number is the bucket count of the property table, the second that of the method table:
// LAYER, with 16 and 0, gets properties but no methods. Rows are registered from top to bottom, so
// moving one changes the registration order.
constexpr KVScriptClassEntry kScriptClasses[] = {
    // The error object and the database objects.
    {"CBERROR", 1, 4},
    {"DBENGINE", 4, 4},
    {"WORKSPACES", 0, 8},
    {"WORKSPACE", 8, 16},
    {"CONNECTIONS", 0, 8},
    {"CONNECTION", 8, 16},
    {"DATABASES", 0, 8},
    {"DATABASE", 8, 16},
    {"TABLEDEFS", 0, 8},
    {"TABLEDEF", 2, 8},
    {"QUERYDEFS", 0, 8},
    {"QUERYDEF", 2, 8},
    {"PARAMETERS", 0, 8},
    {"PARAMETER", 16, 2},
    {"RELATIONS", 0, 8},
    {"RELATION", 4, 4},
    {"INDEXES", 0, 8},
    {"INDEX", 4, 4},
    {"RECORDSETS", 0, 8},
    {"RECORDSET", 4, 16},
    {"FIELDS", 0, 8},
    {"FIELD", 16, 4},
    {"PROPERTIES", 0, 8},
    {"PROPERTY", 8, 0},
    // The application, documents, libraries and pages.
    {"APPLICATION", 16, 32},
    {"DOCUMENT", 32, 32},
    {"LIBRARY", 16, 32},
    {"MASTER", 4, 4},
    {"PAGE", 16, 32},
    // Shapes and their page-level neighbours.
    {"SERVOBJ", 16, 32},
    {"HYPERLINK", 8, 8},
    {"GEOMETRY", 4, 2},
    {"STYLE", 16, 16},
    {"SHAPE", 64, 96},
    // Points and rectangles.
    {"DPOINT", 2, 1},
    {"DRECT", 4, 16},
    // Colours, text parts, shape rows, layers and custom properties.
    {"COLOR", 16, 16},
    {"COLORENTRY", 16, 4},
    {"PARAGRAPH", 8, 0},
    {"CHARACTER", 8, 0},
    {"TEXTBLOCK", 8, 4},
    {"TABSTOP", 2, 0},
    {"CONNECTDOT", 2, 0},
    {"CONTROLDOT", 8, 0},
    {"ACTION", 8, 0},
    {"VARIABLE", 2, 0},
    {"LAYER", 16, 0},
    {"CUSTOMPROP", 16, 0},
    // Windows and menus.
    {"WINDOW", 16, 16},
    {"MENU", 16, 16},
    {"MENUITEM", 16, 16},
};

}  // namespace

std::span<const KVScriptClassEntry> GetScriptClassEntries() { return kScriptClasses; }

void RegisterObjectModel() {
  CClassTable& table = GetClassTable();
  for (const KVScriptClassEntry& entry : kScriptClasses) {
    // A class that exists already keeps its own bucket counts and its place, and a second call
    // adds nothing here.
    if (table.FindClass(entry.name) == nullptr) {
      table.AddClass(entry.name, entry.propertyBuckets, entry.methodBuckets);
    }
  }
  // A null result skips the build. The other two builders are called unconditionally and decide
  // for themselves what is left to fill.
  if (CClassItem* error = ScriptClassToFill("CBERROR")) BuildErrorScriptClass(*error);
  BuildDatabaseScriptClasses();
  RegisterDocumentObjectClasses();
}
