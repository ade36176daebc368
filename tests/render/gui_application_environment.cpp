// The application object the drawing ports made goes when the tests are done, before static
// destruction, as it does at the end of a program that drew without its own.
#include <gtest/gtest.h>

#include "render/ports/port_dc.h"

namespace {

class DrawingApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { ReleaseGuiApplication(); }
};

const ::testing::Environment* const kDrawingApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new DrawingApplicationEnvironment);

}  // namespace
