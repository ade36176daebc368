/*
 * Binds the PAGE script class to the operations of a page. A bound function builds a KVScriptCall
 * with its argument count, takes the page from it, reads the arguments by index and answers
 * through the same call object. Writes run inside a ContainerScriptWrite that closes before the
 * result is answered, except where the called operation opens its own scope. Templates over member
 * function pointers give one body to operations that share a signature, and the Build functions
 * pair those bodies with script names.
 */
#include "model/container_script.h"

#include <memory>
#include <string>

#include "model/change_tracker.h"
#include "model/containers.h"
#include "model/document.h"
#include "model/document_script_binding.h"
#include "model/shape_script.h"
#include "script/program.h"

namespace {

// A write to the container inside a change scope of its document.
class ContainerScriptWrite {
 public:
  // The constructor opens the scope and the destructor commits it, so the scope also closes when
  // an operation leaves by an exception.
  explicit ContainerScriptWrite(CKVMasterGroup& container) {
    BeginChangeScope(m_scope, container.GetDocument());
  }
  ~ContainerScriptWrite() { CommitChangeScope(m_scope); }
  ContainerScriptWrite(const ContainerScriptWrite&) = delete;
  ContainerScriptWrite& operator=(const ContainerScriptWrite&) = delete;

 private:
  CKVChangeScope m_scope;
};

// The object behind the call is read as a CKVPage and then converted to its CKVMasterGroup base,
// so these functions fit only script objects that hold a page.
CKVMasterGroup& Container(KVScriptCall& call) { return call.Self<CKVPage>(); }

// A member answered to the script: a SHAPE object, Nothing for none.
void ReturnShape(KVScriptCall& call, CKVPaint* paint) { call.ReturnObject(paint, "SHAPE"); }
void ReturnServObj(KVScriptCall& call, CKVServiceObj* object) {
  call.ReturnObject(object, "SERVOBJ");
}

// The position goes to GetShapeAt just as the script gave it; the subtraction of 1 made in Reorder
// is not made here.
void Shape() {
  KVScriptCall call(1);
  ReturnShape(call, Container(call).GetShapeAt(call.Long(0)));
}
void ShapeById() {
  KVScriptCall call(1);
  ReturnShape(call, Container(call).FindPaintById(call.Long(0)));
}
void ServObj() {
  KVScriptCall call(1);
  ReturnServObj(call, Container(call).GetServObjAt(call.Long(0)));
}
// Walks the container's service objects by index and ends at the first match; when no id fits,
// found stays null and the script gets Nothing. CKVPage::FindServiceObjById would go on to the
// document's objects, which this walk does not.
void ServObjById() {
  KVScriptCall call(1);
  CKVMasterGroup& container = Container(call);
  const int32_t id = call.Long(0);
  CKVServiceObj* found = nullptr;
  for (int32_t i = 0; i < container.GetServiceObjCount() && found == nullptr; ++i) {
    if (container.GetServiceObjAt(i)->GetId() == id) found = container.GetServiceObjAt(i);
  }
  ReturnServObj(call, found);
}

// A write taking one long argument and answering a long.
template <int32_t (CKVMasterGroup::*Operation)(int32_t)>
void LongWrite() {
  KVScriptCall call(1);
  CKVMasterGroup& container = Container(call);
  const int32_t value = call.Long(0);
  // Declared outside the inner block so that the block's end commits the change before the script
  // gets its answer.
  int32_t result = 0;
  {
    ContainerScriptWrite write(container);
    result = (container.*Operation)(value);
  }
  call.ReturnLong(result);
}

// Needs no inner block: write is declared after call and so is destroyed first, which commits the
// change while the call object still exists.
template <void (CKVMasterGroup::*Operation)()>
void PlainWrite() {
  KVScriptCall call(0);
  CKVMasterGroup& container = Container(call);
  ContainerScriptWrite write(container);
  (container.*Operation)();
}

// Reorders from 1-based positions, or by ids; the views learn of a moved shape.
template <int32_t (CKVMasterGroup::*Operation)(int32_t, int32_t), bool kPositions, bool kShapes>
void Reorder() {
  KVScriptCall call(2);
  CKVMasterGroup& container = Container(call);
  // With kPositions a script's move from 3 to 1 becomes 2 to 0. Ids pass through unchanged, since
  // taking 1 off would name another object.
  const int32_t offset = kPositions ? 1 : 0;
  const int32_t from = call.Long(0) - offset;
  const int32_t to = call.Long(1) - offset;
  int32_t moved = 0;
  {
    ContainerScriptWrite write(container);
    moved = (container.*Operation)(from, to);
  }
  // Runs after the block above has committed, so the views are told of a finished change. A result
  // of 0 counts as nothing moved, and the service object variants skip this through kShapes.
  if (kShapes && moved != 0 && container.GetDocument() != nullptr) {
    container.GetDocument()->UpdateViews();
  }
  call.ReturnLong(moved);
}

void DrawGroup() {
  KVScriptCall call(4);
  CKVMasterGroup& container = Container(call);
  const KV_DPOINT a{call.Double(0), call.Double(1)};
  const KV_DPOINT b{call.Double(2), call.Double(3)};
  CKVGroup* group = nullptr;
  {
    ContainerScriptWrite write(container);
    group = container.DrawGroup(a, b);
  }
  ReturnShape(call, group);
}

// Reads two neighbouring arguments as one point: PointArg(call, 2) takes arguments 2 and 3, so a
// further point starts at 4.
KV_DPOINT PointArg(KVScriptCall& call, int32_t first) {
  return {call.Double(first), call.Double(first + 1)};
}

// A drawing member: the operation runs inside a change scope and answers the object it made,
// as the base class the script class holds (a SHAPE a paint, a SERVOBJ a service object).
template <class Base, int32_t kArgs, class Operation>
void DrawWith(Operation operation, const char* className) {
  // The operation gets the call object too and reads its arguments inside the change scope; its
  // result is kept in made and answered only after the scope has closed.
  KVScriptCall call(kArgs);
  CKVMasterGroup& container = Container(call);
  Base* made = nullptr;
  {
    ContainerScriptWrite write(container);
    made = operation(call, container);
  }
  call.ReturnObject(made, className);
}

// The template parameter accepts only this exact signature, so operations returning CKVShape come
// here and those returning CKVPaint go to DrawConnectorMember. The arc and spline steps fit as
// well, since they also take two points.
template <CKVShape* (CKVMasterGroup::*Operation)(const KV_DPOINT&, const KV_DPOINT&)>
void DrawTwoPoints() {
  DrawWith<CKVPaint, 4>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(PointArg(call, 0), PointArg(call, 2));
      },
      "SHAPE");
}

