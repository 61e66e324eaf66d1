// The stored pictures decode to the frame files, element i to frame i, ready to draw.
#include <QTest>
#include <stdexcept>
#include <string_view>

#include "resources/window_description.h"
#include "runtime/image_picture.h"
#include "runtime/picture_decoding.h"
#include "window/frame_count.h"

using quenwick::runtime::DecodePictures;
using quenwick::runtime::ImagePicture;

class PictureDecodingTest : public QObject {
  Q_OBJECT

 private slots:
  void EachElementHoldsTheFrameOfItsIndex() {
    const auto pictures = DecodePictures(quenwick::description::kQuenwickValve.image1);
    QCOMPARE(pictures.size(), std::size_t{quenwick::kFrameCount});
    for (int i = 0; i < quenwick::kFrameCount; ++i) {
      const auto* picture = dynamic_cast<const ImagePicture*>(pictures[std::size_t(i)].get());
      QVERIFY(picture != nullptr);
      QCOMPARE(picture->image().size(), QSize(800, 600));
      QCOMPARE(picture->image().format(), QImage::Format_RGB32);
      const QString file = QString(QUENWICK_FRAMES "/frame%1.jpg").arg(i, 2, 10, QChar('0'));
      const QImage expected = QImage(file).convertToFormat(QImage::Format_RGB32);
      QVERIFY2(!expected.isNull(), qPrintable(file));
      QVERIFY2(picture->image() == expected, qPrintable(file));
    }
  }

  // Decoded in place, one after another in one block: no picture was copied or reallocated.
  void ThePicturesLieSideBySideInOneBlock() {
    const auto pictures = DecodePictures(quenwick::description::kQuenwickValve.image1);
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      const QImage& before = static_cast<const ImagePicture&>(*pictures[i - 1]).image();
      const QImage& image = static_cast<const ImagePicture&>(*pictures[i]).image();
      QCOMPARE(image.constBits(), before.constBits() + before.sizeInBytes());
    }
  }

  void APictureThatCannotBeDecodedIsNamed_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << ":/frames/missing.jpg";
    QTest::newRow("not a picture") << QUENWICK_FRAMES "/../window_description.h";
  }
  void APictureThatCannotBeDecodedIsNamed() {
    QFETCH(QString, path);
    const std::string bad = path.toStdString();
    const std::string_view paths[] = {":/frames/frame00.jpg", bad};
    try {
      DecodePictures(paths);
      QFAIL("no error");
    } catch (const std::runtime_error& error) {
      QVERIFY2(std::string_view(error.what()).find(bad) != std::string_view::npos, error.what());
    }
  }
};

QTEST_MAIN(PictureDecodingTest)
#include "picture_decoding_test.moc"
