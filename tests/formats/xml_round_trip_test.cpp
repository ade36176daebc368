// Documents written by the XML writer and read back: pages, layers, the object tree, guides with
// their formulas and the scripts come back as they were; and damaged copies of a written file
// never crash the reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/base/color/color.h"
#include "model/cells/objects/kind.h"
#include "model/cells/property.h"
#include "model/cells/property_ids.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/layer.h"
#include "model/document/object_factory.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"
#include "platform/text_encoding.h"
#include "script/program.h"
#include "tests/formats/xml_read_support.h"

namespace {

// A document with a second page behind the first, changed layers, a group of shapes, a
// connector, a guide with a formula and scripts.
struct RoundTripDocument {
  // Builds the whole drawing through the model's own calls. The order matters: the pages exist
  // before the background link and the shapes, and the group sits on its page before it is
  // initialized and filled. The formula engine has to be installed before this runs, because a
  // guide formula is set near the end.
  RoundTripDocument() {
    document.InitNewDocument();
    CKVPage* first = document.GetPageAt(0);
    first->SetName(u"Plan");
    // The calls below address this page as index 1, so the -1 has to place it behind the first
    // page.
    CKVPage* second = document.InsertPage(nullptr, -1, false);
    // The name holds characters that are markup in XML, so it comes back equal only if the writer
    // escapes them and the reader decodes them.
    second->SetName(u"Frame <&> \"quoted\"");
    document.SetPageIsBackground(1, true, false);
    // The link takes the id of the background page, while the page that receives it is named by
    // index 0.
    document.SetPageBackgroundId(0, second->GetId(), false);
    // Index 2 relies on InitNewDocument giving the document at least three layers.
    CKVLayer* layer = document.GetLayer(2);
    layer->SetVisible(nullptr, false);
    layer->SetLocked(nullptr, true);
    layer->SetColored(nullptr, true);
    layer->SetColor(nullptr, KV_COLOR::FromRgb(0x336699));
    layer->SetName(nullptr, u"Pipes");
    AddShape(*first, u"Pump");
    auto group = CKVGroup::CreateEmptyGroup(first, document.NewObjectId());
    // The plain pointer is taken before the move, since the unique_ptr is empty once the page has
    // the group.
    CKVGroup* made = group.get();
    first->AppendPaint(std::move(group));
    made->Initialize();
    AddShape(*made, u"Inner one");
    AddShape(*made, u"Inner two");
    std::unique_ptr<CKVObject> connector = CreateObjectByKind(kKindConnector, first);
    CKVPaint* paint = connector->AsPaint();
    // The factory returns a CKVObject but the page takes a CKVPaint, so ownership is released here
    // and wrapped again in AppendPaint below. Nothing owns the connector between the two.
    connector.release();
    paint->SetId(document.NewObjectId());
    first->AppendPaint(std::unique_ptr<CKVPaint>(paint));
    paint->Initialize();
    auto guide = CreateGuideAt(first, document.NewObjectId(), {120.0, 80.0}, 0.0);
    CKVGuide* guideMade = guide.get();
    first->AppendServiceObject(std::move(guide));
    // 100+20 gives 120, the x the guide was created with, so value and formula agree. The
    // description prints both, and a reader that kept only the number would be noticed.
    guideMade->SetFormulaById(u"100+20", kPropGPinX);
    document.GetProgram()->MainModule().SetText("Sub Main\nEnd Sub", 0);
    // The document and the page hold separate programs with different texts, so a mix-up of the
    // two shows in the comparison.
    second->GetProgram()->MainModule().SetText("Sub Frame\nEnd Sub", 0);
  }
  void AddShape(CKVMasterGroup& container, const std::u16string& name) {
    // The id is drawn from the document for page and group members alike, so ids do not repeat
    // between a group and its page.
    auto shape = CKVShape::CreateShapeWithGeometry(container.GetOwnerInterface(), document.NewObjectId(),
                                                   {50.0, 50.0}, 20.0, 10.0);
    shape->SetName(nullptr, name);
    container.AppendPaint(std::move(shape));
  }
  CKVDocument document;
};

// Gives an empty string when the object has no name cell, so a missing name and an empty one look
// alike in the description.
std::string RoundTripName(CKVSIOwner& owner) {
  CKVProperty* cell = owner.GetPropertyCell(kPropObjName, -1, -1, nullptr);
  return cell != nullptr ? kvplatform::Utf16ToUtf8String(cell->GetText()) : "";
}

// The object tree of a container as text: kind, id, sub-id and name of each, members indented.
void DescribeMembers(CKVMasterGroup& container, std::ostringstream& out, const std::string& indent) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    out << indent << paint->GetKindCode() << " " << paint->GetId() << " " << paint->GetSubId() << " "
        << RoundTripName(*paint) << "\n";
    // Only groups are descended into. The deeper indent makes a shape that slipped out of its
    // group change the text even if its id and name survived.
    if (CKVGroup* group = paint->AsGroup()) DescribeMembers(*group, out, indent + "  ");
  }
  // The listed service objects include those of nested groups, because the recursion above runs
  // this loop for each group too.
  for (int32_t i = 0; i < container.GetServiceObjCount(); ++i) {
    CKVServiceObj* service = container.GetServiceObjAt(i);
    out << indent << "guide " << service->GetId() << " " << service->GetSubId() << " "
        << service->GetPinXCell().GetDouble() << "," << service->GetPinYCell().GetDouble() << " "
        << kvplatform::Utf16ToUtf8String(service->GetPinXCell().GetFormulaText()) << "\n";
  }
}

