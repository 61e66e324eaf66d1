// The window built from its description, each event reaching its handler with the right
// arguments, the services the handlers call, and errors that leave a handler.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <iostream>
#include <stdexcept>

#include "resources/window_description.h"
#include "runtime/error_report.h"
#include "runtime/image_picture.h"
#include "window/quenwick_valve.h"
#include "window_fixture.h"

using quenwick::PictureRef;
using quenwick::Status;
using quenwick::runtime::FormWindow;
using Log = std::vector<std::string>;

namespace {

// What a person does with the mouse, as a test row spells it.
enum class Gesture { kLeftClick, kLeftDoubleClick, kRightClick, kRightDoubleClick, kDragOut };

// Absolute tolerance of 1e-5, wide enough for the float rounding of the reported position.
bool Near(float actual, double expected) {
  return std::abs(actual - expected) < 1e-5;
}

// A pointer movement to `pixel` of the window, with the buttons that QTest holds down. QTest's
// own mouseMove takes the point (0, 0) for "the middle of the window".
void MovePointer(QWindow* window, QPoint pixel) {
  // Advances QTest's shared timestamp, so this move counts as later than the previous QTest event
  // and QTest's next event comes after it.
  QTest::lastMouseTimestamp += 1;
  // qtestMouseButtons carries the buttons that an earlier QTest::mousePress left held, so the move
  // reports them.
  qt_handleMouseEvent(window, pixel, window->mapToGlobal(pixel), QTestPrivate::qtestMouseButtons,
                      Qt::NoButton, QEvent::MouseMove, {}, QTest::lastMouseTimestamp);
  // Delivers the event now, so the handler has run by the time this returns.
  QCoreApplication::processEvents();
}

}  // namespace

class FormWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void BuiltFromTheDescription() {
    WindowFixture f;
    FormWindow& w = *f.window;
    // The caption's spacing is part of the description, so each run of blanks is counted exactly.
    const QString caption = QString(16, ' ') + "KVE RC" + QString(4, ' ') + "Connecting-Rod-Valve" +
                            QString(12, ' ') + "scavenging-ratio: 1.26" + QString(37, ' ') +
                            "Use: mouse , . /" + QString(5, ' ') + "ESC to Quit";
    QCOMPARE(w.windowTitle(), caption);
    // The window is smaller than the 1017 x 745 picture box, so part of the box lies outside the
    // visible area.
    QCOMPARE(w.size(), QSize(799, 602));
    QCOMPARE(w.Picture1().geometry(), QRect(0, 0, 1017, 745));
    // Exact float comparisons: the scale must come through unrounded.
    QCOMPARE(w.Picture1().Scale().width_units, 14.955003f);
    QCOMPARE(w.Picture1().Scale().height_units, 14.925012f);
    QCOMPARE(w.Timer1().Period(), std::chrono::milliseconds(500));
    // No picture is shown until a handler sets one.
    QVERIFY(w.Picture1().picture() == nullptr);

