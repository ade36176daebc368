/*
 * Builds the hyperlink table in two passes over different streams. The property set pass creates
 * the entries with their targets and locations; the object list pass only gives ids to entries
 * that already exist, so it must run second. The two sides are matched by position alone.
 */
#include "formats/powerpoint/import/document/ppt_hyperlinks.h"

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/records/ppt_property_set.h"

namespace {

constexpr uint32_t kPptVtI4 = 3;
constexpr uint32_t kPptVtBlob = 0x41;

}  // namespace

void PptReadHyperlinkBlob(CPptStream& stream, std::vector<PptHyperlink>& table) {
  stream.PushPosition();
  PptFieldReader in(stream);
  const uint32_t type = in.U32();
  in.U32();  // the blob's size
  const uint32_t count = in.U32();
  // The count is in properties, six to a hyperlink: 12 means two links, and a count that is no
  // multiple of six is rejected.
  if (in.Ok() && type == kPptVtBlob && count % 6 == 0) {
    // Each hyperlink takes at least four typed numbers and two typed strings: the count bounds
    // only a loop over values the stream really holds.
    for (uint32_t i = 0; i < count / 6; ++i) {
      PptHyperlink link;
      uint32_t* numbers[4] = {&link.hash, &link.application, &link.officeObject, &link.info};
      bool numbersRead = true;
      for (uint32_t* number : numbers) {
        const uint32_t numberType = in.U32();
        *number = in.U32();
        if (!in.Ok() || numberType != kPptVtI4) {
          numbersRead = false;
          break;
        }
      }
      // A link without readable numbers or target is dropped and ends the loop, whereas a failed
      // location read below still lets the link into the table.
      if (!numbersRead || !PptReadPropertyString(stream, link.target, 0, true)) break;
      PptReadPropertyString(stream, link.location, 0, true);
      table.push_back(std::move(link));
    }
  }
  stream.PopPosition();
}

void PptReadHyperlinkTable(CPptStream& summary, std::vector<PptHyperlink>& table) {
  CPptPropertySet set(summary);
  if (!set.ReadFromStream()) return;
  CPptPropertySection* section = set.FindSection(kPptUserDefinedFormatId);
  if (section == nullptr) return;
  CPptPropertyDictionary dictionary;
  if (!section->ReadDictionary(dictionary)) return;
  const uint32_t id = dictionary.FindId(u"_PID_HLINKS");
  PptPropertyEntry value;
  // Id 0 stands for a name that the dictionary does not hold.
  if (id == 0 || !section->GetProperty(id, value)) return;
  summary.PushPosition();
  if (summary.Seek(value.offset) == CPptStream::kOk) PptReadHyperlinkBlob(summary, table);
  summary.PopPosition();
}

// Stops at the first container or atom it cannot find. With three links and two containers, the
// third link keeps its id.
void PptReadExObjList(CPptStream& stream, uint32_t end, std::vector<PptHyperlink>& table) {
  for (PptHyperlink& link : table) {
    PptRecordHeader found;
    if (stream.Tell() >= end || !PptFindRecord(stream, kPptExHyperlink, end, &found)) return;
    PptSeekTo(stream, found.BodyStart());
    if (!PptFindRecord(stream, kPptExHyperlinkAtom, end, &found)) return;
    PptSeekTo(stream, found.BodyStart());
    PptFieldReader in(stream);
    const uint32_t id = in.U32();
    if (!in.Ok() || found.length < 4) return;
    link.id = id;
    PptSeekTo(stream, found.End());
  }
}
