/*
 * Drives one import from raw bytes to document pages. ReadPowerPointFile prepares layers and
 * lookup tables, opens the file, then lets the inherited reader walk the records and call back the
 * handlers here. ImportSlides makes the slide pages, reads the masters and then the slides,
 * because slides look up master pages and placeholders that the master pass stores. The model is
 * built inside one change scope, committed once the walk is over.
 */
#include "formats/powerpoint/import/build/ppt_import.h"

#include <algorithm>
#include <cstdio>

#include "formats/powerpoint/import/document/ppt_page_size.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "model/base/progress.h"
#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/layer.h"

namespace {

// The slide walk counts one step per slide and master; each step is this many bar units.
constexpr int32_t kPptBuiltProgressUnitsPerStep = 10;

// Widens char by char, which is right for ASCII only.
std::u16string PptBuiltWideAscii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

CPptImport::CPptImport(CKVDocument& document, CKVProgressInterface* progress)
    : m_document(document), m_progress(progress), m_properties(ColorScheme()) {}

CPptImport::~CPptImport() = default;

bool CPptImport::ReadPowerPointFile(const uint8_t* data, size_t size) {
  m_slideCount = 0;
  m_currentSlideIndex = 0;
  PrepareDocument();
  if (!OpenFile(data, size)) return false;
  if (m_progress != nullptr) {
    // A step for opening, one a slide and one a master.
    const CPptSlideList* slides = Directory().List(kPptSlidesList);
    const CPptSlideList* masters = Directory().List(kPptMastersList);
    // Ten slides and two masters make 13 steps: the limit is 130 and the bar starts at 10, the
    // opening being done.
    const size_t steps = 1 + (slides != nullptr ? slides->Size() : 0) + (masters != nullptr ? masters->Size() : 0);
    // The cap at 100000 steps keeps the product within int32_t.
    m_progress->SetUpperLimit(static_cast<int32_t>(std::min<size_t>(steps, 100000)) * kPptBuiltProgressUnitsPerStep);
    m_progress->SetPos(kPptBuiltProgressUnitsPerStep);
  }
  // A document stream without a directory has no slides to read: the file is damaged.
  for (int32_t code : Errors()) {
    if (code == kPptErrorNoDirectory) return false;
  }
  // The lookup reads m_blips when it is called, so blip entries that arrive during ReadDocument
  // are found although the table is still empty here.
  m_properties.SetPictures(&Pictures(), [this](uint32_t index, uint32_t& offset) {
    const std::optional<uint32_t> found = PptBlipOffset(m_blips, index);
    if (found) offset = *found;
    return found.has_value();
  });
  CKVChangeScope building;
  BeginChangeScope(building, &m_document);
  const bool read = ReadDocument();
  // Committed even when reading failed; the caller then discards the document.
  CommitChangeScope(building);
  return read && m_document.GetPageCount() > 0;
}

void CPptImport::PrepareDocument() {
  m_document.SetDisplayFlags(m_document.GetDisplayFlags() & ~1);
  while (m_document.GetLayerCount() <= 2) m_document.AddLayer(nullptr);
  // Layer numbers count from 1. With three layers normal is 1, background 2 and hidden 3; fewer
  // than three would make two of these roles share a layer.
  const int32_t count = m_document.GetLayerCount();
  m_layers.normal = 1;
  m_layers.background = count - 1;
  m_layers.hidden = count;
  if (CKVLayer* hidden = m_document.FindLayerById(count)) hidden->SetVisible(nullptr, false);
  m_masterPages.clear();
  m_placeholders.clear();
  m_blips.clear();
}

CKVPage* CPptImport::PageAt(int index) const { return index >= 0 ? m_document.GetPageAt(index) : nullptr; }

void CPptImport::OnDocumentAtom(const PptDocumentAtom& atom) {
  const PptPageSize size = PptPageSizeFromDocumentAtom(atom);
  if (size.kind == PptPageSize::Kind::kStandardPaper) {
    m_document.SetStandardPaper(size.standardPaper, false);
    m_document.SetPageOrientation(size.landscape ? 2 : 1, false);
  } else {
    m_document.SetCustomPaper(PptBuiltWideAscii(size.width), PptBuiltWideAscii(size.height), false);
  }
}

// A face's place in m_fonts is its order of arrival, so each entity adds an entry, repeated or
// not.
void CPptImport::OnFontEntity(const std::u16string& face) {
  m_fonts.push_back(m_document.GetIndexDecoder().FindFace(face));
}

// Order matters here as well: PptBlipOffset finds a blip by its index into this list.
void CPptImport::OnBlipStoreEntry(const PptBlipStoreEntry& entry) { m_blips.push_back(entry); }

void CPptImport::AdvanceProgress(int steps) {
  if (m_progress == nullptr) return;
  const int32_t limit = m_progress->GetUpperLimit();
  const int32_t next = m_progress->GetPos() + steps * kPptBuiltProgressUnitsPerStep;
  // Stops at the limit: from 120 of 130, two steps would give 140 and are cut to 130.
  m_progress->SetPos(next < limit ? next : limit);
}

void CPptImport::ImportSlides() {
  const CPptSlideList* slides = Directory().List(kPptSlidesList);
  // A missing list counts as no slides, which also keeps the loop below from touching the null
  // pointer.
  m_slideCount = slides == nullptr ? 0 : static_cast<uint32_t>(slides->Size());
  while (static_cast<uint32_t>(m_document.GetPageCount()) < m_slideCount) m_document.InsertPage(nullptr, -1, false);
  // The slide pages already exist at this point, so slide i is page i and master pages come in
  // addition to them.
  ReadMasters();
  for (uint32_t i = 0; i < m_slideCount; ++i) {
    m_currentSlideIndex = i;
    CKVPage* page = PageAt(static_cast<int>(i));
    if (page == nullptr) continue;
    const CPptSlideEntry& entry = slides->At(i);
    const auto master = m_masterPages.find(entry.slideAtom.masterIdRef);
    // A slide whose master was not read gets background id 0.
    m_document.SetPageBackgroundId(static_cast<int32_t>(i), master != m_masterPages.end() ? master->second->GetId() : 0,
                                   false);
    ReadSlideAt(i, static_cast<int>(i));
  }
}

void CPptImport::ReadMasters() {
  const CPptSlideList* masters = Directory().List(kPptMastersList);
  if (masters == nullptr) return;
  // While this is set, ReadShape hides placeholders and records the other shapes for the slides.
  // Each `continue` below stays inside the loop, so the flag is cleared again at the end.
  SetReadingMasters(true);
  for (size_t i = 0; i < masters->Size(); ++i) {
    const CPptSlideEntry& entry = masters->At(i);
    if (!Directory().HasPersistId(entry.persist.persistIdRef)) continue;
    CPptStream& stream = Stream();
    stream.Seek(Directory().PersistOffset(entry.persist.persistIdRef));
    PptRecordHeader header;
    // A damaged or foreign record costs only this master; the rest are still read.
    if (!PptReadRecordHeader(stream, header) || (header.type != kPptSlide && header.type != kPptMainMaster) ||
        header.End() > stream.GetSize()) {
      continue;
    }
    CKVPage* page = m_document.InsertPage(nullptr, -1, false);
    if (page == nullptr) continue;
    const int index = m_document.GetPageIndex(page);
    // ReadShape takes the owner id of placeholders and recorded shapes from the current slide, so
    // it must be set before the container is read.
    SetCurrentSlide(&entry);
    ReadSlideContainer(static_cast<uint32_t>(header.End()), index);
    m_document.SetPageIsBackground(index, true, false);
    // Keyed by slideId, the value a slide names in masterIdRef. Of two masters with one id, the
    // later page stays.
    m_masterPages[entry.persist.slideId] = page;
    SetCurrentSlide(nullptr);
  }
  SetReadingMasters(false);
}

void CPptImport::OnSlideHeadersFooters(uint32_t end) {
  const std::time_t seconds = std::time(nullptr);
  std::tm now{};
  localtime_r(&seconds, &now);
  // Starts from an empty record so that no text or flag of the previous slide carries over.
  m_slideHeadersFooters = PptHeadersFooters{};
  PptReadHeadersFooters(Stream(), end, m_slideCount, now, m_slideHeadersFooters);
}
