// A presentation another program wrote, read through the directory and the document walk:
// scripts/peers.sh converts a Flat ODP of two slides with LibreOffice Impress and names the .ppt
// in KV_PPT_PEER_FILE. Without it the case is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "formats/powerpoint/import/document/ppt_reader.h"
#include "formats/powerpoint/import/records/ppt_record.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "formats/powerpoint/import/shapes/ppt_actions.h"
#include "formats/powerpoint/import/shapes/ppt_shape_record.h"

namespace {

class PptPeerReader : public CPptReader {
 public:
  using CPptReader::CPptReader;
  int documentAtoms = 0;
  std::vector<std::u16string> fonts;
  size_t slideEntries = 0;

 protected:
  void OnDocumentAtom(const PptDocumentAtom&) override { ++documentAtoms; }
  void OnFontEntity(const std::u16string& face) override { fonts.push_back(face); }
  void ImportSlides() override {
    const CPptSlideList* slides = Directory().List(kPptSlidesList);
    slideEntries = slides == nullptr ? 0 : slides->Size();
  }
};

struct PptPeerFound {
  std::vector<std::u16string> texts;
  std::vector<PptTextRangeLink> links;
  std::vector<uint32_t> fills;  // resolved fill colours of the shapes
  std::vector<PptShapeKind> kinds;
};

// Every text atom below `end`, the links of text ranges in the text boxes and the shapes.
void PptPeerTexts(CPptStream& stream, uint64_t end, int depth, PptPeerFound& found) {
  static const CPptColorScheme scheme;
  PptRecordHeader header;
  while (PptNextChild(stream, end, header)) {
    std::u16string text;
    if (header.type == kOfficeArtSpContainer) {
      CPptShapePropReader properties(scheme);
      PptShapeRecord shape;
      uint32_t blip = 0, fill = 0;
      PptReadShapeRecord(stream, static_cast<uint32_t>(header.End()), PptGroupTransform{}, properties, shape);
      found.kinds.push_back(PptChooseShapeKind(shape, properties, blip));
      if (properties.Get(0x181, fill)) found.fills.push_back(scheme.Resolve(fill));
      PptSeekTo(stream, header.BodyStart());
    }
    if (header.type == 0xF00D) {
      const std::vector<PptTextRangeLink> links = PptReadTextRangeLinks(stream, static_cast<uint32_t>(header.End()), 0xFFFF);
      found.links.insert(found.links.end(), links.begin(), links.end());
      PptSeekTo(stream, header.BodyStart());
    }
    if (header.IsContainer() && depth < kPptMaxNesting) {
      PptPeerTexts(stream, header.End(), depth + 1, found);
    } else if (PptReadTextAtom(stream, text, true)) {
      found.texts.push_back(text);
    }
    PptSeekTo(stream, header.End());
  }
}

TEST(PptPeerFileTest, LibreOfficePresentationReads) {
  const char* path = std::getenv("KV_PPT_PEER_FILE");
  if (path == nullptr) GTEST_SKIP() << "no peer presentation named";
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  PptPeerReader reader;
  ASSERT_TRUE(reader.OpenFile(bytes.data(), bytes.size()));
  EXPECT_TRUE(reader.Errors().empty());
  reader.ReadDocument();
  reader.Stream().Seek(0);
  EXPECT_EQ(reader.documentAtoms, 1);
  EXPECT_FALSE(reader.fonts.empty());
  EXPECT_EQ(reader.slideEntries, 2u);
  ASSERT_NE(reader.TextStyles(), nullptr);

  // Every text atom of the stream, in the slides' drawings as in the outline.
  PptPeerFound found;
  PptPeerTexts(reader.Stream(), reader.Stream().GetSize(), 0, found);
  const std::vector<std::u16string>& texts = found.texts;
  const std::vector<PptTextRangeLink>& rangeLinks = found.links;
  // The red rectangle and the ellipse are preset shapes; the rectangle's fill is red.
  EXPECT_NE(std::find(found.fills.begin(), found.fills.end(), 0x0000FFu), found.fills.end());
  EXPECT_GE(std::count(found.kinds.begin(), found.kinds.end(), PptShapeKind::kMaster), 2);
  const char* expected = std::getenv("KV_PPT_PEER_TEXT");
  if (expected != nullptr) {
    const std::u16string wanted(expected, expected + std::char_traits<char>::length(expected));
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end());
  }
  const char* link = std::getenv("KV_PPT_PEER_LINK");
  if (link != nullptr) {
    const std::u16string wanted(link, link + std::char_traits<char>::length(link));
    bool found = false;
    for (const PptHyperlink& hyperlink : reader.Hyperlinks()) found = found || hyperlink.target == wanted;
    EXPECT_TRUE(found);
    for (const PptHyperlink& hyperlink : reader.Hyperlinks()) EXPECT_NE(hyperlink.id, 0u);
    // The linked words take the link as a web address.
    PptLinkContext context;
    context.hyperlinks = &reader.Hyperlinks();
    bool linked = false;
    for (const PptTextRangeLink& range : rangeLinks) {
      const PptLinkTarget target = PptActionTarget(range.action.atom, range.action.text, context);
      linked = linked || (target.kind == PptLinkTarget::Kind::kText && target.text == wanted);
    }
    EXPECT_TRUE(linked);
  }
}

}  // namespace
