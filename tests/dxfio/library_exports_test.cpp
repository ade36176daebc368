// The built libdxfio.so, loaded from beside the program as the program loads it, offers every
// entry point the import and the export bind by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxfio/dxfio.h"
#include "platform/library_binding.h"

namespace {

// Replaces the importer's binding step so that each name that fails to bind is collected, where
// stopping at the first would hide the others.
class EveryEntryPoint : public CKVDLLImporter {
 public:
  std::vector<std::u16string> missing;

 protected:
  bool BindEntryPoints() override {
    static const char16_t* const kNames[] = {
        u"DXF_GetDefaultParserHandlers", u"DXF_SetParseParams", u"DXF_InitParserHandlers", u"DXF_GetDxfHeader",
        u"DXF_ParseBuffer", u"DXF_EndParse", u"GetACADPalette", u"DxfGetContext",
        u"DxfCreateDC", u"DxfReleaseDC", u"DxfDrawLine", u"DxfDrawText", u"DxfDrawHatch", u"DxfWriteHeader",
        u"DxfWriteClassesDump", u"DxfWriteBlocksDump", u"DxfWriteObjectsDump", u"DxfWriteTablesDump",
        u"DxfEndEntitiesSection", u"DxfBeginEntitiesSection", u"DxfIsValid", u"DxfAddStyleDesc",
        u"DxfDrawPolyline", u"DxfSetWH"};
    for (const char16_t* name : kNames) {
      // The address found is dropped after each round; only whether the name resolves counts here.
      void* entry = nullptr;
      if (!BindEntryPoint(entry, name)) missing.push_back(name);
    }
    return missing.empty();
  }
};

TEST(LibraryExports, TheLibraryBesideTheProgramHasEveryEntryPoint) {
  EveryEntryPoint library;
  library.SetNoThrow(true);
  // The empty u"" literal joins the macro's string literal and makes the whole a char16_t one, so
  // DXFIO_LIBRARY_FILE must expand to a literal.
  EXPECT_TRUE(library.Load(kvplatform::LibraryBesideProgram(u"" DXFIO_LIBRARY_FILE)));
  EXPECT_TRUE(library.IsLoaded());
  // Comparing with an empty list makes a failure print the missing names.
  EXPECT_EQ(library.missing, std::vector<std::u16string>{});
}

}  // namespace
