// The font metrics measured so far belong to the model context: dropping the context's cache, as
// a reset of the context does, leaves nothing of an earlier measuring port behind.
#include <gtest/gtest.h>

#include "model/base/model_context.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_rows.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

TEST(FontMetricsOwner, TheModelContextHoldsWhatWasMeasured) {
  kvtest::LayoutFixture fixture;  // one row of size 72
  const CKVCharacterRow& row = *fixture.text->GetCharacterRow(0);
  fixture.port.SetDpi(254);
  EXPECT_EQ(GetFontMetrics(row, &fixture.port)->pixelHeight, 254);
  // The same font is not measured twice...
  fixture.port.SetDpi(127);
  EXPECT_EQ(GetFontMetrics(row, &fixture.port)->pixelHeight, 254);
  // ...until its owner lets the measures go.
  ModelContext().fontMetrics.reset();
  EXPECT_EQ(GetFontMetrics(row, &fixture.port)->pixelHeight, 127);
}

}  // namespace
