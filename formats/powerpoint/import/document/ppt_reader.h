// The reading side of a presentation import: the "PowerPoint Document" stream with its record
// indexes and directory, the walk over the document-level records, and what that walk collects
// (outline text ranges, hyperlinks, the current colour scheme, the master text styles).
//
// The walk hands what changes a document to virtual handlers, which the importer supplies; this
// class itself builds nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formats/powerpoint/import/document/ppt_color_scheme.h"
#include "formats/powerpoint/import/document/ppt_directory.h"
#include "formats/powerpoint/import/document/ppt_headers_footers.h"
#include "formats/powerpoint/import/document/ppt_hyperlinks.h"
#include "formats/powerpoint/import/document/ppt_text_styles.h"
#include "formats/powerpoint/import/records/ppt_atoms.h"
#include "formats/powerpoint/import/records/ppt_record_index.h"
#include "formats/powerpoint/import/shapes/ppt_group_transform.h"
#include "formats/powerpoint/import/shapes/ppt_blips.h"
#include "formats/powerpoint/records/ppt_stream.h"

// The stream range of one outline text of a SlideListWithText: from its TextHeaderAtom to the
// next one (or the list's end).
struct PptOutlineRange {
  uint32_t start = 0;
  uint32_t end = 0;
};

// A master's shape container, kept to be made again on the slides that show their master's
// objects: replayed under the transform it was read under, so grouped shapes keep their places.
struct PptMasterShapeRef {
  uint32_t start = 0;  // the body of the SpContainer
  uint32_t end = 0;
  bool background = false;
  PptGroupTransform transform;
};

// Outline texts by (ordinal of the slide in its list, from 1; ordinal of the text, from 0).
using PptOutlineKey = std::pair<uint32_t, uint32_t>;
using PptOutlineIndex = std::map<PptOutlineKey, PptOutlineRange>;

// The codes of the reader's error list.
inline constexpr int32_t kPptErrorNoCompoundFile = 1;
inline constexpr int32_t kPptErrorNoPresentation = 2;  // no document stream, or no main master
inline constexpr int32_t kPptErrorNoDirectory = 5;

class CPptReader {
 public:
  CPptReader() = default;
  // A reader of the "PowerPoint Document" stream alone, as OpenFile would take it.
  explicit CPptReader(std::vector<uint8_t> documentStream);
  virtual ~CPptReader() = default;
  CPptReader(const CPptReader&) = delete;
  CPptReader& operator=(const CPptReader&) = delete;

  // Takes the streams out of a presentation's compound file and locates the presentation in
  // them. False, with a code in the error list, for bytes that are no compound file, a file
  // without the "PowerPoint Document" stream or without a top-level main master. A directory
  // that cannot be loaded adds its code and goes on (the walk then finds nothing). The "Current
  // User", summary information and "Pictures" streams may be missing.
  bool OpenFile(const uint8_t* data, size_t size);
  const std::vector<int32_t>& Errors() const { return m_errors; }

  // Locates the presentation (CPptDirectory::Load); false when it cannot be found.
  bool LoadDirectory();
  // True when the stream holds a top-level MainMaster.
  bool CheckMainMaster();
  // The walk over the top-level records: the Document the directory names, the first main
  // master's colour scheme and text styles, and the slides at the first Slide record.
  bool ReadDocument();

  // The hyperlink targets from the document summary information's bytes; to be read before the
  // walk, which gives them their ids.
  void ReadHyperlinkTable(std::vector<uint8_t> summaryStream);

  // The current scheme becomes that of the master with `masterId`, or with 0 the container's own
  // slide scheme (a ColorSchemeAtom of instance 1 from the stream position up to `end`). Nothing
  // found leaves the scheme in force.
  // A master whose container holds no scheme leaves the scheme in force too.
  void ReadColorScheme(uint32_t masterId, uint32_t end);
  uint32_t ResolveColor(uint32_t reference) const { return m_scheme.Resolve(reference); }
  void SetShapeColors(const std::map<uint16_t, uint32_t>& properties) {
    m_shapeColors.SetShapeColors(properties);
  }

  // The slide of the directory's slide list at `index` read into `page`: skipped (false) when its
  // persist id is out of range or its record is no Slide.
  bool ReadSlideAt(size_t index, int page);
  // The children of a Slide or MainMaster container up to `end` into `page`: its SlideAtom and
  // colour scheme, drawing, headers and footers, then the slide's fields and a progress step.
  void ReadSlideContainer(uint32_t end, int page);
  void ReadDrawing(uint32_t end, int page);
  void ReadDgContainer(uint32_t end, int page);
  // The connector rules of an OfficeArtSolverContainer, each handed to OnConnectorRule.
  void ReadSolverContainer(uint32_t end);
  // The placement id of the last PlaceholderAtom among the children up to `end`; `placement` is
  // unchanged when there is none.
  void ReadPlaceholderAtom(uint32_t end, uint8_t& placement);

