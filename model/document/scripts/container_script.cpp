/*
 * Binds the members of the script class PAGE to the page and its container, and registers the
 * classes whose objects those members hand out. A bound function takes its arguments and its
 * object from a KVScriptCall, runs one container operation and returns the result through the same
 * call. Operations that change the page run inside a ContainerScriptWrite scope, opened here or by
 * the code they call. The picture members are templates over a function that finds the container,
 * so that pages and group drawables share them. Registration creates the bare class entries first
 * and fills SHAPE and PAGE afterwards.
 */
#include "model/document/scripts/container_script.h"

#include <memory>
#include <string>

#include "model/document/scripts/container_script_members.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/document/scripts/shape_script.h"
#include "script/program.h"

namespace {

using kvcontainerscript::ContainerScriptWrite;

// The object is read as a page without a check here, so functions using this may be bound to the
// PAGE class alone.
CKVMasterGroup& Container(KVScriptCall& call) { return call.Self<CKVPage>(); }
// The pointer form matches the resolver parameter of the shared templates, where null stands for
// an object that has no container.
CKVMasterGroup* PageContainer(KVScriptCall& call) { return &Container(call); }

// A member answered to the script: a SHAPE object, Nothing for none.
void ReturnShape(KVScriptCall& call, CKVPaint* paint) { call.ReturnObject(paint, "SHAPE"); }
void ReturnServObj(KVScriptCall& call, CKVServiceObj* object) {
  call.ReturnObject(object, "SERVOBJ");
}

void Shape() {
  // The number given to the call is the argument count, and it has to agree with the count in the
  // registration further down.
  KVScriptCall call(1);
  ReturnShape(call, Container(call).GetShapeAt(call.Long(0)));
}
void ShapeById() {
  KVScriptCall call(1);
  // Looks up by object id, which stays with the shape, whereas SHAPE goes by position, which
  // shifts when members are removed or reordered.
  ReturnShape(call, Container(call).FindPaintById(call.Long(0)));
}
void ServObj() {
  KVScriptCall call(1);
  ReturnServObj(call, Container(call).GetServObjAt(call.Long(0)));
}
void ServObjById() {
  KVScriptCall call(1);
  ReturnServObj(call, kvcontainerscript::FindServObjById(Container(call), call.Long(0)));
}

void DrawGroup() {
  KVScriptCall call(4);
  CKVMasterGroup& container = Container(call);
  const KV_DPOINT a{call.Double(0), call.Double(1)};
  const KV_DPOINT b{call.Double(2), call.Double(3)};
  // The nesting check comes before the change scope is opened, so a refusal leaves no started
  // change behind.
  kvcontainerscript::RequireGroupLevels(container, 1);
  CKVGroup* group = nullptr;
  {
    // The inner block closes the scope before the new group is handed to the script.
    ContainerScriptWrite write(container);
    group = container.DrawGroup(a, b);
  }
  ReturnShape(call, group);
}

// ---- pictures, conversions and stamps of the selection ----

// The name as the running script finds it (unchanged when it does not), then as the document
// finds it; the method answers Nothing when the second step fails.
template <kvcontainerscript::ResolveContainer Resolve>
void InsertPicture() {
  KVScriptCall call(3);
  CKVMasterGroup* container = Resolve(call);
  const std::u16string name = call.Text(0);
  const double x = call.Double(1);
  const double y = call.Double(2);
  // A null container also gives a null document, so the test below covers both and the container
  // can be dereferenced after it.
  CKVDocument* document = container != nullptr ? DocumentOf(container->GetDocument()) : nullptr;
  std::u16string scriptPath;
  if (!ResolveScriptFilePath(name, scriptPath, false)) scriptPath = name;
  std::u16string path;
  // The path is settled before the change scope opens; a name that cannot be resolved leaves the
  // container unchanged.
  if (document == nullptr || !document->ResolveFilePath(scriptPath, path, nullptr, false)) {
    ReturnShape(call, nullptr);
    return;
  }
  CKVPaint* picture = nullptr;
  {
    ContainerScriptWrite write(*container);
    picture = container->InsertPicture(path, x, y);
  }
  ReturnShape(call, picture);
}

// The conversions open their own change scope.
template <kvcontainerscript::ResolveContainer Resolve, CKVPaint* (CKVMasterGroup::*Operation)(int32_t)>
void ConvertById() {
  KVScriptCall call(1);
  CKVMasterGroup* container = Resolve(call);
  // The operation is a template argument, so one body serves both conversions. A drawable that is
  // no group has no container and answers Nothing.
  ReturnShape(call, container != nullptr ? (container->*Operation)(call.Long(0)) : nullptr);
}

template <kvcontainerscript::ResolveContainer Resolve>
void DrawStampSelection() {
  KVScriptCall call(4);
  using namespace kvcontainerscript;
  CKVMasterGroup* container = Resolve(call);
  // The two points come from arguments 0 and 1 and from arguments 2 and 3.
  ReturnShape(call, container != nullptr ? RunStampedScript(container->DrawStampSelection(
                                               PointArg(call, 0), PointArg(call, 2)))
                                         : nullptr);
}

template <kvcontainerscript::ResolveContainer Resolve>
void DropStampSelection() {
  KVScriptCall call(2);
  using namespace kvcontainerscript;
  // A drop takes one point, arguments 0 and 1, where the drawing form above takes two.
  CKVMasterGroup* container = Resolve(call);
  ReturnShape(call, container != nullptr
                        ? RunStampedScript(container->DropStampSelection(PointArg(call, 0)))
                        : nullptr);
}

template <kvcontainerscript::ResolveContainer Resolve>
void BuildPictureMembers(CClassItem& item) {
  // The last argument names the script class of the answered object. It has to be the class that
  // ReturnShape uses, since the script sees the result through it.
  AddScriptMethod(item, "INSERTPICTURE", kVtTypedObject, 3, &InsertPicture<Resolve>, "SHAPE");
  AddScriptMethod(item, "CONVERTTOGROUP", kVtTypedObject, 1,
                  &ConvertById<Resolve, &CKVMasterGroup::ConvertToGroup>, "SHAPE");
  AddScriptMethod(item, "CONVERTTOVFPICTURE", kVtTypedObject, 1,
                  &ConvertById<Resolve, &CKVMasterGroup::ConvertToVFPicture>, "SHAPE");
  AddScriptMethod(item, "DRAWSTAMPSELECTION", kVtTypedObject, 4, &DrawStampSelection<Resolve>, "SHAPE");
  AddScriptMethod(item, "DROPSTAMPSELECTION", kVtTypedObject, 2, &DropStampSelection<Resolve>, "SHAPE");
}

// A group drawable's member container; null for any other drawable.
CKVMasterGroup* DrawableGroupContainer(KVScriptCall& call) {
  // Here the script object is a drawable, not a page. The group test gives null for other
  // drawables, and the picture members then answer Nothing instead of failing.
  CKVGroup* group = call.Self<CKVPaint>().AsGroup();
  return group != nullptr ? static_cast<CKVMasterGroup*>(group) : nullptr;
}

void BuildDrawingMembers(CClassItem& item) {
  using namespace kvcontainerscript;
  // The drawing members are bound with the page resolver, so unlike the picture members they
  // cannot be reused for group drawables as they stand.
  AddScriptMethod(item, "DRAWSTAMP", kVtTypedObject, 5, &DrawStamp<PageContainer>, "SHAPE");
  AddScriptMethod(item, "DROPSTAMP", kVtTypedObject, 3, &DropStamp<PageContainer>, "SHAPE");
  AddScriptMethod(item, "DRAWLINE", kVtTypedObject, 4, &DrawTwoPoints<PageContainer, &CKVMasterGroup::DrawLine>, "SHAPE");
  AddScriptMethod(item, "DRAWRECT", kVtTypedObject, 4, &DrawTwoPoints<PageContainer, &CKVMasterGroup::DrawRect>, "SHAPE");
  AddScriptMethod(item, "DRAWOVAL", kVtTypedObject, 4, &DrawTwoPoints<PageContainer, &CKVMasterGroup::DrawOval>, "SHAPE");
  AddScriptMethod(item, "DRAWSECTOR", kVtTypedObject, 6, &DrawSector<PageContainer>, "SHAPE");
  AddScriptMethod(item, "DRAWGUIDE", kVtTypedObject, 3, &DrawGuide<PageContainer>, "SERVOBJ");
  AddScriptMethod(item, "DRAWCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<PageContainer, &CKVMasterGroup::DrawConnector>, "SHAPE");
  AddScriptMethod(item, "DRAWSMARTCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<PageContainer, &CKVMasterGroup::DrawSmartConnector>, "SHAPE");
  // Building a shape step by step is spread over separate script calls. The bindings carry no
  // state of their own between them, so the unfinished shape has to be kept on the container's
  // side.
  AddScriptMethod(item, "BEGINSHAPE", kVtTypedObject, 0, &TempShapeEdge<PageContainer, &CKVMasterGroup::BeginTempShape>, "SHAPE");
  AddScriptMethod(item, "ENDSHAPE", kVtTypedObject, 0, &TempShapeEdge<PageContainer, &CKVMasterGroup::EndTempShape>, "SHAPE");
  AddScriptMethod(item, "MOVETO", kVtTypedObject, 2, &TempShapeStep<PageContainer, &CKVMasterGroup::AddTempShapeStep>, "SHAPE");
  AddScriptMethod(item, "LINETO", kVtTypedObject, 2, &TempShapeStep<PageContainer, &CKVMasterGroup::AddTempShapeLine>, "SHAPE");
  // The arc and spline steps use the two-point binding because they also take four numbers; what
  // the second pair means is up to the container operation passed in.
  AddScriptMethod(item, "ARCTO", kVtTypedObject, 4, &DrawTwoPoints<PageContainer, &CKVMasterGroup::AddTempShapeArc>, "SHAPE");
  AddScriptMethod(item, "SPLINESTART", kVtTypedObject, 4,
                  &DrawTwoPoints<PageContainer, &CKVMasterGroup::AddTempShapeSplineStart>, "SHAPE");
  AddScriptMethod(item, "SPLINETO", kVtTypedObject, 4,
                  &DrawTwoPoints<PageContainer, &CKVMasterGroup::AddTempShapeSplineStep>, "SHAPE");
}

// ---- the page's own properties ----

CKVPage& ThisPage(KVScriptCall& call) { return call.Self<CKVPage>(); }

// A write to the page inside a change scope, then the document's page notification.
template <class Write>
void WritePage(CKVPage& page, Write write) {
  {
    // The scope ends before the notification below, so the document hears of the page once the
    // change is complete. Setters that decide to ignore a value must return before coming here, or
    // the page would be reported as changed.
    ContainerScriptWrite scope(page);
    write();
  }
  // A page without a document is still written; there is just nobody to notify.
  if (CKVDocument* document = DocumentOf(page.GetDocument())) document->OnPageChanged(&page);
}

void GetPageName() {
  KVScriptCall call(0);
  call.ReturnText(ThisPage(call).GetName());
}
void SetPageName() {
  KVScriptCall call(1);
  CKVPage& page = ThisPage(call);
  // The argument is read before the change scope opens, and the lambda may capture it by reference
  // because it runs before WritePage returns.
  const std::u16string name = call.Text(0);
  WritePage(page, [&] { page.SetName(name); });
}
void GetPageId() {
  KVScriptCall call(0);
  call.ReturnLong(ThisPage(call).GetId());
}
void GetIsBackground() {
  KVScriptCall call(0);
  call.ReturnBoolean(ThisPage(call).IsBackground());
}
// Ignored for a page that shows a background page.
void SetIsBackground() {
  KVScriptCall call(1);
  CKVPage& page = ThisPage(call);
  // The low 16 bits decide: 1 and -1 both switch the property on, while 65536 has none of those
  // bits set and counts as off.
  const bool on = (call.Long(0) & 0xFFFF) != 0;
  // Together with the opposite test in SetBackPageId this keeps a page from being made a
  // background and showing one at the same time through these properties. The return leaves out
  // both the change scope and the notification.
  if (page.GetBackgroundId() != 0) return;
  WritePage(page, [&] { page.SetBackground(on); });
}
void GetBackPageId() {
  KVScriptCall call(0);
  call.ReturnLong(ThisPage(call).GetBackgroundId());
}
// Ignored for a background page; -1 stores 0.
void SetBackPageId() {
  KVScriptCall call(1);
  CKVPage& page = ThisPage(call);
  const int32_t id = call.Long(0);
  // A background page keeps its state, and the script is not told that the value was ignored.
  if (page.IsBackground()) return;
  WritePage(page, [&] {
    CKVDocument* document = DocumentOf(page.GetDocument());
    // A page that the document lists is changed through the document by its index. A page without
    // a document, or one not in the list, gets index -1 and stores the id itself.
    const int32_t index = document != nullptr ? document->GetPageIndex(&page) : -1;
    if (index >= 0) {
      document->SetPageBackgroundId(index, id, false);
    } else {
      // On this direct path -1 is turned into 0, the value that the setter for the background flag
      // reads as showing no background page.
      page.SetBackgroundId(id == -1 ? 0 : id);
    }
  });
}
void GetPageDocument() {
  KVScriptCall call(0);
  call.ReturnObject(ThisPage(call).GetDocument(), "DOCUMENT");
}
void GetServObjsNum() {
  KVScriptCall call(0);
  call.ReturnLong(ThisPage(call).GetServiceObjCount());
}
void GetShapesNum() {
  KVScriptCall call(0);
  call.ReturnLong(ThisPage(call).GetPaintCount());
}

void BuildPageProperties(CClassItem& item) {
  AddScriptProperty(item, "NAME", kVtText, &GetPageName, &SetPageName);
  // ID has no setter, and neither has DOCUMENT below, so scripts can read both but are given no
  // way to write them.
  AddScriptProperty(item, "ID", kVtLong, &GetPageId, nullptr);
  AddScriptProperty(item, "ISBACKGROUND", kVtBoolean, &GetIsBackground, &SetIsBackground);
  AddScriptProperty(item, "BACKPAGEID", kVtLong, &GetBackPageId, &SetBackPageId);
  AddScriptProperty(item, "DOCUMENT", kVtTypedObject, &GetPageDocument, nullptr, "DOCUMENT");
}

void BuildPageClass(CClassItem& item) {
  using namespace kvcontainerscript;
  BuildPageProperties(item);
  // The two counts are methods without arguments, not properties, which is why they are registered
  // apart from the page properties.
  AddScriptMethod(item, "SERVOBJSNUM", kVtLong, 0, &GetServObjsNum);
  AddScriptMethod(item, "SHAPESNUM", kVtLong, 0, &GetShapesNum);
  BuildDrawingMembers(item);
  BuildPictureMembers<&PageContainer>(item);
  AddScriptMethod(item, "SHAPE", kVtTypedObject, 1, &Shape, "SHAPE");
  AddScriptMethod(item, "SHAPEBYID", kVtTypedObject, 1, &ShapeById, "SHAPE");
  AddScriptMethod(item, "SERVOBJ", kVtTypedObject, 1, &ServObj, "SERVOBJ");
  AddScriptMethod(item, "SERVOBJBYID", kVtTypedObject, 1, &ServObjById, "SERVOBJ");
  // The removals come in pairs, by position and by id, and answer a number; the two that remove
  // everything answer nothing. The template argument picks the container operation, so the script
  // name and the operation must be kept in step.
  AddScriptMethod(item, "REMOVESHAPE", kVtLong, 1, &LongWrite<PageContainer, &CKVMasterGroup::RemoveShapeAt>);
  AddScriptMethod(item, "REMOVESHAPEBYID", kVtLong, 1, &LongWrite<PageContainer, &CKVMasterGroup::RemoveShapeById>);
  AddScriptMethod(item, "REMOVEALLSHAPES", kVtNoResult, 0, &PlainWrite<PageContainer, &CKVMasterGroup::RemoveAllShapes>);
  AddScriptMethod(item, "REMOVESERVOBJ", kVtLong, 1, &LongWrite<PageContainer, &CKVMasterGroup::RemoveServObjAt>);
  AddScriptMethod(item, "REMOVESERVOBJBYID", kVtLong, 1, &LongWrite<PageContainer, &CKVMasterGroup::RemoveServObjById>);
  AddScriptMethod(item, "REMOVEALLSERVOBJS", kVtNoResult, 0, &PlainWrite<PageContainer, &CKVMasterGroup::RemoveAllServObjs>);
  // The first flag is true where the member is given by position and false where it is given by
  // id; the second is true for shapes and false for service objects. Both have to fit the
  // operation named before them.
  AddScriptMethod(item, "REORDERSHAPE", kVtBoolean, 2, &Reorder<PageContainer, &CKVMasterGroup::ReorderShape, true, true>);
  AddScriptMethod(item, "REORDERSERVOBJ", kVtBoolean, 2, &Reorder<PageContainer, &CKVMasterGroup::ReorderServObj, true, false>);
  AddScriptMethod(item, "REORDERSHAPEBYID", kVtBoolean, 2, &Reorder<PageContainer, &CKVMasterGroup::ReorderShapeById, false, true>);
  AddScriptMethod(item, "REORDERSERVOBJBYID", kVtBoolean, 2,
                  &Reorder<PageContainer, &CKVMasterGroup::ReorderServObjById, false, false>);
  AddScriptMethod(item, "DRAWGROUP", kVtTypedObject, 4, &DrawGroup, "SHAPE");
}

}  // namespace

// Adds the five picture members to a class whose objects are drawables, since the resolver reads
// the script object as a CKVPaint. An item for pages needs the other resolver.
void kvcontainerscript::AddGroupPictureMembers(CClassItem& item) {
  BuildPictureMembers<&DrawableGroupContainer>(item);
}

void RegisterContainerScriptClasses() {
  // The classes whose objects these members hand out and take back; their own members are
  // bound where those objects are built.
  for (const char* name :
       {"SHAPE", "SERVOBJ", "LAYER", "STYLE", "CHARACTER", "PARAGRAPH", "TEXTBLOCK", "HYPERLINK",
        "COLORENTRY"}) {
    // A class that is already in the table keeps its entry, so members bound to it earlier are not
    // lost and a second run adds no duplicates.
    if (FindClassItemByName(name) == nullptr) {
      GetClassTable().AddItem(std::make_unique<CClassItem>(name, nullptr, nullptr));
    }
  }
  // Comes after the loop, so the SHAPE entry and the other classes named above already exist when
  // shape members are bound.
  RegisterShapeScriptClass();
  // The page members are bound when there is a PAGE item to fill; a null answer skips them.
  if (CClassItem* item = ScriptClassToFill("PAGE")) BuildPageClass(*item);
}
