// Converts the binary PPM that POV-Ray writes into a frame picture JPEG, in the one format that
// all frame pictures share: baseline, JFIF 1.01 at 100 x 100 dpi, YCbCr 4:2:0, all-1
// quantisation tables, the standard Huffman tables, one interleaved scan and nothing else.
// Usage: ppm-to-jpeg <in.ppm> <out.jpg>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// Reads the next header token of a PPM, skipping whitespace and comments.
bool ReadToken(std::istream& in, std::string& token) {
  token.clear();
  int c;
  while ((c = in.get()) != EOF) {
    if (c == '#') {
      while ((c = in.get()) != EOF && c != '\n') {
      }
    } else if (!std::isspace(c)) {
      token.push_back(char(c));
      break;
    }
  }
  while ((c = in.peek()) != EOF && !std::isspace(c)) {
    token.push_back(char(in.get()));
  }
  return !token.empty();
}

bool ReadPpm(const char* path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  std::string magic, w, h, maxval;
  if (!ReadToken(in, magic) || magic != "P6" || !ReadToken(in, w) || !ReadToken(in, h) ||
      !ReadToken(in, maxval) || maxval != "255") {
    return false;
  }
  in.get();  // the single whitespace byte before the samples
  image.width = std::stoi(w);
  image.height = std::stoi(h);
  image.rgb.resize(std::size_t(image.width) * image.height * 3);
  in.read(reinterpret_cast<char*>(image.rgb.data()), std::streamsize(image.rgb.size()));
  return in.gcount() == std::streamsize(image.rgb.size());
}

bool WriteJpeg(const char* path, Image& image) {
  FILE* out = std::fopen(path, "wb");
  if (out == nullptr) {
    return false;
  }
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);

  cinfo.image_width = JDIMENSION(image.width);
  cinfo.image_height = JDIMENSION(image.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, JCS_YCbCr);

  // Every quantiser 1: table 0 for Y, table 1 shared by Cb and Cr.
  unsigned int ones[DCTSIZE2];
  for (unsigned int& q : ones) {
    q = 1;
  }
  jpeg_add_quant_table(&cinfo, 0, ones, 100, TRUE);
  jpeg_add_quant_table(&cinfo, 1, ones, 100, TRUE);
  const int sampling[3] = {2, 1, 1};
  const int table[3] = {0, 1, 1};
  for (int c = 0; c < 3; ++c) {
    cinfo.comp_info[c].component_id = c + 1;
    cinfo.comp_info[c].h_samp_factor = sampling[c];
    cinfo.comp_info[c].v_samp_factor = sampling[c];
    cinfo.comp_info[c].quant_tbl_no = table[c];
    cinfo.comp_info[c].dc_tbl_no = table[c];
    cinfo.comp_info[c].ac_tbl_no = table[c];
  }

  cinfo.optimize_coding = FALSE;
  cinfo.arith_code = FALSE;
  cinfo.restart_interval = 0;
  cinfo.restart_in_rows = 0;
  cinfo.smoothing_factor = 0;
  cinfo.dct_method = JDCT_ISLOW;
  cinfo.write_JFIF_header = TRUE;
  cinfo.JFIF_major_version = 1;
  cinfo.JFIF_minor_version = 1;
  cinfo.density_unit = 1;  // dots per inch
  cinfo.X_density = 100;
  cinfo.Y_density = 100;
  cinfo.write_Adobe_marker = FALSE;

  jpeg_start_compress(&cinfo, TRUE);
  const std::size_t stride = std::size_t(image.width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = image.rgb.data() + cinfo.next_scanline * stride;
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ppm-to-jpeg <in.ppm> <out.jpg>\n");
    return 2;
  }
  Image image;
  if (!ReadPpm(argv[1], image)) {
    std::fprintf(stderr, "ppm-to-jpeg: %s is not an 8-bit binary PPM\n", argv[1]);
    return 1;
  }
  if (!WriteJpeg(argv[2], image)) {
    std::fprintf(stderr, "ppm-to-jpeg: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
