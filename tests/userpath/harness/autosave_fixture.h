// Scenarios that let the editor autosave: the period set in the settings file before a start, and
// afterwards the usual period back and no backups left for the next scenario to be offered.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/userpath/harness/user_fixture.h"

class KVAutosaveUserTest : public KVUserPathTest {
 protected:
  static std::filesystem::path AutosaveSettingsFile() {
    return Session().Home() / "config" / "Kalvenstrom Wirelattice" / "settings.reg";
  }
  // Sets the autosave period (minutes) in the settings file the editor reads at start.
  static void SetAutosavePeriod(int minutes) {
    std::ifstream in(AutosaveSettingsFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    char value[40];
    std::snprintf(value, sizeof value, "\"BackupDelay\"=dword:%08x\r\n", minutes);
    std::string out;
    std::string line;
    std::istringstream lines(text.str());
    bool inSection = false;
    bool written = false;
    while (std::getline(lines, line)) {
      if (!line.empty() && line[0] == '[') {
        if (inSection && !written) out += value, written = true;
        inSection = line.find("\\AppPrefsSave]") != std::string::npos;
      } else if (inSection && line.rfind("\"BackupDelay\"=", 0) == 0) {
        out += value;
        written = true;
        continue;
      }
      out += line + "\n";
    }
    if (!written) {
      if (!inSection) out += "\r\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave]\r\n";
      out += value;
    }
    std::ofstream(AutosaveSettingsFile(), std::ios::binary | std::ios::trunc) << out;
  }
  void TearDown() override {
    // Later scenarios start without an offer and with the usual period.
    Editor().Stop();
    SetAutosavePeriod(5);
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(Session().Home() / "data", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (it->path().filename() == "Backup" && it->is_directory()) {
        std::filesystem::remove_all(it->path(), error);
        break;
      }
    }
    KVUserPathTest::TearDown();
  }
};
