// The serializer bases: a read runs only on an archive opened for reading with a document and a
// vocabulary, a handler asking to read again gets no nested parse, pages are found or made by
// the file's ids, and a drawing without pages gets one.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "formats/xml/archive/xml_archive.h"
#include "formats/xml/archive/xml_model_serializer.h"
#include "formats/xml/sax/xml_common_tags.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "tests/formats/xml_sax_support.h"
#include "tests/support/temp_folder.h"

namespace {

// Reads every Page element into a page of its ID attribute (none when absent).
struct PageSerializer : CKVXmlSerializer {
  std::vector<CKVPage*> pages;
  int32_t nestedReads = 0;

  bool Read(CNewXmlArch& archive, CKVDocument* document, CTagTable* table,
            std::u16string_view element, CKVProgressInterface* progress) override {
    const bool nested = archive.IsParsing();
    const bool read = CKVXmlSerializer::Read(archive, document, table, element, progress);
    if (nested && read) ++nestedReads;
    return read;
  }
  bool BeginPage(CNewXmlArch& archive, std::u16string_view name) override {
    const std::u16string* id = archive.GetCell(name)->GetAttribute(u"ID");
    pages.push_back(CreatePage(id != nullptr ? std::stoi(kvplatform::Utf16ToUtf8String(*id)) : 0));
    return pages.back() != nullptr;
  }
};

struct PageTags : CCommonTags {
  bool RegisterTags() override {
    using T = CCommonTags;
    return AddTag("VisioDocument", "NULL", BindTagHandlers<T>(this, &T::OnReadElement, nullptr)) &&
           AddTag("Pages", "VisioDocument") &&
           AddTag("Page", "Pages", BindTagHandlers<T>(this, &T::OnPageStart, &T::OnPageEnd));
  }
  bool IsValid() const override { return true; }
};

struct PageRead {
  TempFolder folder;
  CKVDocument document;
  PageSerializer serializer;
  PageTags tags;
  bool read = false;

  explicit PageRead(const std::string& xml) {
    const std::filesystem::path path = folder.path() / "drawing.vdx";
    std::ofstream(path, std::ios::binary) << xml;
    tags.RegisterTags();
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    read = serializer.Read(archive, &document, &tags, u"", nullptr);
  }
};

TEST(XmlSerializer, AReadNeedsAReadingArchiveADocumentAndAVocabulary) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "drawing.vdx";
  std::ofstream(path, std::ios::binary) << "<VisioDocument/>";
  CKVDocument document;
  PageSerializer serializer;
  PageTags tags;
  CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
  EXPECT_FALSE(serializer.Read(archive, &document, &tags, u"", nullptr));  // no tags yet
  ASSERT_TRUE(tags.RegisterTags());
  EXPECT_FALSE(serializer.Read(archive, nullptr, &tags, u"", nullptr));
  EXPECT_FALSE(serializer.Read(archive, &document, nullptr, u"", nullptr));
  CNewXmlArch writing(folder.path() / "out.vdx", CNewXmlArch::kModeStoring);
  EXPECT_FALSE(serializer.Read(writing, &document, &tags, u"", nullptr));
  EXPECT_FALSE(serializer.Write(archive, &document));
  EXPECT_TRUE(serializer.Write(writing, &document));
  // The document element's handler asks to read again: answered at once, no second parse.
  EXPECT_TRUE(serializer.Read(archive, &document, &tags, u"", nullptr));
  EXPECT_EQ(serializer.nestedReads, 1);
}

TEST(XmlSerializer, PagesAreFoundOrMadeByTheFilesIds) {
  PageRead unnamed("<VisioDocument><Pages><Page/><Page/></Pages></VisioDocument>");
  ASSERT_TRUE(unnamed.read);
  ASSERT_EQ(unnamed.serializer.pages.size(), size_t{2});
  EXPECT_NE(unnamed.serializer.pages[0], unnamed.serializer.pages[1]);
  EXPECT_NE(unnamed.serializer.pages[0]->GetId(), unnamed.serializer.pages[1]->GetId());
  EXPECT_GT(unnamed.serializer.pages[1]->GetId(), 0);

  PageRead same("<VisioDocument><Pages><Page ID='7'/><Page ID='7'/><Page/></Pages></VisioDocument>");
  ASSERT_TRUE(same.read);
  ASSERT_EQ(same.serializer.pages.size(), size_t{3});
  EXPECT_EQ(same.serializer.pages[0], same.serializer.pages[1]);
  EXPECT_EQ(same.serializer.pages[0]->GetId(), 7);
  // A page without an id never takes one the file gave.
  EXPECT_NE(same.serializer.pages[2]->GetId(), 7);
  EXPECT_EQ(same.serializer.GetCurrentContainer(), nullptr);
}

TEST(XmlSerializer, ADrawingWithoutPagesGetsOne) {
  ASSERT_EQ(CKVDocument().GetPageCount(), 0);
  PageRead empty("<VisioDocument><Pages/></VisioDocument>");
  ASSERT_TRUE(empty.read);
  EXPECT_EQ(empty.document.GetPageCount(), 1);
  PageRead failed("<VisioDocument><Pages>");
  EXPECT_FALSE(failed.read);
  EXPECT_EQ(failed.document.GetPageCount(), 1);
  PageRead two("<VisioDocument><Pages><Page/><Page/></Pages></VisioDocument>");
  EXPECT_EQ(two.document.GetPageCount(), 2);
}

}  // namespace
