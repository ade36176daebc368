/*
 * Fills the script class DOCUMENT with its properties and methods and puts it into the script
 * class registry. A handler builds a KVScriptCall with the number of arguments it takes, gets the
 * document through Doc, reads the arguments and hands its answer back through the same call
 * object. Handlers that write through DocumentScriptWrite check their arguments first, so a
 * refused value returns before a change scope opens. Scripts count pages, styles, layers and
 * hyperlinks from 1 while the document counts from 0, so the handlers shift by one in each
 * direction; colour entries and fonts are counted from 0 on both sides. The registration function
 * at the end ties the handlers to their script names and is the one entry point from outside.
 */
#include "model/document/scripts/document_script.h"

#include <algorithm>
#include <memory>
#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/document/scripts/container_script.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/cells/objects/document_defaults.h"
#include "model/text/document_text_defaults.h"
#include "model/document/scripts/document_script_binding.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/document/layer.h"
#include "model/base/length_units.h"
#include "model/base/number_text.h"
#include "model/document/containers/style.h"

namespace {

// The change scope of one script write.
class DocumentScriptWrite {
 public:
  // The scope belongs to the block that declares the object. Handlers that still need the document
  // for their answer put the write in an inner block, so the commit has happened before the answer
  // is given.
  explicit DocumentScriptWrite(CKVDocument& document) { BeginChangeScope(m_scope, &document); }
  // Committing in the destructor closes the scope on every way out of the block, an exception from
  // the setter included.
  ~DocumentScriptWrite() { CommitChangeScope(m_scope); }
  // A copy would commit the same scope a second time, so copying is ruled out.
  DocumentScriptWrite(const DocumentScriptWrite&) = delete;
  DocumentScriptWrite& operator=(const DocumentScriptWrite&) = delete;

 private:
  CKVChangeScope m_scope;
};

// The document is the object the script called the member on, so a handler needs no global or
// active document.
CKVDocument& Doc(KVScriptCall& call) { return call.Self<CKVDocument>(); }

// ---- info texts ----
template <CKVRefStringProp& (CKVMasterDoc::*Cell)(), void (CKVMasterDoc::*Set)(const std::u16string&)>
void AddInfoText(CClassItem& item, std::string_view name) {
  // The cell getter and the setter are template arguments because the handlers take no parameters
  // and capture nothing; each pair of members thus gets its own pair of plain functions.
  AddScriptProperty(
      item, name, kVtText,
      [] {
        KVScriptCall call(0);
        call.ReturnText((Doc(call).*Cell)().GetText());
      },
      [] {
        KVScriptCall call(1);
        CKVDocument& document = Doc(call);
        // The text is taken out of the call before the scope opens, so the scope covers the write
        // alone.
        const std::u16string text = call.Text(0);
        DocumentScriptWrite write(document);
        (document.*Set)(text);
      });
}

// ---- numbers read and written through the document's setters ----
void GetScale() {
  KVScriptCall call(0);
  call.ReturnDouble(Doc(call).GetDrawingScale());
}
void SetScale() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const double scale = call.Double(0);
  DocumentScriptWrite write(document);
  document.SetDrawingScale(scale);
}

// One template serves both sides: true stands for the width (PAGESIZEX), false for the height
// (PAGESIZEY). The setter below uses the same meaning.
template <bool kWidth>
void GetPageSide() {
  KVScriptCall call(0);
  call.ReturnDouble(kWidth ? Doc(call).GetPageWidth() : Doc(call).GetPageHeight());
}
// The page becomes a custom size: the new side and the other side as it is now.
template <bool kWidth>
void SetPageSide() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const double value = call.Double(0);
  // Written as a negated comparison so that a NaN is refused together with zero and negative
  // sizes; `value <= 0.0` would let a NaN through.
  if (!(value > 0.0)) return;
  DocumentScriptWrite write(document);
  CKVDocProps& props = document.GetDocProps();
  // SetCustomPaper takes both sides as texts with units, so the number is formatted in the
  // document's own unit first.
  std::u16string side;
  FormatLengthWithUnits(side, value, props.GetUnit(), true);
  std::u16string width;
  std::u16string height;
  // The side that stays keeps its text where the properties can supply one. Otherwise both texts
  // are made from the present page size in numbers.
  if (!props.GetPageSizeTexts(true, width, height)) {
    FormatLengthWithUnits(width, document.GetPageWidth(), props.GetUnit(), true);
    FormatLengthWithUnits(height, document.GetPageHeight(), props.GetUnit(), true);
  }
  // The switch to the custom kind comes after both texts are taken, so that the side that stays is
  // read while the old page size is still in force.
  document.SetPageSizeKind(CKVDocProps::kCustom, false);
  // Setting PAGESIZEX passes the new text as the width and the present height unchanged; setting
  // PAGESIZEY does the reverse. The unused one of the two old texts is dropped.
  if (kWidth) {
    document.SetCustomPaper(side, height, false);
  } else {
    document.SetCustomPaper(width, side, false);
  }
  document.UpdateViews();
}

