/*
 * Turns formula text into a token list and records the cells it reads. ParseFormulaText calls back
 * into the append operations, which add tokens to m_formula and steer m_currentOwner: a prefix
 * moves it to another object, and the next cell reference reads through it and returns it to
 * m_ownOwner. FinishDependencies then hands the collected pairs to the change tracker, or folds a
 * formula that has none. RegisterBoundFormula reaches the same end from tokens that are already
 * bound. The compile state is shared by all these operations, so one compile runs at a time.
 */
#include "formula/live/table_compiler.h"

#include <memory>

#include "formula/formula_parser.h"
#include "formula/formula_units.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/formula_prefix.h"
#include "model/cells/formulas/formula_value.h"
#include "model/cells/property.h"
#include "model/cells/objects/si_owner.h"

namespace {

// Reference tags of the document and page cells.
int16_t DocumentCellTag(int32_t id) {
  // An id that is not listed gets the text tag 17, so a new document cell of another kind needs
  // its own case.
  switch (id) {
    case kPropDocSnapSens: return 13;
    case kPropDocPageSizeX: case kPropDocPageSizeY: case kPropDocShadowOffsetX:
    case kPropDocShadowOffsetY: case kPropDocScale:
      return 16;
    case kPropConnectMode: case kPropConnectBypassGroups: return 12;
    case kPropConnectorKneeLimit: return 14;
    case kPropEventPagesReorder: case kPropEventPagesCount: case kPropEventIdle:
    case kPropEventTimer: case kPropEventLoad: case kPropEventFileName:
      return 10;
    default: return 17;  // the texts: DocTitle ... DocDesc, PageName
  }
}

struct StyleFunction {
  int32_t propertyId;
  int16_t referenceTag;
};

// Style opcodes 127-165: the style cell each reads.
StyleFunction StyleFunctionOf(int32_t opcode) {
  // The position in the table is the opcode minus 127: opcode 127 reads {212, 18}, opcode 130
  // {213, 14} and opcode 165, the 39th and last entry, {248, 11}. The property ids are not in
  // ascending order, so sorting the rows would break the mapping.
  static const StyleFunction kTable[] = {
      {212, 18}, {211, 14}, {210, 14}, {213, 14}, {214, 14}, {215, 11}, {217, 18}, {218, 18},
      {216, 14}, {220, 18}, {221, 18}, {219, 14}, {222, 14}, {227, 11}, {224, 18}, {225, 11},
      {223, 13}, {226, 11}, {228, 13}, {230, 15}, {231, 15}, {229, 15}, {233, 15}, {234, 15},
      {235, 13}, {232, 11}, {236, 11}, {239, 15}, {240, 15}, {237, 15}, {238, 15}, {241, 18},
      {242, 15}, {243, 11}, {244, 11}, {245, 11}, {246, 11}, {247, 11}, {248, 11},
  };
  // The opcode must lie in 127-165; CompileStyleFunction checks that before it calls.
  return kTable[opcode - 127];
}

bool IsPlaced(CKVSIOwner* owner) { return owner != nullptr && owner->IsKindOf(kKindPlaceObject); }

CKVSIOwner* ParentOwner(CKVSIOwner* owner) {
  CKVObject* parent = owner != nullptr ? owner->GetParent() : nullptr;
  return parent != nullptr ? parent->AsSIOwner() : nullptr;
}

CKVSIOwner* DocumentOwner(CKVSIOwner* owner) {
  CKVDocument* document = owner != nullptr ? DocumentOf(owner->GetDocument()) : nullptr;
  return document != nullptr ? static_cast<CKVSIOwner*>(document) : nullptr;
}

// _TIME and _DATE read no object of their own; the other object functions push theirs.
bool TakesObjectConstant(int32_t opcode) { return opcode != 97 && opcode != 98; }

// The object functions that read cells besides their arguments.
bool IsDependentObjectFunction(int32_t opcode) {
  // Has to cover the opcodes with a case in AddObjectFunctionDependencies. One left out here would
  // get its dependencies from CompileFormula but lose them in RegisterBoundFormula.
  return (opcode >= 79 && opcode <= 82) || (opcode >= 85 && opcode <= 88) || opcode == 90 ||
         opcode == 91 || opcode == 97 || opcode == 98 || opcode == 104 ||
         (opcode >= 107 && opcode <= 109) || (opcode >= 119 && opcode <= kvformula::kOpGlueToService);
}

bool IsStyleOpcode(int32_t opcode) { return opcode >= 127 && opcode <= 165; }

// The document's and page's own cells, which references reach through the current owner.
bool IsDocumentCellId(int32_t id) {
  return (id >= kPropDocTitle && id <= kPropPageName) ||
         (id >= kPropConnectMode && id <= kPropEventLoad) || id == kPropEventFileName;
}

// The owner a compile records for a reference made from `current`: the document for a style's
// cell and the document cells, the page for PageName.
CKVSIOwner* ReferenceOwner(CKVSIOwner* current, int32_t propertyId, bool afterStyleFunction) {
  // Gives the bound scan the same owner that CompileStyleFunction and AppendDocumentCellReference
  // choose through m_currentOwner. If the two disagreed, a formula would register different pairs
  // depending on how it arrived.
  if (current == nullptr) return nullptr;
  if (afterStyleFunction) return DocumentOwner(current);
  if (propertyId == kPropPageName) {
    CKVPage* page = current->GetPage();
    return page != nullptr ? static_cast<CKVObject*>(page)->AsSIOwner() : nullptr;
  }
  if (IsDocumentCellId(propertyId)) {
    CKVSIOwner* document = DocumentOwner(current);
    // An object outside a document keeps itself as the owner.
    return document != nullptr ? document : current;
  }
  return current;
}

// A compile in progress: reentry would share the scanner and parser.
struct CompileGuard {
  // The destructor clears the flag on every way out, early returns included; a flag left set would
  // make the compiler refuse all later work.
  explicit CompileGuard(bool& flag) : m_flag(flag) { m_flag = true; }
  ~CompileGuard() { m_flag = false; }
  bool& m_flag;
};

}  // namespace

