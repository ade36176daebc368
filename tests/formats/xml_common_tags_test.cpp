// The shared document-structure handlers: each reaches the serializer in file order, and a start
// the serializer refuses leaves out its element with everything in it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_serializer.h"
#include "formats/xml/sax/xml_common_tags.h"
#include "tests/formats/xml_sax_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Answers false at the start of every element whose ID attribute is "no".
struct LoggingSerializer : CXmlSerializer {
  // Entries keep the order of the calls. The tests compare the whole vector, so one extra, missing
  // or swapped call fails them.
  std::vector<std::string> log;
  bool hasLibrary = false;
  bool masterAllowed = true;

  // The call is logged before the answer is worked out, so a refused start still shows in the log.
  // The answer comes from the ID attribute of the cell that the archive holds under the element's
  // name; with no cell or no ID the element is accepted.
  bool Accept(CNewXmlArch& archive, std::u16string_view name, const char* what) {
    log.push_back(what);
    const CNewParamCell* cell = archive.GetCell(name);
    const std::u16string* id = cell != nullptr ? cell->GetAttribute(u"ID") : nullptr;
    return id == nullptr || *id != u"no";
  }
  // Has a switch of its own instead of going through Accept, so a test can refuse a master before
  // BeginMaster is reached.
  bool CanBeginMaster(CNewXmlArch&, std::u16string_view) override {
    log.push_back("CanBeginMaster");
    return masterAllowed;
  }
  bool HasLibrary() const override { return hasLibrary; }
  bool BeginMaster(CNewXmlArch& a, std::u16string_view n) override { return Accept(a, n, "BeginMaster"); }
  bool BeginPage(CNewXmlArch& a, std::u16string_view n) override { return Accept(a, n, "BeginPage"); }
  bool BeginShape(CNewXmlArch& a, std::u16string_view n) override { return Accept(a, n, "BeginShape"); }
  bool BeginGeometry(CNewXmlArch& a, std::u16string_view n) override { return Accept(a, n, "BeginGeometry"); }
  bool BeginGeometryRow(CNewXmlArch& a, std::u16string_view n) override { return Accept(a, n, "BeginRow"); }
  bool EndMaster(CNewXmlArch&, std::u16string_view) override { log.push_back("EndMaster"); return true; }
  bool EndPage(CNewXmlArch&, std::u16string_view) override { log.push_back("EndPage"); return true; }
  bool EndShape(CNewXmlArch&, std::u16string_view) override { log.push_back("EndShape"); return true; }
  bool ReadXForm(CNewXmlArch&, std::u16string_view) override { log.push_back("ReadXForm"); return true; }
  bool EndGeometry(CNewXmlArch&, std::u16string_view) override { log.push_back("EndGeometry"); return true; }
  bool EndGeometryRow(CNewXmlArch&, std::u16string_view) override { log.push_back("EndRow"); return true; }
  void ResetMaster() override { log.push_back("ResetMaster"); }
  void ResetContainer() override { log.push_back("ResetContainer"); }
  void ResetGeometry() override { log.push_back("ResetGeometry"); }
  void ResetGeometryRow() override { log.push_back("ResetRow"); }
  void EnterShapes() override { log.push_back("EnterShapes"); }
  void LeaveShapes() override { log.push_back("LeaveShapes"); }
  void PushShapeRecord() override { log.push_back("PushShapeRecord"); }
  void FinishShape() override { log.push_back("FinishShape"); }
};

struct StructureTags : CCommonTags {
  // Lists each element with the parent it may stand under. The results are joined with &=, which
  // does not short-circuit, so a failed registration does not stop the later ones and still makes
  // the result false.
  bool RegisterTags() override {
    using T = CCommonTags;
    bool ok = AddTag("VisioDocument", "NULL");
    ok &= AddTag("Masters", "VisioDocument");
    ok &= AddTag("Master", "Masters", BindTagHandlers<T>(this, &T::OnMasterStart, &T::OnMasterEnd));
    ok &= AddTag("Pages", "VisioDocument");
    ok &= AddTag("Page", "Pages", BindTagHandlers<T>(this, &T::OnPageStart, &T::OnPageEnd));
    ok &= AddTag("Shapes", "Page", BindTagHandlers<T>(this, &T::OnShapesStart, &T::OnShapesEnd));
    // Shapes is registered once per parent. Under Page it has handlers that log EnterShapes and
    // LeaveShapes; under Master it has none.
    ok &= AddTag("Shapes", "Master");
    ok &= AddTag("Shape", "Shapes", BindTagHandlers<T>(this, &T::OnShapeStart, &T::OnShapeEnd));
    // With no start handler, nothing is logged when XForm opens; ReadXForm is logged at its end
    // tag.
    ok &= AddTag("XForm", "Shape", BindTagHandlers<T>(this, nullptr, &T::OnXFormEnd));
    ok &= AddTag("Geom", "Shape", BindTagHandlers<T>(this, &T::OnGeomStart, &T::OnGeomEnd));
    ok &= AddTag("LineTo", "Geom", BindTagHandlers<T>(this, &T::OnGeomRowStart, &T::OnGeomRowEnd));
    return ok;
  }
  bool IsValid() const override { return true; }
};

