// Copy, cut, the start of every paste, paste in place, duplicate and delete of the drawing view.
#include <algorithm>

#include "documents/clipboard/copied_script_trust.h"
#include "documents/kalven_doc.h"
#include "documents/server_item.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "platform/ui_host.h"
#include "script/script_permission.h"
#include "shell/app_messages.h"
#include "shell/base_view.h"
#include "shell/clipboard/clipboard_formats.h"
#include "shell/clipboard/drag_info.h"
#include "shell/clipboard/kv_clipboard.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/commands/editing_context.h"
#include "view/commands/layer_combo_commands.h"
#include "view/commands/view_commands.h"
#include "view/text/in_place_editor.h"

namespace {

constexpr int32_t kTextLockedAgainstDeleting = 371;
constexpr int32_t kTextGroupMembersLocked = 372;
constexpr int32_t kTextOnlyObjectInGroup = 370;
// Deletion lock states of a drawable.
constexpr int kDeleteLocked = CKVPaint::kDeleteLocked;
constexpr int kDeleteSomeMembersLocked = CKVPaint::kDeleteSomeMembersLocked;
// Marks of the parts a part-mode delete removes.
constexpr int32_t kPartGeometryKinds[] = {64, 128, 576, 1088, 2048};
// Rows of these two kinds do not count as vertices when a delete works out whether a whole
// geometry is marked.
constexpr uint8_t kRowKindStart = 1;
constexpr uint8_t kRowKindClosing = 32;

// Null stands both for a missing object and for a parent that is no master group, so callers need
// only one test.
CKVMasterGroup* DirectContainerOf(CKVPlaceObject* object) {
  CKVObject* parent = object != nullptr ? object->GetParent() : nullptr;
  return parent != nullptr ? parent->AsMasterGroup() : nullptr;
}

bool IsGeometryMark(int32_t kind) {
  return std::find(std::begin(kPartGeometryKinds), std::end(kPartGeometryKinds), kind) != std::end(kPartGeometryKinds);
}

// Only a group is protected from becoming empty; any other container may lose its last drawable.
bool IsOnlyMemberOfGroup(CKVMasterGroup* container) {
  return container != nullptr && container->AsGroup() != nullptr && container->GetPaintCount() == 1;
}

}  // namespace

bool kvcmd::HasCopyableSelection(const std::vector<KVSelectionEntry>& selection) {
  for (const KVSelectionEntry& entry : selection) {
    if (entry.object != nullptr && entry.object->AsPaint() != nullptr) return true;
  }
  return false;
}

void kvcmd::OnEditCopy(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  CKVMasterGroup* shown = context.GetShownContainer();
  // While text is being edited the command belongs to the editor, even if objects are selected
  // too.
  if (context.GetTextEditor().IsEditing()) {
    context.GetTextEditor().CopySelection();
    return;
  }
  if (selection.empty() || shown == nullptr) return;
  // Several objects travel in the stacking order of the shown page (or group); members of groups
  // inside it stay behind.
  std::vector<CKVPaint*> objects;
  CollectSelectedDrawables(context, objects);
  // The selection can hold entries and still give no drawable to copy; the clipboard then keeps
  // its content.
  if (objects.empty()) return;
  CKalvenDoc* kalvenDoc = CKalvenDoc::FromModel(document);
  if (kalvenDoc == nullptr) return;
  CKVSrvrItem item(*kalvenDoc);
  KVDragInfo info;
  info.kind = kDragKindObjects;
  item.CopyToClipboard(objects, info, nullptr);
}

void kvcmd::OnEditCut(KVEditingContext& context) {
  if (context.GetTextEditor().IsEditing()) {
    context.GetTextEditor().CutSelection();
    return;
  }
  // The copy reads the selection, so it must come before the deletion takes objects out of it.
  // Only drawables are copied, which is why the deletion is told to leave guides alone.
  OnEditCopy(context);
  DeleteSelection(context, false);
}

