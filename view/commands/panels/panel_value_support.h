// What the appliers of the panels' values share: the walk over the selection's drawables (a
// group's line, fill and shadow go to each member) and the user action around one change.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "view/commands/view_command_table.h"

class CKVCommandHistory;
class CKVDocument;
class CKVDrawPaint;
class CKVPaint;
class CKVPlaceObject;
class KVEditingContext;

// The drawable itself when it carries line, fill and shadow cells, else each member of a group at
// any depth that does.
void ForEachStyledPaint(CKVPaint& drawable, const std::function<void(CKVDrawPaint&)>& visit);

// The drawables of the selection in its order; entries without one (guides) are skipped.
std::vector<CKVPaint*> SelectedDrawables(KVEditingContext& context);

// The change of one value across the selection. With its own user action, a new undo step is
// opened here and closed (the windows refreshed) by Finish; without, or while the sender holds a
// bracket of its own open (an object sheet, a panel sending two values for one choice), the change
// joins that action and only this view repaints.
class KVPanelEdit {
 public:
  KVPanelEdit(KVEditingContext& context, CKVDocument& document, bool ownAction);
  ~KVPanelEdit();
  KVPanelEdit(const KVPanelEdit&) = delete;
  KVPanelEdit& operator=(const KVPanelEdit&) = delete;

  // Null while the document records nothing: such changes are not undoable.
  CKVCommandHistory* History() const;
  // The object's old area is repainted, and its new one when the edit finishes.
  void Touch(CKVPlaceObject* object);
  void Finish();

 private:
  KVEditingContext& m_context;
  CKVDocument& m_document;
  bool m_ownAction;
  bool m_finished = false;
  std::vector<CKVPlaceObject*> m_touched;  // in the order touched
  std::unordered_set<CKVPlaceObject*> m_touchedSet;
};


// The families of data rows, one file each.
std::vector<KVViewDataRow> PanelStyleDataRows();
std::vector<KVViewDataRow> PanelGeometryDataRows();
std::vector<KVViewDataRow> PanelObjectDataRows();
// The text sheet's Apply Now (text_sheet_runner.cpp).
std::vector<KVViewDataRow> TextSheetDataRows();
