// Presentations written by the export from small documents and imported back: pages and their
// backgrounds, shapes in their places, texts, links and glued connectors judged in the document
// the import built; files that are no presentation are refused with the user's message.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/import/build/ppt_file_import.h"
#include "model/cells/hyperlink.h"
#include "model/cells/index_decoder.h"
#include "model/placed/end_points.h"
#include "platform/text_encoding.h"
#include "tests/formats/powerpoint/ppt_export_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Keeps both documents and the import's outcome together, so a test can compare them after Run.
struct PptRoundTrip {
  PptExported source;
  CKVDocument imported;
  PptImportOutcome outcome;

  // Writes the source document as a presentation and imports it into a new document.
  bool Run() {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "round.ppt";
    CPptExport exporter;
    // A failed export returns before the outcome is assigned, so the message that the tests print
    // on failure describes the import alone.
    if (!exporter.WritePowerPointFile(&source.document, file.u16string())) return false;
    imported.InitNewDocument();
    outcome = ImportPowerPointFile(imported, file, nullptr);
    return outcome.read;
  }
};

// Every paint of the container and of the groups inside it, depth first.
void PptVisitPaints(CKVMasterGroup& container, const std::function<void(CKVPaint&)>& visit) {
  for (int32_t i = 0; i < container.GetPaintCount(); ++i) {
    CKVPaint* paint = container.GetPaintAt(i);
    // An empty slot is skipped, so visitors may take the reference without a check.
    if (paint == nullptr) continue;
    visit(*paint);
    // The group has already been visited itself at this point; its members follow before its next
    // sibling.
    if (CKVGroup* group = dynamic_cast<CKVGroup*>(paint)) PptVisitPaints(*group, visit);
  }
}

// The paint on the page whose text is `text`, or null.
CKVPaint* PptPaintWithText(CKVPage& page, const std::u16string& text) {
  CKVPaint* found = nullptr;
  PptVisitPaints(page, [&](CKVPaint& paint) {
    const CKVText* block = paint.FindTextBlock();
    // The walk has no early exit. The null test on the result is what keeps the first match in
    // visiting order when a later paint has the same text.
    if (found == nullptr && block != nullptr && block->GetText() == text) found = &paint;
  });
  return found;
}

// Edges of a paint, with top as the smaller y value.
struct PptImportedBox {
  double left, top, right, bottom;
};

// Takes the pin as the centre of the paint: pin (400, 300) with size 300 by 200 gives left 250,
// top 200, right 550, bottom 400.
PptImportedBox PptBoxOf(CKVPaint& paint) {
  const double w = paint.GetWidthCell().GetDouble();
  const double h = paint.GetHeightCell().GetDouble();
  const double x = paint.GetPinXCell().GetDouble();
  const double y = paint.GetPinYCell().GetDouble();
  return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
}

}  // namespace

TEST(PptImportBuild, EverySlideAPageAndTheMasterABackgroundPage) {
  PptRoundTrip trip;
  trip.source.document.InsertPage(nullptr, -1, false);
  trip.source.document.InsertPage(nullptr, -1, false);
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  // The source has three pages, its first one and the two inserted. The slides take indexes 0 to 2
  // and the master follows them at index 3.
  ASSERT_EQ(trip.imported.GetPageCount(), 4);
  CKVPage* master = trip.imported.GetPageAt(3);
  ASSERT_NE(master, nullptr);
  EXPECT_TRUE(master->IsBackground());
  for (int32_t i = 0; i < 3; ++i) {
    CKVPage* slide = trip.imported.GetPageAt(i);
    EXPECT_FALSE(slide->IsBackground()) << i;
    // The slides refer to their background by page id, so the link is compared with the master's
    // id and not with its index.
    EXPECT_EQ(slide->GetBackgroundId(), master->GetId()) << i;
  }
  EXPECT_NEAR(trip.imported.GetPageWidth(), trip.source.document.GetPageWidth(), 1.0);
  EXPECT_NEAR(trip.imported.GetPageHeight(), trip.source.document.GetPageHeight(), 1.0);
  EXPECT_FALSE(trip.imported.GetLayerCount() < 3);
  // Layer numbers are taken to start at 1 here, so the count names the last layer.
  EXPECT_FALSE(trip.imported.IsLayerVisible(trip.imported.GetLayerCount())) << "the placeholders' layer is hidden";
}

