// Checks a JPEG file against the one format every frame picture is stored in, by reading its
// markers: decoding alone would accept many layouts that differ from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frames {

// Every way in which the file differs from the format all frame pictures share; empty when it
// matches.
std::vector<std::string> FormatDeviations(const std::vector<std::uint8_t>& file);

}  // namespace frames
