// Marker-level check of the frame picture format: baseline JFIF 1.01 at 100 x 100 dpi,
// 800 x 600, YCbCr 4:2:0 with ids 1, 2, 3, all-1 quantisation tables, the standard Huffman
// tables, one interleaved scan, no restart interval and nothing else.
#include "frame_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <utility>

namespace frames {
namespace {

using Bytes = std::vector<std::uint8_t>;

// These are the second bytes of markers; each marker in the file is 0xFF followed by one of them.
constexpr std::uint8_t kSOI = 0xD8, kEOI = 0xD9, kSOS = 0xDA, kDQT = 0xDB, kDHT = 0xC4,
                       kSOF0 = 0xC0, kAPP0 = 0xE0;

// The typical Huffman tables of the JPEG standard's Annex K: code counts per length 1..16,
// then the symbols.
struct HuffmanTable {
  // The number of codes of each length from 1 to 16; their sum is the number of symbols.
  std::array<std::uint8_t, 16> counts;
  Bytes symbols;
};

Bytes AcSymbols(std::initializer_list<std::uint8_t> s) {
  return Bytes(s);
}

// Built once, on the first call, and shared by every Checker. Keys are (class, id) as read from
// the first byte of a DHT table.
const std::map<std::pair<int, int>, HuffmanTable>& AnnexK() {
  static const std::map<std::pair<int, int>, HuffmanTable> tables = {
      // (class, id): class 0 = DC, 1 = AC; id 0 = luminance, 1 = chrominance.
      {{0, 0},
       {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
      {{0, 1},
       {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
      {{1, 0},
       {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
        AcSymbols({0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13,
                   0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42,
                   0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a,
                   0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35,
                   0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a,
                   0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67,
                   0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83, 0x84,
                   0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98,
                   0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3,
                   0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7,
                   0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1,
                   0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4,
                   0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa})}},
      {{1, 1},
       {{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
        AcSymbols({0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51,
                   0x07, 0x61, 0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1,
                   0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24,
                   0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a,
                   0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
                   0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66,
                   0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82,
                   0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96,
                   0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa,
                   0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5,
                   0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9,
                   0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4,
                   0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa})}},
  };
  return tables;
}

// Names a marker by four hex digits: 0xDA gives "FFDA".
std::string Hex(std::uint8_t b) {
  static const char* digits = "0123456789ABCDEF";
  return std::string("FF") + digits[b >> 4] + digits[b & 15];
}

// Big-endian 16-bit value at `at`: bytes 0x00 0x43 give 67. The caller must make sure both bytes
// exist.
int Be16(const Bytes& b, std::size_t at) {
  return (b[at] << 8) | b[at + 1];
}

// Walks the file once, marker by marker, and checks each segment's body as it goes, while
// recording the marker order and how often each table appears. Order and table counts are judged
// after the walk. Problems accumulate, so one run reports every deviation found. It holds a
// reference, so the file must outlive it.
class Checker {
 public:
  explicit Checker(const Bytes& file) : f_(file) {}

  std::vector<std::string> run() {
    // Without SOI nothing else is checked: no walk, no order and no table checks.
    if (f_.size() < 4 || f_[0] != 0xFF || f_[1] != kSOI) {
      fail("does not start with SOI");
      return problems_;
    }
    // `at` points at the 0xFF of the next marker throughout the walk.
    std::size_t at = 2;
    while (!ended_) {
      if (at + 2 > f_.size()) {
        fail("ends without EOI");
        break;
      }
      // Outside a scan's entropy data each segment must begin exactly where the last one ended, so
      // any other byte ends the walk.
      if (f_[at] != 0xFF) {
        fail("no marker where one must start, at byte " + std::to_string(at));
        break;
      }
      const std::uint8_t m = f_[at + 1];
      // EOI has no length field, so it is handled before a length is read.
      if (m == kEOI) {
        ended_ = true;
        at += 2;
        order_.push_back(m);
        break;
      }
      // The length counts its own two bytes but not the marker, so a value below 2 is impossible,
      // and the segment spans 2 + length bytes from `at`.
      if (at + 4 > f_.size() || Be16(f_, at + 2) < 2 || at + 2 + Be16(f_, at + 2) > f_.size()) {
        fail("segment " + Hex(m) + " runs past the end of the file");
        break;
      }
      // The body is length - 2 bytes: a length of 67 for one DQT table gives a 65-byte body.
      const std::size_t len = std::size_t(Be16(f_, at + 2));
      const Bytes body(f_.begin() + std::ptrdiff_t(at + 4),
                       f_.begin() + std::ptrdiff_t(at + 2 + len));
      // The marker is recorded before its body is checked, so a rejected segment still shows in
      // the order shape.
      order_.push_back(m);
      // `at` moves past the segment first, because a scan's entropy data starts right after the
      // SOS header.
      at += 2 + len;
      segment(m, body);
      // Entropy-coded data has no length of its own, so it is scanned byte by byte for the next
      // marker.
      if (m == kSOS) {
        at = SkipEntropyData(at);
      }
    }
    // Trailing bytes are reported only when EOI was reached; a walk that broke off has already
    // failed.
    if (ended_ && at != f_.size()) {
      fail(std::to_string(f_.size() - at) + " bytes after EOI");
    }
    // These checks also run after a walk that stopped early, so a cut file also reports the
    // segments and tables it lacks.
    CheckOrder();
    CheckTables();
    return problems_;
  }

 private:
  void fail(std::string what) { problems_.push_back(std::move(what)); }

  void segment(std::uint8_t m, const Bytes& b) {
    switch (m) {
      case kAPP0:
        jfif(b);
        break;
      case kDQT:
        dqt(b);
        break;
      case kSOF0:
        sof0(b);
        break;
      case kDHT:
        dht(b);
        break;
      case kSOS:
        sos(b);
        break;
      // Any other marker fails, including other frame types, APPn and a restart interval segment,
      // and it stays in the order shape as '?'.
      default:
        fail("segment " + Hex(m) + " is not allowed");
    }
  }

  void jfif(const Bytes& b) {
    const Bytes want = {'J', 'F', 'I', 'F', 0, 1, 1, 1, 0, 100, 0, 100, 0, 0};
    // The comparison is of the whole body, so a difference in any field, or an appended thumbnail,
    // fails.
    if (b != want) {
      fail("APP0 is not a JFIF 1.01 header at 100 x 100 dpi without thumbnail");
    }
  }

  void dqt(const Bytes& b) {
    // One DQT segment may hold several tables, each made of one precision-and-id byte and 64
    // one-byte entries, 65 bytes in all.
    for (std::size_t at = 0; at < b.size();) {
      const int precision = b[at] >> 4, id = b[at] & 15;
      // A nonzero high nibble or fewer than 65 bytes left stops reading this segment.
      if (precision != 0 || at + 65 > b.size()) {
        fail("quantisation table " + std::to_string(id) + " is not 8-bit");
        return;
      }
      if (!std::all_of(b.begin() + std::ptrdiff_t(at + 1), b.begin() + std::ptrdiff_t(at + 65),
                       [](std::uint8_t q) { return q == 1; })) {
        fail("quantisation table " + std::to_string(id) + " has an entry other than 1");
      }
      // The table is counted even when its entries differ, so CheckTables judges presence and
      // duplicates apart from content.
      ++quant_tables_[id];
      at += 65;
    }
  }

  void sof0(const Bytes& b) {
    const Bytes want = {8, 0x02, 0x58, 0x03, 0x20, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    // The whole body must match, so a different size, sampling, table choice or number of
    // components fails.
    if (b != want) {
      fail("SOF0 is not 8-bit 800 x 600 with components 1 (2x2, table 0), 2 and 3 (1x1, table 1)");
    }
  }

  void dht(const Bytes& b) {
    // Tables repeat within one segment: a class (high nibble) and id (low nibble) byte, 16 counts,
    // then as many symbols as the counts add up to.
    for (std::size_t at = 0; at < b.size();) {
      const int cls = b[at] >> 4, id = b[at] & 15;
      // The counts are bounds-checked first; the symbols can be checked only once their number is
      // known.
      if (at + 17 > b.size()) {
        fail("DHT is cut short");
        return;
      }
      HuffmanTable t;
      std::size_t n = 0;
      for (int i = 0; i < 16; ++i) {
        t.counts[std::size_t(i)] = b[at + 1 + std::size_t(i)];
        n += b[at + 1 + std::size_t(i)];
      }
      // Counts adding up to 12 need 17 + 12 = 29 bytes from `at`.
      if (at + 17 + n > b.size()) {
        fail("DHT is cut short");
        return;
      }
      t.symbols.assign(b.begin() + std::ptrdiff_t(at + 17),
                       b.begin() + std::ptrdiff_t(at + 17 + n));
      // The lookup uses class and id together, so a DC table with an AC table's id is not confused
      // with it.
      const auto want = AnnexK().find({cls, id});
      if (want == AnnexK().end()) {
        fail("Huffman table of class " + std::to_string(cls) + " id " + std::to_string(id) +
             " is not one of the four standard tables");
      } else if (t.counts != want->second.counts || t.symbols != want->second.symbols) {
        fail("Huffman table of class " + std::to_string(cls) + " id " + std::to_string(id) +
             " differs from the standard table");
      }
      // The table is counted whatever its content; an unknown (class, id) adds a key that makes
      // CheckTables fail as well.
      ++huffman_tables_[{cls, id}];
      at += 17 + n;
    }
  }

  void sos(const Bytes& b) {
    const Bytes want = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
    // The whole body must match: the component order, the table pairs and the spectral values.
    if (b != want) {
      fail("SOS is not one interleaved baseline scan of components 1, 2, 3");
    }
  }

  // Returns where the next marker starts after the entropy-coded data of a scan.
  std::size_t SkipEntropyData(std::size_t at) {
    // `start` is kept so that a scan with no bytes before the next marker is noticed.
    const std::size_t start = at;
    // If the file ends first, `at` stops at its last byte, and the walk then reports a missing
    // EOI.
    while (at + 1 < f_.size()) {
      // 0xFF followed by 0x00 is a stuffed data byte, and 0xFF followed by any other byte is a
      // marker.
      if (f_[at] == 0xFF && f_[at + 1] != 0x00) {
        // Restart markers sit inside the scan, so each one is reported and skipped and the scan
        // goes on.
        if (f_[at + 1] >= 0xD0 && f_[at + 1] <= 0xD7) {
          fail("restart marker in the scan");
          at += 2;
          continue;
        }
        break;
      }
      // A stuffed pair is skipped as two bytes, so its 0x00 is never read as the start of a pair.
      at += f_[at] == 0xFF ? 2 : 1;
    }
    if (at == start) {
      fail("the scan holds no data");
    }
    return at;
  }

  void CheckOrder() {
    // SOI APP0 DQT+ SOF0 DHT+ SOS EOI
    std::string shape;
    // One letter per marker after SOI, in file order; unknown markers become '?'.
    for (std::uint8_t m : order_) {
      shape += m == kAPP0   ? 'A'
               : m == kDQT  ? 'Q'
               : m == kSOF0 ? 'F'
               : m == kDHT  ? 'H'
               : m == kSOS  ? 'S'
               : m == kEOI  ? 'E'
                            : '?';
    }
    // `q` is the first letter after APP0 that is not DQT, and `h` the first after it that is not
    // DHT: "AQQFHHSE" gives q = 3 and h = 6.
    const std::size_t q = shape.find_first_not_of('Q', 1), h = shape.find_first_not_of('H', q + 1);
    // q > 1 needs at least one DQT, h > q + 1 needs at least one DHT, and the tail must be exactly
    // SOS then EOI; the shortest shape that passes is "AQFHSE".
    const bool ok = shape.size() >= 6 && shape[0] == 'A' && q > 1 && q != std::string::npos &&
                    shape[q] == 'F' && h != std::string::npos && h > q + 1 &&
                    shape.substr(h) == "SE";
    if (!ok) {
      fail("segments are not in the order SOI APP0 DQT SOF0 DHT SOS EOI (" + shape + ")");
    }
  }

  void CheckTables() {
    // Ids 0 and 1 must each be counted once; a repeated id counts 2, and any other id adds a key,
    // and either fails.
    if (quant_tables_ != std::map<int, int>{{0, 1}, {1, 1}}) {
      fail("not exactly the quantisation tables 0 and 1, once each");
    }
    // Each of the four (class, id) pairs must be counted exactly once, with no other pair present.
    if (huffman_tables_ !=
        std::map<std::pair<int, int>, int>{{{0, 0}, 1}, {{0, 1}, 1}, {{1, 0}, 1}, {{1, 1}, 1}}) {
      fail("not exactly the four standard Huffman tables, once each");
    }
  }

  const Bytes& f_;
  std::vector<std::string> problems_;
  // Markers in file order after SOI, including rejected ones and the final EOI.
  std::vector<std::uint8_t> order_;
  std::map<int, int> quant_tables_;
  std::map<std::pair<int, int>, int> huffman_tables_;
  // Set only when EOI is reached; the bytes-after-EOI check depends on it.
  bool ended_ = false;
};

}  // namespace

// An empty result means the file matches the format in every checked respect.
std::vector<std::string> FormatDeviations(const std::vector<std::uint8_t>& file) {
  return Checker(file).run();
}

}  // namespace frames