// True selects the x part and false the y part, in the getter and in the setter.
template <bool kX>
void GetShadowOffsetPart() {
  KVScriptCall call(0);
  const KV_DPOINT offset = Doc(call).GetShadowOffset();
  call.ReturnDouble(kX ? offset.x : offset.y);
}
template <bool kX>
void SetShadowOffsetPart() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const double value = call.Double(0);
  // The document takes both parts at once, so the present offset supplies the part that isn't
  // being set. With an offset of (3, 4), setting the x part to 7 stores (7, 4).
  const KV_DPOINT offset = document.GetShadowOffset();
  document.SetShadowOffset(kX ? value : offset.x, kX ? offset.y : value, false);
  document.UpdateViews();
}

void GetSnapSensitivity() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetSnapSensitivity());
}
void SetSnapSensitivity() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t value = call.Long(0);
  // The setter takes a 16-bit value. Without this range check the cast below could change the
  // number: 65536 would arrive as 0. Values outside 0 to 32767 leave the setting as it was.
  if (value < 0 || value > INT16_MAX) return;
  DocumentScriptWrite write(document);
  document.SetSnapSensitivity(static_cast<int16_t>(value), false);
}

void GetUnitIndex() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetDocProps().GetUnit());
}
void SetUnitIndex() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t unit = call.Long(0);
  // Scripts reach the lengths 0 to 10; pixels are the application's own.
  if (unit < 0 || unit > 10) return;
  document.SetUnit(unit, false);
  document.UpdateViews();
}

// A long setting: the script's value goes through `Adjust` (which may refuse it) to the setter.
template <int32_t (CKVDocument::*Get)() const, void (CKVDocument::*Set)(int32_t, bool),
          bool (*Adjust)(int32_t&)>
void AddLongSetting(CClassItem& item, std::string_view name) {
  // The getter, the setter and the check are template arguments, so the lambdas need no captures.
  // Adjust gets the value by reference: it may rewrite it before it is stored, or answer false,
  // and then neither the scope nor the setter is reached.
  AddScriptProperty(
      item, name, kVtLong,
      [] {
        KVScriptCall call(0);
        call.ReturnLong((Doc(call).*Get)());
      },
      [] {
        KVScriptCall call(1);
        CKVDocument& document = Doc(call);
        int32_t value = call.Long(0);
        if (!Adjust(value)) return;
        DocumentScriptWrite write(document);
        (document.*Set)(value, false);
      });
}

// The counterpart of AddLongSetting for lengths. It has no check to pass in, since the one rule,
// no negative distance, is the same for its users.
template <double (CKVDocument::*Get)() const, void (CKVDocument::*Set)(double, bool)>
void AddDistanceSetting(CClassItem& item, std::string_view name) {
  AddScriptProperty(
      item, name, kVtDouble,
      [] {
        KVScriptCall call(0);
        call.ReturnDouble((Doc(call).*Get)());
      },
      [] {
        KVScriptCall call(1);
        CKVDocument& document = Doc(call);
        // A negative distance is stored as 0 and not refused. The order of the arguments matters:
        // std::max answers its first one when the comparison fails, so a NaN becomes 0 too.
        const double value = std::max(0.0, call.Double(0));
        DocumentScriptWrite write(document);
        (document.*Set)(value, false);
      });
}

// Rewrites and never refuses: 2, 1, 0 and negative numbers are stored as 0, while 3 and above pass
// unchanged.
bool LegsLimit(int32_t& value) {
  if (value <= 2) value = 0;
  return true;
}
// Refuses without rewriting: 0, 1 and 2 pass, and another value leaves the setting as it was.
bool JumpOrient(int32_t& value) { return value >= 0 && value <= 2; }
// Starts at 1, unlike the orientation, so a script that writes 0 here changes nothing.
bool JumpType(int32_t& value) { return value >= 1 && value <= 5; }

void GetFlowAround() {
  KVScriptCall call(0);
  call.ReturnBoolean(Doc(call).GetFlowAroundObjects());
}
void SetFlowAround() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  // Read as a number and compared with zero, so 1 and -1 both switch the setting on.
  const bool on = call.Long(0) != 0;
  DocumentScriptWrite write(document);
  document.SetFlowAroundObjects(on, false);
}

// PASSTHROUGHGROUPS is the negation of ConnectBypassGroups, each way once.
void GetPassThroughGroups() {
  KVScriptCall call(0);
  call.ReturnBoolean(!Doc(call).GetConnectBypassGroups());
}
void SetPassThroughGroups() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const bool passThrough = call.Long(0) != 0;
  DocumentScriptWrite write(document);
  document.SetConnectBypassGroups(!passThrough, false);
}

void GetSplineSmooth() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetSplineSmoothing());
}
void SetSplineSmooth() {
  KVScriptCall call(1);
  const int32_t value = call.Long(0);
  // Values out of range are pulled to the nearer end and not ignored: 150 is stored as 100 and -5
  // as 0.
  Doc(call).SetSplineSmoothing(std::clamp(value, 0, 100));
}

void GetActiveLayer() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetActiveLayerId());
}
// The value is the id of a layer and not its position, so it matches LAYERBYID and not LAYER.
void SetActiveLayer() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t id = call.Long(0);
  DocumentScriptWrite write(document);
  document.SetActiveLayer(nullptr, id);
}

