/*
 * Backs the members of the script class WINDOW with calls to CKVWindow. A row of kWindowMembers
 * ties a member name to plain functions without parameters; such a function opens a KVScriptCall
 * for its argument count, fetches the window through ScriptWindow, calls it and hands the result
 * back through the call. Members that differ only in the window method share a template, the
 * others have a function of their own. The count given to KVScriptCall has to agree with the
 * parameter list in the row or, for a property setter, with the one assigned value.
 */
#include <span>
#include <string>

#include "model/document/scripts/document_script_binding.h"
#include "shell/script/script_member_rows.h"
#include "shell/script/script_window.h"
#include "shell/script/window_menu_script_classes.h"

namespace {

// The type named here must be the one the pointer was stored as, because in a class with several
// bases the CKVWindow part can lie at another address than the object's start.
CKVWindow& ScriptWindow(KVScriptCall& call) { return call.Self<CKVWindow>(); }

// The call has left its result on top of the stack; an Integer member answers an Integer.
void ReturnWindowInteger(KVScriptCall& call, int16_t value) {
  call.ReturnLong(value);
  // Replaces the slot that ReturnLong has just filled; done before it, this would overwrite
  // whatever value was on top of the stack.
  GetScriptValueStack().Peek(0) = Variant::FromInteger(value);
}

// The window method is a template argument, not a run-time one, so each instantiation is a
// separate function without parameters whose address fits a table row.
template <int32_t (CKVWindow::*kGet)()>
void WindowLong() {
  KVScriptCall call(0);
  call.ReturnLong((ScriptWindow(call).*kGet)());
}

template <double (CKVWindow::*kGet)()>
void WindowDouble() {
  KVScriptCall call(0);
  call.ReturnDouble((ScriptWindow(call).*kGet)());
}

template <bool (CKVWindow::*kDo)()>
void WindowBoolean() {
  KVScriptCall call(0);
  call.ReturnBoolean((ScriptWindow(call).*kDo)());
}

template <bool (CKVWindow::*kDo)(int32_t)>
void WindowBooleanById() {
  KVScriptCall call(1);
  call.ReturnBoolean((ScriptWindow(call).*kDo)(call.Long(0)));
}

// Returns nothing through the call, so the rows that use it declare kVtNoResult.
template <void (CKVWindow::*kDo)()>
void WindowAction() {
  KVScriptCall call(0);
  (ScriptWindow(call).*kDo)();
}

void WindowGetType() {
  KVScriptCall call(0);
  ReturnWindowInteger(call, ScriptWindow(call).GetType());
}

void WindowSetZoom() {
  KVScriptCall call(1);
  // The value the script assigns arrives as argument 0, although the property's row lists no
  // parameters.
  ScriptWindow(call).SetZoom(call.Double(0));
}

void WindowGetDocument() {
  KVScriptCall call(0);
  // The class name tells scripts which members the returned object has; it must stay the same as
  // the one in the member's row.
  call.ReturnObject(ScriptWindow(call).GetDocument(), "DOCUMENT");
}
void WindowGetPage() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptWindow(call).GetPage(), "PAGE");
}
void WindowGetShape() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptWindow(call).GetShape(), "SHAPE");
}
void WindowGetLibrary() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptWindow(call).GetLibrary(), "LIBRARY");
}

void WindowLibraryAt() {
  KVScriptCall call(1);
  // The index reaches the window just as the script gave it, without the shift SelectionIndex
  // makes for selected objects.
  call.ReturnObject(ScriptWindow(call).GetLibraryAt(call.Long(0)), "LIBRARY");
}
void WindowLibraryByName() {
  KVScriptCall call(1);
  call.ReturnObject(ScriptWindow(call).GetLibraryByName(call.Text(0)), "LIBRARY");
}
// Anything but a LIBRARY object is not among the window's libraries.
void WindowFindLibrary() {
  KVScriptCall call(1);
  CKVLibrary* library = call.Object<CKVLibrary>(0, "LIBRARY");
  // A null library answers 0 and the window is not asked.
  call.ReturnLong(library != nullptr ? ScriptWindow(call).FindLibrary(library) : 0);
}

// Scripts count selected objects from 1; 0 and below pass unchanged, for the window to refuse
// what is out of range.
int32_t SelectionIndex(int32_t index) { return index > 0 ? index - 1 : index; }

void WindowSelectedShape() {
  KVScriptCall call(1);
  // Script index 1 asks the window for 0 and index 3 for 2, while -1 stays -1.
  call.ReturnObject(ScriptWindow(call).GetSelectedShape(SelectionIndex(call.Long(0))), "SHAPE");
}
void WindowSelectedService() {
  KVScriptCall call(1);
  call.ReturnObject(ScriptWindow(call).GetSelectedService(SelectionIndex(call.Long(0))), "SERVOBJ");
}

void WindowSetRect() {
  KVScriptCall call(4);
  ScriptWindow(call).SetWindowRect(call.Long(0), call.Long(1), call.Long(2), call.Long(3));
}

