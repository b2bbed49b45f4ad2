// Numbers as text: the shortest decimal of a float or double and reading one back. The web build
// brings its own of these (its library has none), so they must agree with the desktop's to the
// character: scenario snapshots and save files print numbers this way.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Formats floats and doubles with std::to_chars and reads text back with std::from_chars, both
// without a format or precision argument, and compares the results with fixed tables. Shortest
// writes into a stack buffer and builds its string from the returned end pointer, because to_chars
// adds no terminator. The tables compare text rather than values, so a change of notation fails
// even when the number would read back the same.
template <class T>
std::string Shortest(T value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(text, end);
}

// The shorter of fixed and scientific text wins. 0.001 and 1e-03 both take five characters, so the
// tie goes to fixed; 0.0001 takes six against five for 1e-04, so scientific wins.
TEST(DecimalText, ShortestFloatPicksTheShorterNotationFixedOnATie) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.8f, "0.8"},
      {0.2f, "0.2"},
      {1.0f, "1"},
      {100.0f, "100"},
      {123456.0f, "123456"},
      {1e10f, "1e+10"},
      {1.5e10f, "1.5e+10"},
      {0.001f, "0.001"},
      {0.0001f, "1e-04"},
      {1.25e-7f, "1.25e-07"},
      {-2.5f, "-2.5"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
  EXPECT_EQ(Shortest(std::numeric_limits<float>::infinity()), "inf");
  EXPECT_EQ(Shortest(-std::numeric_limits<float>::infinity()), "-inf");
  EXPECT_EQ(Shortest(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(DecimalText, ShortestDoubleReadsBackTheSame) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {1.0 / 60.0, "0.016666666666666666"},
      {0.30000000000000004, "0.30000000000000004"},
      {1e21, "1e+21"},
      {5e-324, "5e-324"},
      {12.5, "12.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.text;
}

TEST(DecimalText, TooSmallABufferIsReportedNotOverrun) {
  char text[3] = {'x', 'x', 'x'};
  // The text 0.125 needs five characters and the range offers two. The third byte lies just past
  // that range and serves as a sentinel for an overrun.
  const auto result = std::to_chars(text, text + 2, 0.125f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(text[2], 'x');
}

TEST(DecimalText, ReadingStopsWhereTheNumberEndsAndRefusesWhatIsNotOne) {
  const struct {
    const char* text;
    std::errc ec;
    int consumed;
    double value;
  } cases[] = {
      {"0.8", std::errc(), 3, 0.8},
      {"-12.5e1x", std::errc(), 7, -125.0},
      {"1/60", std::errc(), 1, 1.0},
      {"0x10", std::errc(), 1, 0.0},  // no hexadecimal prefix in the general format
      {"+1", std::errc::invalid_argument, 0, 0.0},
      {" 1", std::errc::invalid_argument, 0, 0.0},
      {"", std::errc::invalid_argument, 0, 0.0},
      {"abc", std::errc::invalid_argument, 0, 0.0},
      {"1e999", std::errc::result_out_of_range, 5, 0.0},
  };
  for (const auto& c : cases) {
    const std::string text = c.text;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(ec, c.ec) << text;
    EXPECT_EQ(ptr - text.data(), c.consumed) << text;
    // A refused or out-of-range number leaves value untouched, so it is compared on success alone.
    // The consumed count still matters on failure: 0 when nothing matched, 5 when all of 1e999 was
    // read but is too large.
    if (c.ec == std::errc()) {
      EXPECT_EQ(value, c.value) << text;
    }
  }
  float f = 0.0f;
  const std::string text = "0.2";
  std::from_chars(text.data(), text.data() + text.size(), f);
  EXPECT_EQ(f, 0.2f);
}

}  // namespace