void kvcmd::PrepareClipboardPaste(KVEditingContext& context, uint32_t command) {
  // Each paste command restarts the step of Duplicate, whatever comes of the paste.
  context.ResetDuplicateOffset();
  const RECT client = context.GetClientRectDevice();
  // The middle of the window in device units, for example (400, 300) for a client area of 800 by
  // 600. The object menu's Paste uses the pointer's place instead; the other commands convert this
  // point to drawing coordinates.
  const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  switch (command) {
    case kCommandEditPaste: {
      CKVPlaceObject* first = context.GetFirstSelected();
      // Read before the paste runs, so it is the object that was selected when the command came;
      // null when that is no drawable.
      context.SetLastDuplicated(first != nullptr ? first->AsPaint() : nullptr);
      PasteFromClipboard(context, context.DeviceToModel(centre));
      break;
    }
    case kCommandObjectPaste:
      PasteFromClipboard(context, context.GetCurrentPointerPoint());
      break;
    case kCommandPasteSpecial:
      PasteSpecial(context, context.DeviceToModel(centre));
      break;
    case kCommandPasteAsPrevious:
      PasteAsPrevious(context, context.DeviceToModel(centre));
      break;
    default:
      break;
  }
}

void kvcmd::OnPasteInPlace(KVEditingContext& context) {
  context.ResetDuplicateOffset();
  CKVClipboard clipboard;
  // The format is tested first, so a clipboard without objects is never opened and needs no Close.
  // The selection is cleared only after both tests pass: a paste that cannot start leaves it as it
  // was.
  if (!clipboard.IsFormatAvailable(kClipFormatObject) || !clipboard.Open(&context.GetWindow())) return;
  context.ClearSelection();
  // No point is passed, unlike the other pastes, which hand over the window's middle or the
  // pointer.
  PasteObjects(context, clipboard, nullptr);
  clipboard.Close();
}

bool kvcmd::CanPaste() {
  CKVClipboard clipboard;
  // One hit is enough, so the order has no effect on the answer. The metafile picture is absent
  // because it has no clipboard name.
  for (std::string_view format : {kClipFormatObject, kClipFormatText, kClipFormatBitmap, kClipFormatDib,
                                  kClipFormatEnhMetafile, kClipFormatPng, kClipFormatOemText,
                                  kClipFormatUnicodeText, kClipFormatRichText, kClipFormatTiff}) {
    if (clipboard.IsFormatAvailable(format)) return true;
  }
  return false;
}

// ---- duplicate ----

void kvcmd::OnDuplicate(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (selection.empty() || document == nullptr) return;
  // The copies come from this document: their scripts run only when the document's own may.
  const KVCopiedScriptOrigin origin = SameDocumentScriptOrigin(*document);
  document->BeginUserAction(true);
  DuplicateSelection(context);
  // The copies ask for their Verify values inside the same step.
  EditCustomPropertiesOfSelection(context);
  document->EndUserAction(true);
  context.UpdateDirtyArea();
  // The selection is a reference to the live list, in which DuplicateSelection has put the copies
  // in place of their sources. An entry that is no drawable goes in as null.
  std::vector<CKVPaint*> copies;
  for (KVSelectionEntry& entry : selection) {
    copies.push_back(entry.object != nullptr ? entry.object->AsPaint() : nullptr);
  }
  // Runs after the user action is closed, so the scripts are not part of the step that made the
  // copies.
  RunCopiedScripts(*document, origin, copies);
}