void WindowScrollTo() {
  KVScriptCall call(2);
  ScriptWindow(call).ScrollTo(call.Double(0), call.Double(1));
}

// Short names for the table below, used for result types as well as parameter types.
constexpr uint8_t kWindowArgLong = kVtLong;
constexpr uint8_t kWindowArgDouble = kVtDouble;
constexpr uint8_t kWindowArgObject = kVtTypedObject;

// The columns are name, kind, result type, class name of an object result (null for other
// results), parameter types, the function that runs the method or reads the property, and the
// property's setter. A null setter leaves a property without a way to assign it; VIEWZOOM is the
// one that has a setter.
const KVScriptMemberRow kWindowMembers[] = {
    {"ID", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetId>, nullptr},
    {"TYPE", kScriptProperty, kVtInteger, nullptr, {}, &WindowGetType, nullptr},
    {"STATE", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetState>, nullptr},
    {"LEFT", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetLeft>, nullptr},
    {"TOP", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetTop>, nullptr},
    {"WIDTH", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetWidth>, nullptr},
    {"HEIGHT", kScriptProperty, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetHeight>, nullptr},
    {"VIEWZOOM", kScriptProperty, kWindowArgDouble, nullptr, {}, &WindowDouble<&CKVWindow::GetZoom>, &WindowSetZoom},
    {"VIEWCENTERX", kScriptProperty, kWindowArgDouble, nullptr, {}, &WindowDouble<&CKVWindow::GetCenterX>, nullptr},
    {"VIEWCENTERY", kScriptProperty, kWindowArgDouble, nullptr, {}, &WindowDouble<&CKVWindow::GetCenterY>, nullptr},
    {"DOCUMENT", kScriptProperty, kWindowArgObject, "DOCUMENT", {}, &WindowGetDocument, nullptr},
    {"PAGE", kScriptProperty, kWindowArgObject, "PAGE", {}, &WindowGetPage, nullptr},
    {"SHAPE", kScriptProperty, kWindowArgObject, "SHAPE", {}, &WindowGetShape, nullptr},
    {"LIBRARY", kScriptProperty, kWindowArgObject, "LIBRARY", {}, &WindowGetLibrary, nullptr},
    {"LIBSNUM", kScriptMethod, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetLibraryCount>, nullptr},
    {"LIB", kScriptMethod, kWindowArgObject, "LIBRARY", {kWindowArgLong}, &WindowLibraryAt, nullptr},
    {"LIBBYNAME", kScriptMethod, kWindowArgObject, "LIBRARY", {kVtText}, &WindowLibraryByName, nullptr},
    {"FINDLIB", kScriptMethod, kWindowArgLong, nullptr, {kWindowArgObject}, &WindowFindLibrary, nullptr},
    {"GETSELECTEDSHAPE", kScriptMethod, kWindowArgObject, "SHAPE", {kWindowArgLong}, &WindowSelectedShape, nullptr},
    {"GETSELECTEDSERVICE", kScriptMethod, kWindowArgObject, "SERVOBJ", {kWindowArgLong}, &WindowSelectedService, nullptr},
    {"SELECT", kScriptMethod, kVtBoolean, nullptr, {kWindowArgLong}, &WindowBooleanById<&CKVWindow::SelectById>, nullptr},
    {"DESELECT", kScriptMethod, kVtBoolean, nullptr, {kWindowArgLong}, &WindowBooleanById<&CKVWindow::DeselectById>, nullptr},
    {"SELECTALL", kScriptMethod, kVtBoolean, nullptr, {}, &WindowBoolean<&CKVWindow::SelectAll>, nullptr},
    {"DESELECTALL", kScriptMethod, kVtBoolean, nullptr, {}, &WindowBoolean<&CKVWindow::DeselectAll>, nullptr},
    {"SELECTEDNUM", kScriptMethod, kWindowArgLong, nullptr, {}, &WindowLong<&CKVWindow::GetSelectionCount>, nullptr},
    {"SETWINDOWRECT", kScriptMethod, kVtNoResult, nullptr, {kWindowArgLong, kWindowArgLong, kWindowArgLong, kWindowArgLong}, &WindowSetRect, nullptr},
    {"MINIMIZE", kScriptMethod, kVtNoResult, nullptr, {}, &WindowAction<&CKVWindow::Minimize>, nullptr},
    {"MAXIMIZE", kScriptMethod, kVtNoResult, nullptr, {}, &WindowAction<&CKVWindow::Maximize>, nullptr},
    {"RESTORE", kScriptMethod, kVtNoResult, nullptr, {}, &WindowAction<&CKVWindow::Restore>, nullptr},
    {"SCROLLVIEWTO", kScriptMethod, kVtNoResult, nullptr, {kWindowArgDouble, kWindowArgDouble}, &WindowScrollTo, nullptr},
};

}  // namespace

// The handlers and the table are local to this source, so scripts reach a handler only through its
// row: a new member needs both.
void kvappscript::RegisterWindowClass() { AddScriptClassRows("WINDOW", kWindowMembers); }
