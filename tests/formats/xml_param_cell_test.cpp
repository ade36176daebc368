// A parameter cell's copies: what its own flags keep of another cell, and of itself.
#include <gtest/gtest.h>

#include "formats/xml/sax/xml_param_cell.h"

namespace {

CNewParamCell FilledCell(int32_t flags) { return CNewParamCell(u"text", {{u"N", u"Width"}, {u"V", u"2"}}, flags); }

TEST(XmlParamCell, AssignKeepsWhatTheFlagsSayEvenFromItself) {
  struct AssignCase {
    const char* name;
    int32_t flags;
    bool fromItself;
    const char16_t* text;
    size_t attributes;
  };
  const AssignCase cases[] = {
      {"everything from another", CNewParamCell::kKeepAll, false, u"text", 2},
      {"everything from itself", CNewParamCell::kKeepAll, true, u"text", 2},
      {"text only from another", CNewParamCell::kKeepText, false, u"text", 0},
      {"attributes only from itself", CNewParamCell::kKeepAttributes, true, u"", 2},
  };
  for (const AssignCase& c : cases) {
    CNewParamCell cell = FilledCell(c.flags);
    // This cell keeps everything, so a part that is absent after Assign was dropped by the
    // target's own flags, such as the two attributes in the text-only case.
    const CNewParamCell other = FilledCell(CNewParamCell::kKeepAll);
    // With fromItself the source and the target are one object: Assign must not empty the parts it
    // still has to copy, yet kKeepAttributes still ends with empty text.
    cell.Assign(c.fromItself ? cell : other);
    EXPECT_EQ(cell.GetText(), c.text) << c.name;
    EXPECT_EQ(cell.GetAttributeCount(), c.attributes) << c.name;
  }
}

}  // namespace
