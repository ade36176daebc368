/*
 * Keeps the header values in one slot per variable and shows them through a view of plain
 * pointers. Collect looks up the variable's kind, which decides both the group to read and the
 * vector to append to. View then points the shared DxfHeader at those vectors, so it has to run
 * again after a Collect, whose appends may move the storage.
 */
#include "dxfio/parser/header_store.h"

#include "dxfio/parser/name_tables.h"

namespace dxfio {

namespace {

// The group that carries a text kind's value.
int32_t TextGroupOfKind(int32_t kind) {
  switch (kind) {
    case DXF_KIND_NAME: return 2;
    case DXF_KIND_LINE_TYPE: return 6;
    case DXF_KIND_LAYER: return 8;
    default: return 1;
  }
}

}  // namespace

HeaderStore::HeaderStore() { Clear(); }

void HeaderStore::Clear() {
  for (Slot& slot : slots_) slot = Slot();
  // Refreshing the view here gives each variable its kind, a count of 0 and null pointers, so
  // nothing in it refers to the dropped values.
  View();
}

void HeaderStore::Collect(const CVUniversal& record) {
  const auto entry = HeaderVariableForName(record.name);
  if (!entry) return;
  Slot& slot = slots_[static_cast<size_t>(entry->slot)];
  switch (entry->kind) {
    case DXF_KIND_POINT: {
      double point[3];
      DxfRecordPoint(&record, 0, 0, point);
      // Points lie flat, three reals each, with no separator; View depends on this.
      slot.reals.insert(slot.reals.end(), point, point + 3);
      break;
    }
    case DXF_KIND_REAL:
      slot.reals.push_back(DxfRecordReal(&record, 40, 0));
      break;
    case DXF_KIND_ANGLE:
      slot.reals.push_back(DxfRecordReal(&record, 50, 0));
      break;
    case DXF_KIND_COLOR:
      slot.integers.push_back(DxfRecordInteger(&record, 62, 0));
      break;
    case DXF_KIND_INTEGER:
      slot.integers.push_back(DxfRecordInteger(&record, 70, 0));
      break;
    default:
      slot.texts.emplace_back(DxfRecordText(&record, TextGroupOfKind(entry->kind), 0));
      break;
  }
}

const DxfHeader& HeaderStore::View() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    DxfHeaderVariable& variable = view_.variables[i];
    variable.kind = HeaderVariableKind(static_cast<int>(i));
    slot.text_pointers.clear();
    for (const std::string& text : slot.texts) slot.text_pointers.push_back(text.c_str());
    variable.texts = slot.text_pointers.empty() ? nullptr : slot.text_pointers.data();
    variable.reals = slot.reals.empty() ? nullptr : slot.reals.data();
    variable.integers = slot.integers.empty() ? nullptr : slot.integers.data();
    // Two $EXTMAX records leave 6 reals and a count of 2. Any other variable fills a single
    // vector, as its kind is fixed, so the first non-empty one gives the count.
    const size_t values = variable.kind == DXF_KIND_POINT ? slot.reals.size() / 3
                          : !slot.texts.empty()           ? slot.texts.size()
                          : !slot.reals.empty()           ? slot.reals.size()
                                                          : slot.integers.size();
    variable.count = static_cast<int32_t>(values);
  }
  return view_;
}

}  // namespace dxfio