CKVTableCompiler::CKVTableCompiler() = default;

CKVTableCompiler::~CKVTableCompiler() = default;

// An id without an entry passes through unchanged: with the pair (5, 12) in the map, 5 gives 12
// and 7 stays 7. The first matching pair wins.
int32_t CKVTableCompiler::MapCopiedObject(int32_t id) const {
  for (const auto& [oldId, newId] : m_copyMap) {
    if (oldId == id) return newId;
  }
  return id;
}

// Does not stop the parse. A later error replaces the code of an earlier one, while the failed
// flag on the formula stays set.
void CKVTableCompiler::SetError(int32_t code) {
  m_error = code;
  if (m_formula != nullptr) m_formula->SetFlag(kFormulaFailed);
}

bool CKVTableCompiler::CompileFormula(const std::u16string* text, CKVLinkProperty* cell,
                                      CKVSIOwner* owner, int32_t propertyId,
                                      bool registerDependencies) {
  if (cell == nullptr || m_compiling) return false;
  CompileGuard guard(m_compiling);
  m_dependencies.clear();
  m_formula = cell->GetFormula();
  // A cell without a formula gets an empty one, so even text that fails to compile leaves a
  // formula that carries the failed flag.
  if (m_formula == nullptr) m_formula = &cell->SetFormula(std::make_unique<KVFormula>());
  m_ownOwner = owner;
  m_currentOwner = owner;
  m_lastPrefixObject = nullptr;
  m_error = kCompileErrorNone;
  m_dependencyOnly = false;
  m_formula->Clear();
  // RegisterBoundFormula refuses formulas marked as id form or failed, so marks from an earlier
  // compile must not survive into this one.
  m_formula->ClearFlag(kFormulaIdForm | kFormulaGuarded | kFormulaFailed);

  const int32_t result = ParseFormulaText(text, *this);
  if (result != kFormulaParseAccepted) m_formula->SetFlag(kFormulaFailed);
  // Both tests are needed: the grammar can accept a text in which an append operation found no
  // such object or cell.
  bool success = result == kFormulaParseAccepted && m_error == kCompileErrorNone;
  m_dependencyOnly = false;
  // Called after a failure as well, because it also drops the collected pairs and m_formula.
  FinishDependencies(cell, owner, propertyId, registerDependencies, success);
  return success;
}

