/*
 * Makes libraries and their masters usable from scripts as the classes LIBRARY and MASTER. Each
 * handler takes no parameters: it builds a KVScriptCall with its argument count, gets the object
 * it works on from Self, reads the arguments and returns its result through the call. Scripts
 * count masters from 1 while the library counts from 0, so the handlers convert in both
 * directions. Handlers that change a master, or a library's masters or texts, also tell the
 * library host to repaint, since the model does not do that by itself.
 */
#include "model/document/containers/library_script.h"

#include <memory>
#include <string>

#include "model/document/scripts/document_script_binding.h"
#include "model/document/containers/library.h"
#include "model/drawables/paint/paint.h"
#include "model/document/drawing/preview_layout.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/resource_kinds.h"
#include "storage/file_header.h"

namespace {

// A set of bits, one per file kind: it limits the detection in MasterSetIcon and then tests the
// kind that was found.
constexpr int32_t kIconFileKinds = 0x9C00;

CKVLibrary& ScriptLibrary(KVScriptCall& call) { return call.Self<CKVLibrary>(); }
CKVMasterObject& ScriptMaster(KVScriptCall& call) { return call.Self<CKVMasterObject>(); }

void ReturnScriptMaster(KVScriptCall& call, CKVMasterObject* master) {
  call.ReturnObject(master, "MASTER");
}

// A change of one of the library's masters.
void NoteMasterChanged(CKVMasterObject& master) {
  // A master outside a library keeps its change, with nobody to tell. The mark is set first, so
  // the host already sees a modified library when it repaints.
  if (CKVLibrary* library = master.GetLibrary()) {
    library->SetModified(true);
    library->OnTablesChanged();
  }
}

// ---- LIBRARY ----
void LibraryGetName() {
  KVScriptCall call(0);
  call.ReturnText(ScriptLibrary(call).GetFileName());
}
void LibrarySetName() {
  KVScriptCall call(1);
  // Only the stored path changes, no file is renamed: with lib/a.kvl, the name b.kvl gives
  // lib/b.kvl, which is where the next SAVE goes.
  ScriptLibrary(call).SetFileName(call.Text(0));
}
void LibraryGetFullName() {
  KVScriptCall call(0);
  CKVLibrary& library = ScriptLibrary(call);
  // A library that has no path yet answers with its title.
  call.ReturnText(library.GetPathName().empty() ? library.GetTitleCell().GetText()
                                                : library.GetPathName());
}
void LibraryGetPath() {
  KVScriptCall call(0);
  call.ReturnText(ScriptLibrary(call).GetFolder());
}
void LibrarySetPath() {
  KVScriptCall call(1);
  ScriptLibrary(call).SetFolder(call.Text(0));
}

// One pair of handlers for each descriptive text. The cell getter and the setter are template
// arguments, not captures, so the lambdas hold no state and can be registered like the plain
// functions. The setter has to be the one of CKVLibrary, because the base class's own does not go
// through MarkTextChange.
template <CKVRefStringProp& (CKVMasterDoc::*Cell)(), void (CKVLibrary::*Set)(const std::u16string&)>
void AddLibraryText(CClassItem& item, std::string_view name) {
  AddScriptProperty(
      item, name, kVtText,
      [] {
        KVScriptCall call(0);
        call.ReturnText((ScriptLibrary(call).*Cell)().GetText());
      },
      [] {
        KVScriptCall call(1);
        CKVLibrary& library = ScriptLibrary(call);
        (library.*Set)(call.Text(0));
        // The list is repainted even when the text was the same and the library stayed unmodified.
        LibraryHost().RedrawLibraryList(library);
      });
}

void LibrarySave() {
  KVScriptCall call(0);
  // The empty path means the library's own, or a name made from its title; version 0 selects the
  // native kind.
  call.ReturnBoolean(ScriptLibrary(call).SaveLibraryAs(std::u16string(), 0, false));
}
void LibrarySaveAs() {
  KVScriptCall call(3);
  call.ReturnBoolean(ScriptLibrary(call).SaveLibraryAs(call.Text(0), call.Long(1), call.Boolean(2)));
}
void LibraryMastersNum() {
  KVScriptCall call(0);
  call.ReturnLong(ScriptLibrary(call).GetMasterCount());
}
void LibraryAddMaster() {
  KVScriptCall call(1);
  CKVLibrary& library = ScriptLibrary(call);
  CKVPaint* shape = call.Object<CKVPaint>(0, "SHAPE");
  if (shape == nullptr) return ReturnScriptMaster(call, nullptr);
  auto master = std::make_unique<CKVMasterObject>();
  // Made for this library, so that the copy's tables merge into the library's.
  master->SetLibrary(&library);
  // Until AddMaster takes it, the master belongs to this function: a failed copy destroys it and
  // leaves the library unchanged. RenderIcon has to come after the copy, as it does nothing
  // without content.
  if (master->MakeContentFrom(*shape) == nullptr) return ReturnScriptMaster(call, nullptr);
  master->RenderIcon();
  CKVMasterObject* added = library.AddMaster(std::move(master));
  LibraryHost().RedrawLibraryContent(library);
  ReturnScriptMaster(call, added);
}
void LibraryMasterByIndex() {
  KVScriptCall call(1);
  // Script index 1 is master 0. Index 0 becomes -1, which GetMaster answers with null, just as it
  // does for an index past the end.
  ReturnScriptMaster(call, ScriptLibrary(call).GetMaster(call.Long(0) - 1));
}
void LibraryMasterByName() {
  KVScriptCall call(1);
  ReturnScriptMaster(call, ScriptLibrary(call).FindMasterByName(call.Text(0)));
}
void LibraryFindMaster() {
  KVScriptCall call(1);
  CKVMasterObject* master = call.Object<CKVMasterObject>(0, "MASTER");
  // An absent master gives -1 + 1 = 0, the same answer as for a missing argument, so 0 means not
  // found.
  call.ReturnLong(master != nullptr ? ScriptLibrary(call).IndexOfMaster(master) + 1 : 0);
}
// The library lets go of the master and nothing else holds it: it is destroyed.
void LibraryRemoveAndCount(KVScriptCall& call, CKVLibrary& library, CKVMasterObject* master) {
  // With three masters, removing number 2 returns 2, while number 9 finds nothing and returns 3,
  // so a script can tell from the count whether one went. The repaint follows the removal, so the
  // host does not meet the destroyed master.
  if (master != nullptr) {
    library.RemoveMaster(master);
    LibraryHost().RedrawLibraryContent(library);
  }
  call.ReturnLong(library.GetMasterCount());
}
void LibraryRemoveMaster() {
  KVScriptCall call(1);
  CKVLibrary& library = ScriptLibrary(call);
  LibraryRemoveAndCount(call, library, library.GetMaster(call.Long(0) - 1));
}
void LibraryRemoveMasterByName() {
  KVScriptCall call(1);
  CKVLibrary& library = ScriptLibrary(call);
  LibraryRemoveAndCount(call, library, library.FindMasterByName(call.Text(0)));
}

// The number beside each method has to match the one its handler passes to KVScriptCall, as the 3
// of SAVEAS does in LibrarySaveAs. A property registered with a null setter has no handler for
// writing.
void BuildLibraryClass(CClassItem& item) {
  AddScriptProperty(item, "NAME", kVtText, &LibraryGetName, &LibrarySetName);
  AddScriptProperty(item, "FULLNAME", kVtText, &LibraryGetFullName, nullptr);
  AddScriptProperty(item, "PATH", kVtText, &LibraryGetPath, &LibrarySetPath);
  AddLibraryText<&CKVMasterDoc::GetTitleCell, &CKVLibrary::SetTitle>(item, "TITLE");
  AddLibraryText<&CKVMasterDoc::GetAuthorCell, &CKVLibrary::SetAuthor>(item, "AUTHOR");
  AddLibraryText<&CKVMasterDoc::GetSubjectCell, &CKVLibrary::SetSubject>(item, "SUBJ");
  AddLibraryText<&CKVMasterDoc::GetCompanyCell, &CKVLibrary::SetCompany>(item, "COMPANY");
  AddLibraryText<&CKVMasterDoc::GetDescriptionCell, &CKVLibrary::SetDescription>(item, "DESC");
  AddScriptMethod(item, "SAVE", kVtBoolean, 0, &LibrarySave);
  AddScriptMethod(item, "SAVEAS", kVtBoolean, 3, &LibrarySaveAs);
  AddScriptMethod(item, "MASTERSNUM", kVtLong, 0, &LibraryMastersNum);
  AddScriptMethod(item, "ADDMASTER", kVtTypedObject, 1, &LibraryAddMaster, "MASTER");
  AddScriptMethod(item, "MASTER", kVtTypedObject, 1, &LibraryMasterByIndex, "MASTER");
  AddScriptMethod(item, "MASTERBYNAME", kVtTypedObject, 1, &LibraryMasterByName, "MASTER");
  AddScriptMethod(item, "FINDMASTER", kVtLong, 1, &LibraryFindMaster);
  AddScriptMethod(item, "REMOVEMASTER", kVtLong, 1, &LibraryRemoveMaster);
  AddScriptMethod(item, "REMOVEMASTERBYNAME", kVtLong, 1, &LibraryRemoveMasterByName);
}

// ---- MASTER ----
void MasterGetShape() {
  KVScriptCall call(0);
  call.ReturnObject(ScriptMaster(call).GetContent(), "SHAPE");
}
void MasterGetName() {
  KVScriptCall call(0);
  call.ReturnText(ScriptMaster(call).GetName());
}
void MasterSetName() {
  KVScriptCall call(1);
  CKVMasterObject& master = ScriptMaster(call);
  master.SetName(call.Text(0));
  NoteMasterChanged(master);
}
void MasterGetPrompt() {
  KVScriptCall call(0);
  call.ReturnText(ScriptMaster(call).GetDescription());
}
void MasterSetPrompt() {
  KVScriptCall call(1);
  CKVMasterObject& master = ScriptMaster(call);
  master.SetDescription(call.Text(0));
  NoteMasterChanged(master);
}
void MasterEqual() {
  KVScriptCall call(1);
  CKVMasterObject& master = ScriptMaster(call);
  CKVMasterObject* other = call.Object<CKVMasterObject>(0, "MASTER");
  // The order matters: the content is copied first, as the only step that can fail, so a false
  // answer leaves name, prompt, icon and content as they were. Comparing a master with itself also
  // gives false, although nothing is wrong with it.
  if (other == nullptr || other == &master || other->GetContent() == nullptr ||
      master.MakeContentFrom(*other->GetContent()) == nullptr) {
    return call.ReturnBoolean(false);
  }
  master.AssignFrom(*other);
  NoteMasterChanged(master);
  call.ReturnBoolean(true);
}
void MasterSetShape() {
  KVScriptCall call(1);
  CKVMasterObject& master = ScriptMaster(call);
  CKVPaint* shape = call.Object<CKVPaint>(0, "SHAPE");
  // A missing shape or a failed copy keeps the old content and marks nothing; the method has no
  // result to report it with.
  if (shape != nullptr && master.MakeContentFrom(*shape) != nullptr) NoteMasterChanged(master);
}
void MasterSetIcon() {
  KVScriptCall call(1);
  CKVMasterObject& master = ScriptMaster(call);
  const std::u16string path = call.Text(0);
  // An empty path gets kind 0, which fails the mask test below, so the icon stays.
  const int32_t kind = path.empty() ? 0 : DetectRegisteredFileKind(kIconFileKinds, path);
  KVImageRecord image;
  if ((kind & kIconFileKinds) != 0 && ImportResourceDataByKind(path, kind, image)) {
    KVImageBlock block;
    block.bitsPerPixel = 32;
    // The image keeps its own height and row size; the 32 x 32 shape that RenderIcon demands is
    // not required here.
    block.rowCount = image.height;
    block.bytesPerRow = image.rowSize;
    block.pixels = std::move(image.rows);
    master.SetIconFromImage(&block);
    // Noted even if SetIconFromImage refuses the block, because a refusal removes the old icon and
    // that is a change too.
    NoteMasterChanged(master);
  }
}

void BuildMasterClass(CClassItem& item) {
  AddScriptProperty(item, "SHAPE", kVtTypedObject, &MasterGetShape, nullptr, "SHAPE");
  AddScriptProperty(item, "NAME", kVtText, &MasterGetName, &MasterSetName);
  AddScriptProperty(item, "PROMPT", kVtText, &MasterGetPrompt, &MasterSetPrompt);
  AddScriptMethod(item, "EQUAL", kVtBoolean, 1, &MasterEqual);
  AddScriptMethod(item, "SETSHAPE", kVtNoResult, 1, &MasterSetShape);
  AddScriptMethod(item, "SETICON", kVtNoResult, 1, &MasterSetIcon);
}

void AddLibraryScriptClass(const char* name, void (*build)(CClassItem&)) {
  // Without a class item to fill, the class is skipped and the other one is still registered.
  if (CClassItem* item = ScriptClassToFill(name)) build(*item);
}

}  // namespace

void RegisterLibraryScriptClasses() {
  AddLibraryScriptClass("LIBRARY", &BuildLibraryClass);
  AddLibraryScriptClass("MASTER", &BuildMasterClass);
}
