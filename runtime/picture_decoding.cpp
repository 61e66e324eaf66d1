// Parallel decoding with libjpeg-turbo straight into the pixels the window draws. Fresh memory
// costs a page fault per 4 KiB on first touch, here half as long again as the decoding into it,
// so all pictures are decoded in place into one block advised for huge pages; each worker takes
// the next undecoded picture.
#include "runtime/picture_decoding.h"

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "runtime/thread_room.h"

namespace quenwick::runtime {

class PixelBlock {
 public:
  // Null data() when the memory is not to be had.
  explicit PixelBlock(std::size_t bytes) {
    size_ = (std::max<std::size_t>(bytes, 1) + kHugePage - 1) / kHugePage * kHugePage;
    data_ = static_cast<unsigned char*>(std::aligned_alloc(kHugePage, size_));
    if (data_ != nullptr) {
      // Advice only: where huge pages are not to be had, the block works as it is.
      madvise(data_, size_, MADV_HUGEPAGE);
    }
  }
  ~PixelBlock() { std::free(data_); }
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  unsigned char* data() const { return data_; }

 private:
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;
  std::size_t size_;
  unsigned char* data_;
};

namespace {

constexpr int kBytesPerPixel = 4;
// 0xffRRGGBB as a word in memory; libjpeg-turbo sets the alpha byte to 0xff.
constexpr TJPF kPixelFormat = std::endian::native == std::endian::little ? TJPF_BGRA : TJPF_ARGB;
// The workers run libjpeg only, which needs little stack: a small one leaves the address space
// to the toolkit where it is limited.
constexpr std::size_t kWorkerStack = std::size_t{512} << 10;
// The threads the toolkit starts while the workers may still run: its X event reader and its
// D-Bus connection. It cannot run without them, so the workers leave room for them where the
// user's limit on threads is close.
constexpr std::size_t kToolkitThreads = 2;

// One libjpeg-turbo decompressor, used by one thread.
class JpegDecoder {
 public:
  JpegDecoder() : handle_(tjInitDecompress()) {}
  ~JpegDecoder() {
    if (handle_ != nullptr) {
      tjDestroy(handle_);
    }
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  // Fills in the picture's size; false with `error` set when the header cannot be read.
  bool ReadSize(std::span<const unsigned char> jpeg, DecodedPicture& picture, std::string& error) {
    int subsampling = 0;
    int colorspace = 0;
    if (handle_ == nullptr) {
      error = kNoDecoder;
      return false;
    }
    if (tjDecompressHeader3(handle_, jpeg.data(), jpeg.size(), &picture.width, &picture.height,
                            &subsampling, &colorspace) != 0) {
      error = tjGetErrorStr2(handle_);
      return false;
    }
    return true;
  }

  // Decodes into the picture's pixels; false with `error` set when it cannot, also where the
  // data is damaged but decodable (a warning): the picture would not be the one stored.
  bool Decode(std::span<const unsigned char> jpeg, const DecodedPicture& picture,
              std::string& error) {
    if (handle_ == nullptr) {
      error = kNoDecoder;
      return false;
    }
    if (tjDecompress2(handle_, jpeg.data(), jpeg.size(), picture.pixels, picture.width,
                      picture.width * kBytesPerPixel, picture.height, kPixelFormat, 0) != 0) {
      error = tjGetErrorStr2(handle_);
      return false;
    }
    return true;
  }

 private:
  static constexpr const char* kNoDecoder = "cannot start the JPEG decoder";
  tjhandle handle_;
};

// The cores this process may run on, which a CPU affinity mask can make fewer than the machine's.
std::size_t UsableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
  return std::thread::hardware_concurrency();
}

std::size_t PixelBytes(const DecodedPicture& picture) {
  return std::size_t(picture.width) * std::size_t(picture.height) * kBytesPerPixel;
}

// Starts a thread with the small stack; false when the system refuses one.
bool StartThread(pthread_t* thread, void* (*run)(void*), void* argument) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  const bool started = pthread_attr_setstacksize(&attributes, kWorkerStack) == 0 &&
                       pthread_create(thread, &attributes, run, argument) == 0;
  pthread_attr_destroy(&attributes);
  return started;
}

std::size_t RoomBesideTheToolkit() {
  const std::size_t room = RoomForThreads();
  return room > kToolkitThreads ? room - kToolkitThreads : 0;
}

}  // namespace

