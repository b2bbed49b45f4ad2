// The seeded source's reduction of a 64-bit draw to a span: the same remainder as a division, for
// every span the kept reciprocals cover and the values where a remainder is easiest to get wrong.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "platform/Random.h"

namespace m3 {
namespace {

TEST(ReduceToSpan, GivesTheRemainderOfADivisionForEverySpan) {
  constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
  std::mt19937_64 values(5);
  for (std::uint64_t span = 1; span <= kReciprocalSpans + 2; ++span) {
    const std::uint64_t around[] = {0,
                                    1,
                                    span - 1,
                                    span,
                                    span + 1,
                                    kTop,
                                    kTop - 1,
                                    kTop - kTop % span,
                                    kTop - kTop % span - 1,
                                    std::uint64_t{1} << 63,
                                    (std::uint64_t{1} << 63) - 1,
                                    std::uint64_t{1} << 32,
                                    (kTop / span) * span,
                                    (kTop / span) * span - 1};
    for (std::uint64_t value : around) {
      ASSERT_EQ(ReduceToSpan(value, span), value % span) << value << " % " << span;
    }
    for (int i = 0; i < 2000; ++i) {
      const std::uint64_t value = values();
      ASSERT_EQ(ReduceToSpan(value, span), value % span) << value << " % " << span;
    }
  }
  EXPECT_EQ(ReduceToSpan(kTop, std::uint64_t{1} << 40), kTop % (std::uint64_t{1} << 40));
}

// The seeded source's engine gives the standard library's numbers, over several blocks.
TEST(MersenneTwister64, GivesTheStandardSequenceForAnySeed) {
  for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489},
                             std::uint64_t{0x2545f4914f6cdd1d}, ~std::uint64_t{0}}) {
    std::mt19937_64 standard(seed);
    MersenneTwister64 ours(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "seed " << seed << " at " << i;
  }
}

// A seed decides the draws: the first few of seed 1, fixed here, hold the reduction to them.
TEST(ReduceToSpan, SeededDrawsKeepTheirValues) {
  std::mt19937_64 engine(1);
  SeededRandom seeded(1);
  const int spans[] = {7, 81, 80, 1, 2, 300, 6, 1 << 30, 255, 256, 257};
  for (int span : spans) {
    const auto expected = static_cast<int>(engine() % static_cast<std::uint64_t>(span));
    EXPECT_EQ(seeded.Range(0, span), expected) << span;
  }
}

// A copy of a seeded source draws on from where the original stands, each from its own engine.
TEST(SeededRandom, ACopyDrawsOnFromWhereTheOriginalStands) {
  SeededRandom original(9);
  for (int i = 0; i < 400; ++i) (void)original.Range(0, 7);  // past a block of the engine
  SeededRandom copy(original);
  SeededRandom assigned(1);
  assigned = original;
  for (int i = 0; i < 400; ++i) {
    const int next = original.Range(0, 1000);
    ASSERT_EQ(copy.Range(0, 1000), next) << i;
    ASSERT_EQ(assigned.Range(0, 1000), next) << i;
  }
  EXPECT_EQ(copy.drawCount(), original.drawCount());
}

}  // namespace
}  // namespace m3
