// A DXF drawing read into a document: the file goes to the parser in chunks, the parser's records
// to the import, and the import's figures become the document's pages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "formats/dxf/import/dxf_parser_library.h"

class CKVDocument;
class CKVProgressInterface;

inline constexpr char16_t kDxfParserMissingMessage[] = u"Unable to load DXF parser.";
inline constexpr char16_t kDxfLineTooLongMessage[] = u"Line size exceed of max len!";
inline constexpr char16_t kDxfImportRunningMessage[] = u"Another DXF drawing is being opened; try again when it is open.";
inline constexpr char16_t kDxfCutShortMessage[] =
    u"the file ends before its EOF record: only what comes before the cut is shown";

// The longest line the import reads.
inline constexpr size_t kDxfMaxLineLength = 65536;

struct DxfImportOutcome {
  bool read = false;
  // Why not, for the user.
  std::u16string message;
  // What the user must know about a drawing that was read: empty when the file was whole.
  std::u16string warning;
};

// Reads the bytes as a DXF file into the (new, empty) document through the parser's entry points.
// On failure the document keeps the pages it had.
DxfImportOutcome ImportDxfBytes(CKVDocument& document, std::string_view bytes, const DxfParserEntryPoints& parser);
// The progress display, when given, goes over its range as the file's bytes are read.
DxfImportOutcome ImportDxfFile(CKVDocument& document, const std::filesystem::path& path,
                               const DxfParserEntryPoints& parser, CKVProgressInterface* progress = nullptr);
// The same through the DXF library in the program's folder.
DxfImportOutcome ImportDxfFileWithLibrary(CKVDocument& document, const std::filesystem::path& path,
                                          CKVProgressInterface* progress = nullptr);
