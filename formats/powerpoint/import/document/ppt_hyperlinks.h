// The hyperlink table of a presentation: targets and locations from the "_PID_HLINKS" property
// of the document summary information, in property order, each given the id of the ExHyperlink
// at the same position in the Document's ExObjList.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/powerpoint/records/ppt_stream.h"

struct PptHyperlink {
  uint32_t id = 0;  // of the matching ExHyperlinkAtom; 0 until the ExObjList is read
  uint32_t hash = 0;
  uint32_t application = 0;
  uint32_t officeObject = 0;
  uint32_t info = 0;
  std::u16string target;
  std::u16string location;
};

// Fills the table from the document summary information: the "_PID_HLINKS" property of its
// user-defined section. A stream without that section or property leaves the table empty.
void PptReadHyperlinkTable(CPptStream& summary, std::vector<PptHyperlink>& table);

// Reads the "_PID_HLINKS" value at the stream position (a VT_BLOB of count / 6 hyperlinks) and
// appends its hyperlinks. A malformed piece ends the reading quietly; what was read stays. The
// stream returns to where it was.
void PptReadHyperlinkBlob(CPptStream& stream, std::vector<PptHyperlink>& table);

// Gives the table's entries, in order, the ids of the ExHyperlink containers found from the stream
// position up to `end` (the ExObjList's end). Other external objects are stepped over.
void PptReadExObjList(CPptStream& stream, uint32_t end, std::vector<PptHyperlink>& table);
