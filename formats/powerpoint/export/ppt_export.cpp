/*
 * Builds the presentation in memory and hands the finished streams to the compound file writer.
 * The document container goes first with only what is known at the start, then the master and the
 * slides, which collect fonts, links, pictures and shape counts. The records that depend on those
 * are inserted back into the document container at a remembered key. The persist directory
 * follows, because it needs the final offsets, and its ids are patched into the slide and master
 * lists. The first failing step ends the build, and its message is kept.
 */
#include "formats/powerpoint/export/ppt_export.h"

#include <algorithm>
#include <cmath>

#include "formats/powerpoint/export/ppt_record_header.h"
#include "formats/powerpoint/records/ppt_master_styles.h"
#include "formats/powerpoint/records/ppt_document_records.h"
#include "model/cells/index_decoder.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

// Keys under which the writer remembers stream positions. The persist and start keys are bases to
// which a page or master index is added, so the gap to the next base limits the number of indexes.
constexpr uint32_t kPptKeyInsertion = 0x80080000;
constexpr uint32_t kPptKeySlidePersist = 0x80030000;
constexpr uint32_t kPptKeyMasterPersist = 0x80010000;
constexpr uint32_t kPptKeyMasterStart = 0x80100000;
constexpr uint32_t kPptKeySlideStart = 0x80400000;
constexpr uint32_t kPptKeyStreamEnd = 0x81000000;
constexpr uint32_t kPptKeyVbaPersist = 0x84000000;
constexpr uint32_t kPptMasterCount = 1;

// Colours have red in the low byte: 0xFF0000 is blue. The first row is also written as the
// master's own scheme.
constexpr uint32_t kPptColorSchemes[7][8] = {
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0x99CC00, 0xCC3333, 0xFFCCCC, 0xB2B2B2},
    {0xFF0000, 0xFFFFFF, 0x000000, 0x00FFFF, 0x0099FF, 0xFFFF00, 0x0000FF, 0x969696},
    {0xCCFFFF, 0x000000, 0x336666, 0x008080, 0x339933, 0x000080, 0xCC3300, 0x66CCFF},
    {0xFFFFFF, 0x000000, 0x333333, 0x000000, 0xDDDDDD, 0x808080, 0x4D4D4D, 0xEAEAEA},
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0x66CCFF, 0xFF0000, 0xCC00CC, 0xC0C0C0},
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xC0C0C0, 0xFF6600, 0x0000FF, 0x009900},
    {0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xFF9933, 0xCCFF99, 0xCC00CC, 0xB2B2B2},
};

void WritePptViewInfo(CPptRecordWriter& w, uint32_t num, uint32_t den, int32_t sizeX, int32_t sizeY, int32_t originX,
                      int32_t originY) {
  // 52 bytes: 32 of ratios, 16 of size and origin, 4 of flags and padding. The ratio is the same
  // across and down.
  CPptStream& s = w.WriteAtomHeader(52, 0x03FD, 0, 0);
  for (int i = 0; i < 2; ++i) s.Write32(num).Write32(den).Write32(num).Write32(den);
  s.Write32(static_cast<uint32_t>(sizeX)).Write32(static_cast<uint32_t>(sizeY));
  s.Write32(static_cast<uint32_t>(originX)).Write32(static_cast<uint32_t>(originY));
  s.Write8(1).Write8(0).Write16(0);
}

void WritePptSlideViewInfo(CPptRecordWriter& w, uint32_t instance, uint8_t showGuides, uint32_t num, int32_t sizeY,
                           int32_t originX, int32_t originY, uint32_t firstGuide, uint32_t secondGuide) {
  // 103 is the sum of the children with their headers: 11 for the flags, 60 for the view and 16
  // for each of two guides.
  w.WriteAtomHeader(103, 0x03FA, kPptContainerVersion, instance);
  w.WriteAtomHeader(3, 0x03FE, 0, 0).Write8(showGuides).Write8(1).Write8(0);
  WritePptViewInfo(w, num, 100, 6060, sizeY, originX, originY);
  w.WriteAtomHeader(8, 0x03FB, 0, 0).Write32(0).Write32(firstGuide);
  w.WriteAtomHeader(8, 0x03FB, 0, 0).Write32(1).Write32(secondGuide);
}

}  // namespace

CPptExport::CPptExport() = default;
CPptExport::~CPptExport() = default;

bool CPptExport::Fail(const char* what) {
  // The first message stays, so a general one from an outer step cannot hide the cause.
  if (m_error.empty()) m_error = what;
  return false;
}

