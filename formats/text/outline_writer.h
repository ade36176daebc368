// Writes the tree that hangs from one object as outline text, following the connectors from object
// to object whatever their direction. Every text goes out as UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/text/outline_options.h"

// What the writer needs of a page: its objects and, in the connection table's order, which
// objects each connector joins.
struct OutlineSourceObject {
  int32_t id = 0;
  std::u16string text{};
  std::u16string link{};  // the text target of the object's hyperlink; empty when none
  std::u16string description{};
};

struct OutlineSourceJoin {
  int32_t connector = 0;
  int32_t begin = 0;  // the ids of the objects glued to the connector's ends; 0 when none
  int32_t end = 0;
};

struct OutlineSource {
  std::vector<OutlineSourceObject> objects;
  std::vector<OutlineSourceJoin> joins;
};

inline constexpr char16_t kOutlineRepeatedObjectText[] =
    u"Input file can not have cycled relations between objects!";
inline constexpr char16_t kOutlineUnknownStartText[] = u"There is no selected object\r\nthat need to start process!";

// Appends the lines to `out`. False, with the reason in `error`, when an object is met twice (a
// cycle, a shared child or two connectors between the same objects) or the start is not an object
// of the source; the lines written so far stay in `out` for the caller to throw away.
bool WriteOutlineText(const OutlineSource& source, int32_t startId, const OutlineExportOptions& options,
                      std::string& out, std::u16string& error);
