// Opening a Visio XML drawing of 5,000 shapes with text and geometry, about 10 MB (aim: within
// 2 s), and one twice as large against it (aim: within 2.2 times, the read growing linearly).
// Each shape has its style, cells, a text and a geometry section of many rows, as drawings
// exported from other programs have.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "formats/visio/visio_element_tree.h"
#include "formats/visio/visio_xml_serializer.h"
#include "formats/xml/archive/xml_archive.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/library.h"
#include "model/document/document.h"

namespace {

// LineTo rows only; the MoveTo before them makes 18 rows in each geometry section.
constexpr int kRowsPerShape = 17;

// Shapes stand on a grid of 70 columns and 100 rows, 0.1 apart, within the 8.5 by 11 page. Shape
// 5000 is in column 30, row 71, at (3.50, 7.60). After 7,000 shapes the places repeat, so the
// larger drawing has shapes on top of each other.
std::string ShapeText(int id) {
  const double x = 0.5 + (id % 70) * 0.1;
  const double y = 0.5 + (id / 70 % 100) * 0.1;
  std::string text = "<Shape ID='" + std::to_string(id) + "' NameU='Box." + std::to_string(id) +
                     "' Type='Shape' LineStyle='" + std::to_string(id % 3) + "' FillStyle='" +
                     std::to_string(id % 3) + "' TextStyle='" + std::to_string(id % 3) + "'>";
  // Reused for the transform and then for each row. snprintf cuts text that does not fit, which
  // would leave broken XML, so longer formats need a larger buffer.
  char cells[320];
  std::snprintf(cells, sizeof(cells),
                "<XForm><PinX>%.2f</PinX><PinY>%.2f</PinY><Width>0.6</Width><Height>0.4</Height>"
                "<LocPinX F='Width*0.5'>0.3</LocPinX><LocPinY F='Height*0.5'>0.2</LocPinY></XForm>",
                x, y);
  text += cells;
  text += "<Line><LineWeight>0.01</LineWeight><LineColor>#1f3a60</LineColor></Line>"
          "<Fill><FillForegnd>#c6d9f1</FillForegnd></Fill><Char IX='0'><Size>0.1111</Size></Char>"
          "<Geom IX='0'><NoFill>0</NoFill><MoveTo IX='1'><X F='Width*0'>0</X><Y F='Height*0'>0</Y></MoveTo>";
  for (int row = 0; row < kRowsPerShape; ++row) {
    // Runs from 1/17 to 1, so the rows step down a straight line: the first is at about (0.0353,
    // 0.3765), the last at (0.6, 0). Formula and value are written from the same t and agree for a
    // shape 0.6 wide and 0.4 high.
    const double t = static_cast<double>(row + 1) / kRowsPerShape;
    // Row numbers start at 2 because the MoveTo has taken 1; they end at 18.
    std::snprintf(cells, sizeof(cells), "<LineTo IX='%d'><X F='Width*%.4f'>%.4f</X><Y F='Height*%.4f'>%.4f</Y></LineTo>",
                  row + 2, t, 0.6 * t, 1.0 - t, 0.4 * (1.0 - t));
    text += cells;
  }
  text += "</Geom><Text>Device " + std::to_string(id) + " on the floor's network</Text></Shape>";
  return text;
}

// Style 0 is the root and names no parent; 1 and 2 inherit from it. The three ids are the ones
// that shapes refer to by id % 3, so a change in their number has to be made in both places.
std::string StyleText(int id) {
  return "<StyleSheet ID='" + std::to_string(id) + "' NameU='Style " + std::to_string(id) + "'" +
         (id > 0 ? " LineStyle='0' FillStyle='0' TextStyle='0'" : "") +
         "><Line><LineWeight>0.01</LineWeight><LinePattern>1</LinePattern></Line>"
         "<Fill><FillPattern>1</FillPattern></Fill></StyleSheet>";
}

// Writes a drawing of `shapes` shapes; its size in bytes.
uintmax_t WriteDrawing(const std::filesystem::path& path, int shapes) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version='1.0' encoding='utf-8'?>\n"
         "<VisioDocument xmlns='http://schemas.microsoft.com/visio/2003/core'><StyleSheets>";
  for (int id = 0; id < 3; ++id) out << StyleText(id);
  out << "</StyleSheets><Pages><Page ID='0' NameU='Floor'><PageSheet><PageProps><PageWidth>8.5</PageWidth>"
         "<PageHeight>11</PageHeight></PageProps></PageSheet><Shapes>";
  for (int id = 1; id <= shapes; ++id) out << ShapeText(id);
  out << "</Shapes></Page></Pages></VisioDocument>";
  // Closing flushes the buffered tail; before that the size on disk could come out too small.
  out.close();
  return std::filesystem::file_size(path);
}

void BM_OpenVisioDrawing(benchmark::State& state) {
  InstallFormulaEngine();
  const int shapes = static_cast<int>(state.range(0));
  // The shape count in the name gives the two sizes separate files.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kv-visio-open-bench-" + std::to_string(shapes) + ".vdx");
  const uintmax_t bytes = WriteDrawing(path, shapes);
  for (auto _ : state) {
    // Creating the document and registering the tags stay out of the measured time, which begins
    // with opening the archive.
    state.PauseTiming();
    auto document = std::make_unique<CKVDocument>();
    document->InitNewDocument();
    CVisioTags tags;
    if (!tags.RegisterVisioTags()) {
      state.SkipWithError("the tree did not register");
      // A break rather than a return, so the temporary file is still removed below.
      break;
    }
    state.ResumeTiming();
    CNewXmlArch archive(path, CNewXmlArch::kModeLoading);
    CVisioXmlSerializer reader;
    if (!reader.Read(archive, document.get(), &tags, u"", nullptr)) {
      state.SkipWithError("the drawing was not read");
      break;
    }
    benchmark::DoNotOptimize(document->GetPageCount());
    state.PauseTiming();
    // Destroyed here by hand while the clock is stopped; left to the end of the scope, freeing
    // thousands of shapes would count as reading time.
    document.reset();
    state.ResumeTiming();
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  std::filesystem::remove(path);
}
// Three passes for each size, the second twice the first, so that the two times can be compared
// directly for linear growth.
BENCHMARK(BM_OpenVisioDrawing)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
