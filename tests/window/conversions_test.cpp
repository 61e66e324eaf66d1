// The conversions the handlers rely on, and the status check that turns a failure into an error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "window/conversions.h"
#include "window/runtime_error.h"

namespace quenwick {
namespace {

struct RoundCase {
  double value;
  std::int32_t nearest;
};

TEST(RoundToInt32Test, NearestWithTiesToEven) {
  const std::vector<RoundCase> cases = {
      {0.0, 0},
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {1.2, 1},
      {1.4499, 1},
      {1.5000000001, 2},
      {2.4999999999, 2},
      {-0.4999999999, 0},
      {-0.5000000001, -1},
      {2147483647.0, 2147483647},
      {2147483647.49, 2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},
  };
  for (const RoundCase& c : cases) {
    // `hexfloat` prints the exact bits, so near-tie inputs such as 1.5000000001 stay
    // distinguishable in failure messages.
    SCOPED_TRACE(::testing::Message() << std::hexfloat << c.value);
    EXPECT_EQ(RoundToInt32(c.value), c.nearest);
  }
}

// 2147483647.5 is a tie that rounds to the even 2147483648, one past the int32 maximum, so it
// fails even though it is below 2147483648.0.
TEST(RoundToInt32Test, NotFiniteOrBeyondRangeIsAnError) {
  const std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      2147483647.5,
                                      2147483648.0,
                                      -2147483649.0,
                                      1e300};
  for (double value : values) {
    SCOPED_TRACE(value);
    EXPECT_THROW(RoundToInt32(value), RuntimeError);
  }
}

struct CharacterCase {
  std::int32_t code;
  char16_t character;
};

// Codes 0 to 65535 give the UTF-16 unit of the same number; negative codes wrap by 65536, so -1
// gives 0xffff and -32768 gives 0x8000. A lone surrogate such as 0xd800 is returned as it is.
TEST(CharacterFromCodeTest, OneCharacterOfTheCode) {
  const std::vector<CharacterCase> cases = {
      {45, u'-'},      {43, u'+'},          {44, u','},          {47, u'/'},
      {33, u'!'},      {42, u'*'},          {46, u'.'},          {27, u'\x1b'},
      {0, u'\0'},      {65, u'A'},          {0x2013, u'\x2013'}, {65535, u'\xffff'},
      {-1, u'\xffff'}, {-32768, u'\x8000'}, {0xd800, u'\xd800'},
  };
  for (const CharacterCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(CharacterFromCode(c.code), std::u16string(1, c.character));
  }
}

// Non-negative codes land on 0 to 0x7fff and negative ones on 0x8000 to 0xffff, so the 65536 int16
// codes fill every unit exactly once. `ASSERT` on the size guards the `character[0]` read.
TEST(CharacterFromCodeTest, EveryInt16CodeGivesOneDistinctCharacter) {
  std::vector<bool> seen(65536, false);
  for (std::int32_t code = -32768; code <= 32767; ++code) {
    const std::u16string character = CharacterFromCode(code);
    ASSERT_EQ(character.size(), 1U) << code;
    EXPECT_FALSE(seen[character[0]]) << code;
    seen[character[0]] = true;
  }
}

// 65536 and -32769 are the first values past the accepted range of -32768 to 65535 at each end.
TEST(CharacterFromCodeTest, CodeOutsideTheRangeIsAnError) {
  EXPECT_THROW(CharacterFromCode(65536), RuntimeError);
  EXPECT_THROW(CharacterFromCode(-32769), RuntimeError);
}

TEST(CheckStatusTest, FailureNamesObjectInterfaceAndMethod) {
  EXPECT_NO_THROW(CheckStatus(Status::kOk, "Timer1", "ITimer", "SetInterval"));
  // `ADD_FAILURE` is reached only if `CheckStatus` returns; the catch checks that all three names
  // appear somewhere in the message.
  try {
    CheckStatus(Status::kFailed, "Timer1", "ITimer", "SetInterval");
    ADD_FAILURE() << "a failure status raises an error";
  } catch (const RuntimeError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Timer1"), std::string::npos) << message;
    EXPECT_NE(message.find("ITimer"), std::string::npos) << message;
    EXPECT_NE(message.find("SetInterval"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace quenwick