// The index is passed on as the style list holds it, counted from 0. A script that reads 0 here
// gets that style from STYLE with 1.
void GetDefStyle() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetStyles().GetCurrentIndex());
}
void SetDefStyle() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t index = call.Long(0);
  DocumentScriptWrite write(document);
  document.SetCurrentStyleIndex(index, false);
}

// Default pen, fill and shadow patterns and the pen weight.
template <int32_t kWhich>
void GetDefaultPattern() {
  KVScriptCall call(0);
  const CKVDocumentDefaults& defaults = Doc(call).GetDefaults();
  // kWhich indexes this array: 0 pen pattern, 1 pen weight, 2 fill pattern, 3 shadow pattern.
  // SetDefaultPattern uses the same numbers in its switch, so the two must be changed together.
  const int32_t values[] = {defaults.GetLine().GetPattern(), defaults.GetLine().GetWeight(),
                            defaults.GetFill().GetPattern(), defaults.GetShadow().GetPattern()};
  call.ReturnLong(values[kWhich]);
}
// The default colours as COLOR objects: pen, fill, fill pattern, shadow, shadow pattern.
template <int32_t kWhich>
void GetDefaultColor() {
  KVScriptCall call(0);
  CKVDocumentDefaults& defaults = Doc(call).GetDefaults();
  // The entries point at the colours of the document's defaults and not at local copies; a pointer
  // to a local would be dead once the handler returns.
  KV_COLOR* colors[] = {&defaults.GetLine().color.ScriptColor(), &defaults.GetFill().color.ScriptColor(),
                        &defaults.GetFill().patternColor.ScriptColor(), &defaults.GetShadow().color.ScriptColor(),
                        &defaults.GetShadow().patternColor.ScriptColor()};
  call.ReturnObject(colors[kWhich], "COLOR");
}
// Writes what GetDefaultPattern reads under the same number; the default branch is number 3, the
// shadow pattern.
template <int32_t kWhich>
void SetDefaultPattern() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t value = call.Long(0);
  DocumentScriptWrite write(document);
  CKVDocumentDefaults& defaults = document.GetDefaults();
  switch (kWhich) {
    case 0: defaults.SetLinePattern(nullptr, value); break;
    case 1: defaults.SetLineWeight(nullptr, value); break;
    case 2: defaults.SetFillPattern(nullptr, value); break;
    default: defaults.SetShadowPattern(nullptr, value); break;
  }
}

// The default text formats are read without a change scope: a read changes nothing, so the
// undo history stays.
template <int32_t kWhich>
void GetTextDefault() {
  KVScriptCall call(0);
  KVDocumentTextDefaults& defaults = Doc(call).GetTextDefaults();
  switch (kWhich) {
    case 0: call.ReturnObject(&defaults.character, "CHARACTER"); break;
    case 1: call.ReturnObject(&defaults.paragraph, "PARAGRAPH"); break;
    default: call.ReturnObject(&defaults.textBlock, "TEXTBLOCK"); break;
  }
}

// ---- pages ----
CKVPage* PageAt(CKVDocument& document, int32_t index) { return document.GetPageAt(index - 1); }

void PagesNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetPageCount());
}
// A 1-based position: PageAt takes 1 off, so 1 asks the document for page index 0.
void PageByIndex() {
  KVScriptCall call(1);
  call.ReturnObject(PageAt(Doc(call), call.Long(0)), "PAGE");
}
void PageById() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).FindPageById(call.Long(0)), "PAGE");
}
void ActivePage() {
  KVScriptCall call(0);
  call.ReturnObject(Doc(call).GetActivePage(), "PAGE");
}
void AddPage() {
  KVScriptCall call(0);
  CKVDocument& document = Doc(call);
  CKVPage* page = nullptr;
  {
    // The inner block commits the insertion before the new page goes to the script.
    DocumentScriptWrite write(document);
    page = document.InsertPage(nullptr, -1, false);
  }
  call.ReturnObject(page, "PAGE");
}
// The shared end of both removing members. It takes a 0-based index, so its callers convert first,
// and an index without a page returns before a scope is opened.
void RemovePageAt(CKVDocument& document, int32_t index) {
  if (document.GetPageAt(index) == nullptr) return;
  DocumentScriptWrite write(document);
  document.DeletePage(index, false);
}
void RemovePage() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  RemovePageAt(document, call.Long(0) - 1);
  // The number of pages left is answered whether or not a page was removed; a script can tell the
  // two apart only by comparing it with the earlier count.
  call.ReturnLong(document.GetPageCount());
}
void RemovePageById() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  // The id is turned into a page and the page into its index, so removing by id passes the same
  // check as removing by position.
  RemovePageAt(document, document.GetPageIndex(document.FindPageById(call.Long(0))));
  call.ReturnLong(document.GetPageCount());
}
void ReorderPage() {
  KVScriptCall call(2);
  CKVDocument& document = Doc(call);
  const int32_t from = call.Long(0);
  const int32_t to = call.Long(1);
  const int32_t count = document.GetPageCount();
  // Both positions must lie in 1 to count. With three pages, 3 and 1 pass and become MovePage(2,
  // 0), while 4 or 0 answers False and moves nothing. Equal positions pass and answer True.
  if (from < 1 || from > count || to < 1 || to > count) {
    call.ReturnBoolean(false);
    return;
  }
  {
    DocumentScriptWrite write(document);
    document.MovePage(from - 1, to - 1, false);
  }
  call.ReturnBoolean(true);
}
void ReorderPageById() {
  KVScriptCall call(2);
  CKVDocument& document = Doc(call);
  // The target is named by the id of the page that now stands there, so both ids have to be
  // resolved to indexes before the move shifts any page.
  const int32_t from = document.GetPageIndex(document.FindPageById(call.Long(0)));
  const int32_t to = document.GetPageIndex(document.FindPageById(call.Long(1)));
  // A page that isn't found shows as a negative index. Moving a page onto itself answers False
  // here, unlike in ReorderPage.
  if (from < 0 || to < 0 || from == to) {
    call.ReturnBoolean(false);
    return;
  }
  {
    DocumentScriptWrite write(document);
    document.MovePage(from, to, false);
  }
  call.ReturnBoolean(true);
}
void SetActivePage() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  // The document activates a page by its id, so the position is resolved to a page first. A
  // position without a page leaves the active page as it is.
  if (CKVPage* page = PageAt(document, call.Long(0))) document.SetActivePageId(page->GetId());
}
void SetActivePageById() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  if (CKVPage* page = document.FindPageById(call.Long(0))) document.SetActivePageId(page->GetId());
}
void FindPage() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  // Adding 1 turns the document's index into the position that PAGE takes, and turns an index of
  // -1 into 0.
  call.ReturnLong(document.GetPageIndex(call.Object<CKVPage>(0, "PAGE")) + 1);
}