// Registers a formula whose tokens already point at cells, without parsing any text. Id form is
// refused because its references are not bound yet, and an empty token list because there is
// nothing to read.
bool CKVTableCompiler::RegisterBoundFormula(CKVLinkProperty* cell, CKVSIOwner* owner,
                                            int32_t propertyId, bool registerDependencies) {
  KVFormula* formula = cell != nullptr ? cell->GetFormula() : nullptr;
  if (formula == nullptr || owner == nullptr || m_compiling || formula->Tokens().empty() ||
      formula->HasFlag(kFormulaIdForm) || formula->HasFlag(kFormulaFailed)) {
    return false;
  }
  CompileGuard guard(m_compiling);
  m_dependencies.clear();
  m_ownOwner = owner;
  m_currentOwner = owner;
  // All or nothing: one reference that cannot be resolved discards the whole list, so the tracker
  // never receives part of a formula's dependencies from here.
  if (!CollectBoundDependencies(*formula, owner)) {
    m_dependencies.clear();
    return false;
  }
  m_formula = formula;
  FinishDependencies(cell, owner, propertyId, registerDependencies, true);
  return true;
}

void CKVTableCompiler::FinishDependencies(CKVLinkProperty* cell, CKVSIOwner* owner,
                                          int32_t propertyId, bool registerDependencies,
                                          bool success) {
  // True just for a formula that does not carry the generated flag yet and that its owner
  // recognises. Such a formula gets neither dependencies nor folding; one already flagged goes the
  // normal way.
  bool generated = !m_formula->HasFlag(kFormulaGenerated) && owner != nullptr &&
                   owner->IsGeneratedFormula(owner, cell, propertyId);
  if (!generated) {
    if (success && registerDependencies && cell->GetFormula() != nullptr &&
        !cell->GetFormula()->HasFlag(kFormulaNeverFolded)) {
      if (CKVChangeTracker* tracker = owner != nullptr ? owner->GetChangeTracker() : nullptr) {
        for (const Dependency& d : m_dependencies) {
          // The cell that is read and the owner it was read through come first, then the cell that
          // holds the formula and its owner.
          tracker->AddDependency(d.cell, d.owner, cell, owner);
        }
      }
    }
    // A formula that reads no cell has a constant result. This looks at the collected list, not at
    // registerDependencies, so a caller that skips registration still does not get a formula with
    // references folded.
    if (m_dependencies.empty()) cell->FoldConstantFormula();
  }
  m_dependencies.clear();
  // With m_formula null, the append operations outside a compile add no tokens.
  m_formula = nullptr;
}

// Walks the tokens as the compile wrote them and rebuilds the list of pairs. A prefix moves
// current and skips the reset at the end of the loop, so prefixes chain: parent, then child, then
// a cell reads that cell from the parent's child. Any other token sends current back to the owner.
bool CKVTableCompiler::CollectBoundDependencies(const KVFormula& formula, CKVSIOwner* owner) {
  const KVTokenList& tokens = formula.Tokens();
  CKVSIOwner* current = owner;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const KVToken& token = tokens[i];
    const int32_t opcode = token.GetOpcode();
    if (IsFormulaPrefixOpcode(opcode)) {
      current = current != nullptr ? FollowFormulaPrefix(current, token) : nullptr;
      if (current == nullptr) return false;
      continue;
    }
    const KVFormulaValue* value = token.GetValue();
    if ((opcode == kvformula::kOpPush || opcode == kvformula::kOpDependency) && value != nullptr &&
        KVFormulaValue::IsCellRefTag(value->GetTag())) {
      CKVProperty* cell = value->GetCell();
      // CompileStyleFunction puts the style opcode directly before its reference, so the preceding
      // token tells whether the cell belongs to a style of the document.
      const int32_t previous = i > 0 ? tokens[i - 1].GetOpcode() : 0;
      CKVSIOwner* reader = ReferenceOwner(current, value->GetAux(), IsStyleOpcode(previous));
      if (cell == nullptr || reader == nullptr) return false;
      m_dependencies.push_back({cell, reader});
    } else if (IsDependentObjectFunction(opcode)) {
      CKVSIOwner* object = current;
      const KVFormulaValue* glueFirst = nullptr;
      if (TakesObjectConstant(opcode)) {
        // CompileObjectFunction pushes the object directly before the opcode. The time and date
        // functions have no such constant and use current instead.
        const KVFormulaValue* constant = i > 0 ? tokens[i - 1].GetValue() : nullptr;
        object = constant != nullptr && constant->GetTag() == kTagObject ? constant->GetObject()
                                                                          : nullptr;
        if (object == nullptr) return false;
      }
      if (opcode == kvformula::kOpGlueToService) {
        // For a glue opcode at index i the object is at i - 1, the side at i - 2 and the service
        // id at i - 3. This counts on each argument being a single token.
        if (i < 3) return false;
        glueFirst = tokens[i - 3].GetValue();
      }
      if (!AddObjectFunctionDependencies(opcode, object, glueFirst)) return false;
    }
    current = owner;
  }
  return true;
}

