// The mouse-click action of a shape or text range as the link the paint gets: a program to run
// (kept as a link to follow, never run by the import), a web address, or a page of the new
// document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/powerpoint/import/document/ppt_directory.h"
#include "formats/powerpoint/import/document/ppt_hyperlinks.h"
#include "formats/powerpoint/import/records/ppt_atoms.h"
#include "formats/powerpoint/records/ppt_stream.h"

struct PptLinkTarget {
  enum class Kind { kNone = 0, kProgram = 1, kText = 2, kPage = 3 };
  Kind kind = Kind::kNone;
  std::u16string text;  // the program or the web address
  uint32_t page = 0;    // 0-based page of the document
};

// What a slide link needs to know of the import: where it stands and what the document holds.
struct PptLinkContext {
  const std::vector<PptHyperlink>* hyperlinks = nullptr;
  const CPptDirectory* directory = nullptr;
  uint32_t slideCount = 0;
  uint32_t currentSlide = 0;  // 0-based
  uint32_t pageCount = 0;
  bool readingMasters = false;
};

// The action of an InteractiveInfoAtom; `text` is the container's CString (the program).
PptLinkTarget PptActionTarget(const PptInteractiveInfo& atom, const std::u16string& text,
                              const PptLinkContext& context);

struct PptInteractiveAction {
  PptInteractiveInfo atom;
  std::u16string text;
};

// A link on a range of a shape's text: the InteractiveInfo container before a
// TextInteractiveInfoAtom gives the action, the atom the characters [first, end).
struct PptTextRangeLink {
  uint32_t first = 0;
  uint32_t end = 0;
  PptInteractiveAction action;
};

// The text range links among the children of a ClientTextbox up to `end`, for a text of
// `textLength` characters. A range that ends past the text (at its final paragraph mark) ends
// with the text; one that starts past it, or has no action before it, is left out. An
// InteractiveInfo links only the range after it, never the shape.
std::vector<PptTextRangeLink> PptReadTextRangeLinks(CPptStream& stream, uint32_t end, uint32_t textLength);

// The first CString and the InteractiveInfoAtom of an InteractiveInfo container whose children
// end at `end`, from the stream position; none without the atom. The stream ends where it began.
std::optional<PptInteractiveAction> PptReadInteractiveInfo(CPptStream& stream, uint32_t end);