// ---- styles ----
void StylesNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetStyles().GetCount());
}
void StyleByIndex() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).GetStyles().GetAt(call.Long(0) - 1), "STYLE");
}
void StyleByName() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).GetStyles().FindByName(call.Text(0)), "STYLE");
}
void FindStyle() {
  KVScriptCall call(1);
  const CKVStyleList& styles = Doc(call).GetStyles();
  const CKVStyle* style = call.Object<CKVStyle>(0, "STYLE");
  int32_t found = 0;
  // Compares object addresses and not names, so only a style object held by this document's list
  // is found. A null argument skips the loop and answers 0; a match at list index 2 answers 3.
  for (int32_t i = 0; i < styles.GetCount() && style != nullptr; ++i) {
    if (styles.GetAt(i) == style) found = i + 1;
  }
  call.ReturnLong(found);
}
void AddStyle() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  std::u16string name = call.Text(0);
  CKVStyleList& styles = document.GetStyles();
  // The document's current style serves as the pattern for the new one and as the source of a
  // generated name; it may be null, and both uses below allow for that.
  const CKVStyle* base = styles.GetAt(styles.GetCurrentIndex());
  if (name.empty()) {
    const std::u16string stem = base != nullptr ? base->GetName() : u"Style";
    // The empty name forces the first pass, and the loop then goes on until a name is free. With
    // the stem "Style" and "Style1" already taken, it tries "Style1", then "Style2", and stops
    // there.
    for (int32_t n = 1; name.empty() || styles.IndexOfName(name) >= 0; ++n) {
      name = stem + FormatDecimalText(n);
    }
  }
  // This can only stop a name the script gave, since a generated one has just been found free. The
  // script gets Nothing and the existing style isn't touched.
  if (styles.IndexOfName(name) >= 0) {
    call.ReturnObject(nullptr, "STYLE");
    return;
  }
  // The new style starts as a copy of the current one, and a plain style is made only where there
  // is no current one. The copy still bears the old name, so the name is set before the style is
  // added.
  std::unique_ptr<CKVStyle> style = base != nullptr ? base->Clone() : std::make_unique<CKVStyle>(u"", 0x7F);
  style->SetName(name);
  // The address is kept here because the move below empties the unique_ptr, and the answer to the
  // script still needs it.
  CKVStyle* added = style.get();
  {
    DocumentScriptWrite write(document);
    // If the document doesn't take the style, the kept address must not reach the script, so it is
    // cleared and the answer is Nothing.
    if (!document.AddStyle(std::move(style), false)) added = nullptr;
  }
  call.ReturnObject(added, "STYLE");
}
void RemoveStyleNamed(CKVDocument& document, const std::u16string& name) {
  // An unknown name returns before the scope opens, so a removal that finds nothing is no write to
  // the document.
  if (document.GetStyles().IndexOfName(name) < 0) return;
  DocumentScriptWrite write(document);
  document.RemoveStyle(name, false);
}
void RemoveStyle() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  if (const CKVStyle* style = document.GetStyles().GetAt(call.Long(0) - 1)) {
    RemoveStyleNamed(document, style->GetName());
  }
  call.ReturnLong(document.GetStyles().GetCount());
}
void RemoveStyleByName() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  RemoveStyleNamed(document, call.Text(0));
  call.ReturnLong(document.GetStyles().GetCount());
}
void RenameStyle() {
  KVScriptCall call(2);
  CKVDocument& document = Doc(call);
  const std::u16string oldName = call.Text(0);
  const std::u16string newName = call.Text(1);
  const CKVStyleList& styles = document.GetStyles();
  // The old name must exist and the new one must be free. Renaming a style to its present name
  // therefore answers False, because that name is in use by the style itself.
  if (styles.IndexOfName(oldName) < 0 || styles.IndexOfName(newName) >= 0) {
    call.ReturnBoolean(false);
    return;
  }
  {
    DocumentScriptWrite write(document);
    document.RenameStyle(oldName, newName, false);
  }
  call.ReturnBoolean(true);
}

