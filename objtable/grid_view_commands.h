// What the object table's commands need from outside the app library, and their rules that can be
// asked without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBaseDocument;
class CKVSIOwner;
class CKVSITable;

// "New Window": opens another object table on the owner for the document. The program installs
// the document's opener; without one the command does nothing.
using KVTableWindowOpener = std::function<void(CBaseDocument& document, CKVSIOwner* owner)>;
void SetTableWindowOpener(KVTableWindowOpener opener);

// Whether "Add Row" and "Delete Row" apply to the focused cell of the grids shown for the owner.
bool CanAddTableRow(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section);
bool CanDeleteTableRow(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section, int32_t row,
                       int32_t column, CKVSIOwner* owner);