TEST(PptImportBuild, ShapesKeepTheirBoxesAndTexts) {
  struct Case {
    KV_DPOINT pin;
    double width, height;
    std::u16string text;
  };
  // A wide, a tall and a flat box, so that swapped width and height would show. The last text has
  // a line break, which must come back as the same character for the search by text to succeed.
  const Case cases[] = {
      {{400, 300}, 300, 200, u"first"},
      {{1200, 900}, 150, 450, u"tall one"},
      {{2000, 1500}, 600, 120, u"line one\nline two"},
  };
  PptRoundTrip trip;
  for (const Case& c : cases) {
    CKVShape* shape = trip.source.AddShape(trip.source.page, c.pin, c.width, c.height);
    PptExported::SetText(*shape, c.text);
  }
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  CKVPage* page = trip.imported.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.text));
    // This proves only that the text arrived on the page; the box is searched for separately
    // below.
    CKVPaint* paint = PptPaintWithText(*page, c.text);
    ASSERT_NE(paint, nullptr);
    // The text may sit in a text box of its own beside the outline: the outline is the shape
    // whose box is the source's.
    bool boxFound = false;
    PptVisitPaints(*page, [&](CKVPaint& each) {
      const PptImportedBox box = PptBoxOf(each);
      // The four edges must fit together on one paint, each within one unit. The third case looks
      // for 1700, 1440, 2300 and 1560.
      if (std::fabs(box.left - (c.pin.x - c.width / 2)) <= 1 && std::fabs(box.top - (c.pin.y - c.height / 2)) <= 1 &&
          std::fabs(box.right - (c.pin.x + c.width / 2)) <= 1 &&
          std::fabs(box.bottom - (c.pin.y + c.height / 2)) <= 1) {
        boxFound = true;
      }
    });
    EXPECT_TRUE(boxFound);
  }
}

TEST(PptImportBuild, LinksOfShapesComeBack) {
  PptRoundTrip trip;
  CKVPage* second = trip.source.document.InsertPage(nullptr, -1, false);
  ASSERT_NE(second, nullptr);
  // The label is the text of the shape, while the other text is the link's own target. A page link
  // leaves that target empty and goes by page id.
  struct Case {
    int32_t kind;
    std::u16string text;
    std::u16string label;
  };
  const Case cases[] = {
      {kLinkAddress, u"http://example.com/wirelattice", u"web"},
      {kLinkPage, u"", u"to page two"},
  };
  double x = 300;
  for (const Case& c : cases) {
    CKVShape* shape = trip.source.AddShape(trip.source.page, {x, 400}, 200, 100);
    // Steps of 400 with a width of 200 keep the shapes apart: the first covers 200 to 400, the
    // second 600 to 800.
    x += 400;
    PptExported::SetText(*shape, c.label);
    KVHyperlinkDesc desc;
    desc.kind = c.kind;
    desc.text = c.text;
    desc.pageId = c.kind == kLinkPage ? second->GetId() : 0;
    // The shape holds just the id that the book returns. The book belongs to the source document,
    // so the ids found after the import must be looked up in the imported document's book.
    shape->SetHyperlink(trip.source.document.GetIndexDecoder().GetHyperlinkBook().AddLink(desc), nullptr);
  }
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  CKVPage* page = trip.imported.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  const CKVHyperlinkBook& book = trip.imported.GetIndexDecoder().GetHyperlinkBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(kvplatform::Utf16ToUtf8String(c.label));
    const CKVHyperLink* link = nullptr;
    PptVisitPaints(*page, [&](CKVPaint& paint) {
      // Zero in the cell means no link. The search goes by kind, which is enough because the two
      // cases have different kinds; the label serves the trace and does not tie the link to its
      // shape.
      if (link == nullptr && paint.GetHyperlinkCell().GetValue() != 0) {
        const CKVHyperLink* found = book.FindLink(paint.GetHyperlinkCell().GetValue());
        if (found != nullptr && found->GetDesc().kind == c.kind) link = found;
      }
    });
    ASSERT_NE(link, nullptr);
    if (c.kind == kLinkAddress) EXPECT_EQ(link->GetDesc().text, c.text);
    // The target is compared with the id of the second imported page. The source page's id belongs
    // to another document and says nothing here.
    if (c.kind == kLinkPage) EXPECT_EQ(link->GetDesc().pageId, trip.imported.GetPageAt(1)->GetId());
  }
}

TEST(PptImportBuild, ConnectorsStayGluedToTheirShapes) {
  PptRoundTrip trip;
  CKVShape* from = trip.source.AddShape(trip.source.page, {300, 300}, 200, 100);
  CKVShape* to = trip.source.AddShape(trip.source.page, {1200, 800}, 200, 100);
  PptExported::SetText(*from, u"from");
  PptExported::SetText(*to, u"to");
  trip.source.Glue(from, to);
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  CKVPage* page = trip.imported.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  const CKVGlueInfo* glue = nullptr;
  PptVisitPaints(*page, [&](CKVPaint& paint) {
    // A connector is recognised as a one-dimensional paint with glue information; the first one
    // met is kept.
    if (glue == nullptr && paint.IsOneDimensional() && paint.GetGlueInfo() != nullptr) glue = paint.GetGlueInfo();
  });
  ASSERT_NE(glue, nullptr);
  std::vector<int32_t> ends{glue->connectObjBegin.GetInt(), glue->connectObjEnd.GetInt()};
  for (int32_t id : ends) {
    // An end without a shape holds this constant. It is ruled out first, so the search below runs
    // with a real id.
    ASSERT_NE(id, kNoLink);
    CKVPaint* glued = nullptr;
    PptVisitPaints(*page, [&](CKVPaint& paint) {
      // The id has to lead to a paint on the same page, members of groups included; an id left
      // over from the source document could point nowhere.
      if (paint.GetId() == id) glued = &paint;
    });
    ASSERT_NE(glued, nullptr) << id;
  }
  // Two ends on the same shape would pass the loop above, so their difference is tested on its
  // own. Which end belongs to which shape is not tested.
  EXPECT_NE(ends[0], ends[1]);
}

