// Conversions the handlers use on temporary values: floating value to integer, code to character.
#pragma once

#include <cstdint>
#include <string>

namespace quenwick {

// The nearest 32-bit signed integer, a value halfway between two integers going to the even
// one. Raises a runtime error for a value that is not finite or lies beyond the 32-bit range.
std::int32_t RoundToInt32(double value);

// The one-character string of a character code: codes -32768 to -1 stand for 32768 to 65535.
// Raises a runtime error for a code outside -32768 to 65535.
std::u16string CharacterFromCode(std::int32_t code);

}  // namespace quenwick
