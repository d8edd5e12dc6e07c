// Frequency raster helpers.
#include "link/raster.h"

#include <cmath>
#include <gtest/gtest.h>

namespace q7 {
namespace {

// Runs tables of examples through two helpers: one moves a frequency text down onto a raster, the
// other gives what is left over after whole steps.
TEST(SnapFreqToStep, MovesDownOntoTheNearerRaster) {
  struct Row {
    const char* text;
    double mhz;
  };
  // The results are multiples of 0.005 or 0.00625, whichever lies closer below: 435.12345 has
  // 435.12 and 435.11875 beneath it and gives 435.12. Text that is no number gives 0.
  const Row rows[] = {{"435.12345", 435.12},
                      {"435.10700", 435.10625},
                      {"435.11250", 435.1125},
                      {"145.00000", 145.0},
                      {"145.00500", 145.005},
                      {"145.00625", 145.00625},
                      {"145.00999", 145.00625},
                      {"145.01200", 145.01},
                      {"145.09999", 145.095},
                      {"0.00001", 0.0},
                      {"abc", 0.0}};
  for (const Row& r : rows) EXPECT_DOUBLE_EQ(SnapFreqToStep(r.text), r.mhz) << r.text;
}

TEST(StepRemainder, Examples) {
  struct Row {
    double step;
    double freq;
    double remainder;
  };
  // 435.13 is 0.005 above 435.125, a multiple of 0.00625. A negative frequency comes back
  // unchanged.
  const Row rows[] = {{0.005, 0.003, 0.003},     {0.005, 0.0, 0.0},
                      {0.005, -3.0, -3.0},       {0.00625, 435.13, 0.005},
                      {0.005, 435.13, 0.0},      {0.00625, 435.125, 0.0},
                      {0.005, 435.1234, 0.0034}, {0.00625, 435.107, 0.00075},
                      {0.005, 1e300, 0.0},       {0.005, 0.007, 0.002}};
  for (const Row& r : rows) {
    EXPECT_NEAR(StepRemainder(r.step, r.freq), r.remainder, 1e-9) << r.step << " " << r.freq;
  }
  double big = StepRemainder(0.005, 123456789.0123);
  // At this size only the range is checked, from 0 up to but not including one step.
  EXPECT_GE(big, 0.0);
  EXPECT_LT(big, 0.005);
}

}  // namespace
}  // namespace q7
