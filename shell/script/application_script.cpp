// The script class APPLICATION (the object `thisApp`): the open documents and libraries, the
// library windows, the custom menu and the standard folders; most members forward to the
// application's operations, which the shell implements.
#include "shell/script/application_script.h"

#include <initializer_list>
#include <memory>

#include "model/cells/objects/kind.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script_binding.h"
#include "script/program.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/script/custom_menu.h"

namespace {

// Thrown with a short tag, "lib" or "doc", that tells the script which kind of argument was
// refused.
constexpr int32_t kInvalidObjectType = 42;
// Both the limit that AppSaveWorkspace compares with and the declared default of its version
// argument, so the default itself selects kWorkspaceFileKind.
constexpr int32_t kDefaultWorkspaceVersion = 200;
constexpr int32_t kWorkspaceFileKind = 8;
constexpr int32_t kWorkspaceVersion1FileKind = 128;

// Script handlers take no parameters; the object they work on comes out of the call. The cast fits
// only handlers registered for a class whose object is the application.
CKVApplication& ScriptApp(KVScriptCall& call) { return call.Self<CKVApplication>(); }

// These three pair a C++ type with its script class name. Lookups that find nothing pass their
// null pointer through here as well.
void ReturnDocument(KVScriptCall& call, CKVDocument* document) { call.ReturnObject(document, "DOCUMENT"); }
void ReturnLibrary(KVScriptCall& call, CKVLibrary* library) { call.ReturnObject(library, "LIBRARY"); }
void ReturnWindow(KVScriptCall& call, CKVWindow* window) { call.ReturnObject(window, "WINDOW"); }

// The name as the running scripts resolve it, else as a stored path's tail finds it, else as given.
std::u16string ResolvedName(CKVApplication& app, const std::u16string& name) {
  std::u16string found;
  if (ResolveScriptFilePath(name, found, false)) return found;
  if (app.FindFileByPathTail(name, found, nullptr, false)) return found;
  return name;
}

// The script lookup alone, without the search by path tail that ResolvedName adds. Import and
// opening a workspace use it, the latter following it with its own ResolveFilePath.
std::u16string ScriptResolvedName(const std::u16string& name) {
  std::u16string found;
  return ResolveScriptFilePath(name, found, false) ? found : name;
}

// The open library of an object argument; error 42 "lib" for anything else.
CKVLibrary& OpenLibraryArgument(KVScriptCall& call, int32_t index) {
  CKVLibrary* library = call.Object<CKVLibrary>(index, "LIBRARY");
  // The pointer must be in the list of open libraries before a caller gets a reference to it, so a
  // library that has left the list ends in the error.
  if (library == nullptr || AppContext().openLibraries.IndexOf(library) < 0) {
    throw CBException(kInvalidObjectType, "lib");
  }
  return *library;
}

// Folds only a to z: "Plan" equals "PLAN", but "é" and "É" differ. The length test comes first, so
// one index can serve both strings in the loop.
bool SameTextIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - u'a' + u'A');
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - u'a' + u'A');
    if (x != y) return false;
  }
  return true;
}

// ---- properties ----
void AppActiveDoc() {
  KVScriptCall call(0);
  ReturnDocument(call, ScriptApp(call).GetActiveDocument());
}
void AppActiveLib() {
  KVScriptCall call(0);
  ReturnLibrary(call, ScriptApp(call).GetCurrentLibrary());
}
void AppCustomMenu() {
  KVScriptCall call(0);
  // The cast to the base makes the returned address the one that the CKVMenu constructor entered
  // among the live menu objects.
  call.ReturnObject(static_cast<CKVMenu*>(ScriptApp(call).GetCustomMenu()), "MENU");
}
void AppActiveLibWnd() {
  KVScriptCall call(0);
  ReturnWindow(call, ScriptApp(call).GetCurrentLibraryWindow());
}
// One handler for each folder property: a handler has no parameter that could name the folder, so
// the preferences member is a template argument. The absolute path is worked out anew at each
// read.
template <std::u16string CKVPreferences::*Folder>
void AppFolder() {
  KVScriptCall call(0);
  std::u16string folder;
  CKVApplication::MakeAbsolutePath(folder, ScriptApp(call).GetPreferences().*Folder);
  call.ReturnText(folder);
}