bool CPptExport::BuildStreams(CKVDocument& document) {
  m_doc = &document;
  m_error.clear();
  m_streams = CPptFileStreams();
  m_hyperlinks.clear();
  m_exObjects.clear();
  m_backgroundPictures.clear();
  // The font list is never empty: face 0 is there before any text is met.
  m_fonts.assign(1, 0);
  m_textId = 0x7A2F64;
  m_pageCount = document.GetPageCount();
  const double scale = document.GetDrawingScale();
  // A zero, negative, infinite or NaN scale falls back to 1.
  m_scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  // Made after the streams were reset, as it writes into the new document stream. The master has a
  // drawing too, hence the one added to the pages.
  m_writer = std::make_unique<CPptDrawingWriter>(m_streams.document, static_cast<uint32_t>(m_pageCount) + kPptMasterCount);

  WriteCurrentUser();
  if (!WriteDocumentContainer()) return Fail("the document records could not be written");
  WriteMainMaster();
  for (int32_t i = 0; i < m_pageCount; ++i) {
    if (!WriteSlide(i)) return Fail("a page could not be written");
  }
  // Has to wait for the slides: the size of the inserted block depends on the fonts, links,
  // pictures and clusters they added.
  if (!InsertDocumentRecords()) return Fail("the document's shared records could not be placed");
  m_writer->Finish();
  if (!WritePersistDirectory()) return Fail("the persist directory could not be written");
  WriteSummaryInformation();
  if (!m_streams.AllWritten()) return Fail("a stream refused a write");
  return true;
}

void CPptExport::WriteCurrentUser() { WritePptCurrentUser(m_streams.currentUser); }

bool CPptExport::WriteDocumentContainer() {
  CPptDrawingWriter& w = *m_writer;
  w.BeginContainer(0x03E8);
  WritePptDocumentAtom(w, m_doc->GetPageWidth(), m_doc->GetPageHeight());
  CPptStream& s = w.Stream();
  // The shared records will be inserted here, ahead of the slide list.
  w.AddKey(kPptKeyInsertion, s.Tell());
  w.BeginContainer(0x0FF0, 0);
  for (int32_t i = 0; i < m_pageCount; ++i) {
    w.WriteAtomHeader(20, 0x03F3, 0, 0);
    // The key marks the first field, the persist id, which stays 0 until WritePersistDirectory
    // fills it in. Slide ids run from 256, so page 0 has 256 and page 3 has 259.
    w.AddKey(kPptKeySlidePersist + static_cast<uint32_t>(i), s.Tell());
    s.Write32(0).Write32(0).Write32(0).Write32(256 + static_cast<uint32_t>(i)).Write32(0);
  }
  w.EndContainer();
  w.WriteAtomHeader(80, 0x0401, 1, 0).Write32(0x01000000).Write32(0x7FFFFFFF).Write16(0).Write16(0);
  for (int i = 0; i < 16; ++i) s.Write32(0);
  s.Write32(0);
  w.WriteAtomHeader(0, 0x03EA, 0, 0);
  return w.EndContainer();
}

void CPptExport::WriteColorSchemes() {
  for (const auto& scheme : kPptColorSchemes) {
    CPptStream& s = m_writer->WriteAtomHeader(32, 0x07F0, 0, 6);
    for (uint32_t c : scheme) s.Write32(c);
  }
}

void CPptExport::WriteBackgroundShape() {
  CPptDrawingWriter& w = *m_writer;
  w.BeginContainer(kPptSpContainer);
  // 0x0C00 joins the background flag 0x400 and the flag for a valid shape type 0x800.
  w.WriteShapeAtom(1, 0x0C00);
  CPptShapeProps props;
  props.SetSimple(0x0180, 0);
  props.SetSimple(0x0181, 0x00FFFFFF);
  props.SetSimple(0x0183, 0);
  props.SetSimple(0x0193, 4445000);  // 2800 x 1587.5
  props.SetSimple(0x0194, 3333750);  // 2100 x 1587.5
  props.SetSimple(0x01BF, 0x00120012);
  props.SetSimple(0x01FF, 0x00080000);
  props.SetSimple(0x0304, 9);
  props.SetSimple(0x033F, 0x00010001);
  props.Write(w.Stream(), 3);
  w.EndContainer();
}

