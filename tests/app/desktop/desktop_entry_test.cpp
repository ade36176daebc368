// The launcher entry's Exec line: program paths with the characters the desktop's parser treats
// apart, read back the way the desktop reads them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QProcess>
#include <QStandardPaths>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/desktop_entry.h"
#include "app/desktop/desktop_file_types.h"
#include "tests/support/temp_folder.h"

namespace {

// The desktop's reading of an Exec value: the entry file's escapes first, then the words with
// their quoting, then "%%" as a percent sign. Field codes stay as they are.
std::vector<std::string> ReadExecValue(const std::string& value) {
  std::string line;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      line += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    } else {
      line += value[i];
    }
  }
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '"') {
      inWord = true;
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
    } else {
      inWord = true;
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  for (std::string& w : words) {
    if (w.size() == 2 && w[0] == '%' && w[1] != '%') continue;  // a field code
    std::string plain;
    for (size_t i = 0; i < w.size(); ++i) {
      plain += w[i];
      if (w[i] == '%' && i + 1 < w.size() && w[i + 1] == '%') ++i;
    }
    w = plain;
  }
  return words;
}

struct ExecCase {
  const char* name;
  const char* program;
  const char* quoted;     // QuoteExecArgument
  const char* execValue;  // as the entry file holds it, with the start switch and %F
};

TEST(DesktopExecLineTest, ProgramPathsAreQuotedAsTheDesktopReadsThem) {
  const ExecCase cases[] = {
      {"plain", "/usr/bin/wirelattice", "/usr/bin/wirelattice", "/usr/bin/wirelattice /dde %F"},
      {"space", "/opt/My Apps/wirelattice", "\"/opt/My Apps/wirelattice\"", "\"/opt/My Apps/wirelattice\" /dde %F"},
      {"double quote", "/opt/a\"b/wl", "\"/opt/a\\\"b/wl\"", "\"/opt/a\\\\\"b/wl\" /dde %F"},
      {"apostrophe", "/opt/it's/wl", "\"/opt/it's/wl\"", "\"/opt/it's/wl\" /dde %F"},
      {"backslash", "/opt/a\\b/wl", "\"/opt/a\\\\b/wl\"", "\"/opt/a\\\\\\\\b/wl\" /dde %F"},
      {"dollar", "/opt/$HOME/wl", "\"/opt/\\$HOME/wl\"", "\"/opt/\\\\$HOME/wl\" /dde %F"},
      {"grave accent", "/opt/`id`/wl", "\"/opt/\\`id\\`/wl\"", "\"/opt/\\\\`id\\\\`/wl\" /dde %F"},
      {"percent, no quotes needed", "/opt/100%f/wl", "/opt/100%%f/wl", "/opt/100%%f/wl /dde %F"},
      {"percent and space", "/opt/50 %U/wl", "\"/opt/50 %%U/wl\"", "\"/opt/50 %%U/wl\" /dde %F"},
      {"shell characters", "/opt/a;b&c|d>e<f*g?h#i(j)~k", "\"/opt/a;b&c|d>e<f*g?h#i(j)~k\"",
       "\"/opt/a;b&c|d>e<f*g?h#i(j)~k\" /dde %F"},
      {"tab", "/opt/a\tb/wl", "\"/opt/a\tb/wl\"", "\"/opt/a\\tb/wl\" /dde %F"},
      {"line feed", "/opt/a\nb/wl", "\"/opt/a\nb/wl\"", "\"/opt/a\\nb/wl\" /dde %F"},
      {"not ASCII", "/opt/Zeichnungen-\xc3\xa4/wl", "/opt/Zeichnungen-\xc3\xa4/wl", "/opt/Zeichnungen-\xc3\xa4/wl /dde %F"},
  };
  for (const ExecCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuoteExecArgument(c.program), c.quoted);
    const std::string value = DesktopExecValue(c.program, {"/dde"}, "%F");
    EXPECT_EQ(value, c.execValue);
    EXPECT_EQ(ReadExecValue(value), (std::vector<std::string>{c.program, "/dde", "%F"}));
  }
}