// ---- layers ----
void LayersNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetLayerCount());
}
void LayerByIndex() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).GetLayer(call.Long(0) - 1), "LAYER");
}
void LayerById() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).FindLayerById(call.Long(0)), "LAYER");
}
void LayerByName() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const std::u16string name = call.Text(0);
  CKVLayer* found = nullptr;
  // The test of `found` in the condition ends the loop at the first match, so among layers with
  // equal names the one with the lowest index is answered. No match leaves null, which the script
  // sees as Nothing.
  for (int32_t i = 0; i < document.GetLayerCount() && found == nullptr; ++i) {
    if (document.GetLayer(i)->GetName() == name) found = document.GetLayer(i);
  }
  call.ReturnObject(found, "LAYER");
}
void AddLayer() {
  KVScriptCall call(0);
  CKVDocument& document = Doc(call);
  int32_t id = 0;
  {
    DocumentScriptWrite write(document);
    // The document answers the id of the new layer and not the layer, so it is looked up by that
    // id once the scope is committed.
    id = document.AddLayer(nullptr);
  }
  call.ReturnObject(document.FindLayerById(id), "LAYER");
}
// The last layer stays.
void RemoveLayer() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t index = call.Long(0) - 1;
  // The count is tested before the scope opens, so a document with one layer refuses the removal
  // and still answers 1. A position without a layer is refused in the same way.
  if (document.GetLayerCount() > 1 && document.GetLayer(index) != nullptr) {
    DocumentScriptWrite write(document);
    document.DeleteLayerAt(nullptr, index);
  }
  call.ReturnLong(document.GetLayerCount());
}
void RemoveLayerById() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  const int32_t id = call.Long(0);
  // The same two conditions as in RemoveLayer, with the layer looked up by id.
  if (document.GetLayerCount() > 1 && document.FindLayerById(id) != nullptr) {
    DocumentScriptWrite write(document);
    document.DeleteLayer(nullptr, id);
  }
  call.ReturnLong(document.GetLayerCount());
}

// ---- saving ----
constexpr int32_t kSaveTemplate = 0x2;
// These are bits of the flags argument of SAVE and SAVEAS and may be combined; where both are set,
// XML wins over the template.
constexpr int32_t kSaveXml = 0x4;

// The one path behind SAVE and SAVEAS. The name is the given one, else the path the document
// already has, else one made from its title; then the flags choose between template, XML and
// ordinary saving.
bool SaveDocumentAs(CKVDocument& document, std::u16string name, int32_t flags, int32_t version,
                    bool keepName) {
  if (name.empty()) name = document.GetPathName();
  const bool xml = (flags & kSaveXml) != 0;
  // Flags of 6 set both bits: `xml` is true, so this is false and the document is saved as XML.
  const bool asTemplate = (flags & kSaveTemplate) != 0 && !xml;
  // The title is used only when keepName is off; with keepName on, an empty name goes on to the
  // save call as it is.
  if (name.empty() && !keepName) {
    name = document.GetTitleCell().GetText();
    if (name.empty()) return false;
    // Only a name made from the title gets an extension here. The title "Plan" gives "Plan.kvt"
    // for a template, "Plan.kvx" where the default save format is 2, and "Plan.kvd" otherwise.
    // Given names and the document's own path are used unchanged.
    name += asTemplate ? u".kvt" : document.GetDefaultSaveFormat() == 2 ? u".kvx" : u".kvd";
  }
  if (asTemplate) {
    // The version picks the kind in three bands: 200 and above gives 2, 1 to 199 gives 32, and 0
    // or less gives 0.
    const int32_t kind = version >= 200 ? 2 : version >= 1 ? 32 : 0;
    return document.SaveAsTemplate(name, kind, keepName);
  }
  if (xml) return document.SaveDocument(name, kSaveXml, 0x10000, keepName, true);
  // The same bands as for templates but with other results: 200 and above gives 1, 1 to 199 gives
  // 16, and 0 or less gives 0.
  const int32_t kind = version >= 200 ? 1 : version >= 1 ? 16 : 0;
  return document.SaveDocument(name, version, kind, keepName, true);
}

void Save() {
  KVScriptCall call(1);
  const int32_t flags = call.Long(0);
  // With an empty name and keepName off, a document that has neither a path nor a title answers
  // False and nothing is saved. Version 0 selects kind 0.
  call.ReturnBoolean(SaveDocumentAs(Doc(call), u"", flags, 0, false));
}
void SaveAs() {
  KVScriptCall call(4);
  const std::u16string name = call.Text(0);
  const int32_t flags = call.Long(1);
  const int32_t version = call.Long(2);
  const bool keepName = call.Boolean(3);
  call.ReturnBoolean(SaveDocumentAs(Doc(call), name, flags, version, keepName));
}
void Export() {
  KVScriptCall call(4);
  CKVDocument& document = Doc(call);
  const std::u16string name = call.Text(0);
  const int32_t format = call.Long(1);
  const bool a = call.Boolean(2);
  const bool b = call.Boolean(3);
  // The fourth argument sets the prompt for this export and is also passed to it; the prompt is
  // switched on again before the answer is given.
  document.SetExportPrompt(b);
  const bool done = document.ExportDocument(name, format, a, b);
  document.SetExportPrompt(true);
  call.ReturnBoolean(done);
}