// ---- documents ----
void AppCreateNewDoc() {
  KVScriptCall call(0);
  ReturnDocument(call, ScriptApp(call).NewDocument());
}
void AppOpenDoc() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  ReturnDocument(call, app.OpenDocument(ResolvedName(app, call.Text(0))));
}
void AppDocsNum() {
  KVScriptCall call(0);
  call.ReturnLong(ScriptApp(call).GetDocumentCount());
}
void AppDoc() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  const int32_t index = call.Long(0);
  // Scripts count from 1. With three documents open, 1 gives GetDocumentAt(0), 3 gives
  // GetDocumentAt(2), and 0 or 4 gives a null document instead of an error.
  ReturnDocument(call, index < 1 || index > app.GetDocumentCount() ? nullptr : app.GetDocumentAt(index - 1));
}
void AppDocByName() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  const std::u16string name = call.Text(0);
  // The first document whose file name matches wins; when the walk runs out, document is null and
  // that is what the script gets.
  CKVDocument* document = app.GetFirstDocument();
  while (document != nullptr && !SameTextIgnoringCase(document->GetFileName(), name)) {
    document = app.GetNextDocument();
  }
  ReturnDocument(call, document);
}
void AppFirstDoc() {
  KVScriptCall call(0);
  ReturnDocument(call, ScriptApp(call).GetFirstDocument());
}
void AppNextDoc() {
  KVScriptCall call(0);
  // GetNextDocument takes no position, so the walk's place is kept by the application. DOCBYNAME
  // and CLOSEDOC step through the same walk, which matters to a script that calls them between
  // FIRSTDOC and NEXTDOC.
  ReturnDocument(call, ScriptApp(call).GetNextDocument());
}
// A script cannot close the document that runs it; a document met again after it was closed
// could not be closed.
void AppCloseDoc() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  CKVDocument* target = call.Object<CKVDocument>(0, "DOCUMENT");
  // This first walk only compares addresses, to prove that the target is an open document before
  // anything is read from it. A null target matches no document and so ends in the same error.
  CKVDocument* document = app.GetFirstDocument();
  while (document != nullptr && document != target) document = app.GetNextDocument();
  if (document == nullptr) throw CBException(kInvalidObjectType, "doc");
  // An open document of another kind is no error: it stays open and the script gets false.
  if (target->GetKindCode() != kKindDocument) return call.ReturnBoolean(false);
  bool closed = false;
  document = app.GetFirstDocument();
  while (document != nullptr) {
    if (document != target) {
      document = app.GetNextDocument();
      continue;
    }
    // closed is tested first, so IsScriptActive is not asked of a target that has already been
    // closed.
    if (closed || document->IsScriptActive()) return call.ReturnBoolean(false);
    app.CloseDocumentWithoutAsking(*document);
    closed = true;
    // Closing changes the list under the walk, so it starts again from the front. With A, B and C
    // open and B as target, A is passed, B is closed, then A and C are passed and the result is
    // true.
    document = app.GetFirstDocument();
  }
  call.ReturnBoolean(closed);
}
void AppImport() {
  KVScriptCall call(4);
  CKVApplication& app = ScriptApp(call);
  const std::u16string name = ScriptResolvedName(call.Text(0));
  // The fourth argument reaches the import through the application, not as a parameter, so it must
  // be set before ImportFile runs. Setting it on every call keeps the value of an earlier script
  // import from carrying over.
  app.SetImportOption(call.Boolean(3));
  ReturnDocument(call, app.ImportFile(name, call.Long(1), call.Boolean(2)));
}

// ---- libraries ----
void AppCreateNewLib() {
  KVScriptCall call(0);
  ReturnLibrary(call, ScriptApp(call).NewLibrary());
}
void AppOpenLib() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  ReturnLibrary(call, app.OpenLibrary(ResolvedName(app, call.Text(0)), false, true));
}
void AppLibsNum() {
  KVScriptCall call(0);
  call.ReturnLong(AppContext().openLibraries.GetCount());
}
void AppLib() {
  KVScriptCall call(1);
  const CKVLibList& libraries = AppContext().openLibraries;
  const int32_t index = call.Long(0);
  // The same counting from 1 as in AppDoc, here over the shared list of open libraries.
  ReturnLibrary(call, index < 1 || index > libraries.GetCount() ? nullptr : libraries.GetLibrary(index - 1));
}
void AppLibByName() {
  KVScriptCall call(1);
  ReturnLibrary(call, AppContext().openLibraries.FindByFileName(call.Text(0)));
}
void AppFindLib() {
  KVScriptCall call(1);
  CKVLibrary& library = OpenLibraryArgument(call, 0);
  // The inverse of LIB: the first open library gives 1. The result is never 0, because
  // OpenLibraryArgument has already thrown for a library outside the list.
  call.ReturnLong(AppContext().openLibraries.IndexOf(&library) + 1);
}
void AppSetActiveLib() {
  KVScriptCall call(1);
  CKVLibrary& library = OpenLibraryArgument(call, 0);
  call.ReturnBoolean(ScriptApp(call).ShowLibrary(&library));
}
void AppCloseLib() {
  KVScriptCall call(1);
  CKVLibrary& library = OpenLibraryArgument(call, 0);
  // As in AppCloseDoc, an open library of another kind is left alone and answers false.
  if (library.GetKindCode() != kKindLibrary) return call.ReturnBoolean(false);
  call.ReturnBoolean(ScriptApp(call).CloseLibrary(&library, true, 0));
}

