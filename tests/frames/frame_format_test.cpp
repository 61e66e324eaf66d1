// The 19 committed frame pictures are in the stored JPEG format, and the format check finds
// each kind of deviation from it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame_format.h"
#include "window/frame_count.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pads the index to two digits under the QUENWICK_FRAMES directory: 3 gives "/frame03.jpg".
std::string FramePath(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame%02d.jpg", index);
  return std::string(QUENWICK_FRAMES) + name;
}

// A file that cannot be opened yields an empty vector, which callers treat as missing.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One indented line per deviation; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) {
    all += "\n  " + p;
  }
  return all;
}

TEST(FrameFiles, EveryFrameIsInTheStoredFormat) {
  // ASSERT_FALSE ends the test at the first missing file, while EXPECT_TRUE lets the remaining
  // frames still be checked.
  for (int i = 0; i < quenwick::kFrameCount; ++i) {
    SCOPED_TRACE(FramePath(i));
    const Bytes file = ReadFile(FramePath(i));
    ASSERT_FALSE(file.empty()) << "missing or empty";
    const std::vector<std::string> problems = frames::FormatDeviations(file);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
  }
}

// Offset of the first marker m (0xFF m) in the header part of a file.
std::size_t MarkerAt(const Bytes& f, std::uint8_t m) {
  // Returns the first match from the file's start, so the marker must come before any equal byte
  // pair in the scan data.
  for (std::size_t i = 0; i + 1 < f.size(); ++i) {
    if (f[i] == 0xFF && f[i + 1] == m) {
      return i;
    }
  }
  // The failure is recorded here; the case still runs, at offset 0.
  ADD_FAILURE() << "no marker " << int(m);
  return 0;
}

// Taking the file by value keeps every mutation starting from the unchanged good file.
Bytes Inserted(Bytes f, std::size_t at, const Bytes& extra) {
  f.insert(f.begin() + std::ptrdiff_t(at), extra.begin(), extra.end());
  return f;
}

Bytes Patched(Bytes f, std::size_t at, std::uint8_t value) {
  f[at] = value;
  return f;
}

struct Mutation {
  const char* what;
  Bytes (*apply)(const Bytes&);
};

// Each case changes one thing in a good file: the check must report it.
const Mutation kMutations[] = {
    {"comment segment",
     [](const Bytes& f) {
       // The length field 4 counts its own two bytes and the two payload bytes.
       return Inserted(f, 2 + 18, {0xFF, 0xFE, 0, 4, 'h', 'i'});
     }},
    {"second application segment",
     [](const Bytes& f) {
       return Inserted(f, 2 + 18, {0xFF, 0xE1, 0, 4, 0, 0});
     }},
    {"restart interval",
     [](const Bytes& f) {
       // Inserted just before the start-of-scan marker, so the segment lands among the header
       // segments.
       return Inserted(f, MarkerAt(f, 0xDA), {0xFF, 0xDD, 0, 4, 0, 8});
     }},
    {"byte after end of image", [](const Bytes& f) { return Inserted(f, f.size(), {0}); }},
    {"no end of image", [](const Bytes& f) { return Bytes(f.begin(), f.end() - 2); }},
    {"72 dpi", [](const Bytes& f) { return Patched(f, 2 + 4 + 9, 72); }},
    {"JFIF 1.02", [](const Bytes& f) { return Patched(f, 2 + 4 + 6, 2); }},
    {"thumbnail width", [](const Bytes& f) { return Patched(f, 2 + 4 + 12, 1); }},
    {"quantiser 2", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xDB) + 5 + 10, 2); }},
    {"progressive", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xC0) + 1, 0xC2); }},
    {"4:4:4 sampling", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xC0) + 11, 0x11); }},
    {"component id 0", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xC0) + 10, 0); }},
    {"width 801", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xC0) + 8, 0x21); }},
    {"Huffman code counts", [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xC4) + 6, 2); }},
    {"scan uses the luminance tables for Cb",
     [](const Bytes& f) { return Patched(f, MarkerAt(f, 0xDA) + 8, 0x00); }},
    {"restart marker in the scan",
     [](const Bytes& f) {
       // The last two bytes of a good file are its end-of-image marker, so this lands at the end
       // of the scan data.
       return Inserted(f, f.size() - 2, {0xFF, 0xD0});
     }},
};

TEST(FrameFormatCheck, ReportsEachDeviation) {
  const Bytes good = ReadFile(FramePath(1));
  ASSERT_FALSE(good.empty());
  // A passing base file means any deviation found below comes from the mutation.
  ASSERT_TRUE(frames::FormatDeviations(good).empty());
  for (const Mutation& m : kMutations) {
    // Only some deviation is required, not a particular one.
    EXPECT_FALSE(frames::FormatDeviations(m.apply(good)).empty()) << m.what;
  }
}

}  // namespace