void CPptExport::WriteMainMaster() {
  CPptDrawingWriter& w = *m_writer;
  w.AddKey(kPptKeyMasterStart, w.Stream().Tell());
  w.BeginContainer(0x03F8);
  CPptStream& s = w.WriteAtomHeader(24, 0x03EF, 2, 0);
  s.Write32(1).Write8(1).Write8(2);
  for (int i = 0; i < 6; ++i) s.Write8(0);
  s.Write32(0).Write32(0).Write16(0).Write16(0);
  WriteColorSchemes();
  CPptMasterStyles(125).Write(w);
  w.BeginContainer(0x040C);
  w.BeginContainer(kPptDgContainer);
  // An empty patriarch group, closed before the background shape is written: that shape belongs to
  // the drawing, not to the group, and so stays out of the shape count.
  w.BeginGroup(nullptr, 0, {}, nullptr, false, false);
  w.EndGroup();
  WriteBackgroundShape();
  w.EndContainer();
  w.EndContainer();
  CPptStream& scheme = w.WriteAtomHeader(32, 0x07F0, 0, 1);
  for (uint32_t c : kPptColorSchemes[0]) scheme.Write32(c);
  w.EndContainer();
}

void CPptExport::WriteEnvironment() {
  CPptDrawingWriter& w = *m_writer;
  const uint32_t fonts = static_cast<uint32_t>(m_fonts.size());
  // 164 is 20 for the first container, 8 for the font list's header, 18 and 118 for the two atoms
  // at the end. Each font takes 76: a header of 8, a name of 64 and 4 bytes of attributes.
  w.WriteAtomHeader(164 + 76 * fonts, 0x03F2, kPptContainerVersion, 0);
  w.WriteAtomHeader(12, 0x0FC8, kPptContainerVersion, 2);
  w.WriteAtomHeader(4, 0x0FD2, 0, 3).Write32(0);
  w.WriteAtomHeader(76 * fonts, 0x07D5, kPptContainerVersion, 0);
  const CIndexDecoder& decoder = m_doc->GetIndexDecoder();
  for (int32_t index : m_fonts) {
    // An index outside the document's faces or an empty name becomes Arial, so each list position
    // still gets a record.
    std::u16string name = index >= 0 && index < decoder.GetFaceCount() ? decoder.GetFaceName(index) : u"";
    if (name.empty()) name = u"Arial";
    // Leaves room for at least one zero after the name in the 32-unit field.
    if (name.size() > 31) name.resize(31);
    CPptStream& s = w.WriteAtomHeader(68, 0x0FB7, 0, 0);
    for (size_t i = 0; i < 32; ++i) s.Write16(i < name.size() ? name[i] : 0);
    s.Write8(0).Write8(0).Write8(6).Write8(0x10);
  }
  w.WriteAtomHeader(10, 0x0FA9, 0, 0).Write32(7).Write16(2).Write16(0x0809).Write16(0);
  CPptStream& s = w.WriteAtomHeader(110, 0x0FA3, 0, 4);
  s.Write16(5);
  s.Write32(0x003FFDFF).Write16(0).Write16(0x2022).Write16(0).Write16(100).Write32(0);
  s.Write16(0).Write16(100).Write16(0).Write16(0).Write16(0).Write16(0).Write16(576).Write16(0);
  s.Write16(0).Write16(2).Write16(0);
  s.Write32(0x00EFFFFF).Write16(0).Write16(0).Write16(0xFFFF).Write16(0xFFFF).Write16(0xFFFF).Write16(24);
  s.Write32(0x01000000).Write16(0);
  // The first of the five levels is written in full; the other four give only their indents, 288,
  // 576, 864 and 1152.
  for (uint32_t level = 1; level <= 4; ++level) {
    s.Write32(0x00000500).Write16(288 * level).Write16(288 * level).Write32(0);
  }
}

void CPptExport::WriteMasterList() {
  CPptDrawingWriter& w = *m_writer;
  w.WriteAtomHeader(28 * kPptMasterCount, 0x0FF0, kPptContainerVersion, 1);
  for (uint32_t i = 0; i < kPptMasterCount; ++i) {
    w.WriteAtomHeader(20, 0x03F3, 0, 0);
    w.AddKey(kPptKeyMasterPersist + i, w.Stream().Tell());
    w.Stream().Write32(0).Write32(0).Write32(0).Write32(0x80000000 + i).Write32(0);
  }
}

void CPptExport::WriteDocInfoList() {
  CPptDrawingWriter& w = *m_writer;
  // 318 is 28 for the first container, 111 for each of two slide views and 68 for the view between
  // them. A child that changes size must change this and the 326 in InsertDocumentRecords.
  w.WriteAtomHeader(318, 0x07D0, kPptContainerVersion, 0);
  w.WriteAtomHeader(20, 0x03FF, kPptContainerVersion, 1);
  w.WriteAtomHeader(12, 0x0400, 2, 0);
  w.AddKey(kPptKeyVbaPersist, w.Stream().Tell());
  w.Stream().Write32(0).Write32(0).Write32(1);
  WritePptSlideViewInfo(w, 0, 0, 85, 3546, -780, -84, 2160, 2880);
  w.WriteAtomHeader(60, 0x0407, kPptContainerVersion, 0);
  WritePptViewInfo(w, 170, 200, 6060, 3546, -780, -84);
  WritePptSlideViewInfo(w, 1, 1, 59, 3852, -1752, -72, 2880, 2160);
}