// ---- append operations ----

void CKVTableCompiler::AppendOpcode(int32_t opcode) {
  if (m_formula != nullptr) m_formula->Tokens().emplace_back(opcode);
}

void CKVTableCompiler::AppendConstant(const KVFormulaValue& value) {
  if (m_formula == nullptr) return;
  m_formula->Tokens().emplace_back(kvformula::kOpPush, value);
}

void CKVTableCompiler::AppendIntToken(int32_t opcode, int32_t value) {
  if (m_formula == nullptr) return;
  KVFormulaValue operand;
  operand.SetInt(value);
  m_formula->Tokens().emplace_back(opcode, std::move(operand));
}

void CKVTableCompiler::AppendFormulaToken(CKVProperty* cell, int16_t kindOrTag,
                                          int32_t propertyId) {
  // The owner is saved for the dependency before the reset. The reset comes ahead of the error
  // return, so a prefix applies to one reference even when its cell is missing.
  CKVSIOwner* owner = m_currentOwner;
  m_currentOwner = m_ownOwner;
  if (cell == nullptr) {
    SetError(kCompileErrorNoCell);
    return;
  }
  if (m_formula == nullptr) return;
  // Callers may pass a bare kind or a complete reference tag; a value below kTagCellRef is taken
  // as a kind and shifted.
  int16_t tag = kindOrTag < kTagCellRef ? static_cast<int16_t>(kindOrTag + kTagCellRef) : kindOrTag;
  KVFormulaValue reference;
  reference.SetCellRef(tag, cell, propertyId);
  // In dependency-only mode the reference is stored under its own opcode rather than as a push.
  // CollectBoundDependencies accepts both, so the pair survives a later registration.
  m_formula->Tokens().emplace_back(m_dependencyOnly ? kvformula::kOpDependency : kvformula::kOpPush,
                                   std::move(reference));
  m_dependencies.push_back({cell, owner});
}

void CKVTableCompiler::AppendPropertyReference(int32_t propertyId, int16_t referenceTag,
                                               int32_t row, int32_t section) {
  // After a failed prefix there is no current owner and the error is already set, so the reference
  // is dropped without a second one.
  if (m_currentOwner == nullptr) return;
  CKVProperty* cell = m_currentOwner->GetPropertyCellById(propertyId, row, section);
  AppendFormulaToken(cell, referenceTag, propertyId);
}

void CKVTableCompiler::AppendDocumentCellReference(int32_t propertyId) {
  if (m_currentOwner == nullptr) return;
  // Without a page or a document the current owner stays, and the lookup below runs on the object
  // itself.
  if (propertyId == kPropPageName) {
    CKVPage* page = m_currentOwner->GetPage();
    if (page != nullptr) m_currentOwner = static_cast<CKVObject*>(page)->AsSIOwner();
  } else if (CKVSIOwner* document = DocumentOwner(m_currentOwner)) {
    m_currentOwner = document;
  }
  if (m_currentOwner == nullptr) {
    m_currentOwner = m_ownOwner;
    return;
  }
  CKVProperty* cell = m_currentOwner->GetPropertyCellById(propertyId, 0, 0);
  AppendFormulaToken(cell, DocumentCellTag(propertyId), propertyId);
}

