// Exported drawings read by an independent reader, ezdxf: its audit finds nothing to report or
// repair, and it sees the entities, colours and texts the export wrote. Skips without ezdxf.
#include <sys/wait.h>

#include <cstdio>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/formats/dxf/dxf_export_fixture.h"

namespace {

// The status stays -1 unless the reader ran and exited by itself, so a failed start cannot pass
// for exit code 0.
struct EzdxfReading {
  int status = -1;
  std::string output;
};

EzdxfReading ReadWithEzdxf(const std::string& path) {
  EzdxfReading reading;
  // The quotes keep a path with spaces in one argument. Joining the error stream to the output
  // puts a Python traceback into the text that a failing assertion prints.
  const std::string command = std::string(KV_SYSTEM_PYTHON3) + " " + KV_DXF_EXPORT_READER + " '" + path + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return reading;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) reading.output.append(buffer, n);
  const int status = pclose(pipe);
  // pclose returns a wait status and not an exit code, so it has to be unpacked. A reader ended by
  // a signal has no exit code and counts as -1.
  reading.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return reading;
}

// An empty interpreter setting counts as no ezdxf. Otherwise a child process tries the import with
// its output discarded, and exit code 0 means it worked.
bool HaveEzdxf() {
  if (std::string(KV_SYSTEM_PYTHON3).empty()) return false;
  return std::system((std::string(KV_SYSTEM_PYTHON3) + " -c 'import ezdxf' >/dev/null 2>&1").c_str()) == 0;
}

// What our own reading of the written text says, in the reader's form.
std::string ExpectedEntities(const std::string& text, const std::string& utf8Texts) {
  // Supplies one line for each TEXT record, in the order the records were written, so the caller
  // lists the expected texts in that same order.
  std::istringstream texts(utf8Texts);
  std::string out;
  for (const WrittenRecord& record : WrittenSection(text, "ENTITIES")) {
    // Group 62 holds an entity's colour number. A record without it is shown as a dash.
    const std::string colour = record.Value(62) == "<none>" ? "-" : record.Value(62);
    std::string shown = "-";
    if (record.kind == "TEXT") std::getline(texts, shown);
    out += "entity " + record.kind + " " + colour + " " + shown + "\n";
  }
  return out;
}

TEST(DxfExportPeer, EzdxfAuditsCleanAndReadsTheSameEntities) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  DxfExportDrawing d;
  CKVShape* box = d.AddRectangle({100, 100}, 400, 200);
  box->GetFillPart().SetFillColor(KV_COLOR(0x100000FF));
  box->GetFillPart().SetPattern(29);
  ASSERT_TRUE(box->GetTextBlock()->SetText(u"Rack \u041f 1", 8, nullptr));
  box->GetTextBlock()->GetFormat().m_background.SetValue(KV_COLOR(0x1000FF00));
  CKVShape* turned = d.AddRectangle({600, 100}, 200, 100, nullptr, 0.5);
  turned->GetLinePart().SetPattern(3);
  ASSERT_TRUE(turned->GetTextBlock()->SetText(u"caf\u00e9", 4, nullptr));
  CKVShape* triangle = d.AddEmptyShape({100, 500}, 200, 200);
  DxfExportDrawing::AddPolyline(*triangle, {{0, 0}, {200, 0}, {100, 200}, {0, 0}}, true);
  triangle->GetFillPart().SetPattern(60);
  d.AddConnector({300, 200}, {600, 150});
  const std::string text = d.Export();
  // Stops here if nothing was written, since the reader below opens the file this export left at
  // Target().
  ASSERT_FALSE(text.empty());

  const EzdxfReading reading = ReadWithEzdxf(d.Target());
  ASSERT_EQ(reading.status, 0) << reading.output;
  std::istringstream lines(reading.output);
  std::string audit;
  // The reader's first line is the audit result and has to be taken off before the entity lines
  // are collected.
  std::getline(lines, audit);
  EXPECT_EQ(audit, "audit 0 0") << reading.output;
  std::string seen;
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests for a prefix, so other lines the reader or Python prints are
    // passed over.
    if (line.rfind("entity ", 0) == 0) seen += line + "\n";
  }
  // The texts are given in UTF-8, as the reader prints them: U+041F is the bytes D0 9F and U+00E9
  // is C3 A9. Their order is that in which the two shapes were added.
  EXPECT_EQ(seen, ExpectedEntities(text, "Rack \xD0\x9F 1\ncaf\xC3\xA9\n"));
}

}  // namespace