bool CPptExport::InsertDocumentRecords() {
  CPptDrawingWriter& w = *m_writer;
  if (!w.HasKey(kPptKeyInsertion)) return false;
  w.Stream().Seek(CPptStream::kInvalidPosition);
  // Remembered before the insertion so that writing can go on at the end afterwards.
  w.AddKey(kPptKeyStreamEnd, w.Stream().Tell());
  const uint32_t exObjects = static_cast<uint32_t>(m_exObjects.size());
  // The space is reserved before anything is written into it, so this must equal what the calls
  // below write, headers included. One font and no links give 172 + 76 + 36 + 326 = 610 plus the
  // drawing group.
  const uint32_t size = 172 + 76 * static_cast<uint32_t>(m_fonts.size()) + (exObjects > 0 ? 20 + exObjects : 0) +
                        w.GetDrawingGroupSize() + 8 + 28 * kPptMasterCount + 326;
  if (!w.SeekToKey(kPptKeyInsertion) || !w.InsertSpace(size, true)) return false;
  if (exObjects > 0) {
    w.WriteAtomHeader(12 + exObjects, 0x0409, kPptContainerVersion, 0);
    w.WriteAtomHeader(4, 0x040A, 0, 0).Write32(static_cast<uint32_t>(m_hyperlinks.size()));
    w.Stream().WriteBytes(m_exObjects.data(), exObjects);
  }
  WriteEnvironment();
  w.WriteDrawingGroup();
  WriteMasterList();
  WriteDocInfoList();
  if (!w.EndInsertedSpace()) return false;
  // Back to the end of the stream; otherwise later records would land behind the inserted block.
  return w.SeekToKey(kPptKeyStreamEnd);
}

bool CPptExport::WritePersistDirectory() {
  CPptDrawingWriter& w = *m_writer;
  CPptStream& s = w.Stream();
  // A persist id is the 1-based position in this list: the document has 1, the master 2 and, when
  // no page is passed over, page 0 has 3.
  std::vector<uint32_t> offsets{0};  // the Document container
  for (uint32_t i = 0; i < kPptMasterCount; ++i) {
    if (!w.HasKey(kPptKeyMasterStart + i)) continue;
    offsets.push_back(w.GetPosition(kPptKeyMasterStart + i));
    // The id is the list's size after the push. The key is passed without its user bit, unlike in
    // AddKey.
    w.WriteAtUserKey((kPptKeyMasterPersist + i) & ~kPptUserKeyBit, static_cast<uint32_t>(offsets.size()));
  }
  for (int32_t i = 0; i < m_pageCount; ++i) {
    const uint32_t key = kPptKeySlideStart + static_cast<uint32_t>(i);
    // A page with no recorded start takes no id, so the ids of the pages after it stay without
    // gaps.
    if (!w.HasKey(key)) continue;
    offsets.push_back(w.GetPosition(key));
    w.WriteAtUserKey((kPptKeySlidePersist + static_cast<uint32_t>(i)) & ~kPptUserKeyBit,
                     static_cast<uint32_t>(offsets.size()));
  }
  s.Seek(CPptStream::kInvalidPosition);
  const uint32_t directory = s.Tell();
  WritePptPersistDirectory(w, offsets);
  // The position is taken after the directory and before the edit record, so the current user
  // stream points at that record.
  if (!SetPptCurrentEdit(m_streams.currentUser, s.Tell())) return false;
  WritePptUserEdit(w, directory, static_cast<uint32_t>(offsets.size()));
  return !s.Failed();
}

void CPptExport::WriteSummaryInformation() {
  const std::vector<uint8_t> links = BuildHyperlinkBlob();
  // Without links a null is passed in place of the blob.
  WritePptDocumentSummaryInformation(m_streams.summary, m_hyperlinks.empty() ? nullptr : &links);
}

bool CPptExport::WritePowerPointFile(CKVDocument* document, const std::u16string& path) {
  m_error.clear();
  if (document == nullptr) return Fail("no document");
  // BuildStreams has already set the message, and the path has not been touched yet.
  if (!BuildStreams(*document)) return false;
  std::string failure;
  if (!WritePptCompoundFile(path, m_streams, &failure)) {
    m_error = "the file could not be written: " + failure;
    return false;
  }
  return true;
}