// Works in two passes: the first makes the copies and puts them into the selection entries of
// their sources, the second moves them by the duplicate offset. It opens no user action itself;
// OnDuplicate wraps one around it.
void kvcmd::DuplicateSelection(KVEditingContext& context) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  if (document == nullptr) return;
  // Duplicating A selects its copy B and remembers B. A second Duplicate finds B still selected
  // and keeps the offset, but after a click on A the two differ and it is reset. With several
  // objects selected this test is not made.
  if (context.IsDuplicateOffsetValid() && selection.size() == 1 &&
      context.GetFirstSelected() != context.GetLastDuplicated()) {
    // Another object was chosen since the last Duplicate: the step starts again.
    context.ResetDuplicateOffset();
  }
  context.SetDuplicateOffsetValid(true);
  std::vector<CKVPaint*>& sources = context.DuplicateSources();
  sources.clear();
  CKVCommandHistory* history = context.RecordingHistory();
  // Both lists are needed because entries change during the loop. With A, a connector and B
  // selected in that order, A has already been swapped for its copy and is found only among the
  // sources, while B is still found in the selection.
  const auto isSourceOrSelected = [&](int32_t targetId) {
    for (CKVPaint* source : sources) {
      if (source->GetId() == targetId) return true;
    }
    for (KVSelectionEntry& entry : selection) {
      if (entry.object != nullptr && entry.object->GetId() == targetId) return true;
    }
    return false;
  };
  for (KVSelectionEntry& entry : selection) {
    CKVPlaceObject* source = entry.object;
    CKVMasterGroup* container = DirectContainerOf(source);
    if (source == nullptr || container == nullptr) continue;
    CKVCommonObj* made = document->InsertCopyOfPaint(*source, *container, true);
    CKVPlaceObject* copy = made != nullptr ? made->AsPlaceObject() : nullptr;
    if (copy == nullptr) continue;
    // The glue is read from the source, but the copy is what gets released, and each end is judged
    // alone. If a connector runs from A to B and only A and the connector are selected, the copy's
    // end is unglued and its beginning is left.
    if (CKVGlueInfo* glue = source->GetGlueInfo(); glue != nullptr && copy->IsOneDimensional()) {
      // An end glued to an object that is not duplicated lets go where it stands.
      const int32_t beginTarget = glue->connectObjBegin.GetInt();
      const int32_t endTarget = glue->connectObjEnd.GetInt();
      if (beginTarget != kNoLink && !isSourceOrSelected(beginTarget)) copy->UnglueBegin(history, true);
      if (endTarget != kNoLink && !isSourceOrSelected(endTarget)) copy->UnglueEnd(history, true);
    }
    // Overwritten for each copy, so the last one made remains.
    context.SetLastDuplicated(copy->AsPaint());
    entry.object = copy;
    // The marks named parts selected on the source; the copy starts with none.
    entry.marks.clear();
    context.DrawObject(copy);
    if (CKVPaint* sourcePaint = source->AsPaint()) sources.push_back(sourcePaint);
  }
  for (KVSelectionEntry& entry : selection) {
    if (entry.object == nullptr) continue;
    // Recorded, so that Redo puts the copies where Duplicate put them.
    entry.object->MoveBy(context.GetDuplicateOffset(), history);
    context.DrawObject(entry.object);
  }
}

// ---- delete ----

bool kvcmd::CanDeleteObject(KVEditingContext&, CKVPaint* paint, bool ask) {
  if (paint == nullptr) return true;
  // A fully locked drawable is refused with or without a message. A group with some locked members
  // depends on ask: the user decides when it is true, and the group may go when it is false.
  switch (paint->CanDelete()) {
    case kDeleteLocked:
      if (ask) ShowAppMessageId(kTextLockedAgainstDeleting, kMessageIconExclamation);
      return false;
    case kDeleteSomeMembersLocked:
      if (!ask) return true;
      return ShowAppMessageId(kTextGroupMembersLocked, kvplatform::kMessageYesNo | kMessageIconExclamation) ==
             kvplatform::kAnswerYes;
    default:
      return true;
  }
}

void kvcmd::OnEditDelete(KVEditingContext& context) {
  // In text the key deletes forward from the caret or selection; the object that holds the text
  // stays.
  if (context.GetTextEditor().IsEditing()) {
    context.GetTextEditor().DeleteForward();
    return;
  }
  DeleteSelection(context, true);
}

