// Files written by an independent DXF library (python3-ezdxf) in the oldest and a recent version
// are read with the entities, values and header variables that library reports for them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "dxfio/dxfio.h"

namespace {

// Writes drawing-R12.dxf and drawing-R2013.dxf into the folder and prints, per file, the number of
// entities of each type ezdxf finds in it (blocks included).
constexpr const char* kEzdxfWriter = R"PY(
import sys, collections, ezdxf
folder = sys.argv[1]
for version in ("R12", "R2013"):
    doc = ezdxf.new(version)
    doc.header["$LUNITS"] = 4
    msp = doc.modelspace()
    for i in range(50):
        msp.add_line((i * 10.5, -i * 0.25), (i * 10.5 + 3, 100.125))
    msp.add_circle((5, 5), 2.5)
    msp.add_arc((0, 0), 4, 0, 90)
    msp.add_text("  Room 1 ", dxfattribs={"height": 2.5, "insert": (1, 2)})
    msp.add_polyline2d([(0, 0), (10, 0), (10, 10), (0, 10)])
    if version != "R12":
        msp.add_lwpolyline([(i, i * i * 0.5) for i in range(7)])
        msp.add_mtext("first\\Psecond")
        hatch = msp.add_hatch(color=3)
        hatch.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)])
    block = doc.blocks.new("DOOR", base_point=(2, 3))
    block.add_circle((2, 3), 1)
    msp.add_blockref("DOOR", (20, 20))
    msp.add_blockref("DOOR", (40, 20))
    doc.saveas(f"{folder}/drawing-{version}.dxf")
    counts = collections.Counter()
    for layout in ezdxf.readfile(f"{folder}/drawing-{version}.dxf").blocks:
        for entity in layout:
            counts[entity.dxftype()] += 1
    print(version, " ".join(f"{name}={count}" for name, count in sorted(counts.items())))
)PY";

// What one pass of the parser gathers from a file, filled by TakeEntity during the parse and by
// ReadWithParser from the header. The values of -1 mean that the item was never seen, so they
// cannot be mistaken for a real count or unit.
struct ReadDrawing {
  std::map<std::string, int> entities;
  std::vector<std::string> line_points;  // "x1 y1 x2 y2" of every LINE
  std::string text;
  int lwpolyline_vertices = -1;
  std::vector<double> lwpolyline_y;
  int lunits = -1;
  std::string acadver;
};

// Called by the parser for each record of the registered types; context is the ReadDrawing that
// ReadWithParser put into the handler table. What the test needs is copied out here, so no pointer
// to the record is kept.
void TakeEntity(void* context, const CVUniversal* record) {
  auto* drawing = static_cast<ReadDrawing*>(context);
  const std::string name = record->name;
  ++drawing->entities[name];
  if (name == "LINE") {
    // A stream prints six significant digits by default, which is just enough for the largest
    // values here, such as 100.125.
    std::ostringstream points;
    points << DxfRecordReal(record, 10, 0) << " " << DxfRecordReal(record, 20, 0) << " "
           << DxfRecordReal(record, 11, 0) << " " << DxfRecordReal(record, 21, 0);
    drawing->line_points.push_back(points.str());
  } else if (name == "TEXT") {
    drawing->text = DxfRecordText(record, 1, 0);
  } else if (name == "LWPOLYLINE") {
    // Vertices are counted by their x groups (10) and the heights read from the y groups (20), so
    // a lost y shows as a shorter list.
    drawing->lwpolyline_vertices = DxfRecordCount(record, 10);
    for (int32_t i = 0; i < DxfRecordCount(record, 20); ++i) drawing->lwpolyline_y.push_back(DxfRecordReal(record, 20, i));
  }
}