    QVERIFY(f.ShowAndActivate());
    // Showing and activating gives Picture1 the keyboard focus, so key events sent to the window
    // reach it.
    QCOMPARE(QApplication::focusWidget(), &w.Picture1());
  }

  void Image1HoldsEachStoredPictureByIndex() {
    WindowFixture f;
    // Each index from 0 to kFrameCount - 1 returns the very PictureRef stored at that index,
    // compared by pointer.
    for (std::int16_t i = 0; i < quenwick::kFrameCount; ++i) {
      PictureRef picture;
      QCOMPARE(f.window->Image1ElementPicture(i, picture), Status::kOk);
      QVERIFY(picture == StoredPictures()[static_cast<std::size_t>(i)]);
    }
    // An index below zero, one past the last index and the largest int16 all fail and leave the
    // reference null.
    for (const int missing : {-1, quenwick::kFrameCount, 32767}) {
      PictureRef picture;
      QCOMPARE(f.window->Image1ElementPicture(static_cast<std::int16_t>(missing), picture),
               Status::kFailed);
      QVERIFY(picture == nullptr);
    }
  }

  void Picture1SharesThePictureItIsGiven() {
    WindowFixture f;
    const PictureRef& stored = StoredPictures()[7];
    QCOMPARE(f.window->SetPicture1Picture(stored), Status::kOk);
    // The same shared object is held, and constBits shows the pixel buffer is the stored one as
    // well.
    QVERIFY(f.window->Picture1().picture() == stored);
    const auto& image = static_cast<const quenwick::runtime::ImagePicture&>(*stored).image();
    QCOMPARE(f.window->Picture1().picture()->image().constBits(), image.constBits());

    // A Picture that is not an ImagePicture is refused, and the picture already set stays.
    const PictureRef foreign = std::make_shared<const quenwick::Picture>();
    QCOMPARE(f.window->SetPicture1Picture(foreign), Status::kFailed);
    QVERIFY(f.window->Picture1().picture() == stored);

    // nullptr is accepted and clears the box.
    QCOMPARE(f.window->SetPicture1Picture(nullptr), Status::kOk);
    QVERIFY(f.window->Picture1().picture() == nullptr);
  }

  // Activation comes with the first show, not with the focus: the window manager may never
  // give the window the focus.
  void ActivationComesOnceFromTheEventLoop() {
    WindowFixture f;
    f.window->ShowForm();
    // Nothing is logged during ShowForm itself: Activate arrives later, through the event loop.
    QVERIFY(f.events.log.empty());
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTRY_COMPARE(f.events.log, Log{"Activate"});

    // Another window taking activation and then giving it back must not log a second Activate.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // Runs any event still pending before the log is compared.
    QCoreApplication::processEvents();
    QCOMPARE(f.events.log, Log{"Activate"});

    // Nor when it is shown again.
    f.window->hide();
    // After hide, showing the window again also adds nothing.
    f.window->ShowForm();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QCoreApplication::processEvents();
    QCOMPARE(f.events.log, Log{"Activate"});
  }

  void LettingPendingEventsRunHandlesThemInsideTheCaller() {
    WindowFixture f;
    // The hook runs inside each handler; here, inside OnActivate, it posts a comma key press to
    // Picture1 and runs the pending events.
    f.events.inside = [&f](const std::string& handler) {
      if (handler != "OnActivate") {
        return;
      }
      QCoreApplication::postEvent(&f.window->Picture1(),
                                  new QKeyEvent(QEvent::KeyPress, Qt::Key_Comma, {}, ","));
      f.window->LetPendingEventsRun();
      f.events.log.push_back("returned");
    };
    QVERIFY(f.ShowAndActivate());
    // Key 44 before "returned" shows the posted key was handled during LetPendingEventsRun, nested
    // inside the activation handler.
    QCOMPARE(f.events.log, (Log{"Activate", "Key 44", "returned"}));
  }

  void KeysThatTypeACharacterReachTheKeyHandler_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("repeat");
    QTest::addColumn<Log>("expected");
    const Qt::KeyboardModifiers none;
    QTest::newRow("comma") << int(Qt::Key_Comma) << none << "," << false << Log{"Key 44"};
    QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "\x1b" << false << Log{"Key 27"};
    QTest::newRow("exclamation mark, with Shift")
        << int(Qt::Key_Exclam) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "!" << false
        << Log{"Key 33"};
    QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << false << Log{"Key 97"};
    QTest::newRow("auto-repeat") << int(Qt::Key_Period) << none << "." << true << Log{"Key 46"};
    QTest::newRow("beyond ASCII") << int(Qt::Key_Eacute) << none << QString(QChar(0xE9)) << false
                                  << Log{"Key 233"};
    // The handler gets the character's code as a signed 16-bit number: U+FF0C is 65292, which
    // wraps to 65292 - 65536 = -244.
    QTest::newRow("above 0x7FFF, as a 16-bit signed code")
        << 0 << none << QString(QChar(0xFF0C)) << false << Log{"Key -244"};
    // Keys that type no text, such as Shift, arrows and F1, reach no handler.
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << none << "" << false << Log{};
    QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << false << Log{};
    QTest::newRow("function key") << int(Qt::Key_F1) << none << "" << false << Log{};
  }
  void KeysThatTypeACharacterReachTheKeyHandler() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, repeat);
    QFETCH(Log, expected);
    WindowFixture f;
    QVERIFY(f.ShowAndActivate());
    // Drops the Activate entry so only the key is compared.
    f.events.log.clear();
    QTest::simulateEvent(f.window->windowHandle(), true, key, modifiers, text, repeat);
    // The release is sent too, yet each row expects one entry at most, so releases do not reach
    // the key handler.
    QTest::simulateEvent(f.window->windowHandle(), false, key, modifiers, text, false);
    QCOMPARE(f.events.log, expected);
  }

  // Expected positions are pixels times 14.955003 / 1017 across and 14.925012 / 745 down.
  void PointerMovesArriveInThePictureBoxScale_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("left_held");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("top-left corner") << QPoint(0, 0) << false << 0.0 << 0.0;
    QTest::newRow("about one unit each way") << QPoint(68, 50) << false << 0.99994119 << 1.00167863;
    // The last pixel inside the 799 x 602 window, still scaled by the picture box's size rather
    // than the window's.
    QTest::newRow("last visible pixel") << QPoint(798, 601) << false << 11.7346040 << 12.0401772;
    QTest::newRow("left button held") << QPoint(300, 200) << true << 4.41150525 << 4.00671453;
    // With the button held, the move is still reported outside the box, as negative units.
    QTest::newRow("held and dragged out of the box")
        << QPoint(-30, 20) << true << -0.44115052 << 0.40067145;
  }
  void PointerMovesArriveInThePictureBoxScale() {
    QFETCH(QPoint, pixel);
    QFETCH(bool, left_held);
    QFETCH(double, x);
    QFETCH(double, y);
    WindowFixture f;
    QVERIFY(f.ShowAndActivate());
    QWindow* window = f.window->windowHandle();
    // Starting from (400, 400) makes the tested move a real change of position; the press, when a
    // row wants one, happens there.
    QTest::mouseMove(window, QPoint(400, 400));
    if (left_held) {
      QTest::mousePress(window, Qt::LeftButton, {}, QPoint(400, 400));
    }
    // Clears the moves caused by setup, so exactly the tested move remains.
    f.events.moves.clear();
    MovePointer(window, pixel);
    QCOMPARE(f.events.moves.size(), std::size_t{1});
    const PointerMove move = f.events.moves.front();
    QVERIFY2(Near(move.x, x), qPrintable(QString::number(move.x, 'g', 9)));
    QVERIFY2(Near(move.y, y), qPrintable(QString::number(move.y, 'g', 9)));
    // The buttons field is 1 with the left button held and 0 with none.
    QCOMPARE(move.buttons, std::int16_t(left_held ? 1 : 0));
    if (left_held) {
      // Releases the button so QTest's held-button state does not carry into the next row.
      QTest::mouseRelease(window, Qt::LeftButton, {}, pixel);
    }
  }

  void ClicksAndDoubleClicksAreToldApart_data() {
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<Log>("expected");
    QTest::newRow("left click") << Gesture::kLeftClick << Log{"Click"};
    // On a double click only the first press gives a Click; the right button reaches neither
    // handler, and a press released outside gives no Click.
    QTest::newRow("double click: its second press is no click")
        << Gesture::kLeftDoubleClick << Log{"Click", "DoubleClick"};
    QTest::newRow("right click") << Gesture::kRightClick << Log{};
    QTest::newRow("right double click") << Gesture::kRightDoubleClick << Log{};
    QTest::newRow("press, then release outside the window") << Gesture::kDragOut << Log{};
  }
  void ClicksAndDoubleClicksAreToldApart() {
    QFETCH(Gesture, gesture);
    QFETCH(Log, expected);
    WindowFixture f;
    QVERIFY(f.ShowAndActivate());
    QWindow* window = f.window->windowHandle();
    const QPoint at(300, 200);
    // The pointer moves there before the log is cleared, so this move is not compared.
    QTest::mouseMove(window, at);
    f.events.log.clear();
    switch (gesture) {
      case Gesture::kLeftClick:
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        break;
      case Gesture::kLeftDoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        break;
      case Gesture::kRightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, at);
        break;
      case Gesture::kRightDoubleClick:
        QTest::mouseDClick(window, Qt::RightButton, {}, at);
        break;
      case Gesture::kDragOut:
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseMove(window, QPoint(-40, 200));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(-40, 200));
        break;
    }
    // Gestures can log pointer moves; only click entries are compared.
    std::erase(f.events.log, "Move");
    QCOMPARE(f.events.log, expected);
  }

  void TimerTicksReachTheTickHandler() {
    WindowFixture f;
    // A 1 ms period; QTRY_VERIFY polls until at least five ticks have arrived or its timeout ends.
    QCOMPARE(f.window->SetTimer1Interval(1), Status::kOk);
    QTRY_VERIFY(f.events.ticks >= 5);
  }

  void TimerPeriodsBelowOneMillisecondRunAtOne_data() {
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("runs_at");
    // Zero and negative periods are raised to 1 ms, and Period reports the raised value.
    QTest::newRow("below one: zero") << 0 << 1;
    QTest::newRow("below one: negative") << -7 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("stored period") << 500 << 500;
  }
  void TimerPeriodsBelowOneMillisecondRunAtOne() {
    QFETCH(int, set);
    QFETCH(int, runs_at);
    WindowFixture f;
    QCOMPARE(f.window->SetTimer1Interval(set), Status::kOk);
    QCOMPARE(f.window->Timer1().Period(), std::chrono::milliseconds(runs_at));
  }

  void AnErrorLeavingAHandlerIsReportedAndTheProgramGoesOn_data() {
    QTest::addColumn<QString>("handler");
    // One row for each handler the window calls.
    for (const char* handler : {"OnActivate", "OnPictureKey", "OnPictureMouseMove",
                                "OnPictureClick", "OnPictureDoubleClick", "OnTimerTick"}) {
      QTest::newRow(handler) << QString(handler);
    }
  }
  void AnErrorLeavingAHandlerIsReportedAndTheProgramGoesOn() {
    QFETCH(QString, handler);
    WindowFixture f;
    bool thrown = false;
    // The hook throws only the first time the chosen handler runs, so later calls of that handler
    // run normally.
    f.events.inside = [&](const std::string& name) {
      if (!thrown && name == handler.toStdString()) {
        thrown = true;
        throw quenwick::RuntimeError("boom");
      }
    };
    // OnActivate needs no gesture, since ShowAndActivate itself triggers it.
    QVERIFY(f.ShowAndActivate());
    QWindow* window = f.window->windowHandle();
    if (handler == "OnPictureKey") {
      QTest::keyClick(window, Qt::Key_Period);
    } else if (handler == "OnPictureMouseMove") {
      QTest::mouseMove(window, QPoint(10, 10));
    } else if (handler == "OnPictureClick") {
      QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (handler == "OnPictureDoubleClick") {
      QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    } else if (handler == "OnTimerTick") {
      // Two ticks: the first throws, and the second shows the timer kept running.
      f.window->SetTimer1Interval(1);
      QTRY_VERIFY(f.events.ticks >= 2);
    }
    QVERIFY(thrown);
    // The report names the program, then Quenwick_Valve and the handler, then the message, all on
    // one line in the fixture's error stream.
    QCOMPARE(f.errors.str(),
             "quenwick-valve: Quenwick_Valve." + handler.toStdString() + ": boom\n");

    f.events.log.clear();
    // A key handled after the error shows the window still delivers events.
    QTest::keyClick(window, Qt::Key_Comma);
    QCOMPARE(f.events.log, Log{"Key 44"});
  }

  void AnErrorIsReportedOnOneLine_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("line");
    QTest::newRow("one line") << "overflow"
                              << "quenwick-valve: Quenwick_Valve.OnTimerTick: overflow\n";
    // The final line break is dropped; the inner LF and CRLF are escaped.
    QTest::newRow("line breaks inside")
        << "first\nsecond\r\nthird\n"
        << "quenwick-valve: Quenwick_Valve.OnTimerTick: first\\nsecond\\r\\nthird\n";
  }
  void AnErrorIsReportedOnOneLine() {
    QFETCH(QString, what);
    QFETCH(QString, line);
    std::ostringstream out;
    // Writes to any output stream, so a string stream can capture the line.
    quenwick::runtime::ReportHandlerError(out, "OnTimerTick", what.toStdString());
    QCOMPARE(QString::fromStdString(out.str()), line);
  }

  void AnErrorOfNoStandardKindIsReportedToo() {
    WindowFixture f;
    f.events.inside = [](const std::string& name) {
      if (name == "OnPictureClick") {
        // An int, which is no exception class, is still caught and reported as "unknown error".
        throw 42;
      }
    };
    // Calls Clicked directly, without showing the window or sending a mouse event.
    f.window->Picture1().Clicked();
    QCOMPARE(f.errors.str(),
             std::string("quenwick-valve: Quenwick_Valve.OnPictureClick: unknown error\n"));
  }

  // The whole chain with the real handlers: activation fills the frame table and the first
  // tick, one period later, shows frame 2.
  void WithTheRealHandlersTheFirstTickShowsFrame2() {
    // Built from the stored description and pictures, with errors reported to std::cerr.
    FormWindow window(quenwick::description::kQuenwickValve, StoredPictures(), std::cerr);
    quenwick::Quenwick_Valve valve(window);
    // Bind connects the window's events to the valve's handlers.
    window.Bind(valve);
    // Connected after the window's own binding, so it runs after the handler of the same tick.
    std::vector<PictureRef> shown;
    // Qt calls a signal's connections in the order they were made, so this lambda sees the picture
    // the handler has just set.
    QObject::connect(&window.Timer1(), &quenwick::runtime::PeriodicTimer::Tick,
                     [&] { shown.push_back(window.Picture1().picture()); });
    window.ShowForm();
    QTRY_VERIFY(!shown.empty());
    QVERIFY(shown.front() == StoredPictures()[2]);
  }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
