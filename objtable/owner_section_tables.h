// The section grids a cell owner shows in the object table, in the table's order.
#pragma once

#include <memory>
#include <vector>

class CKVSIOwner;
class CKVSITable;

// Appends the owner's grids to `out`; false when the owner has none to show.
bool BuildOwnerSectionTables(CKVSIOwner& owner, std::vector<std::unique_ptr<CKVSITable>>& out);