std::size_t WorkersBesideTheToolkit() {
  return std::max<std::size_t>(UsableCores(), 1);
}

PictureDecoding::PictureDecoding(std::span<const std::span<const unsigned char>> pictures,
                                 std::size_t workers)
    : slots_(pictures.size()),
      workers_(std::min({workers, pictures.size(), RoomBesideTheToolkit()})) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].jpeg = pictures[i];
  }
  if (workers_ == 0) {
    return;
  }
  // One heap for all threads: a heap of its own per thread reserves 64 MiB of address space,
  // which the toolkit needs where the address space is limited (ulimit -v).
  mallopt(M_ARENA_MAX, 1);
  pthread_t thread{};
  if (StartThread(&thread, &PictureDecoding::RunFirstWorker, this)) {
    first_worker_ = thread;
  }
}

PictureDecoding::~PictureDecoding() {
  next_ = slots_.size();
  if (first_worker_) {
    pthread_join(*first_worker_, nullptr);
  }
}

void PictureDecoding::LayOut() {
  std::size_t bytes = 0;
  {
    JpegDecoder decoder;
    for (Slot& slot : slots_) {
      if (decoder.ReadSize(slot.jpeg, slot.picture, slot.error)) {
        bytes += PixelBytes(slot.picture);
      }
    }
  }
  block_ = std::make_shared<PixelBlock>(bytes);
  if (block_->data() == nullptr) {
    block_error_ = "no memory for the decoded pictures (" + std::to_string(bytes >> 20) + " MiB)";
    next_ = slots_.size();
    return;
  }
  unsigned char* next_pixels = block_->data();
  for (Slot& slot : slots_) {
    if (slot.error.empty()) {
      slot.picture.pixels = next_pixels;
      next_pixels += PixelBytes(slot.picture);
    }
  }
}

void* PictureDecoding::RunFirstWorker(void* decoding) {
  auto& self = *static_cast<PictureDecoding*>(decoding);
  self.LayOut();
  self.laid_out_.store(true, std::memory_order_release);
  self.laid_out_.notify_all();

  std::vector<pthread_t> others;
  while (others.size() + 1 < self.workers_ && self.block_error_.empty()) {
    pthread_t thread{};
    // A worker that cannot start leaves its share to the others and to Finish().
    if (!StartThread(&thread, &PictureDecoding::RunWorker, decoding)) {
      break;
    }
    others.push_back(thread);
  }
  self.DecodeUntaken();
  for (const pthread_t thread : others) {
    pthread_join(thread, nullptr);
  }
  return nullptr;
}

void* PictureDecoding::RunWorker(void* decoding) {
  static_cast<PictureDecoding*>(decoding)->DecodeUntaken();
  return nullptr;
}

void PictureDecoding::DecodeUntaken() {
  JpegDecoder decoder;
  for (std::size_t i = next_++; i < slots_.size(); i = next_++) {
    Slot& slot = slots_[i];
    if (slot.picture.pixels != nullptr) {
      decoder.Decode(slot.jpeg, slot.picture, slot.error);
    }
  }
}

std::vector<DecodedPicture> PictureDecoding::Finish() {
  if (first_worker_) {
    laid_out_.wait(false, std::memory_order_acquire);
  } else {
    LayOut();
  }
  DecodeUntaken();
  if (first_worker_) {
    pthread_join(*first_worker_, nullptr);
    first_worker_.reset();
  }
  if (!block_error_.empty()) {
    throw std::runtime_error(block_error_);
  }

  std::vector<DecodedPicture> decoded;
  decoded.reserve(slots_.size());
  JpegDecoder decoder;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.error.empty() && slot.picture.pixels != nullptr) {
      slot.error.clear();
      decoder.Decode(slot.jpeg, slot.picture, slot.error);
    }
    if (!slot.error.empty()) {
      throw std::runtime_error("cannot decode the picture of Image1(" + std::to_string(i) +
                               "): " + slot.error);
    }
    decoded.push_back(slot.picture);
  }
  return decoded;
}

}  // namespace quenwick::runtime
