// Parallel decoding of the stored pictures. Fresh memory costs a page fault per 4 KiB on first
// touch, more than the decoding itself, so all pictures are decoded in place into one block
// advised for huge pages; one worker per usable core takes the next undecoded picture.
#include "runtime/picture_decoding.h"

#include <sched.h>
#include <sys/mman.h>

#include <QImageReader>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/image_picture.h"

namespace quenwick::runtime {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// The screen's native format: drawing it is a plain copy of rows.
constexpr QImage::Format kDrawFormat = QImage::Format_RGB32;
constexpr int kBytesPerPixel = 4;

// The pixel memory of all the pictures, freed when the last image that lies in it goes.
class PixelBlock {
 public:
  explicit PixelBlock(std::size_t bytes) {
    const std::size_t size =
        (std::max<std::size_t>(bytes, 1) + kHugePage - 1) / kHugePage * kHugePage;
    data_ = static_cast<uchar*>(std::aligned_alloc(kHugePage, size));
    if (data_ == nullptr) {
      throw std::bad_alloc();
    }
    // Advice only: where huge pages are not to be had, the block works as it is.
    madvise(data_, size, MADV_HUGEPAGE);
  }
  ~PixelBlock() { std::free(data_); }
  PixelBlock(const PixelBlock&) = delete;
  PixelBlock& operator=(const PixelBlock&) = delete;

  uchar* data() const { return data_; }

 private:
  uchar* data_;
};

// An image over `pixels`, which keeps `block` alive as long as the image's data lives.
QImage ImageIn(const std::shared_ptr<PixelBlock>& block, uchar* pixels, QSize size) {
  auto* holder = new std::shared_ptr<PixelBlock>(block);
  return QImage(
      pixels, size.width(), size.height(), size.width() * kBytesPerPixel, kDrawFormat,
      [](void* info) { delete static_cast<std::shared_ptr<PixelBlock>*>(info); }, holder);
}

struct Job {
  QString path;
  QSize size;
  QImage image;
  std::string error;
};

std::string DecodeError(std::string_view resource_path, const QImageReader& reader) {
  return "cannot decode picture " + std::string(resource_path) + ": " +
         reader.errorString().toStdString();
}

// The cores this process may run on, which a CPU affinity mask can make fewer than the machine's.
std::size_t UsableCores() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0) {
    return static_cast<std::size_t>(CPU_COUNT(&cores));
  }
  return std::thread::hardware_concurrency();
}

void Decode(Job& job, std::string_view resource_path) {
  QImageReader reader(job.path);
  // Reads into the image given when its size and format fit, else into new memory.
  if (!reader.read(&job.image)) {
    job.error = DecodeError(resource_path, reader);
    return;
  }
  if (job.image.format() != kDrawFormat) {
    job.image.convertTo(kDrawFormat);
  }
}

}  // namespace

std::vector<PictureRef> DecodePictures(std::span<const std::string_view> resource_paths) {
  if (resource_paths.empty()) {
    return {};
  }
  std::vector<Job> jobs(resource_paths.size());
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    jobs[i].path = QString::fromUtf8(resource_paths[i].data(), std::ssize(resource_paths[i]));
    const QImageReader reader(jobs[i].path);
    jobs[i].size = reader.size();
    if (!jobs[i].size.isValid()) {
      throw std::runtime_error(DecodeError(resource_paths[i], reader));
    }
    bytes +=
        std::size_t(jobs[i].size.width()) * std::size_t(jobs[i].size.height()) * kBytesPerPixel;
  }

  const auto block = std::make_shared<PixelBlock>(bytes);
  uchar* next_pixels = block->data();
  for (Job& job : jobs) {
    job.image = ImageIn(block, next_pixels, job.size);
    next_pixels += job.image.sizeInBytes();
  }

  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      Decode(jobs[i], resource_paths[i]);
    }
  };
  const std::size_t workers = std::clamp<std::size_t>(UsableCores(), 1, jobs.size());
  {
    std::vector<std::jthread> threads;
    for (std::size_t w = 1; w < workers; ++w) {
      threads.emplace_back(work);
    }
    work();
  }

  std::vector<PictureRef> pictures;
  pictures.reserve(jobs.size());
  for (Job& job : jobs) {
    if (!job.error.empty()) {
      throw std::runtime_error(job.error);
    }
    pictures.push_back(std::make_shared<const ImagePicture>(std::move(job.image)));
  }
  return pictures;
}

}  // namespace quenwick::runtime