// Flattens the compared state into one text, so a single EXPECT_EQ covers it and a failure prints
// both versions. State that is not written here is not compared.
std::string DescribeDocument(CKVDocument& document) {
  std::ostringstream out;
  for (int32_t i = 0; i < document.GetLayerCount(); ++i) {
    CKVLayer* layer = document.GetLayer(i);
    out << "layer " << layer->GetId() << " " << kvplatform::Utf16ToUtf8String(layer->GetName()) << " "
        << layer->IsVisible() << layer->IsLocked() << layer->IsPrintable() << layer->IsColored();
    // The colour counts only for a coloured layer. The stream goes back to decimal afterwards,
    // since std::hex would otherwise stay on and change the ids printed later.
    if (layer->IsColored()) out << " " << std::hex << layer->GetColor().GetWord() << std::dec;
    out << "\n";
  }
  for (int32_t i = 0; i < document.GetPageCount(); ++i) {
    CKVPage* page = document.GetPageAt(i);
    // The value_or makes a page without script text and one with an empty script read the same.
    out << "page " << page->GetId() << " " << kvplatform::Utf16ToUtf8String(page->GetName()) << " "
        << page->IsBackground() << " " << page->GetBackgroundId() << " "
        << page->GetProgram()->MainModule().Text().value_or("") << "\n";
    DescribeMembers(*page, out, "  ");
  }
  out << "script " << document.GetProgram()->MainModule().Text().value_or("") << "\n";
  return out.str();
}

}  // namespace

TEST(XmlRoundTrip, AWrittenDocumentReadsBackWithItsPagesLayersObjectsAndFormulas) {
  // Has to come before the source document, whose constructor sets a formula.
  InstallFormulaEngine();
  RoundTripDocument source;
  const std::string written = WriteXmlText(source.document);
  CKVDocument read;
  XmlReadOutcome outcome = ReadXmlText(read, written);
  ASSERT_TRUE(outcome.read) << outcome.error;
  // The reader may not complain about anything the writer produced, even if the result is equal.
  EXPECT_EQ(outcome.WarningTexts(), "");
  EXPECT_EQ(DescribeDocument(read), DescribeDocument(source.document));
  // Reading the file again into a fresh document gives the same again.
  CKVDocument again;
  // The second file is written from the read document, yet its result is compared with the source,
  // so a loss that only a second save causes is found too.
  ASSERT_TRUE(ReadXmlText(again, WriteXmlText(read)).read);
  EXPECT_EQ(DescribeDocument(again), DescribeDocument(source.document));
}

TEST(XmlRoundTrip, DamagedCopiesOfAWrittenFileNeverCrashTheReader) {
  InstallFormulaEngine();
  RoundTripDocument source;
  const std::string written = WriteXmlText(source.document);
  // The fixed seed repeats the same damage on each run, so the round number in a failure message
  // leads back to its input.
  std::mt19937 random(20261218);
  // Fragments that break the structure in different ways: stray brackets, unmatched and misplaced
  // tags, an undeclared entity, an unfinished formula, a negative id and two bytes that are not
  // valid UTF-8.
  const std::string pieces[] = {"<", ">", "</Shape>", "<Shape Type=\"Group\">", "&amp;", "&x;", "\"", "<Shapes>",
                                "<Master>", "</Page>", "F=\"IF(\"", "<Page ID=\"-1\">", "\xff\xfe", "<![CDATA[x]]>"};
  for (int32_t round = 0; round < 300; ++round) {
    // Each round starts from the intact file, so damage does not pile up over the 300 rounds.
    std::string damaged = written;
    const int32_t changes = 1 + static_cast<int32_t>(random() % 4);
    // One to four changes are made. An erase can empty a short text, and the modulo by its size
    // below would then divide by zero.
    for (int32_t change = 0; change < changes && !damaged.empty(); ++change) {
      // The position is below the size, which keeps erase, insert and substr from throwing
      // out_of_range.
      size_t at = random() % damaged.size();
      switch (random() % 4) {
        case 0: damaged[at] = static_cast<char>(random() % 256); break;
        case 1: damaged.erase(at, 1 + random() % 64); break;
        case 2: damaged.insert(at, pieces[random() % std::size(pieces)]); break;
        // Copies up to 199 bytes from one place to another, which can repeat elements and ids
        // within the file.
        default: damaged.insert(at, damaged.substr(random() % damaged.size(), random() % 200)); break;
      }
    }
    CKVDocument document;
    XmlReadOutcome outcome = ReadXmlText(document, damaged);
    // Damage may leave a readable file, so success is accepted as well. A refused read only has to
    // say why.
    if (!outcome.read) { EXPECT_FALSE(outcome.error.empty()) << "round " << round; }
  }
}