template <CKVPaint* (CKVMasterGroup::*Operation)(const KV_DPOINT&, const KV_DPOINT&)>
void DrawConnectorMember() {
  DrawWith<CKVPaint, 4>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(PointArg(call, 0), PointArg(call, 2));
      },
      "SHAPE");
}

void DrawSector() {
  DrawWith<CKVPaint, 6>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return container.DrawSector(PointArg(call, 0), PointArg(call, 2), PointArg(call, 4));
      },
      "SHAPE");
}

// Base is CKVServiceObj here to go with the SERVOBJ name. The compiler does not check that pair,
// because the class name is only text.
void DrawGuide() {
  DrawWith<CKVServiceObj, 3>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return container.DrawGuide(call.Double(0), call.Double(1), call.Double(2));
      },
      "SERVOBJ");
}

// Nothing about the shape in progress is kept in these functions: each step is a separate script
// call that reaches the container with its coordinates alone, in a change scope of its own.
template <CKVShape* (CKVMasterGroup::*Operation)()>
void TempShapeEdge() {
  DrawWith<CKVPaint, 0>(
      [](KVScriptCall&, CKVMasterGroup& container) { return (container.*Operation)(); }, "SHAPE");
}

template <CKVShape* (CKVMasterGroup::*Operation)(double, double)>
void TempShapeStep() {
  DrawWith<CKVPaint, 2>(
      [](KVScriptCall& call, CKVMasterGroup& container) {
        return (container.*Operation)(call.Double(0), call.Double(1));
      },
      "SHAPE");
}

// The stamp members open their own change scope.
void DrawStamp() {
  // Argument 0 is the object, so the two points start at 1 and 3 instead of 0 and 2.
  KVScriptCall call(5);
  CKVMasterGroup& container = Container(call);
  CKVPaint* object = call.Object<CKVPaint>(0, "SHAPE");
  ReturnShape(call, container.DrawStamp(object, PointArg(call, 1), PointArg(call, 3)));
}

// Clones the given object through ClonePaintAt at a single point, read from arguments 1 and 2.
void DropStamp() {
  KVScriptCall call(3);
  CKVMasterGroup& container = Container(call);
  CKVPaint* object = call.Object<CKVPaint>(0, "SHAPE");
  ReturnShape(call, container.ClonePaintAt(object, PointArg(call, 1)));
}

// ---- pictures, conversions and stamps of the selection ----