// A null object leaves m_currentOwner null on purpose: the references that follow are then skipped
// instead of being bound to the wrong object.
void CKVTableCompiler::EnterPrefix(CKVSIOwner* object, int32_t error) {
  m_currentOwner = object;
  m_lastPrefixObject = object;
  if (object == nullptr) SetError(error);
}

void CKVTableCompiler::AppendParentPrefix() {
  if (m_currentOwner == nullptr) return;
  AppendOpcode(11);
  CKVObject* parent = m_currentOwner->GetParent();
  if (parent == nullptr) {
    SetError(kCompileErrorNoParent);  // the current owner stays
    return;
  }
  EnterPrefix(parent->AsSIOwner(), kCompileErrorNoParent);
}

void CKVTableCompiler::AppendChildPrefix(int32_t index) {
  if (m_currentOwner == nullptr) return;
  AppendIntToken(6, index);
  // The child is counted from the current owner, so this prefix can follow another one. The id
  // prefixes below start from m_ownOwner whatever came before.
  EnterPrefix(m_currentOwner->FindChild(index), kCompileErrorNoChild);
}

void CKVTableCompiler::AppendServiceIdPrefix(int32_t id) {
  AppendIntToken(7, id);
  EnterPrefix(m_ownOwner != nullptr ? m_ownOwner->FindServiceObjById(id) : nullptr,
              kCompileErrorNoServiceObj);
}

void CKVTableCompiler::AppendShapeIdPrefix(int32_t id) {
  // The token stores the mapped id, not the one in the text, so a copied formula refers to the
  // copied object. Service ids are not mapped.
  int32_t mapped = MapCopiedObject(id);
  AppendIntToken(8, mapped);
  EnterPrefix(m_ownOwner != nullptr ? m_ownOwner->FindShapeById(mapped) : nullptr,
              kCompileErrorNoShape);
}

void CKVTableCompiler::AppendObjIdPrefix(int32_t id) {
  int32_t mapped = MapCopiedObject(id);
  AppendIntToken(9, mapped);
  EnterPrefix(m_ownOwner != nullptr ? m_ownOwner->FindOwnerById(mapped) : nullptr,
              kCompileErrorNoObject);
}

void CKVTableCompiler::AppendUnitSuffix(int16_t unitCode) {
  if (m_formula == nullptr) return;
  KVTokenList& tokens = m_formula->Tokens();
  // A suffix can only follow a plain constant, since the factor is applied to the stored number
  // during the compile.
  KVFormulaValue* constant = tokens.empty() ? nullptr : tokens.back().GetValue();
  if (tokens.empty() || tokens.back().GetOpcode() != kvformula::kOpPush || constant == nullptr ||
      !KVFormulaValue::IsPlainTag(constant->GetTag())) {
    SetError(kCompileErrorStructure);
    return;
  }
  // Constants are stored in model units (0.1 mm) and angles in radians.
  constant->ConvertTo(kTagDouble);
  // In units of 0.1 mm, 5 millimetres becomes 50.0. The unit token after it keeps the code, so the
  // unit typed is not lost.
  constant->SetDouble(constant->GetDoubleValue() * FormulaUnitFactor(unitCode));
  KVFormulaValue code;
  code.SetShort(unitCode);
  tokens.emplace_back(kvformula::kOpUnit, std::move(code));
}

// Both tokens start without a value, which marks them as open until CloseBranchMarker fills in
// their targets.
void CKVTableCompiler::BeginIfBranches() {
  AppendOpcode(kvformula::kOpSelector);
  AppendOpcode(kvformula::kOpJump);
}

// Gives the nearest open marker the index of the last token as its target and returns the marker's
// own index, or -1. Suppose the selector is at 1 and the jump at 2: a then branch at 3 sets the
// jump to 3, an else branch at 4 sets the selector to 4, and a jump holding 1 is appended at 5.
int32_t CKVTableCompiler::CloseBranchMarker(int32_t opcode) {
  if (m_formula == nullptr) return -1;
  KVTokenList& tokens = m_formula->Tokens();
  int32_t last = static_cast<int32_t>(tokens.size()) - 1;
  // Searching backwards closes the innermost condition first; inner markers that are already
  // closed have a value and are passed over. The last token itself is not tried, so a marker with
  // nothing after it does not match.
  for (int32_t i = last - 1; i >= 0; --i) {
    if (tokens[i].GetOpcode() == opcode && tokens[i].GetValue() == nullptr) {
      KVFormulaValue target;
      target.SetInt(last);
      tokens[i].SetValue(std::move(target));
      return i;
    }
  }
  SetError(kCompileErrorStructure);
  return -1;
}

