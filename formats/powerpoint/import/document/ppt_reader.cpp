/*
 * Opens a presentation from a compound file and walks its records, handing fonts, sounds,
 * pictures, outline texts and slides on to their handlers. Opening copies the streams out, loads
 * the directory and fills the hyperlink table; reading the document then depends on all three. The
 * walkers share one stream and its position, so each loop takes a child header, lets a handler
 * move the stream freely, and then seeks to that child's end before asking for the next.
 */
#include "formats/powerpoint/import/document/ppt_reader.h"

#include <cstring>
#include <ctime>

#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "storage/compound/compound_file.h"

CPptReader::CPptReader(std::vector<uint8_t> documentStream) : m_stream(std::move(documentStream)) {}

bool CPptReader::OpenFile(const uint8_t* data, size_t size) {
  KVCompoundFile file;
  if (!file.Open(data, size)) {
    m_errors.push_back(kPptErrorNoCompoundFile);
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!file.ReadStream(u"PowerPoint Document", bytes)) {
    m_errors.push_back(kPptErrorNoPresentation);
    return false;
  }
  m_stream = CPptStream(std::move(bytes));
  // "Current User" only names the last edit, which the directory finds by itself; without the
  // summary information the hyperlinks have no targets. Neither is needed to open the file.
  std::vector<uint8_t> pictures;
  if (file.ReadStream(u"Pictures", pictures)) m_pictures = CPptStream(std::move(pictures));
  // A directory failure is recorded but does not stop the opening by itself. The master check must
  // come after it, because loading builds the top-level index that the check searches, and builds
  // it before any step that can fail.
  if (!LoadDirectory()) m_errors.push_back(kPptErrorNoDirectory);
  if (!CheckMainMaster()) {
    m_errors.push_back(kPptErrorNoPresentation);
    return false;
  }
  std::vector<uint8_t> summary;
  // The links must be in the table before ReadDocument runs, since the object list read there only
  // assigns ids to existing entries.
  if (file.ReadStream(u"\u0005DocumentSummaryInformation", summary)) ReadHyperlinkTable(std::move(summary));
  return true;
}

bool CPptReader::LoadDirectory() {
  return m_directory.Load(m_stream, m_topIndex, m_documentIndex);
}

bool CPptReader::CheckMainMaster() { return m_topIndex.Find(kPptMainMaster) != nullptr; }

// Makes one pass over the top-level records and acts on the first Document, the first main master
// and the first slide. The work happens in stream order, so master colours and text styles are
// ready for the slides only when the master record comes before them.
bool CPptReader::ReadDocument() {
  bool documentRead = false;
  bool masterRead = false;
  bool slidesRead = false;
  m_stream.Seek(0);
  PptRecordHeader header;
  while (PptNextChild(m_stream, m_stream.GetSize(), header)) {
    const uint32_t end = static_cast<uint32_t>(header.End());
    if (header.type == kPptDocument && !documentRead) {
      documentRead = true;
      PptRecordHeader named;
      // The Document met in the pass is only the trigger. What is read is the one the directory
      // points to, which may lie elsewhere in the stream when an object has been saved more than
      // once.
      m_stream.Seek(m_directory.DocumentOffset());
      if (PptReadRecordHeader(m_stream, named) && named.type == kPptDocument &&
          named.End() <= m_stream.GetSize()) {
        ReadDocumentContainer(static_cast<uint32_t>(named.End()));
      }
    } else if (header.type == kPptMainMaster && !masterRead) {
      masterRead = true;
      ReadColorScheme(0, end);
      m_stream.Seek(static_cast<uint32_t>(header.BodyStart()));
      m_textStyles = std::make_unique<CPptTextStyleSheet>();
      m_textStyles->ReadMasterStyles(m_stream, end, m_documentIndex);
    } else if (header.type == kPptSlide && !slidesRead) {
      slidesRead = true;
      ImportSlides();
    }
    // Returns to the end of the record met in the pass, however far away the handlers above went.
    m_stream.Seek(end);
  }
  return true;
}

void CPptReader::ReadDocumentContainer(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    switch (header.type) {
      case kPptDocumentAtom: {
        PptDocumentAtom atom;
        if (PptReadDocumentAtomBody(m_stream, atom)) OnDocumentAtom(atom);
        break;
      }
      case kPptEnvironment: ReadEnvironment(childEnd); break;
      case kPptExObjList: PptReadExObjList(m_stream, childEnd, m_hyperlinks); break;
      case kPptDrawingGroup: ReadDrawingGroup(childEnd, 0); break;
      case kPptSoundCollection: ReadSoundCollection(childEnd); break;
      case kPptHeadersFooters:
        // Containers of any other instance are passed over at this level.
        if (header.instance == 3) OnDocumentHeadersFooters(childEnd);
        break;
      case kPptSlideListWithText:
        if (header.length > 28) ReadSlideListWithText(childEnd);
        break;
      default: break;
    }
    m_stream.Seek(childEnd);
  }
}