// ---- library windows ----
void AppLibWindowsNum() {
  KVScriptCall call(0);
  call.ReturnLong(ScriptApp(call).GetLibraryBarCount());
}
void AppLibWindowById() {
  KVScriptCall call(1);
  // The number is passed on as a window handle, not as a position, so neither the range check nor
  // the shift by one of AppLib applies.
  ReturnWindow(call, ScriptApp(call).GetLibraryBarByHandle(call.Long(0)));
}
void AppFirstLibWindow() {
  KVScriptCall call(0);
  ReturnWindow(call, ScriptApp(call).GetFirstLibraryWindow());
}
void AppNextLibWindow() {
  KVScriptCall call(0);
  // Continues the walk that GetFirstLibraryWindow began; its place, too, is kept by the
  // application.
  ReturnWindow(call, ScriptApp(call).GetNextLibraryWindow());
}

// ---- workspaces ----
void AppOpenWorkspace() {
  KVScriptCall call(1);
  CKVApplication& app = ScriptApp(call);
  std::u16string path;
  // Two steps: the script lookup may replace the name, then the application must turn it into a
  // path. If the second fails, nothing is opened and the script gets false.
  if (!app.ResolveFilePath(ScriptResolvedName(call.Text(0)), path, nullptr, false)) {
    return call.ReturnBoolean(false);
  }
  call.ReturnBoolean(app.OpenWorkspace(path));
}
void AppSaveWorkspace() {
  KVScriptCall call(3);
  // Versions below 200 select the version 1 kind: 199 gives 128, while 200 and anything above give
  // 8.
  const int32_t fileKind =
      call.Long(1) < kDefaultWorkspaceVersion ? kWorkspaceVersion1FileKind : kWorkspaceFileKind;
  // The name is passed as the script gave it, without the lookups used for opening. Nothing is
  // returned, which matches kVtNoResult in the registration.
  ScriptApp(call).SaveWorkspace(call.Text(0), fileKind, call.Boolean(2));
}

// An argument's declared type and, where it has one, its default.
struct KVAppArgument {
  uint8_t type;
  bool hasDefault = false;
  // Read only when hasDefault is set, and then always stored as a long.
  int32_t defaultValue = 0;
};

// Builds one method entry and hands it to the class. An empty resultClass is for methods that do
// not return an object.
void AddAppMethod(CClassItem& item, std::string_view name, uint8_t resultType,
                  std::initializer_list<KVAppArgument> arguments, ScriptHandler handler,
                  std::string_view resultClass = {}) {
  auto method = std::make_unique<CMethodItem>(name, resultType, static_cast<int32_t>(arguments.size()));
  method->SetHandler(handler);
  // The method keeps the address of the class item, so the item must stay where it is. It does on
  // registration, where only the unique_ptr that holds it is moved.
  method->SetOwnerClass(&item);
  if (!resultClass.empty()) method->SetResultClassName(resultClass);
  int32_t index = 0;
  for (const KVAppArgument& argument : arguments) {
    // The prototype carries the default value, if there is one; both type fields are then set to
    // the declared type, with or without a default.
    Variant prototype = argument.hasDefault ? Variant::FromLong(argument.defaultValue) : Variant();
    prototype.staticType = argument.type;
    prototype.dynamicType = argument.type;
    method->SetArgType(index++, prototype);
  }
  // Ownership passes to the class here, so everything that is set through method has to come
  // before.
  item.Methods().AddItem(std::move(method));
}

constexpr KVAppArgument kTextArgument{kVtText};
constexpr KVAppArgument kLongArgument{kVtLong};
constexpr KVAppArgument kBooleanArgument{kVtBoolean};
// Says only that an object is expected. Which class it must be is decided in the handler, by the
// name given to call.Object.
constexpr KVAppArgument kObjectArgument{kVtTypedObject};

