// Drawings written by ezdxf, an independent DXF library, read by the import: each one becomes a
// page whose picture covers the box ezdxf computes for the drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/dxf/import/dxf_file_import.h"
#include "formats/dxf/import/dxf_linked_parser.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/pictures/picture/picture.h"
#include "model/pictures/resource/resource_links.h"
#include "model/pictures/vector/vector_format.h"
#include "model/pictures/vector/vf_records.h"

namespace {

constexpr const char* kDxfPeerPython = "/usr/bin/python3";

bool PeerAvailable() {
  const std::string probe = std::string(kDxfPeerPython) + " -c 'import ezdxf' >/dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

struct DxfPeerTest : ::testing::Test {
  void SetUp() override {
    if (!PeerAvailable()) GTEST_SKIP() << "python3-ezdxf is not installed";
    folder = std::filesystem::temp_directory_path() / ("dxf_peer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string command = std::string(kDxfPeerPython) + " " + KV_DXF_PEER_SCRIPT + " " + folder.string() +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void TearDown() override {
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
};

TEST_F(DxfPeerTest, EveryVersionCoversTheBoxTheWriterComputes) {
  for (const char* name : {"r12", "r2013"}) {
    SCOPED_TRACE(name);
    CKVDocument document;
    document.InitNewDocument();
    const std::filesystem::path path = folder / (std::string(name) + ".dxf");
    const DxfImportOutcome outcome = ImportDxfFile(document, path, LinkedDxfParser());
    ASSERT_TRUE(outcome.read);
    ASSERT_EQ(document.GetPageCount(), 1);
    CKVPage* page = document.GetPageAt(0);
    ASSERT_EQ(page->GetPaintCount(), 1);
    CKVVFPicture* picture = page->GetPaintAt(0)->AsVFPicture();
    ASSERT_NE(picture, nullptr);
    CKVVectorFormat* list = static_cast<CKVResIfcVF*>(picture->GetLink())->GetList();
    ASSERT_NE(list, nullptr);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    std::ifstream(path.string() + ".box") >> minX >> minY >> maxX >> maxY;
    // Millimetres to model units; the writer's box holds its own estimate of the texts, so the
    // sides agree within a few per cent.
    EXPECT_NEAR(list->m_size.x, (maxX - minX) * 10, (maxX - minX) * 10 * 0.03);
    EXPECT_NEAR(list->m_size.y, (maxY - minY) * 10, (maxY - minY) * 10 * 0.03);
    int32_t geometries = 0;
    int32_t texts = 0;
    for (const auto& record : list->GetRecords()) {
      geometries += record->GetType() == kVFGEnd;
      texts += record->GetType() == kVFText;
    }
    // Line, circle, arc, polyline, solid and two doors of two figures each; R2013 adds the ellipse,
    // the light polyline and the hatch.
    EXPECT_EQ(geometries, std::string(name) == "r12" ? 9 : 12);
    EXPECT_EQ(texts, std::string(name) == "r12" ? 1 : 3);
  }
}

}  // namespace