// ---- colours, fonts and hyperlinks ----
constexpr int32_t kSubscriptOutOfRange = 9;

// An entry of the 256-colour table; an index outside it is the script's error.
void ColorEntry() {
  KVScriptCall call(1);
  KVColorTable& table = Doc(call).GetColorTable();
  const int32_t index = call.Long(0);
  // The index counts from 0, unlike those of PAGE, STYLE and LAYER. The test for negative values
  // has to come before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int32_t>(table.size())) {
    throw CBException(kSubscriptOutOfRange, "");
  }
  call.ReturnObject(&table[static_cast<size_t>(index)], "COLORENTRY");
}

void FontsNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetIndexDecoder().GetFaceCount());
}
// The 0-based index of the font table; an index outside it is the script's error.
void FontName() {
  KVScriptCall call(1);
  const CIndexDecoder& decoder = Doc(call).GetIndexDecoder();
  const int32_t index = call.Long(0);
  if (index < 0 || index >= decoder.GetFaceCount()) throw CBException(kSubscriptOutOfRange, "");
  call.ReturnText(decoder.GetFaceName(index));
}
void FindFontByName() {
  KVScriptCall call(1);
  // The index is answered without adding 1, because FONTNAME takes its index unshifted too.
  call.ReturnLong(Doc(call).GetIndexDecoder().FindFace(call.Text(0)));
}
void HyperlinksNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetHyperlinkBook().GetCount());
}
void HyperlinkByIndex() {
  KVScriptCall call(1);
  // Positions start at 1 here, so 1 asks the book for link 0; HYPERLINKBYID takes an id and shifts
  // nothing.
  call.ReturnObject(Doc(call).GetHyperlinkBook().GetLinkAt(call.Long(0) - 1), "HYPERLINK");
}
void HyperlinkById() {
  KVScriptCall call(1);
  call.ReturnObject(Doc(call).GetHyperlinkBook().FindLink(call.Long(0)), "HYPERLINK");
}

// ---- the rest ----
void StartRebuild() {
  KVScriptCall call(0);
  Doc(call).StartRebuild();
}
void EndRebuild() {
  KVScriptCall call(0);
  Doc(call).EndRebuild();
}
void UpdateAllViews() {
  KVScriptCall call(0);
  Doc(call).UpdateViews();
}
void ViewsNum() {
  KVScriptCall call(0);
  call.ReturnLong(Doc(call).GetScriptViewCount());
}
void ColorsNum() {
  KVScriptCall call(0);
  // A fixed number, whereas COLORENTRY checks its index against the size of the table; a change to
  // the table's size has to be made here as well.
  call.ReturnLong(256);
}
void GetName() {
  KVScriptCall call(0);
  call.ReturnText(Doc(call).GetFileName());
}
void GetFullName() {
  KVScriptCall call(0);
  call.ReturnText(Doc(call).GetPathName());
}
void GetPath() {
  KVScriptCall call(0);
  call.ReturnText(Doc(call).GetFolder());
}
void SetName() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  std::u16string name = call.Text(0);
  // Leading backslashes are cut so that joining with the folder gives exactly one: "\\plan.kvd"
  // becomes "plan.kvd". For a name of backslashes only, find_first_not_of answers npos; the whole
  // text is then erased and the call does nothing.
  name.erase(0, name.find_first_not_of(u'\\') == std::u16string::npos ? name.size()
                                                                        : name.find_first_not_of(u'\\'));
  if (name.empty()) return;
  // NAME replaces the last part of the path and keeps the folder, as PATH keeps the file name and
  // replaces the folder.
  document.SetPathName(document.GetFolder() + u"\\" + name);
}
void SetPath() {
  KVScriptCall call(1);
  CKVDocument& document = Doc(call);
  // Trailing backslashes go, since one is added below: "C:\Docs\" and "C:\Docs" both lead to
  // "C:\Docs\" and the file name. A path that has nothing else in it is ignored.
  std::u16string path = call.Text(0);
  while (!path.empty() && path.back() == u'\\') path.pop_back();
  if (path.empty()) return;
  document.SetPathName(path + u"\\" + document.GetFileName());
}

