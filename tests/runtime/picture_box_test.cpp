// `Picture1` draws the latest picture at one picture pixel per screen pixel from its top-left
// corner, never stretched and cut by the window's edge, and repaints once for a burst of them.
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "runtime/image_picture.h"
#include "window_fixture.h"

using quenwick::runtime::ImagePicture;

namespace {

// Gets element `index` of the list that `StoredPictures` decodes once per test program.
// `dynamic_pointer_cast` gives a null pointer when that element is not an `ImagePicture`, and
// `FirstWrongPixel` then expects background everywhere.
std::shared_ptr<const ImagePicture> Stored(int index) {
  return std::dynamic_pointer_cast<const ImagePicture>(
      StoredPictures()[static_cast<std::size_t>(index)]);
}

// Every pixel differs from its neighbours, so any shift or scaling shows.
std::shared_ptr<const ImagePicture> Pattern(QSize size) {
  // RGB32 matches the format each grab is converted to, so pixels compare word for word.
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) {
      // Red repeats every 251 columns and green every 241 rows, and blue counts the 251×241 block.
      // So (0, 0) is (0, 0, 0) while (251, 0) is (0, 0, 20), and pixels a whole block apart still
      // differ.
      image.setPixel(x, y, qRgb(x % 251, y % 241, (x / 251 + y / 241 * 5) * 20));
    }
  }
  return std::make_shared<const ImagePicture>(std::move(image));
}

// The first pixel of `shown` that is not `picture` from the top-left corner, or background
// beyond it; an empty string when there is none.
QString FirstWrongPixel(const QImage& shown, const ImagePicture* picture, QRgb background) {
  // The scan runs row by row, so the pixel reported is the first in reading order.
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      // A picture larger than the grab is checked only where it is on screen. Past a smaller
      // picture's right or bottom edge, the background colour is expected.
      const bool inside =
          picture != nullptr && x < picture->image().width() && y < picture->image().height();
      const QRgb expected = inside ? picture->image().pixel(x, y) : background;
      if (shown.pixel(x, y) != expected) {
        // Colours are printed in hex so the two ARGB words can be read side by side.
        return QString("(%1, %2): %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(shown.pixel(x, y), 0, 16)
            .arg(expected, 0, 16);
      }
    }
  }
  return {};
}

class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
    }
    // Returning false passes each paint on, so the widget still draws while it is counted.
    return false;
  }
};

}  // namespace

class PictureBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void DrawsOnePicturePixelPerScreenPixel_data() {
    QTest::addColumn<std::shared_ptr<const ImagePicture>>("picture");
    QTest::newRow("no picture: background only") << std::shared_ptr<const ImagePicture>();
    QTest::newRow("frame 0") << Stored(0);
    QTest::newRow("frame 2") << Stored(2);
    QTest::newRow("frame 18") << Stored(18);
    QTest::newRow("smaller than the window: not stretched") << Pattern(QSize(100, 50));
    // At 1100×800 the picture is larger than the 799×602 grab, so only its top-left part can
    // appear.
    QTest::newRow("larger than the box: cut by the window's edge") << Pattern(QSize(1100, 800));
  }
  void DrawsOnePicturePixelPerScreenPixel() {
    QFETCH(std::shared_ptr<const ImagePicture>, picture);
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->SetPicture1Picture(picture);
    // `grab()` renders the window into a pixmap. Converting it to RGB32 makes `pixel()` comparable
    // with the pictures.
    const QImage shown = f.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(799, 602));
    // The background expected outside the picture is the window colour of `Picture1`'s palette.
    const QRgb background = f.window->Picture1().palette().window().color().rgb();
    const QString wrong = FirstWrongPixel(shown, picture.get(), background);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
  }

  void PicturesGivenBeforeARepaintMakeOneRepaintOfTheLast() {
    WindowFixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // This lets the paints caused by showing the window finish before the counter is installed, so
    // they are not counted.
    QTest::qWait(100);
    PaintCounter counter;
    f.window->Picture1().installEventFilter(&counter);

    // All three pictures are given without returning to the event loop, so no paint can fall
    // between them.
    for (const int frame : {5, 6, 7}) {
      f.window->SetPicture1Picture(Stored(frame));
    }
    // `QTRY_VERIFY` keeps the event loop running until the first paint arrives.
    QTRY_VERIFY(counter.paints > 0);
    // Waiting on after the first paint gives a second repaint time to show up in the count.
    QTest::qWait(100);
    QCOMPARE(counter.paints, 1);

    // This grabs from the screen rather than rendering the widget again, so it checks what the one
    // paint left there.
    const QImage on_screen = f.window->screen()->grabWindow(f.window->winId()).toImage();
    // Only 799×600 is compared: the window's 799 columns, and the 600 rows the 800×600 picture
    // covers.
    const QImage expected = Stored(7)->image().copy(0, 0, 799, 600);
    QCOMPARE(on_screen.copy(0, 0, 799, 600).convertToFormat(QImage::Format_RGB32), expected);
  }
};

QTEST_MAIN(PictureBoxTest)
#include "picture_box_test.moc"
