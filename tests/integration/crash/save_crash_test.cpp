#include <gtest/gtest.h>

#include "tests/integration/crash/SaveCrash.h"

namespace {

// Thirty kills at random moments of a game that holds and buys: every restart finds the save sound,
// consistent with the cost tables, and no older than the last frame the game reported.
TEST(SaveCrash, AGameKilledAtAnyMomentKeepsAConsistentSave) {
  save_crash::Options options;
  options.rounds = 30;
  options.seed = 20;
  options.maxDelayMs = 600;
  save_crash::Report report = save_crash::Run(options);
  EXPECT_EQ(report.rounds, 30);
  for (const auto& fault : report.faults) ADD_FAILURE() << fault;
  // The kills landed among purchases, not only during start-up.
  EXPECT_GT(report.purchases, 20);
}

}  // namespace