// The name as the running script finds it (unchanged when it does not), then as the document
// finds it; the method answers Nothing when the second step fails.
void InsertPicture() {
  KVScriptCall call(3);
  CKVMasterGroup& container = Container(call);
  const std::u16string name = call.Text(0);
  const double x = call.Double(1);
  const double y = call.Double(2);
  CKVDocument* document = container.GetDocument();
  std::u16string scriptPath;
  if (!ResolveScriptFilePath(name, scriptPath, false)) scriptPath = name;
  std::u16string path;
  // A page without a document cannot resolve the path and answers Nothing too. Both cases return
  // before the change scope opens, so a failed lookup commits nothing.
  if (document == nullptr || !document->ResolveFilePath(scriptPath, path, nullptr, false)) {
    ReturnShape(call, nullptr);
    return;
  }
  CKVPaint* picture = nullptr;
  {
    ContainerScriptWrite write(container);
    picture = container.InsertPicture(path, x, y);
  }
  ReturnShape(call, picture);
}

// The conversions open their own change scope.
template <CKVPaint* (CKVMasterGroup::*Operation)(int32_t)>
void ConvertById() {
  KVScriptCall call(1);
  CKVMasterGroup& container = Container(call);
  ReturnShape(call, (container.*Operation)(call.Long(0)));
}

void DrawStampSelection() {
  KVScriptCall call(4);
  ReturnShape(call, Container(call).DrawStampSelection(PointArg(call, 0), PointArg(call, 2)));
}

void DropStampSelection() {
  KVScriptCall call(2);
  ReturnShape(call, Container(call).DropStampSelection(PointArg(call, 0)));
}

// The count given with a name must equal the one its function passes to KVScriptCall:
// INSERTPICTURE has 3 in both places. The last argument names the class of the object returned.
void BuildPictureMembers(CClassItem& item) {
  AddScriptMethod(item, "INSERTPICTURE", kVtTypedObject, 3, &InsertPicture, "SHAPE");
  AddScriptMethod(item, "CONVERTTOGROUP", kVtTypedObject, 1,
                  &ConvertById<&CKVMasterGroup::ConvertToGroup>, "SHAPE");
  AddScriptMethod(item, "CONVERTTOVFPICTURE", kVtTypedObject, 1,
                  &ConvertById<&CKVMasterGroup::ConvertToVFPicture>, "SHAPE");
  AddScriptMethod(item, "DRAWSTAMPSELECTION", kVtTypedObject, 4, &DrawStampSelection, "SHAPE");
  AddScriptMethod(item, "DROPSTAMPSELECTION", kVtTypedObject, 2, &DropStampSelection, "SHAPE");
}