// Runs one document through a real archive and returns a copy of the log. The tags must be
// registered and given their serializer before Read, because the handlers called during the read
// pass their events on to it.
std::vector<std::string> LogOf(const std::string& xml, LoggingSerializer& serializer) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the archive opens the file.
  std::ofstream(path, std::ios::binary) << xml;
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  StructureTags tags;
  EXPECT_TRUE(tags.RegisterTags());
  tags.SetSerializer(&serializer);
  archive.SetTagTable(&tags);
  EXPECT_EQ(archive.Read(), 0) << kvplatform::Utf16ToUtf8String(archive.GetErrors());
  return serializer.log;
}

// Each level closes before its parent does. A page, a geometry and a row are each reset right
// after their own end call, while a shape gets PushShapeRecord after its accepted start and
// FinishShape after its end.
TEST(XmlCommonTags, SectionsReachTheSerializerInFileOrder) {
  LoggingSerializer serializer;
  EXPECT_EQ(LogOf("<VisioDocument><Pages><Page><Shapes><Shape><XForm/><Geom><LineTo/></Geom>"
                  "</Shape></Shapes></Page></Pages></VisioDocument>",
                  serializer),
            (std::vector<std::string>{"BeginPage", "EnterShapes", "BeginShape", "PushShapeRecord",
                                      "ReadXForm", "BeginGeometry", "BeginRow", "EndRow",
                                      "ResetRow", "EndGeometry", "ResetGeometry", "EndShape",
                                      "FinishShape", "LeaveShapes", "EndPage", "ResetContainer"}));
}

TEST(XmlCommonTags, ARefusedStartLeavesOutItsElementWithItsContent) {
  struct RefusalCase {
    const char* label;
    std::string xml;
    bool hasLibrary;
    bool masterAllowed;
    std::vector<std::string> log;
  };
  // A refused element logs its start and then neither content, end nor reset. The elements around
  // it still close: after the refused shape come LeaveShapes, EndPage and ResetContainer. In the
  // last case masterAllowed is false and the master is read all the same, because with a library
  // present CanBeginMaster is not asked.
  const std::vector<RefusalCase> cases = {
      {"a refused page",
       "<VisioDocument><Pages><Page ID='no'><Shapes><Shape/></Shapes></Page></Pages>"
       "</VisioDocument>",
       false, true, {"BeginPage"}},
      {"a refused shape",
       "<VisioDocument><Pages><Page><Shapes><Shape ID='no'><XForm/></Shape></Shapes></Page>"
       "</Pages></VisioDocument>",
       false, true,
       {"BeginPage", "EnterShapes", "BeginShape", "LeaveShapes", "EndPage", "ResetContainer"}},
      {"a master without a library that may not begin one",
       "<VisioDocument><Masters><Master><Shapes><Shape/></Shapes></Master></Masters>"
       "</VisioDocument>",
       false, false, {"CanBeginMaster"}},
      {"a master with a library already",
       "<VisioDocument><Masters><Master/></Masters></VisioDocument>", true, false,
       {"BeginMaster", "EndMaster", "ResetMaster"}},
  };
  for (const RefusalCase& refusal : cases) {
    SCOPED_TRACE(refusal.label);
    // A new serializer for each case starts with an empty log, so no calls carry over from the
    // case before.
    LoggingSerializer serializer;
    serializer.hasLibrary = refusal.hasLibrary;
    serializer.masterAllowed = refusal.masterAllowed;
    EXPECT_EQ(LogOf(refusal.xml, serializer), refusal.log);
  }
}

}  // namespace