// Reads the file through a 4 KiB buffer, as the import does.
ReadDrawing ReadWithParser(const std::string& path) {
  ReadDrawing drawing;
  TCallbackDxfParserHandlers table{};
  table.context = &drawing;
  // One slot for each entity type the script writes, all with the same handler, which tells them
  // apart by name. A type missing here would be missing from the counts and fail the comparison
  // with ezdxf.
  for (int slot : {DXF_SLOT_LINE, DXF_SLOT_CIRCLE, DXF_SLOT_ARC, DXF_SLOT_TEXT, DXF_SLOT_MTEXT, DXF_SLOT_INSERT,
                   DXF_SLOT_LWPOLYLINE, DXF_SLOT_POLYLINE, DXF_SLOT_HATCH}) {
    table.record[slot] = TakeEntity;
  }
  EXPECT_EQ(DXF_InitParserHandlers(&table), 1);
  std::ifstream file(path, std::ios::binary);
  std::vector<char> buffer(4096);
  size_t tail = 0;
  bool more = true;
  while (more) {
    // The bytes the parser left over last time stand at the front of the buffer, and new ones are
    // read in behind them. With 30 bytes kept, up to 4066 are read at offset 30.
    file.read(buffer.data() + tail, static_cast<std::streamsize>(buffer.size() - tail));
    const size_t got = static_cast<size_t>(file.gcount());
    // The end is noticed only by a read that yields nothing, so there is one last call with the
    // final flag set, which hands over whatever tail is left.
    more = got > 0;
    const int kept = DXF_ParseBuffer(buffer.data(), static_cast<int>(tail + got), more ? 0 : 1);
    EXPECT_GE(kept, 0);
    tail = kept > 0 ? static_cast<size_t>(kept) : 0;
    EXPECT_LT(tail, buffer.size());
    // A full tail leaves no room to read. The next read would yield 0 bytes and look like the end
    // of the file, so the loop stops after the failed expectation.
    if (tail >= buffer.size()) break;
  }
  // The header belongs to the parser, so its values are copied before DXF_EndParse. A variable the
  // file lacks has a count of 0 and leaves the default in place.
  const DxfHeader* header = DXF_GetDxfHeader();
  const DxfHeaderVariable& lunits = header->variables[DXF_VAR_LUNITS];
  if (lunits.count > 0) drawing.lunits = lunits.integers[0];
  const DxfHeaderVariable& acadver = header->variables[DXF_VAR_ACADVER];
  if (acadver.count > 0) drawing.acadver = acadver.texts[0];
  DXF_EndParse();
  return drawing;
}

TEST(EzdxfFiles, FilesOfAnotherWriterAreReadAsThatWriterReadsThem) {
  // A writable array, because mkdtemp puts the chosen name in place of the X characters.
  char folder_template[] = "/tmp/kv-dxfio-ezdxf-XXXXXX";
  ASSERT_NE(mkdtemp(folder_template), nullptr);
  const std::string folder = folder_template;
  {
    // The inner block closes the stream, so the script is complete on disk before Python opens it.
    std::ofstream script(folder + "/write.py");
    script << kEzdxfWriter;
  }
  const std::string command = std::string(KV_DEBIAN_PYTHON) + " " + folder + "/write.py " + folder;
  // The output is read to its end before pclose, so the script cannot block on a full pipe. A
  // status other than 0 means that Python or ezdxf failed.
  FILE* output = popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string printed;
  char chunk[256];
  while (fgets(chunk, sizeof chunk, output) != nullptr) printed += chunk;
  ASSERT_EQ(pclose(output), 0) << "python3-ezdxf did not write the files: " << printed;

  struct Version {
    const char* name;
    const char* acadver;
  } versions[] = {{"R12", "AC1009"}, {"R2013", "AC1027"}};
  for (const Version& version : versions) {
    const ReadDrawing drawing = ReadWithParser(folder + "/drawing-" + version.name + ".dxf");
    // The entity counts ezdxf printed for this version.
    std::map<std::string, int> expected;
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line)) {
      // A printed line is the version followed by type=count words. Both files hold CIRCLE=2, one
      // circle in model space and one in the block DOOR.
      std::istringstream words(line);
      std::string name, word;
      words >> name;
      if (name != version.name) continue;
      while (words >> word) expected[word.substr(0, word.find('='))] = std::stoi(word.substr(word.find('=') + 1));
    }
    ASSERT_FALSE(expected.empty()) << version.name;
    // Whole maps are compared, so a type that only one side knows fails as well as a wrong count.
    EXPECT_EQ(drawing.entities, expected) << version.name;
    ASSERT_EQ(drawing.line_points.size(), 50u) << version.name;
    EXPECT_EQ(drawing.line_points[0], "0 0 3 100.125") << version.name;
    // The last line has i = 49: 49 * 10.5 = 514.5, -49 * 0.25 = -12.25, and 514.5 + 3 = 517.5.
    EXPECT_EQ(drawing.line_points[49], "514.5 -12.25 517.5 100.125") << version.name;
    EXPECT_EQ(drawing.text, "  Room 1 ") << version.name;
    EXPECT_EQ(drawing.lunits, 4) << version.name;
    EXPECT_EQ(drawing.acadver, version.acadver) << version.name;
    // The script adds the LWPOLYLINE only to the newer file. Its heights are i * i * 0.5 for i
    // from 0 to 6, ending at 18.
    if (std::string(version.name) == "R2013") {
      EXPECT_EQ(drawing.lwpolyline_vertices, 7);
      EXPECT_EQ(drawing.lwpolyline_y, (std::vector<double>{0, 0.5, 2, 4.5, 8, 12.5, 18}));
    }
  }
  std::system(("rm -rf '" + folder + "'").c_str());
}

}  // namespace