void BuildDrawingMembers(CClassItem& item) {
  AddScriptMethod(item, "DRAWSTAMP", kVtTypedObject, 5, &DrawStamp, "SHAPE");
  AddScriptMethod(item, "DROPSTAMP", kVtTypedObject, 3, &DropStamp, "SHAPE");
  AddScriptMethod(item, "DRAWLINE", kVtTypedObject, 4, &DrawTwoPoints<&CKVMasterGroup::DrawLine>, "SHAPE");
  AddScriptMethod(item, "DRAWRECT", kVtTypedObject, 4, &DrawTwoPoints<&CKVMasterGroup::DrawRect>, "SHAPE");
  AddScriptMethod(item, "DRAWOVAL", kVtTypedObject, 4, &DrawTwoPoints<&CKVMasterGroup::DrawOval>, "SHAPE");
  AddScriptMethod(item, "DRAWSECTOR", kVtTypedObject, 6, &DrawSector, "SHAPE");
  AddScriptMethod(item, "DRAWGUIDE", kVtTypedObject, 3, &DrawGuide, "SERVOBJ");
  AddScriptMethod(item, "DRAWCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<&CKVMasterGroup::DrawConnector>, "SHAPE");
  AddScriptMethod(item, "DRAWSMARTCONNECTOR", kVtTypedObject, 4,
                  &DrawConnectorMember<&CKVMasterGroup::DrawSmartConnector>, "SHAPE");
  AddScriptMethod(item, "BEGINSHAPE", kVtTypedObject, 0, &TempShapeEdge<&CKVMasterGroup::BeginTempShape>, "SHAPE");
  AddScriptMethod(item, "ENDSHAPE", kVtTypedObject, 0, &TempShapeEdge<&CKVMasterGroup::EndTempShape>, "SHAPE");
  AddScriptMethod(item, "MOVETO", kVtTypedObject, 2, &TempShapeStep<&CKVMasterGroup::AddTempShapeStep>, "SHAPE");
  AddScriptMethod(item, "LINETO", kVtTypedObject, 2, &TempShapeStep<&CKVMasterGroup::AddTempShapeLine>, "SHAPE");
  AddScriptMethod(item, "ARCTO", kVtTypedObject, 4, &DrawTwoPoints<&CKVMasterGroup::AddTempShapeArc>, "SHAPE");
  AddScriptMethod(item, "SPLINESTART", kVtTypedObject, 4,
                  &DrawTwoPoints<&CKVMasterGroup::AddTempShapeSplineStart>, "SHAPE");
  AddScriptMethod(item, "SPLINETO", kVtTypedObject, 4,
                  &DrawTwoPoints<&CKVMasterGroup::AddTempShapeSplineStep>, "SHAPE");
}

// The result code has to fit how the function answers: kVtLong goes with ReturnLong,
// kVtTypedObject with an object and its class name, kVtNoResult with PlainWrite.
void BuildPageClass(CClassItem& item) {
  BuildDrawingMembers(item);
  BuildPictureMembers(item);
  AddScriptMethod(item, "SHAPE", kVtTypedObject, 1, &Shape, "SHAPE");
  AddScriptMethod(item, "SHAPEBYID", kVtTypedObject, 1, &ShapeById, "SHAPE");
  AddScriptMethod(item, "SERVOBJ", kVtTypedObject, 1, &ServObj, "SERVOBJ");
  AddScriptMethod(item, "SERVOBJBYID", kVtTypedObject, 1, &ServObjById, "SERVOBJ");
  AddScriptMethod(item, "REMOVESHAPE", kVtLong, 1, &LongWrite<&CKVMasterGroup::RemoveShapeAt>);
  AddScriptMethod(item, "REMOVESHAPEBYID", kVtLong, 1, &LongWrite<&CKVMasterGroup::RemoveShapeById>);
  AddScriptMethod(item, "REMOVEALLSHAPES", kVtNoResult, 0, &PlainWrite<&CKVMasterGroup::RemoveAllShapes>);
  AddScriptMethod(item, "REMOVESERVOBJ", kVtLong, 1, &LongWrite<&CKVMasterGroup::RemoveServObjAt>);
  AddScriptMethod(item, "REMOVESERVOBJBYID", kVtLong, 1, &LongWrite<&CKVMasterGroup::RemoveServObjById>);
  AddScriptMethod(item, "REMOVEALLSERVOBJS", kVtNoResult, 0, &PlainWrite<&CKVMasterGroup::RemoveAllServObjs>);
  // The two flags choose position arguments and the view update: REORDERSHAPE has both,
  // REORDERSERVOBJBYID neither.
  AddScriptMethod(item, "REORDERSHAPE", kVtLong, 2, &Reorder<&CKVMasterGroup::ReorderShape, true, true>);
  AddScriptMethod(item, "REORDERSERVOBJ", kVtLong, 2, &Reorder<&CKVMasterGroup::ReorderServObj, true, false>);
  AddScriptMethod(item, "REORDERSHAPEBYID", kVtLong, 2, &Reorder<&CKVMasterGroup::ReorderShapeById, false, true>);
  AddScriptMethod(item, "REORDERSERVOBJBYID", kVtLong, 2,
                  &Reorder<&CKVMasterGroup::ReorderServObjById, false, false>);
  AddScriptMethod(item, "DRAWGROUP", kVtTypedObject, 4, &DrawGroup, "SHAPE");
}

}  // namespace

// On a repeated call, names already in the table are left alone and an existing PAGE ends the
// function before a second one is built.
void RegisterContainerScriptClasses() {
  // The classes whose objects these members hand out and take back; their own members are
  // bound where those objects are built.
  for (const char* name :
       {"SHAPE", "SERVOBJ", "LAYER", "STYLE", "CHARACTER", "PARAGRAPH", "TEXTBLOCK", "HYPERLINK",
        "COLORENTRY"}) {
    // A bare entry is added only when the name is missing, so a class registered earlier keeps its
    // members.
    if (FindClassItemByName(name) == nullptr) {
      GetClassTable().AddItem(std::make_unique<CClassItem>(name, nullptr, nullptr));
    }
  }
  RegisterShapeScriptClass();
  if (FindClassItemByName("PAGE") != nullptr) return;
  auto item = std::make_unique<CClassItem>("PAGE", nullptr, nullptr);
  BuildPageClass(*item);
  GetClassTable().AddItem(std::move(item));
}