TEST(PptImportBuild, FilesThatAreNoPresentationAreRefusedWithTheUsersMessage) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "broken.ppt";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Three depths of failure: no bytes at all, bytes without the compound file signature, and the
  // signature followed by four bytes, far short of the 512 that a header takes.
  const Case cases[] = {
      {"empty", {}},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'p', 't'}},
      {"compound file header only", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner block closes the stream, which puts the bytes on disk before the import opens
      // the file. Truncation matters because the cases share one path.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    }
    CKVDocument document;
    document.InitNewDocument();
    const PptImportOutcome outcome = ImportPowerPointFile(document, file, nullptr);
    EXPECT_FALSE(outcome.read);
    // Searching backwards from position 0 can match at the start only, so this tests the prefix.
    EXPECT_EQ(outcome.message.rfind(u"Error reading file: ", 0), 0u) << kvplatform::Utf16ToUtf8String(outcome.message);
    EXPECT_NE(outcome.message.find(file.u16string()), std::u16string::npos);
  }
  // No file of this name was created. The temporary document lives until the end of the full
  // expression, long enough for the call.
  const PptImportOutcome missing = ImportPowerPointFile(*std::make_unique<CKVDocument>(), folder.path() / "none.ppt", nullptr);
  EXPECT_FALSE(missing.read);
}

TEST(PptImportBuild, LinkedWordsOfATextKeepTheirRangeAndTarget) {
  PptRoundTrip trip;
  CKVShape* shape = trip.source.AddShape(trip.source.page, {500, 400}, 600, 200);
  PptExported::SetText(*shape, u"see the site now");
  CKVText* text = shape->GetTextBlock();
  KVHyperlinkDesc desc;
  desc.kind = kLinkAddress;
  desc.text = u"http://example.com/site";
  KVTextFormatRequest request;
  request.kind = CKVText::kCmdCharHyperlink;
  // The range is half open: in "see the site now" the word "site" takes positions 8 to 11, and 12
  // is the space after it.
  request.start = 8;
  request.end = 12;
  request.intValue = trip.source.document.GetIndexDecoder().GetHyperlinkBook().AddLink(desc);
  text->ApplyHyperlinkRequest(request);
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  CKVPage* page = trip.imported.GetPageAt(0);
  ASSERT_NE(page, nullptr);
  CKVPaint* paint = PptPaintWithText(*page, u"see the site now");
  ASSERT_NE(paint, nullptr);
  const CKVText* imported = paint->FindTextBlock();
  const CKVHyperlinkBook& book = trip.imported.GetIndexDecoder().GetHyperlinkBook();
  struct Case {
    int32_t position;
    bool linked;
  };
  // Positions 8 and 11 are the first and last linked characters, 2 lies in "see" and 13 is the "n"
  // of "now". A range shifted by one would fail at 8 or at 11.
  for (const Case& c : {Case{2, false}, Case{8, true}, Case{11, true}, Case{13, false}}) {
    const int32_t id = imported->GetHyperlinkAt(c.position);
    EXPECT_EQ(id != 0, c.linked) << c.position;
    if (id != 0 && c.linked) {
      ASSERT_NE(book.FindLink(id), nullptr);
      EXPECT_EQ(book.FindLink(id)->GetDesc().text, desc.text);
    }
  }
  EXPECT_EQ(paint->GetHyperlinkCell().GetValue(), 0) << "the range's link is not the shape's";
}

TEST(PptImportBuild, TextMarginsOfDifferentSidesComeBack) {
  PptRoundTrip trip;
  CKVShape* shape = trip.source.AddShape(trip.source.page, {500, 400}, 600, 300);
  PptExported::SetText(*shape, u"margins");
  CKVText* text = shape->GetTextBlock();
  // The four values differ by at least 10 while the comparison allows 1, so two exchanged sides
  // cannot pass.
  text->SetLeftMargin(50, nullptr);
  text->SetRightMargin(10, nullptr);
  text->SetTopMargin(30, nullptr);
  text->SetBottomMargin(20, nullptr);
  ASSERT_TRUE(trip.Run()) << kvplatform::Utf16ToUtf8String(trip.outcome.message);
  CKVPaint* paint = PptPaintWithText(*trip.imported.GetPageAt(0), u"margins");
  ASSERT_NE(paint, nullptr);
  CKVTextBlockFormat& format = paint->FindTextBlock()->GetFormat();
  EXPECT_NEAR(format.m_leftMargin.GetValue(), 50, 1);
  EXPECT_NEAR(format.m_rightMargin.GetValue(), 10, 1);
  EXPECT_NEAR(format.m_topMargin.GetValue(), 30, 1);
  EXPECT_NEAR(format.m_bottomMargin.GetValue(), 20, 1);
}
