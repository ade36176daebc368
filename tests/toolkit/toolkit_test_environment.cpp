/*
 * Builds the Qt application once, before the first test runs, and tears it down after the last;
 * between those, each ToolkitTest clears the shared toolkit context and user settings on both
 * sides of its body. The recording port turns drawing calls into text lines that tests look up by
 * whole line or by prefix.
 */
#include "toolkit_test_environment.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/settings_store.h"
#include "toolkit/toolkit_context.h"

namespace {

class ToolkitQtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The last argument 0 lets a platform already set in the environment win; these variables must
    // be in place before QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    m_config = std::filesystem::temp_directory_path() /
               ("kv_toolkit_tests_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(m_config);
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    // Static because QApplication keeps references to argc and argv for its whole lifetime.
    static int argc = 1;
    static char name[] = "toolkit_tests";
    static char* argv[] = {name, nullptr};
    m_application = new QApplication(argc, argv);
  }
  void TearDown() override {
    ResetToolkitContext();
    delete m_application;
    std::error_code ignored;
    std::filesystem::remove_all(m_config, ignored);
  }

 private:
  QApplication* m_application = nullptr;
  std::filesystem::path m_config;
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const gToolkitQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new ToolkitQtEnvironment);

}  // namespace

void ToolkitTest::SetUp() {
  ResetToolkitContext();
  kvplatform::SetCurrentUserSettings(nullptr);
}

void ToolkitTest::TearDown() {
  // Events still queued are delivered before the context they may use is reset.
  QApplication::processEvents();
  ResetToolkitContext();
  kvplatform::SetCurrentUserSettings(nullptr);
}

bool BarRecordingPort::DrawDib(const RECT& destination, const RECT&, const int* width,
                               const int* height, const short* stride, const BYTE* pixels,
                               const bool*, const bool*) {
  DrawnImage image;
  image.box = destination;
  for (int y = 0; y < *height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * *stride);
    for (int x = 0; x < *width; ++x) {
      const uint32_t argb = row[x];
      // Swaps red and blue and drops alpha, giving COLORREF order: 0xFF0A141E becomes 0x1E140A.
      image.pixels.push_back(((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16));
    }
  }
  images.push_back(image);
  calls.push_back("Image " + Box(destination));
  return true;
}

bool BarRecordingPort::Has(const std::string& call) const {
  for (const std::string& c : calls) {
    if (c == call) return true;
  }
  return false;
}

std::vector<std::string> BarRecordingPort::With(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& c : calls) {
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  }
  return found;
}

QImage MakeButtonStrip(int count) {
  QImage strip(16 * count, 15, QImage::Format_RGB32);
  strip.fill(QColor(192, 192, 192));
  QPainter painter(&strip);
  // Image 1 spans x 16 to 31 and its mark x 20 to 27, leaving four grey pixels on every side.
  for (int i = 0; i < count; ++i) painter.fillRect(16 * i + 4, 4, 8, 7, Qt::black);
  return strip;
}
