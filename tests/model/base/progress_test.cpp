/*
 * Runs the stepping logic of the progress base class against a recorder that keeps each position
 * it is given. BeginSteps fixes a span from the current position, Step and SetStep move through
 * it, and EndSteps goes to its end and returns that position.
 */
#include "model/base/progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class RecordingProgress : public CKVProgressInterface {
 public:
  RecordingProgress(int32_t position, int32_t limit) : position(position), limit(limit) {}
  void StepIt() override {}
  int32_t GetPos() override { return position; }
  void SetPos(int32_t value) override {
    position = value;
    shown.push_back(value);
  }
  int32_t GetUpperLimit() override { return limit; }

  int32_t position;
  int32_t limit;
  std::vector<int32_t> shown;
};

TEST(Progress, ThreeStepsOverTheWholeRange) {
  RecordingProgress progress(0, 100);
  progress.BeginSteps(3);
  for (int i = 0; i < 3; ++i) progress.Step();
  // Positions are cut to whole numbers: 100/3 gives 33 and 200/3 gives 66. EndSteps finds the end
  // already shown and sends nothing more.
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{33, 66, 100}));
  EXPECT_EQ(progress.EndSteps(), 100);
  EXPECT_EQ(progress.shown.size(), 3u);
}

TEST(Progress, APhaseCoversItsFraction) {
  RecordingProgress progress(20, 100);
  progress.fraction = 0.7;
  progress.BeginSteps(10);
  progress.Step();
  progress.Step();
  // The fraction applies to the limit, not to the 80 still ahead: 0.7 of 100 is 70, so ten steps
  // of 7 lead from 20 to 90.
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{27, 34}));
  EXPECT_EQ(progress.EndSteps(), 90);
  EXPECT_EQ(progress.position, 90);
}

TEST(Progress, ZeroStepsAdvanceOneAtATimeUpToTheEnd) {
  RecordingProgress progress(0, 3);
  progress.BeginSteps(0);
  for (int i = 0; i < 5; ++i) progress.Step();
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{1, 2, 3}));
}

TEST(Progress, NeverMovesBack) {
  RecordingProgress progress(0, 100);
  progress.BeginSteps(4);
  progress.SetStep(3);
  progress.SetStep(1);
  // Step 1 would be position 25, behind 75, so it is not sent.
  EXPECT_EQ(progress.shown, (std::vector<int32_t>{75}));
}

TEST(Progress, AnEmptySpanShowsNothingUntilTheEnd) {
  RecordingProgress progress(40, 1);
  progress.fraction = 0.5;
  progress.BeginSteps(5);
  progress.Step();
  EXPECT_TRUE(progress.shown.empty());
  EXPECT_EQ(progress.EndSteps(), 40);
  EXPECT_TRUE(progress.shown.empty());
}

}  // namespace