void CKVTableCompiler::EndIfThenBranch() { CloseBranchMarker(kvformula::kOpJump); }

void CKVTableCompiler::EndIfElseBranch() {
  int32_t selector = CloseBranchMarker(kvformula::kOpSelector);
  if (selector >= 0) AppendIntToken(kvformula::kOpJump, selector);
}

// A missing owner or cell is skipped without an error, so callers can pass the result of a lookup
// unchecked.
void CKVTableCompiler::AddDependency(CKVSIOwner* owner, int32_t propertyId) {
  if (owner == nullptr) return;
  if (CKVProperty* cell = owner->GetPropertyCellById(propertyId, 0, 0)) {
    m_dependencies.push_back({cell, owner});
  }
}

// GPinX, GPinY, Angle, LocPinX, LocPinY, FlipX, FlipY of a placed object.
void CKVTableCompiler::AddTransformDependencies(CKVSIOwner* object) {
  if (!IsPlaced(object)) return;
  for (int32_t id : {kPropGPinX, kPropGPinY, kPropAngle, kPropLocPinX, kPropLocPinY, kPropFlipX,
                     kPropFlipY}) {
    AddDependency(object, id);
  }
}

void CKVTableCompiler::AddDocumentDependency(CKVSIOwner* object, int32_t propertyId) {
  AddDependency(DocumentOwner(object), propertyId);
}

void CKVTableCompiler::CompileObjectFunction(int32_t opcode, CKVSIOwner* object) {
  if (m_formula == nullptr) return;
  const bool withObject = TakesObjectConstant(opcode);
  // The object constant cannot be pushed without an object, and the opcode alone would leave its
  // handler one operand short.
  if (withObject && object == nullptr) return;  // the prefix before it failed and said so
  const KVFormulaValue* glueFirst = nullptr;
  if (opcode == kvformula::kOpGlueToService) {
    // The service object named by the first of its two integer arguments.
    KVTokenList& tokens = m_formula->Tokens();
    if (tokens.size() < 2) {
      SetError(kCompileErrorStructure);
      return;
    }
    // The object is not pushed yet, so the service id is the second token from the end: with the
    // id at 4 and the side at 5, size is 6 and index 4 is read.
    glueFirst = tokens[tokens.size() - 2].GetValue();
  }
  // Runs before AppendConstant because glueFirst points into the token list, which may move its
  // tokens when it grows.
  const bool complete = AddObjectFunctionDependencies(opcode, object, glueFirst);
  if (withObject) {
    KVFormulaValue objectValue;
    objectValue.SetObject(object);
    AppendConstant(objectValue);
  }
  AppendOpcode(opcode);
  if (!complete) SetError(kCompileErrorStructure);
}

