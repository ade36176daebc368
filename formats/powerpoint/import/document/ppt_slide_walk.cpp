// The walk over slides and their drawings: which scheme is current while a container is read,
// when the background and the master's shapes come before the drawing's own, and the connector
// rules and placeholders inside.
#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"

// The persist id is checked before its offset is asked for, and a record that is no Slide or
// reaches past the stream is refused before any child is read. The seek is not undone on those
// failures, so a caller cannot count on the old stream position after false.
bool CPptReader::ReadSlideAt(size_t index, int page) {
  const CPptSlideList* slides = m_directory.List(kPptSlidesList);
  if (slides == nullptr || index >= slides->Size()) return false;
  const CPptSlideEntry& entry = slides->At(index);
  if (!m_directory.HasPersistId(entry.persist.persistIdRef)) return false;
  m_stream.Seek(m_directory.PersistOffset(entry.persist.persistIdRef));
  PptRecordHeader header;
  if (!PptReadRecordHeader(m_stream, header) || header.type != kPptSlide ||
      header.End() > m_stream.GetSize()) {
    return false;
  }
  // ReadDgContainer takes its flags from this entry. It is set only around the call, so that
  // containers read afterwards outside a slide see null.
  m_currentSlide = &entry;
  ReadSlideContainer(static_cast<uint32_t>(header.End()), page);
  m_currentSlide = nullptr;
  return true;
}

void CPptReader::ReadSlideContainer(uint32_t end, int page) {
  ClearShapeIds();
  bool ownHeadersFooters = false;
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    switch (header.type) {
      case kPptSlideAtom:
        if (PptReadSlideAtomBody(m_stream, m_slideAtom)) {
          // ReadColorScheme with id 0 searches from the stream position up to `end`, so the stream
          // must stand past the SlideAtom first. With kPptMasterScheme set the master's id is
          // passed instead.
          PptSeekTo(m_stream, header.End());
          ReadColorScheme((m_slideAtom.slideFlags & kPptMasterScheme) != 0 ? m_slideAtom.masterIdRef : 0, end);
        }
        break;
      case kPptDrawing: ReadDrawing(childEnd, page); break;
      case kPptHeadersFooters:
        OnSlideHeadersFooters(childEnd);
        ownHeadersFooters = true;
        break;
      case kOfficeArtDgContainer: ReadDgContainer(childEnd, page); break;
      default: break;
    }
    // Handlers may stop anywhere in or beyond the child; the next header is found only because the
    // position is put back to the child's end here.
    m_stream.Seek(childEnd);
  }
  if (!m_readingMasters) PlaceSlideFields(page, ownHeadersFooters);
  AdvanceProgress(1);
}

void CPptReader::ReadDrawing(uint32_t end, int page) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kOfficeArtDgContainer) ReadDgContainer(static_cast<uint32_t>(header.End()), page);
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

void CPptReader::ReadDgContainer(uint32_t end, int page) {
  const uint16_t flags = m_currentSlide != nullptr ? m_currentSlide->slideAtom.slideFlags : 0;
  // The background is left to the master only when both flags are set. A slide with
  // kPptMasterObjects but without kPptMasterBackground still reads its own.
  const bool ownBackground = m_currentSlide != nullptr &&
                             ((flags & kPptMasterBackground) == 0 || (flags & kPptMasterObjects) == 0);
  if (m_readingMasters || ownBackground) {
    m_stream.PushPosition();
    ReadBackground(end, page);
    m_stream.PopPosition();
  }
  // The master's shapes lie elsewhere in the stream, so the position is saved around them. They
  // come before the loop below, ahead of the slide's own groups.
  if (m_currentSlide != nullptr && (flags & kPptMasterObjects) != 0 && (flags & kPptMasterScheme) == 0) {
    m_stream.PushPosition();
    ImportMasterShapes(page);
    m_stream.PopPosition();
  }
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    const uint32_t childEnd = static_cast<uint32_t>(header.End());
    if (header.type == kOfficeArtSpgrContainer) ReadGroupContainer(childEnd, page);
    else if (header.type == kOfficeArtSolverContainer) ReadSolverContainer(childEnd);
    m_stream.Seek(childEnd);
  }
}

void CPptReader::ReadSolverContainer(uint32_t end) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    PptConnectorRule rule;
    // PptReadSix32 checks only what is left in the stream. The length test (six 32-bit values, 24
    // bytes) keeps a shorter rule from taking bytes of the next record.
    if (header.type == kOfficeArtFConnectorRule && header.length >= 24 && PptReadSix32(m_stream, rule)) {
      OnConnectorRule(rule);
    }
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}

std::vector<PptMasterShapeRef> CPptReader::MasterShapes(uint32_t masterId) const {
  std::vector<PptMasterShapeRef> shapes;
  // A multimap keeps equal keys in the order of insertion, which gives the reading order. An
  // unknown id yields an empty list.
  const auto [first, last] = m_masterShapes.equal_range(masterId);
  for (auto it = first; it != last; ++it) shapes.push_back(it->second);
  return shapes;
}

void CPptReader::ReadPlaceholderAtom(uint32_t end, uint8_t& placement) {
  PptRecordHeader header;
  while (PptNextChild(m_stream, end, header)) {
    if (header.type == kPptPlaceholderAtom && header.length >= 6) {
      PptFieldReader in(m_stream);
      in.U32();  // position
      // A later atom overwrites an earlier one, and an id that could not be read leaves
      // `placement` alone.
      const uint8_t id = in.U8();
      if (in.Ok()) placement = id;
    }
    m_stream.Seek(static_cast<uint32_t>(header.End()));
  }
}