// Runs in one of three ways inside a single user action: connection points, control rows and
// geometry parts, or whole objects. The active tool and the marks on the selection decide which.
// Guides go only in the last way.
void kvcmd::DeleteSelection(KVEditingContext& context, bool withGuides) {
  CKVDocument* document = context.GetDocument();
  std::vector<KVSelectionEntry>& selection = context.GetSelectionList();
  // Selected guides live in a list of their own; they count only when they go too.
  const std::vector<CKVGuide*> guides = withGuides ? context.GetSelectedGuides() : std::vector<CKVGuide*>{};
  if (document == nullptr || (selection.empty() && guides.empty())) return;
  const bool connectionTool = context.GetToolId() == kToolConnectionPoint;
  bool partMode = false;
  for (const KVSelectionEntry& entry : selection) {
    for (const KVPartMark& mark : entry.marks) {
      // One fitting mark anywhere puts the whole command in part mode, so entries without marks
      // are then left alone: with two shapes selected and a vertex marked on one, the other is not
      // touched. Under the connection point tool only connection marks count, under other tools
      // only control and geometry marks.
      if (connectionTool ? mark.kind == kPartConnection : (mark.kind == kPartControl || IsGeometryMark(mark.kind))) {
        partMode = true;
      }
    }
  }
  document->BeginUserAction(true);
  CKVCommandHistory* history = context.RecordingHistory();
  bool ask = true;
  const auto allowed = [&](CKVPaint* paint) {
    if (CanDeleteObject(context, paint, ask)) return true;
    // The first refusal silences the rest of this deletion: ten locked drawables give one message,
    // not ten.
    ask = false;
    return false;
  };
  const auto deleteWhole = [&](CKVPaint* paint) {
    CKVMasterGroup* container = DirectContainerOf(paint);
    if (container == nullptr) return false;
    // The count is read anew each time. If both members of a group are selected, the first is
    // removed, and the second is then the only member, so it stays and the message appears.
    if (IsOnlyMemberOfGroup(container)) {
      ShowAppMessageId(kTextOnlyObjectInGroup, kMessageIconExclamation);
      return false;
    }
    // The context lets go of the drawable and its area is noted while it still exists in its
    // container; after the removal it would be too late.
    context.ForgetDeletedPaint(paint);
    paint->AddToUpdateArea(context.GetTool(), true);
    return document->RemovePaint(*paint, *container, true);
  };

  if (partMode && connectionTool) {
    for (KVSelectionEntry& entry : selection) {
      CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
      if (entry.marks.empty() || (paint != nullptr && !allowed(paint))) continue;
      std::vector<int32_t> points;
      for (const KVPartMark& mark : entry.marks) {
        if (mark.kind == kPartConnection) points.push_back(mark.a);
      }
      // Each removal moves later points down by one, so the indices must ascend and be corrected
      // by the number already removed. For marks 1 and 3, point 1 goes first and the old 3 is then
      // deleted as 2. A point that could not be deleted shifts nothing.
      std::sort(points.begin(), points.end());
      int32_t removed = 0;
      for (int32_t index : points) {
        if (paint != nullptr && paint->DeleteConnectionPoint(history, index - removed)) ++removed;
      }
      if (paint != nullptr) paint->AddToUpdateArea(context.GetTool(), true);
      entry.marks.clear();
    }
  } else if (partMode) {
    // Whole drawables are only noted during the loop, as removing their entries would disturb the
    // selection being walked.
    std::vector<CKVPaint*> deletedWhole;
    for (KVSelectionEntry& entry : selection) {
      CKVPaint* paint = entry.object != nullptr ? entry.object->AsPaint() : nullptr;
      if (entry.marks.empty() || paint == nullptr || !allowed(paint)) continue;
      std::vector<KVPartMark> marks = entry.marks;
      std::stable_sort(marks.begin(), marks.end(),
                       [](const KVPartMark& x, const KVPartMark& y) { return x.a < y.a; });
      int32_t controlsRemoved = 0;
      for (const KVPartMark& mark : marks) {
        // The same correction as for connection points: control rows 0 and 2 are deleted as 0 and
        // then 1. Only a successful deletion adds to the shift.
        if (mark.kind == kPartControl && paint->DeleteControlRow(history, mark.a - controlsRemoved)) ++controlsRemoved;
      }
      // From here on a mark's a is the index of a geometry and its b a row in it.
      std::erase_if(marks, [](const KVPartMark& mark) { return !IsGeometryMark(mark.kind); });
      CKVShape* shape = dynamic_cast<CKVShape*>(paint);
      bool wholeObject = false;
      if (shape != nullptr && !marks.empty()) {
        // Puts the marks of one geometry side by side with rows ascending, which the grouping and
        // the index corrections below rely on.
        std::stable_sort(marks.begin(), marks.end(), [](const KVPartMark& x, const KVPartMark& y) {
          return x.a != y.a ? x.a < y.a : x.b < y.b;
        });
        // A spline control mark on the same row as another mark names that row once.
        std::vector<KVPartMark> unique;
        for (const KVPartMark& mark : marks) {
          const bool duplicate = std::any_of(unique.begin(), unique.end(), [&](const KVPartMark& kept) {
            return kept.a == mark.a && kept.b == mark.b;
          });
          // A repeated mark would also upset the count of marked rows, and would delete a
          // neighbour: with row 2 named twice, the second pass would remove row 2 - 1 = 1.
          if (!duplicate) unique.push_back(mark);
        }
        int32_t geometriesRemoved = 0;
        for (size_t first = 0; first < unique.size() && !wholeObject;) {
          size_t last = first;
          while (last < unique.size() && unique[last].a == unique[first].a) ++last;
          // Marks keep the numbering from before the command. Once geometry 0 is deleted, the
          // marks of geometry 2 apply to what is now geometry 1.
          const int32_t section = unique[first].a - geometriesRemoved;
          CKVGeometry* geometry = shape->GetGeometry(section);
          if (geometry == nullptr) {
            first = last;
            continue;
          }
          const int32_t marked = static_cast<int32_t>(last - first);
          int32_t vertices = 0;
          for (int32_t row = 0; row < geometry->RowCount(); ++row) {
            const uint8_t kind = geometry->GetRow(row)->GetKind();
            if (kind != kRowKindClosing && kind != kRowKindStart) ++vertices;
          }
          const bool secondRowCloses =
              geometry->RowCount() > 1 && geometry->GetRow(1)->GetKind() == kRowKindClosing;
          // A start row and three ordinary rows give 3 vertices, so 3 marks cover the geometry. If
          // the second row is the closing one, one extra mark is accepted: a start row followed
          // only by a closing row has 0 vertices, and 1 mark covers it.
          const bool allMarked = marked == vertices || (marked == vertices + 1 && secondRowCloses);
          // The object goes as a whole rather than lose its last geometry, and a simple line goes
          // at any marked vertex. The geometry count is current: with two fully marked geometries
          // the first is deleted, the second is then the only one, and the object follows.
          if (shape->GetGeometryCount() == 1 && (allMarked || shape->IsSimpleLine())) {
            wholeObject = true;
          } else if (!allMarked) {
            int32_t rowsRemoved = 0;
            for (size_t i = first; i < last; ++i) {
              // Marked rows 2 and 4 are deleted as 2 and then 3, since the first removal moved the
              // rest up.
              shape->DeleteVertexRow(history, section, unique[i].b - rowsRemoved);
              ++rowsRemoved;
            }
          } else {
            shape->DeleteGeometry(history, section);
            shape->RefreshGeometry(history);
            ++geometriesRemoved;
          }
          first = last;
        }
      }
      // The indices no longer fit the rows that remain, so the marks must not outlive the
      // deletion.
      entry.marks.clear();
      paint->AddToUpdateArea(context.GetTool(), true);
      if (wholeObject) deletedWhole.push_back(paint);
    }
    for (CKVPaint* paint : deletedWhole) {
      // An object that could not be removed, such as the only member of a group, keeps its
      // selection entry.
      if (deleteWhole(paint)) {
        std::erase_if(selection, [paint](const KVSelectionEntry& entry) { return entry.object == paint; });
      }
    }
  } else {
    // A copy of the pointers is walked because the loop body erases entries from the selection
    // itself.
    std::vector<CKVPlaceObject*> objects;
    for (KVSelectionEntry& entry : selection) objects.push_back(entry.object);
    for (CKVPlaceObject* object : objects) {
      CKVMasterGroup* container = DirectContainerOf(object);
      if (object == nullptr || container == nullptr) continue;
      if (CKVPaint* paint = object->AsPaint()) {
        if (!allowed(paint)) continue;
        if (deleteWhole(paint)) {
          std::erase_if(selection, [object](const KVSelectionEntry& entry) { return entry.object == object; });
        }
        continue;
      }
      CKVServiceObj* service = object->AsServiceObj();
      // Cut comes with withGuides false, so selected service objects stay in the drawing.
      if (service == nullptr || !withGuides) continue;
      // Guides are taken out of the selection first: they are gone after the removal.
      context.Deselect(object);
      object->AddToUpdateArea(context.GetTool(), true);
      document->RemoveServiceObject(*service, *container, true);
    }
    // This list is a copy made at the start and is empty for Cut, which therefore removes no guide
    // here.
    for (CKVGuide* guide : guides) {
      CKVMasterGroup* holder = guide->GetContainer();
      if (holder == nullptr) continue;
      document->RemoveServiceObject(*guide, *holder, true);
    }
    // Other views hold guides by id: a removed one drops out of their lists by itself.
    context.ClearGuideSelection();
  }
  // All three ways end here, also when every object was refused, so the action opened above is
  // always closed before the view updates.
  document->EndUserAction(true);
  context.UpdateDirtyArea();
}