// Takes the slide count from the directory, or 0 when it made no slide list, and the local time at
// the moment of import.
void CPptReader::OnDocumentHeadersFooters(uint32_t end) {
  const std::time_t seconds = std::time(nullptr);
  std::tm now{};
  localtime_r(&seconds, &now);
  const CPptSlideList* slides = m_directory.List(kPptSlidesList);
  PptReadHeadersFooters(m_stream, end, slides == nullptr ? 0 : static_cast<uint32_t>(slides->Size()), now,
                        m_documentHeadersFooters);
}

void CPptReader::ReadEnvironment(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kPptFontCollection) ReadFontCollection(static_cast<uint32_t>(header.End()));
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

void CPptReader::ReadFontCollection(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    // The name loop reads at most 32 units of 2 bytes, 64 in all, so the length test keeps it
    // inside the record.
    if (header.type == kPptFontEntityAtom && header.length >= 68) {
      // The face name: up to 32 UTF-16 units, ended by the first zero.
      std::u16string face;
      PptFieldReader in(m_stream);
      for (int i = 0; i < 32; ++i) {
        const uint16_t unit = in.U16();
        if (unit == 0) break;
        face.push_back(static_cast<char16_t>(unit));
      }
      // A failed read could pass for the ending zero, so the name is handed on only when every
      // read succeeded.
      if (in.Ok()) OnFontEntity(face);
    }
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

void CPptReader::ReadSoundCollection(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kPptSound) OnSound(static_cast<uint32_t>(header.End()));
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

// Records where each outline text lies without reading it. Slides are numbered from 1 by their
// persist atoms and texts from 0 within a slide. Text headers at offsets 100 and 180 give the
// first text the range 100 to 180, and the last text runs to the end of the list.
void CPptReader::ReadSlideListWithText(uint32_t end) {
  uint32_t slide = 0;
  uint32_t text = 0;
  PptOutlineRange* open = nullptr;
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kPptSlidePersistAtom) {
      ++slide;
      text = 0;
    } else if (header.type == kPptTextHeaderAtom) {
      if (open != nullptr) open->end = header.offset;
      open = &m_outlineTexts[{slide, text++}];
      // The start is the text header itself, not its body, so a reader of the range meets the
      // header first.
      open->start = header.offset;
      open->end = end;
    }
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
  if (open != nullptr) open->end = end;
}

const PptOutlineRange* CPptReader::FindOutlineText(uint32_t slideIndex, uint32_t textIndex) const {
  // Adding 1 to this value would wrap to 0, the number under which texts before any persist atom
  // are filed.
  if (slideIndex == UINT32_MAX) return nullptr;
  // Callers count slides from 0 and the table from 1, so slide index 0 looks up key 1.
  const auto found = m_outlineTexts.find({slideIndex + 1, textIndex});
  return found == m_outlineTexts.end() ? nullptr : &found->second;
}

// Descends through nested group containers to the blip store. The depth limit bounds the recursion
// on the call stack; a container nested deeper is stepped over.
void CPptReader::ReadDrawingGroup(uint32_t end, int depth) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    if (header.type == kOfficeArtDggContainer && depth < kPptMaxNesting) {
      ReadDrawingGroup(childEnd, depth + 1);
    } else if (header.type == kOfficeArtBStoreContainer) {
      ReadBlipStore(childEnd);
    }
    m_stream.Seek(childEnd);
  }
}

void CPptReader::ReadBlipStore(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kOfficeArtFBSE && header.length >= 36) {
      PptBlipStoreEntry entry;
      // The fields are read strictly in stored order, so adding or moving a read shifts the ones
      // after it.
      PptFieldReader in(m_stream);
      entry.winType = in.U8();
      entry.macType = in.U8();
      for (uint8_t& byte : entry.uid) byte = in.U8();
      entry.tag = in.U16();
      entry.size = in.U32();
      entry.referenceCount = in.U32();
      entry.offset = in.U32();
      // This byte is read only to reach the name length behind it.
      in.U8();
      entry.nameLength = in.U8();
      if (in.Ok()) OnBlipStoreEntry(entry);
    }
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

// Has two modes. A nonzero master id copies the scheme already held by the directory, and an
// unknown master or one without a scheme leaves the current colours in force. Zero searches the
// stream from its position up to the given end for a scheme atom of instance 1.
void CPptReader::ReadColorScheme(uint32_t masterId, uint32_t end) {
  if (masterId != 0) {
    const CPptSlideEntry* master = m_directory.FindSlide(kPptMastersList, masterId);
    if (master != nullptr && master->hasScheme) m_scheme.SetScheme(master->scheme);
    return;
  }
  m_stream.PushPosition();
  PptRecordHeader header;
  const uint32_t bound = end;
  while (m_stream.Tell() < bound && PptFindRecord(m_stream, kPptColorSchemeAtom, bound, &header)) {
    if (header.instance == 1) {
      PptSchemeColors colors;
      if (PptReadColorSchemeAtom(m_stream, colors)) m_scheme.SetScheme(colors);
      break;
    }
    // Continues the search behind a scheme of another instance.
    PptSeekTo(m_stream, header.End());
  }
  // Both the found and the not found case come through here, so the caller's position is restored
  // either way.
  m_stream.PopPosition();
}

void CPptReader::ReadHyperlinkTable(std::vector<uint8_t> summaryStream) {
  CPptStream stream(std::move(summaryStream));
  PptReadHyperlinkTable(stream, m_hyperlinks);
}