bool CKVTableCompiler::AddObjectFunctionDependencies(int32_t opcode, CKVSIOwner* object,
                                                     const KVFormulaValue* glueFirst) {
  switch (opcode) {
    case 97: case 98:  // _TIME, _DATE
      AddDocumentDependency(object, kPropEventTimer);
      break;
    case kvformula::kOpGlueToService:
      if (glueFirst != nullptr && m_ownOwner != nullptr) {
        // The id is resolved from the formula's own owner, as in AppendServiceIdPrefix, not from
        // an object reached by a prefix.
        CKVSIOwner* service = m_ownOwner->FindServiceObjById(glueFirst->GetIntValue());
        AddDependency(service, kPropGPinX);
        AddDependency(service, kPropGPinY);
      }
      break;
    case 79: case 80: case 81: case 82:  // _WORLDX/Y, _LOCALX/Y
      if (IsPlaced(object)) {
        AddTransformDependencies(object);
        // Records the object's own transform cells and those of its direct parent; cells of owners
        // further up are not added here.
        AddTransformDependencies(ParentOwner(object));
      }
      break;
    case 85: case 86: case 90: case 91:  // _ELLIPSE_*, _CENTERX/Y
      if (IsPlaced(object)) {
        AddDependency(object, kPropWidth);
        AddDependency(object, kPropHeight);
      }
      break;
    case 87: case 88: {  // _TEXTWIDTH, _TEXTHEIGHT
      // The object must not be null here; both callers turn a null object away first. A missing
      // event cell is the one case that makes this method return false.
      CKVProperty* event = object->GetPropertyCellById(kPropCharPropEvent, 0, 0);
      if (event == nullptr) return false;
      m_dependencies.push_back({event, object});
      AddDocumentDependency(object, kPropEventLoad);
      break;
    }
    case 104: case 109:  // _FILENAME, _FULLFILENAME
      AddDocumentDependency(object, kPropEventLoad);
      AddDocumentDependency(object, kPropEventFileName);
      break;
    case 107:  // _PAGENUMBER
      AddDocumentDependency(object, kPropEventPagesReorder);
      AddDocumentDependency(object, kPropEventPagesCount);
      break;
    case 108:  // _PAGESCOUNT
      AddDocumentDependency(object, kPropEventPagesCount);
      break;
    case 119: case 120: case 121: case 122:  // _CONNECTBEGINX ... _CONNECTENDY
      // The cells of the two glue targets are not added here, only the transform of the object's
      // parent.
      if (IsPlaced(object)) AddTransformDependencies(ParentOwner(object));
      break;
    default:
      break;
  }
  return true;
}

// Looks at the last token without removing it, so the style name stays in the list as an operand
// in front of the style opcode.
const std::u16string* CKVTableCompiler::LastStringConstant() const {
  if (m_formula == nullptr || m_formula->Tokens().empty()) return nullptr;
  const KVToken& last = m_formula->Tokens().back();
  const KVFormulaValue* value = last.GetValue();
  if (last.GetOpcode() != kvformula::kOpPush || value == nullptr || value->GetTag() != kTagText) {
    return nullptr;
  }
  return value->GetText();
}

void CKVTableCompiler::CompileStyleFunction(int32_t opcode) {
  if (m_currentOwner == nullptr || opcode < 127 || opcode > 165) return;
  const std::u16string* name = LastStringConstant();
  if (name == nullptr) {
    SetError(kCompileErrorStyleName);
    m_currentOwner = m_ownOwner;
    return;
  }
  StyleFunction style = StyleFunctionOf(opcode);
  CKVDocument* document = DocumentOf(m_currentOwner->GetDocument());
  // The document becomes the current owner so that AppendFormulaToken records it as the reader, as
  // ReferenceOwner does for bound formulas.
  if (document != nullptr) m_currentOwner = static_cast<CKVSIOwner*>(document);
  // The name points into the token list, so it is used before AppendOpcode adds to that list.
  CKVProperty* cell = document != nullptr ? document->GetStyleCell(*name, style.propertyId) : nullptr;
  if (cell == nullptr) {
    SetError(kCompileErrorNoStyle);
    // AppendFormulaToken, which normally resets the owner, is not reached on this path, so it is
    // done by hand.
    m_currentOwner = m_ownOwner;
    return;
  }
  AppendOpcode(opcode);
  AppendFormulaToken(cell, style.referenceTag, style.propertyId);
}

void CKVTableCompiler::MarkGuarded() {
  if (m_formula != nullptr) m_formula->SetFlag(kFormulaGuarded);
}

// Looks up the live context on each call. A reference kept across ResetFormulaEngine would point
// at a destroyed compiler.
CKVTableCompiler& GetFormulaCompiler() { return LiveFormulaContext().Compiler(); }

bool CompileFormula(const std::u16string* text, CKVLinkProperty* cell, CKVSIOwner* owner,
                    int32_t propertyId, bool registerDependencies) {
  // Returns false when called while a compile is running, because the shared compiler refuses
  // reentry.
  return GetFormulaCompiler().CompileFormula(text, cell, owner, propertyId, registerDependencies);
}

// Empties the copy map alone, so ids from one copy are not applied to later formulas; the rest of
// the state is set anew by each compile.
void ResetCompilerState() { GetFormulaCompiler().ResetCopyMap(); }