// Each entry must agree with its handler: the number of arguments with the one given to
// KVScriptCall, and the class name with the one its Return helper uses.
void BuildApplicationClass(CClassItem& item) {
  AddScriptProperty(item, "ACTIVEDOC", kVtTypedObject, &AppActiveDoc, nullptr, "DOCUMENT");
  AddScriptProperty(item, "ACTIVELIB", kVtTypedObject, &AppActiveLib, nullptr, "LIBRARY");
  AddScriptProperty(item, "CUSTOMMENU", kVtTypedObject, &AppCustomMenu, nullptr, "MENU");
  AddScriptProperty(item, "ACTIVELIBWND", kVtTypedObject, &AppActiveLibWnd, nullptr, "WINDOW");
  AddScriptProperty(item, "DOCUMENTSPATH", kVtText, &AppFolder<&CKVPreferences::m_documentsFolder>, nullptr);
  AddScriptProperty(item, "TEMPLATESPATH", kVtText, &AppFolder<&CKVPreferences::m_templatesFolder>, nullptr);
  AddScriptProperty(item, "LIBRARIESPATH", kVtText, &AppFolder<&CKVPreferences::m_librariesFolder>, nullptr);
  AddScriptProperty(item, "HELPPATH", kVtText, &AppFolder<&CKVPreferences::m_helpFolder>, nullptr);

  AddAppMethod(item, "CREATENEWDOC", kVtTypedObject, {}, &AppCreateNewDoc, "DOCUMENT");
  AddAppMethod(item, "OPENDOC", kVtTypedObject, {kTextArgument}, &AppOpenDoc, "DOCUMENT");
  AddAppMethod(item, "DOCSNUM", kVtLong, {}, &AppDocsNum);
  AddAppMethod(item, "DOC", kVtTypedObject, {kLongArgument}, &AppDoc, "DOCUMENT");
  AddAppMethod(item, "DOCBYNAME", kVtTypedObject, {kTextArgument}, &AppDocByName, "DOCUMENT");
  AddAppMethod(item, "FIRSTDOC", kVtTypedObject, {}, &AppFirstDoc, "DOCUMENT");
  AddAppMethod(item, "NEXTDOC", kVtTypedObject, {}, &AppNextDoc, "DOCUMENT");
  AddAppMethod(item, "CLOSEDOC", kVtBoolean, {kObjectArgument}, &AppCloseDoc);
  AddAppMethod(item, "IMPORT", kVtTypedObject, {kTextArgument, kLongArgument, kBooleanArgument, kBooleanArgument},
               &AppImport, "DOCUMENT");
  AddAppMethod(item, "CREATENEWLIB", kVtTypedObject, {}, &AppCreateNewLib, "LIBRARY");
  AddAppMethod(item, "OPENLIB", kVtTypedObject, {kTextArgument}, &AppOpenLib, "LIBRARY");
  AddAppMethod(item, "LIBSNUM", kVtLong, {}, &AppLibsNum);
  AddAppMethod(item, "LIB", kVtTypedObject, {kLongArgument}, &AppLib, "LIBRARY");
  AddAppMethod(item, "LIBBYNAME", kVtTypedObject, {kTextArgument}, &AppLibByName, "LIBRARY");
  AddAppMethod(item, "FINDLIB", kVtLong, {kObjectArgument}, &AppFindLib);
  AddAppMethod(item, "SETACTIVELIB", kVtBoolean, {kObjectArgument}, &AppSetActiveLib);
  AddAppMethod(item, "CLOSELIB", kVtBoolean, {kObjectArgument}, &AppCloseLib);
  AddAppMethod(item, "LIBWINDOWSNUM", kVtLong, {}, &AppLibWindowsNum);
  AddAppMethod(item, "LIBWINDOWBYID", kVtTypedObject, {kLongArgument}, &AppLibWindowById, "WINDOW");
  AddAppMethod(item, "FIRSTLIBWINDOW", kVtTypedObject, {}, &AppFirstLibWindow, "WINDOW");
  AddAppMethod(item, "NEXTLIBWINDOW", kVtTypedObject, {}, &AppNextLibWindow, "WINDOW");
  AddAppMethod(item, "OPENWORKSPACE", kVtBoolean, {kTextArgument}, &AppOpenWorkspace);
  // The only method here with a default, which sits on the middle argument; the flag after it has
  // none.
  AddAppMethod(item, "SAVEWORKSPACE", kVtNoResult,
               {kTextArgument, KVAppArgument{kVtLong, true, kDefaultWorkspaceVersion}, kBooleanArgument},
               &AppSaveWorkspace);
}

}  // namespace

void RegisterApplicationScriptClass() {
  // Makes a repeated call harmless: a second one finds the class by name and adds nothing.
  if (FindClassItemByName("APPLICATION") != nullptr) return;
  auto item = std::make_unique<CClassItem>("APPLICATION", nullptr, nullptr);
  // The class is filled before it enters the table, so a lookup there finds it with all its
  // members.
  BuildApplicationClass(*item);
  GetClassTable().AddItem(std::move(item));
}