  // The shapes of each master by its slide id, in the order they were read.
  void RecordMasterShape(uint32_t masterId, const PptMasterShapeRef& shape) { m_masterShapes.emplace(masterId, shape); }
  std::vector<PptMasterShapeRef> MasterShapes(uint32_t masterId) const;

  // The container being read: its SlideAtom, its directory entry (null outside slides) and
  // whether masters are being read (set by the master import around its containers).
  const PptSlideAtom& SlideAtom() const { return m_slideAtom; }
  const CPptSlideEntry* CurrentSlide() const { return m_currentSlide; }
  void SetCurrentSlide(const CPptSlideEntry* entry) { m_currentSlide = entry; }
  bool ReadingMasters() const { return m_readingMasters; }
  void SetReadingMasters(bool masters) { m_readingMasters = masters; }

  CPptStream& Stream() { return m_stream; }
  // Empty when the file has no "Pictures" stream.
  CPptStream& Pictures() { return m_pictures; }
  const CPptDirectory& Directory() const { return m_directory; }
  CPptRecordIndex& DocumentIndex() { return m_documentIndex; }
  const PptOutlineIndex& OutlineTexts() const { return m_outlineTexts; }
  // The outline text that an OutlineTextRefAtom of `textIndex` names on the slide of 0-based
  // `slideIndex`; null when there is none.
  const PptOutlineRange* FindOutlineText(uint32_t slideIndex, uint32_t textIndex) const;
  const std::vector<PptHyperlink>& Hyperlinks() const { return m_hyperlinks; }
  const CPptColorScheme& ColorScheme() const { return m_scheme; }
  const PptHeadersFooters& DocumentHeadersFooters() const { return m_documentHeadersFooters; }
  // Null until the first top-level MainMaster has been read.
  const CPptTextStyleSheet* TextStyles() const { return m_textStyles.get(); }

 protected:
  // The importer's handlers; the defaults do nothing.
  virtual void OnDocumentAtom(const PptDocumentAtom&) {}
  // The face name of each FontEntityAtom, in collection order.
  virtual void OnFontEntity(const std::u16string&) {}
  virtual void OnBlipStoreEntry(const PptBlipStoreEntry&) {}
  virtual void OnSound(uint32_t) {}
  // The Document's HeadersFooters container (instance 3) whose children end at `end`: read into
  // the document-level texts, with the local time of now.
  virtual void OnDocumentHeadersFooters(uint32_t end);
  // Called at the first top-level Slide record: the masters and slides of the directory.
  virtual void ImportSlides() {}

  // The slide and drawing walk's handlers; the defaults do nothing.
  virtual void ClearShapeIds() {}
  // A slide's or master's own HeadersFooters container.
  virtual void OnSlideHeadersFooters(uint32_t) {}
  // The date, number, header and footer fields of a slide (never of a master), with its own
  // headers and footers when it had a HeadersFooters container, else the document's.
  virtual void PlaceSlideFields(int, bool) {}
  virtual void AdvanceProgress(int) {}
  // The drawing's background shape, before its own shapes.
  virtual void ReadBackground(uint32_t, int) {}
  // The master's shapes made again on a slide that shows them with a scheme of its own.
  virtual void ImportMasterShapes(int) {}
  // A top-level OfficeArtSpgrContainer of the drawing.
  virtual void ReadGroupContainer(uint32_t, int) {}
  virtual void OnConnectorRule(const PptConnectorRule&) {}

 private:
  void ReadDocumentContainer(uint32_t end);
  void ReadEnvironment(uint32_t end);
  void ReadFontCollection(uint32_t end);
  void ReadSoundCollection(uint32_t end);
  void ReadSlideListWithText(uint32_t end);
  void ReadDrawingGroup(uint32_t end, int depth);
  void ReadBlipStore(uint32_t end);

  CPptStream m_stream{std::vector<uint8_t>()};
  CPptStream m_pictures{std::vector<uint8_t>()};
  std::vector<int32_t> m_errors;
  CPptRecordIndex m_topIndex;
  CPptRecordIndex m_documentIndex;
  CPptDirectory m_directory;
  PptOutlineIndex m_outlineTexts;
  std::vector<PptHyperlink> m_hyperlinks;
  CPptShapeColors m_shapeColors;
  CPptColorScheme m_scheme{&m_shapeColors};
  std::unique_ptr<CPptTextStyleSheet> m_textStyles;
  PptHeadersFooters m_documentHeadersFooters;
  std::multimap<uint32_t, PptMasterShapeRef> m_masterShapes;
  PptSlideAtom m_slideAtom;
  const CPptSlideEntry* m_currentSlide = nullptr;
  bool m_readingMasters = false;
};