// Each method's argument count here must equal the count its handler gives to KVScriptCall;
// getters use 0 and setters 1. A member that answers an object also names its class, which must be
// the name the handler passes to ReturnObject.
void BuildDocumentClass(CClassItem& item) {
  AddScriptProperty(item, "NAME", kVtText, &GetName, &SetName);
  // FULLNAME has no setter; a script changes the full path through NAME and PATH, one part at a
  // time.
  AddScriptProperty(item, "FULLNAME", kVtText, &GetFullName, nullptr);
  AddScriptProperty(item, "PATH", kVtText, &GetPath, &SetPath);
  AddInfoText<&CKVMasterDoc::GetTitleCell, &CKVMasterDoc::SetTitle>(item, "TITLE");
  AddInfoText<&CKVMasterDoc::GetSubjectCell, &CKVMasterDoc::SetSubject>(item, "SUBJ");
  AddInfoText<&CKVMasterDoc::GetAuthorCell, &CKVMasterDoc::SetAuthor>(item, "AUTHOR");
  AddInfoText<&CKVMasterDoc::GetCompanyCell, &CKVMasterDoc::SetCompany>(item, "COMPANY");
  AddInfoText<&CKVMasterDoc::GetDescriptionCell, &CKVMasterDoc::SetDescription>(item, "DESC");
  // Declared as Integer and not Long, in line with the 16-bit range that the setter accepts.
  AddScriptProperty(item, "SNAPSENSITIVITY", kVtInteger, &GetSnapSensitivity, &SetSnapSensitivity);
  AddScriptProperty(item, "SCALE", kVtDouble, &GetScale, &SetScale);
  AddScriptProperty(item, "PAGESIZEX", kVtDouble, &GetPageSide<true>, &SetPageSide<true>);
  AddScriptProperty(item, "PAGESIZEY", kVtDouble, &GetPageSide<false>, &SetPageSide<false>);
  AddScriptProperty(item, "SHADOWOFFSETX", kVtDouble, &GetShadowOffsetPart<true>, &SetShadowOffsetPart<true>);
  AddScriptProperty(item, "SHADOWOFFSETY", kVtDouble, &GetShadowOffsetPart<false>, &SetShadowOffsetPart<false>);
  AddScriptProperty(item, "UNITINDEX", kVtLong, &GetUnitIndex, &SetUnitIndex);
  // The third template argument is the rule for values from the script; the three settings
  // registered this way differ in it, one rewriting values and two refusing them.
  AddLongSetting<&CKVDocument::GetMaxNumOfLegs, &CKVDocument::SetMaxNumOfLegs, &LegsLimit>(item, "MAXNUMOFLEGS");
  AddDistanceSetting<&CKVDocument::GetMinDistToShapes, &CKVDocument::SetMinDistToShapes>(item, "MINDISTTOSHAPES");
  AddScriptProperty(item, "FLOWAROUNDOBJECTS", kVtBoolean, &GetFlowAround, &SetFlowAround);
  AddScriptProperty(item, "PASSTHROUGHGROUPS", kVtBoolean, &GetPassThroughGroups, &SetPassThroughGroups);
  AddLongSetting<&CKVDocument::GetLineJumpOrient, &CKVDocument::SetLineJumpOrient, &JumpOrient>(item, "LINEJUMPORIENT");
  AddLongSetting<&CKVDocument::GetLineJumpType, &CKVDocument::SetLineJumpType, &JumpType>(item, "LINEJUMPTYPE");
  AddDistanceSetting<&CKVDocument::GetLineJumpSize, &CKVDocument::SetLineJumpSize>(item, "LINEJUMPSIZE");
  AddScriptProperty(item, "SPLINESMOOTH", kVtLong, &GetSplineSmooth, &SetSplineSmooth);
  AddScriptProperty(item, "ACTIVELAYER", kVtLong, &GetActiveLayer, &SetActiveLayer);
  AddScriptProperty(item, "DEFSTYLE", kVtLong, &GetDefStyle, &SetDefStyle);
  // The getter and setter of a property must carry the same template number, as that number alone
  // says which default they work on.
  AddScriptProperty(item, "DEFPENPATTERN", kVtLong, &GetDefaultPattern<0>, &SetDefaultPattern<0>);
  AddScriptProperty(item, "DEFPENWEIGHT", kVtLong, &GetDefaultPattern<1>, &SetDefaultPattern<1>);
  AddScriptProperty(item, "DEFFILLPATTERN", kVtLong, &GetDefaultPattern<2>, &SetDefaultPattern<2>);
  AddScriptProperty(item, "DEFSHADOWPATTERN", kVtLong, &GetDefaultPattern<3>, &SetDefaultPattern<3>);
  // The colour properties have no setter: the property hands out a COLOR object and can't be
  // assigned as a whole. The numbers follow the order of the array in GetDefaultColor.
  AddScriptProperty(item, "DEFPENCOLOR", kVtTypedObject, &GetDefaultColor<0>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFFILLCOLOR", kVtTypedObject, &GetDefaultColor<1>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFFILLPATCOLOR", kVtTypedObject, &GetDefaultColor<2>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFSHADOWCOLOR", kVtTypedObject, &GetDefaultColor<3>, nullptr, "COLOR");
  AddScriptProperty(item, "DEFSHADOWPATCOLOR", kVtTypedObject, &GetDefaultColor<4>, nullptr, "COLOR");
  AddScriptProperty(item, "ACTIVEPAGE", kVtTypedObject, &ActivePage, nullptr, "PAGE");
  AddScriptProperty(item, "DEFCHARACTER", kVtTypedObject, &GetTextDefault<0>, nullptr, "CHARACTER");
  AddScriptProperty(item, "DEFPARAGRAPH", kVtTypedObject, &GetTextDefault<1>, nullptr, "PARAGRAPH");
  AddScriptProperty(item, "DEFTEXTBLOCK", kVtTypedObject, &GetTextDefault<2>, nullptr, "TEXTBLOCK");

  AddScriptMethod(item, "SAVE", kVtBoolean, 1, &Save);
  AddScriptMethod(item, "SAVEAS", kVtBoolean, 4, &SaveAs);
  AddScriptMethod(item, "EXPORT", kVtBoolean, 4, &Export);
  AddScriptMethod(item, "ADDPAGE", kVtTypedObject, 0, &AddPage, "PAGE");
  AddScriptMethod(item, "REMOVEPAGE", kVtLong, 1, &RemovePage);
  AddScriptMethod(item, "REMOVEPAGEBYID", kVtLong, 1, &RemovePageById);
  AddScriptMethod(item, "PAGESNUM", kVtLong, 0, &PagesNum);
  AddScriptMethod(item, "PAGE", kVtTypedObject, 1, &PageByIndex, "PAGE");
  AddScriptMethod(item, "PAGEBYID", kVtTypedObject, 1, &PageById, "PAGE");
  AddScriptMethod(item, "REORDERPAGE", kVtBoolean, 2, &ReorderPage);
  AddScriptMethod(item, "REORDERPAGEBYID", kVtBoolean, 2, &ReorderPageById);
  AddScriptMethod(item, "SETACTIVEPAGE", kVtNoResult, 1, &SetActivePage);
  AddScriptMethod(item, "SETACTIVEPAGEBYID", kVtNoResult, 1, &SetActivePageById);
  AddScriptMethod(item, "FINDPAGE", kVtLong, 1, &FindPage);
  AddScriptMethod(item, "STYLESNUM", kVtLong, 0, &StylesNum);
  AddScriptMethod(item, "STYLE", kVtTypedObject, 1, &StyleByIndex, "STYLE");
  AddScriptMethod(item, "STYLEBYNAME", kVtTypedObject, 1, &StyleByName, "STYLE");
  AddScriptMethod(item, "FINDSTYLE", kVtLong, 1, &FindStyle);
  AddScriptMethod(item, "ADDSTYLE", kVtTypedObject, 1, &AddStyle, "STYLE");
  AddScriptMethod(item, "REMOVESTYLE", kVtLong, 1, &RemoveStyle);
  AddScriptMethod(item, "REMOVESTYLEBYNAME", kVtLong, 1, &RemoveStyleByName);
  AddScriptMethod(item, "RENAMESTYLE", kVtBoolean, 2, &RenameStyle);
  AddScriptMethod(item, "LAYERSNUM", kVtLong, 0, &LayersNum);
  AddScriptMethod(item, "LAYER", kVtTypedObject, 1, &LayerByIndex, "LAYER");
  AddScriptMethod(item, "LAYERBYID", kVtTypedObject, 1, &LayerById, "LAYER");
  AddScriptMethod(item, "LAYERBYNAME", kVtTypedObject, 1, &LayerByName, "LAYER");
  AddScriptMethod(item, "ADDLAYER", kVtTypedObject, 0, &AddLayer, "LAYER");
  AddScriptMethod(item, "REMOVELAYER", kVtLong, 1, &RemoveLayer);
  AddScriptMethod(item, "REMOVELAYERBYID", kVtLong, 1, &RemoveLayerById);
  AddScriptMethod(item, "COLORSNUM", kVtLong, 0, &ColorsNum);
  AddScriptMethod(item, "COLORENTRY", kVtTypedObject, 1, &ColorEntry, "COLORENTRY");
  AddScriptMethod(item, "FONTSNUM", kVtLong, 0, &FontsNum);
  AddScriptMethod(item, "FONTNAME", kVtText, 1, &FontName);
  AddScriptMethod(item, "FINDFONTBYNAME", kVtLong, 1, &FindFontByName);
  AddScriptMethod(item, "HYPERLINKSNUM", kVtLong, 0, &HyperlinksNum);
  AddScriptMethod(item, "HYPERLINK", kVtTypedObject, 1, &HyperlinkByIndex, "HYPERLINK");
  AddScriptMethod(item, "HYPERLINKBYID", kVtTypedObject, 1, &HyperlinkById, "HYPERLINK");
  AddScriptMethod(item, "STARTREBUILD", kVtNoResult, 0, &StartRebuild);
  AddScriptMethod(item, "ENDREBUILD", kVtNoResult, 0, &EndRebuild);
  AddScriptMethod(item, "UPDATEALLVIEWS", kVtNoResult, 0, &UpdateAllViews);
  AddScriptMethod(item, "VIEWSNUM", kVtLong, 0, &ViewsNum);
  BuildDocumentLinkMembers(item);
}

}  // namespace

void RegisterDocumentScriptClass() {
  // Runs first so that the classes DOCUMENT's members answer with, such as PAGE, STYLE and LAYER,
  // are in the registry before the members that name them are added.
  RegisterContainerScriptClasses();
  // The members are added only when an item to fill is handed out; a null answer leaves the
  // registry's DOCUMENT entry untouched.
  if (CClassItem* item = ScriptClassToFill("DOCUMENT")) BuildDocumentClass(*item);
}
