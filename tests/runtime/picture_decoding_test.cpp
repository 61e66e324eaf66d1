// The stored pictures decode to the frame files as the toolkit's own reader decodes them,
// element i to frame i, ready to draw, however many workers share the decoding.
#include <QTest>
#include <algorithm>
#include <array>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "resources/window_description.h"
#include "runtime/image1_pictures.h"
#include "runtime/image_picture.h"
#include "runtime/picture_decoding.h"
#include "window/frame_count.h"

using quenwick::PictureRef;
using quenwick::description::kQuenwickValve;
using quenwick::runtime::Image1Pictures;
using quenwick::runtime::ImagePicture;
using quenwick::runtime::PictureDecoding;
using Bytes = std::span<const unsigned char>;

namespace {

// The reference `dynamic_cast` throws `std::bad_cast` on any other picture type, so a wrong type
// fails the test instead of giving a null image.
const QImage& ImageOf(const PictureRef& picture) {
  return dynamic_cast<const ImagePicture&>(*picture).image();
}

// The decoding object is destroyed on return while the pictures are returned.
// `APictureKeepsItsPixelsAlive` relies on this.
std::vector<PictureRef> Decode(std::span<const Bytes> stored, std::size_t workers) {
  PictureDecoding decoding(stored, workers);
  return Image1Pictures(decoding);
}

// These are the worker counts shared by the two data-driven tests that call this.
void AddWorkerRows() {
  QTest::addColumn<std::size_t>("workers");
  QTest::newRow("no worker: all on the waiting thread") << std::size_t{0};
  QTest::newRow("one worker") << std::size_t{1};
  QTest::newRow("one worker per core") << quenwick::runtime::WorkersBesideTheToolkit();
  // Forty workers is more than there are stored pictures, so some workers get nothing to decode.
  QTest::newRow("more workers than pictures") << std::size_t{40};
}

}  // namespace

class PictureDecodingTest : public QObject {
  Q_OBJECT

 private slots:
  void EachElementHoldsTheFrameOfItsIndex_data() { AddWorkerRows(); }
  void EachElementHoldsTheFrameOfItsIndex() {
    QFETCH(std::size_t, workers);
    const auto pictures = Decode(kQuenwickValve.image1, workers);
    // There must be exactly one picture per frame, in frame order.
    QCOMPARE(pictures.size(), std::size_t{quenwick::kFrameCount});
    for (int i = 0; i < quenwick::kFrameCount; ++i) {
      const QImage& image = ImageOf(pictures[std::size_t(i)]);
      // The index is padded to two digits, so i = 7 reads "frame07.jpg".
      const QString file = QString(QUENWICK_FRAMES "/frame%1.jpg").arg(i, 2, 10, QChar('0'));
      // The reference is the toolkit reader's own decoding of the frame file, converted to RGB32
      // so `==` compares like with like.
      const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
      QVERIFY2(!expected.isNull(), qPrintable(file));
      QCOMPARE(image.format(), QImage::Format_RGB32);
      QCOMPARE(image.size(), QSize(800, 600));
      QVERIFY2(image == expected, qPrintable(file));
      // Equality of RGB32 images ignores the top byte, which the format requires to be 0xff.
      const auto* words = reinterpret_cast<const QRgb*>(image.constBits());
      QVERIFY2(std::all_of(words, words + 800 * 600, [](QRgb word) { return qAlpha(word) == 255; }),
               qPrintable(file));
    }
  }

  // Decoded in place, one after another in one block: no picture was copied or reallocated.
  void ThePicturesLieSideBySideInOneBlock_data() { AddWorkerRows(); }
  void ThePicturesLieSideBySideInOneBlock() {
    QFETCH(std::size_t, workers);
    const auto pictures = Decode(kQuenwickValve.image1, workers);
    // Each picture must start exactly where the one before ends, for example 800 × 600 × 4 =
    // 1,920,000 bytes after it.
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      const QImage& before = ImageOf(pictures[i - 1]);
      QCOMPARE(ImageOf(pictures[i]).constBits(), before.constBits() + before.sizeInBytes());
    }
  }

  // The pixels outlive the decoding and every picture but the last one held.
  void APictureKeepsItsPixelsAlive() {
    PictureRef kept;
    {
      // The inner scope destroys both the vector and the decoding before the pixels are read.
      const auto pictures = Decode(kQuenwickValve.image1, 2);
      // Copying the `PictureRef` keeps element 18 alone once the rest are released.
      kept = pictures[18];
    }
    const QImage expected =
        QImage(QUENWICK_FRAMES "/frame18.jpg").convertToFormat(QImage::Format_RGB32);
    // This compares pixels read after everything else was released.
    QVERIFY(ImageOf(kept) == expected);
  }

  void APictureThatCannotBeDecodedIsNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::size_t>("workers");
    QTest::addColumn<QString>("why");
    // Builds a damaged picture from the first `length` bytes of stored element 1.
    const auto frame = [](std::size_t length) {
      return QByteArray(reinterpret_cast<const char*>(kQuenwickValve.image1[1].data()),
                        qsizetype(length));
    };
    // `contains("")` holds for any message, so for empty input only the prefix and the single line
    // are checked.
    QTest::newRow("empty") << QByteArray() << std::size_t{2} << "";
    QTest::newRow("not a JPEG") << QByteArray("<!-- not a picture -->") << std::size_t{2}
                                << "Not a JPEG file";
    // 700 bytes of frame 1 with zero workers, so the failure happens on the waiting thread.
    QTest::newRow("header only, on the waiting thread")
        << frame(700) << std::size_t{0} << "Premature end of JPEG file";
    // Half of frame 1 decoded by three workers, so the failure comes from a worker.
    QTest::newRow("cut short, on workers") << frame(kQuenwickValve.image1[1].size() / 2)
                                           << std::size_t{3} << "Premature end of JPEG file";
  }
  void APictureThatCannotBeDecodedIsNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(std::size_t, workers);
    QFETCH(QString, why);
    // The bad bytes sit at index 1 between two good pictures, so the error must name element 1 and
    // not a neighbour.
    const std::array<Bytes, 3> stored{
        kQuenwickValve.image1[0],
        Bytes(reinterpret_cast<const unsigned char*>(bytes.constData()), std::size_t(bytes.size())),
        kQuenwickValve.image1[2]};
    try {
      Decode(stored, workers);
      // Reaching this line means `Decode` threw nothing.
      QFAIL("no error");
    } catch (const std::runtime_error& error) {
      const QString what = error.what();
      QVERIFY2(what.startsWith("cannot decode the picture of Image1(1): "), error.what());
      QVERIFY2(what.contains(why), error.what());
      // The message must be a single line.
      QVERIFY2(!what.contains('\n'), error.what());
    }
  }
};

QTEST_MAIN(PictureDecodingTest)
#include "picture_decoding_test.moc"
