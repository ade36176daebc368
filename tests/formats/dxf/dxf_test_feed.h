// Feeds DXF text to the import the way the parser hands it records: each record when the next
// group 0 pair arrives, then the start of the next record by its name.
#pragma once

#include <string>
#include <string_view>

#include "formats/dxf/import/dxf_import.h"
#include "formats/dxf/import/dxf_record.h"

inline void FeedDxfText(DxfImport& import, std::string_view text) {
  DxfRecordData record;
  bool named = false;
  auto nextLine = [&text]() {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return line;
  };
  while (!text.empty()) {
    const int code = std::stoi(std::string(nextLine()));
    const std::string_view value = nextLine();
    if (code == 0) {
      if (named) import.OnRecord(record);
      record.Clear();
      record.SetName(std::string(value));
      named = true;
      import.OnRecordStart(value);
    } else {
      record.Add(code, value);
    }
  }
  if (named) import.OnRecord(record);
}

// A palette whose colour words give their number back: red = number, blue marks the table.
inline DxfPalette NumberedDxfPalette() {
  DxfPalette palette{};
  for (uint32_t i = 0; i < palette.size(); ++i) palette[i] = 0x10000000u | i | 0x7F0000u;
  return palette;
}

// The entities section around the entity lines.
inline std::string DxfEntities(std::string_view entities) {
  return "0\nSECTION\n2\nENTITIES\n" + std::string(entities) + "0\nENDSEC\n0\nEOF\n";
}
