// Property cells from elements: the element's text is the cell's value and its `F` attribute the
// cell's formula. Values are set at once; formulas wait until every object of the file exists
// and the ids are renumbered, so that a formula may name an object further down the file.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/xml/reader/xml_read_state.h"
#include "formats/xml/xml_arch.h"
#include "formats/xml/xml_color_text.h"
#include "formats/xml/xml_text.h"
#include "model/base/color/color.h"
#include "model/base/progress.h"
#include "model/cells/formulas/formula_interface.h"
#include "model/cells/objects/si_owner.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "platform/text_encoding.h"

namespace {

// The integer rule: a number when one can be read, else TRUE 1 and FALSE 0 (any case), else 0.
int64_t XmlIntegerValue(const std::string& text, bool isUnsigned) {
  const char* start = text.c_str();
  char* end = nullptr;
  errno = 0;
  // Both branches parse in base 10, so a leading zero does not mean octal, and "0x1F" reads as 0
  // because parsing stops at the "x".
  int64_t value = isUnsigned ? static_cast<int64_t>(std::strtoul(start, &end, 10))
                             : static_cast<int64_t>(std::strtol(start, &end, 10));
  // end moves past start only when digits were consumed: "12abc" gives 12, while "TRUE" leaves end
  // where it was and goes on to the word test. "FALSE", an empty text and any other word fall
  // through to 0.
  if (end != start) return value;
  if (XmlNamesEqualNoCase(text, "TRUE")) return 1;
  return 0;
}

// A missing value becomes an empty string, so a caller that must tell the two apart has to test
// the optional first, as ReadTextCell does.
std::u16string XmlUtf16(const std::optional<std::string>& text) {
  return text ? kvplatform::Utf8ToUtf16String(*text) : std::u16string();
}

}  // namespace

bool CKVXmlArch::ParseColorText(std::string_view text, KV_COLOR& color) const {
  return ParseXmlColorText(text, color);
}

double CKVXmlArch::ToModelUnits(double value, std::string_view unitName) const {
  return m_units.ToInternal(value, unitName);
}

// An owner set explicitly wins over the object being read, and that object over its page. Outside
// a load the result is null, which makes QueueFormulaFor drop the formula.
CKVSIOwner* CKVXmlArch::GetFormulaOwner() const {
  if (m_read == nullptr) return nullptr;
  if (m_read->formulaOwner != nullptr) return m_read->formulaOwner;
  if (m_read->cursor.object != nullptr) return m_read->cursor.object;
  return m_read->cursor.page;
}

void CKVXmlArch::QueueFormula(CKVProperty* cell, const KVXmlValueSlot& element, KVPropertyId id) {
  QueueFormulaFor(GetFormulaOwner(), cell, element, id);
}

// Nothing is compiled here. The entry keeps plain pointers to the owner and the cell until
// ApplyPendingFormulas runs, so an owner that goes away before then must be listed in
// replacedOwners.
void CKVXmlArch::QueueFormulaFor(CKVSIOwner* owner, CKVProperty* cell, const KVXmlValueSlot& element,
                                 KVPropertyId id) {
  if (owner == nullptr || cell == nullptr) return;
  // No `F` attribute and an empty one mean the same, "#". A cell that already has a formula, for
  // example from a template, thus loses it when the file gives only a value.
  std::u16string text = element.formula ? kvplatform::Utf8ToUtf16String(*element.formula) : u"#";
  if (text.empty()) text = u"#";
  // "#" only removes a formula; a cell without one has nothing to wait for.
  if (text == u"#" && !cell->HasFormula()) return;
  // The line is noted now because the parser has finished by the time the formula is compiled, and
  // a warning must still point to the element.
  int32_t line = m_read->engine != nullptr ? m_read->engine->GetXmlParserLine() : 0;
  m_read->pendingFormulas.push_back({std::move(text), owner, cell, id, line});
}

// The result says whether the element was in the file, not whether the cell changed: an element
// without a value, or a null cell, still gives true. Text that is not a number is stored as 0.
bool CKVXmlArch::SetDoubleValue(CKVProperty* cell, const KVXmlValueSlot* element) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) cell->SetDouble(std::atof(element->value->c_str()));
  return true;
}

// Unlike ReadTextCell, this writes even when the element has no value, so the cell then becomes
// empty text.
bool CKVXmlArch::SetTextValue(CKVProperty* cell, const KVXmlValueSlot* element) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr) cell->SetText(XmlUtf16(element->value));
  return true;
}

bool CKVXmlArch::SetIntegerValue(CKVProperty* cell, const KVXmlValueSlot* element) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) {
    cell->SetLong(static_cast<int32_t>(XmlIntegerValue(*element->value, false)));
  }
  return true;
}

// The value goes in first and the formula is only queued, so the cell has something to keep if the
// formula later fails to compile.
bool CKVXmlArch::ReadDoubleCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                                bool formulaWanted) {
  if (!SetDoubleValue(cell, element)) return false;
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

bool CKVXmlArch::ReadFloatCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                               bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) {
    cell->SetFloat(static_cast<float>(std::atof(element->value->c_str())));
  }
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

// Text that XmlBoolValue cannot read leaves the cell's value alone, but the element still counts
// as read and its formula is still queued.
bool CKVXmlArch::ReadBoolCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                              bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) {
    if (std::optional<bool> value = XmlBoolValue(*element->value)) cell->SetBool(*value);
  }
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

