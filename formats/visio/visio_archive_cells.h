// The cells of the Visio element that is ending, as the section readers look them up by name:
// the text of a child element of this occurrence only (see CNewXmlArch::GetCell).
#pragma once

#include <string>
#include <string_view>

#include "formats/visio/visio_geometry_records.h"

class CNewXmlArch;

// Null when the element holds no cell of that name.
const std::u16string* VisioCellText(CNewXmlArch& archive, std::u16string_view name);
KVVisioCellLookup VisioArchiveCells(CNewXmlArch& archive);
