// Decoding of the stored JPEG pictures beside the toolkit's start: worker threads, started
// before the application object exists, decode all pictures into one block of pixels, and the
// window waits for them only when it is built. No Qt here: the workers never touch the toolkit.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quenwick::runtime {

// The pixel memory of all the pictures.
class PixelBlock;

// One decoded picture: rows of packed 32-bit words 0xffRRGGBB, the screen's native format.
struct DecodedPicture {
  unsigned char* pixels;
  int width;
  int height;
};

// Workers beside the thread that starts the toolkit: one per usable core, as that thread spends
// much of the start waiting for the X server.
std::size_t WorkersBesideTheToolkit();

class PictureDecoding {
 public:
  // Starts `workers` threads decoding the pictures, or as many as the system lets start while
  // leaving the toolkit room for its own (perhaps none). The calling thread only starts the
  // first; that one reads the pictures' sizes from their headers, reserves the pixels of all of
  // them and starts the others.
  explicit PictureDecoding(std::span<const std::span<const unsigned char>> pictures,
                           std::size_t workers = WorkersBesideTheToolkit());
  ~PictureDecoding();
  PictureDecoding(const PictureDecoding&) = delete;
  PictureDecoding& operator=(const PictureDecoding&) = delete;

  // Decodes on this thread what no worker has taken, waits for the workers, and decodes here
  // again any picture a worker could not (a thread may lack memory that this one has). One
  // decoded picture per stored one, in their order. Throws std::runtime_error naming the first
  // picture that cannot be decoded. Call once.
  std::vector<DecodedPicture> Finish();

  // Holds the pixels of the decoded pictures alive.
  std::shared_ptr<PixelBlock> Block() const { return block_; }

 private:
  struct Slot {
    std::span<const unsigned char> jpeg;
    DecodedPicture picture{};
    std::string error;
  };

  static void* RunFirstWorker(void* decoding);
  static void* RunWorker(void* decoding);
  // Reads the sizes and gives each picture its place in one block of pixels.
  void LayOut();
  // Decodes the pictures not yet taken, one at a time, until none is left.
  void DecodeUntaken();

  std::vector<Slot> slots_;
  std::shared_ptr<PixelBlock> block_;
  std::string block_error_;
  std::atomic<bool> laid_out_{false};
  std::atomic<std::size_t> next_{0};
  std::size_t workers_;
  // The first worker, which waits for the others it started.
  std::optional<pthread_t> first_worker_;
};

}  // namespace quenwick::runtime