TEST(DesktopExecLineTest, AnEmptyArgumentStaysAnArgument) {
  EXPECT_EQ(QuoteExecArgument(""), "\"\"");
  EXPECT_EQ(ReadExecValue(DesktopExecValue("/usr/bin/wl", {""}, "")), (std::vector<std::string>{"/usr/bin/wl", ""}));
}

// The value of a key in the main group or an action's group of an entry text.
std::string EntryValue(const std::string& text, const std::string& group, const std::string& key) {
  const size_t start = text.find("[" + group + "]\n");
  if (start == std::string::npos) return "(no group)";
  const size_t end = text.find("\n[", start + 1);
  const std::string body = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t at = body.find("\n" + key + "=");
  if (at == std::string::npos) return "(no key)";
  const size_t valueStart = at + key.size() + 2;
  return body.substr(valueStart, body.find('\n', valueStart) - valueStart);
}

TEST(DesktopEntryTextTest, TheEntryOpensEveryFileTypeThroughTheStartSwitchAndOffersANewDrawing) {
  const std::string program = "/home/u/My Programs/wirelattice";
  const std::string text = DesktopEntryText(program);
  EXPECT_EQ(EntryValue(text, "Desktop Entry", "Type"), "Application");
  EXPECT_EQ(ReadExecValue(EntryValue(text, "Desktop Entry", "Exec")),
            (std::vector<std::string>{program, "/dde", "%F"}));
  EXPECT_EQ(EntryValue(text, "Desktop Entry", "Exec"), "\"/home/u/My Programs/wirelattice\" /dde %F");
  // TryExec is a plain path, not an Exec line: no quotes.
  EXPECT_EQ(EntryValue(text, "Desktop Entry", "TryExec"), program);
  const std::string mimeTypes = EntryValue(text, "Desktop Entry", "MimeType");
  for (const KVDesktopFileType& type : DesktopFileTypes()) {
    EXPECT_NE(mimeTypes.find(std::string(type.mimeType) + ";"), std::string::npos) << type.mimeType;
  }
  EXPECT_EQ(EntryValue(text, "Desktop Entry", "Actions"), "new-drawing;");
  EXPECT_EQ(ReadExecValue(EntryValue(text, "Desktop Action new-drawing", "Exec")),
            (std::vector<std::string>{program, "/dde"}));
}

// GLib's launcher reads the entry as a desktop does: the program in a folder whose name holds
// the characters that need quoting gets the start switch and the file, each one argument. (GLib
// looks the program up before it reads "%%", so a percent sign is left to the table above.)
TEST(DesktopEntryTextTest, TheDesktopsLauncherStartsTheProgramWithTheFile) {
  const QString gio = QStandardPaths::findExecutable("gio");
  if (gio.isEmpty()) GTEST_SKIP() << "gio is not installed";
  TempFolder folder;
  const std::filesystem::path programFolder = folder.path() / "odd $d \"q\" `b` \\ it's (x)";
  std::filesystem::create_directories(programFolder);
  const std::filesystem::path program = programFolder / "wirelattice";
  const std::filesystem::path written = folder.path() / "arguments";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" << written.string() << ".part'\nmv '"
                         << written.string() << ".part' '" << written.string() << "'\n";
  ASSERT_EQ(chmod(program.c_str(), 0700), 0);
  const std::filesystem::path entry = folder.path() / "kalvenstrom-wirelattice.desktop";
  std::ofstream(entry) << DesktopEntryText(program.string());
  const std::string file = "/tmp/a drawing (1).kvd";
  QProcess launch;
  launch.start(gio, {"launch", QString::fromStdString(entry.string()), QString::fromStdString(file)});
  ASSERT_TRUE(launch.waitForFinished(30000));
  ASSERT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
  for (int i = 0; i < 100 && !std::filesystem::exists(written); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::ifstream in(written);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), program.string() + "\n/dde\n" + file + "\n");
}

}  // namespace