bool CKVXmlArch::ReadLongCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                              bool formulaWanted) {
  if (!SetIntegerValue(cell, element)) return false;
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

// The index is stored as the number the file wrote; nothing is looked up or mapped at this point.
bool CKVXmlArch::ReadIndexCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                               bool formulaWanted) {
  return ReadLongCell(cell, element, id, formulaWanted);
}

bool CKVXmlArch::ReadShortCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                               bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) {
    // Only the low 16 bits are kept, so "40000" is stored as -25536.
    cell->SetShort(static_cast<int16_t>(XmlIntegerValue(*element->value, false)));
  }
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

bool CKVXmlArch::ReadByteCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                              bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) {
    // The unsigned parse and the mask keep the low 8 bits: "255" stays 255, "256" becomes 0 and
    // "-1" becomes 255.
    cell->SetByte(static_cast<uint8_t>(XmlIntegerValue(*element->value, true) & 0xFF));
  }
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

// Here the result means that a colour was actually read: an element whose text does not parse
// gives false, unlike in the other cell readers. Its formula is queued all the same.
bool CKVXmlArch::ReadColorCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                               bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  bool set = false;
  if (element->value) {
    KV_COLOR color;
    set = ParseColorText(*element->value, color);
    if (set && cell != nullptr) cell->SetColor(color);
  }
  if (formulaWanted) QueueFormula(cell, *element, id);
  return set;
}

bool CKVXmlArch::ReadTextCell(CKVProperty* cell, const KVXmlValueSlot* element, KVPropertyId id,
                              bool formulaWanted) {
  if (element == nullptr || !element->isSet) return false;
  if (cell != nullptr && element->value) cell->SetText(XmlUtf16(element->value));
  if (formulaWanted) QueueFormula(cell, *element, id);
  return true;
}

bool CKVXmlArch::ReadShapeTextCell(CKVProperty* cell, const KVXmlValueSlot* element,
                                   KVPropertyId id, bool formulaWanted) {
  return ReadTextCell(cell, element, id, formulaWanted);
}

// IndexDocument calls this after the parse, once the tables are imported and the pending resources
// added. Cells whose formula is accepted are collected in formulaCells, which RunRead hands on for
// recalculation.
void CKVXmlArch::ApplyPendingFormulas(CKVProgressInterface* progress) {
  if (m_read == nullptr) return;
  // The list is taken over and emptied before any formula is set, so a second call finds nothing
  // to apply again.
  std::vector<KVXmlPendingFormula> pending = std::move(m_read->pendingFormulas);
  m_read->pendingFormulas.clear();
  if (progress != nullptr) progress->BeginSteps(static_cast<int32_t>(pending.size()));
  // This must come before the loop: it gives objects with duplicate ids their new ones and fills
  // the renumbered list, from which the formulas' references are mapped.
  SettleRenumberedIds();
  KVFormulaEngine* engine = m_read->renumbered.empty() ? nullptr : FormulaEngine();
  CKVPage* mappedPage = nullptr;
  for (KVXmlPendingFormula& entry : pending) {
    bool replaced = false;
    // A replaced owner is recognised by comparing pointers alone, and the entry is skipped before
    // anything is called on that owner.
    for (CKVSIOwner* owner : m_read->replacedOwners) replaced = replaced || owner == entry.owner;
    if (replaced) continue;
    // The map is rebuilt only when the page changes. If file id 7 occurs on two pages and the
    // second object becomes 12, a formula on the second page that names 7 must reach 12, while on
    // the first page 7 still means 7. Mixing the pages' entries would send references to the wrong
    // object.
    if (engine != nullptr && entry.owner->GetPage() != mappedPage) {
      // The ids of the formula's own page as the file wrote them.
      mappedPage = entry.owner->GetPage();
      engine->ResetCompileState();
      for (const auto& moved : m_read->renumbered) {
        if (moved.page == mappedPage) engine->AddCopiedObject(moved.fileId, moved.newId);
      }
    }
    if (entry.cell != nullptr) {
      if (entry.text == u"#") {
        entry.owner->RemoveFormula(entry.cell, entry.id, 0, nullptr);
      } else if (!entry.text.empty() && entry.text.front() == u'@') {
        // Dynamic glue points are worked out by the connector operations once they exist.
      } else if (entry.owner->SetFormula(nullptr, entry.cell, entry.id, &entry.text, true)) {
        m_read->formulaCells.emplace_back(entry.owner, entry.cell);
      } else {
        // A rejected formula does not stop the load. The cell and its owner are put into words for
        // the warning, with the row and section looked up because the entry holds only the
        // property id.
        std::u16string cellName;
        int32_t row = -1;
        int32_t section = -1;
        entry.owner->FindCellIndexes(entry.cell, entry.id, row, section);
        FormatPropertyName(cellName, entry.id, row, section);
        std::string objectName = "the document";
        if (auto* page = dynamic_cast<CKVPage*>(entry.owner)) {
          objectName = "the page " + kvplatform::Utf16ToUtf8String(page->GetName());
        } else if (auto* object = dynamic_cast<CKVIdObj*>(entry.owner)) {
          objectName = "the object with ID " + std::to_string(object->GetId());
        }
        AddWarning("The formula " + kvplatform::Utf16ToUtf8String(entry.text) + " of the cell " +
                       kvplatform::Utf16ToUtf8String(cellName) + " of " + objectName +
                       " does not compile; the cell keeps its value.",
                   entry.line);
      }
    }
    if (progress != nullptr) progress->Step();
  }
  // The id map belongs to this load's formulas; left in place, it would redirect ids in formulas
  // compiled later.
  if (engine != nullptr) engine->ResetCompileState();
  m_read->renumbered.clear();
  if (progress != nullptr) progress->EndSteps();
}
