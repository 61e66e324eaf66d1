// `Picture1`: a picture box that draws the picture it was last given at one picture pixel per
// screen pixel from its top-left corner, and turns the input over it into the box's events, with
// pointer positions in its own coordinate scale.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "runtime/box_scale.h"
#include "runtime/image_picture.h"
#include "runtime/repaint_throttle.h"

namespace quenwick::runtime {

class PictureBox final : public QWidget {
  Q_OBJECT

 public:
  PictureBox(float scale_width, float scale_height, QWidget* parent);

  // Shows `picture` (empty: the background only). The repaint follows within one refresh.
  void SetPicture(std::shared_ptr<const ImagePicture> picture);
  const std::shared_ptr<const ImagePicture>& picture() const { return picture_; }

  // The box's scale over its current inner area, which is the whole box: it has no border.
  BoxScale Scale() const;

 signals:
  void Clicked();
  void DoubleClicked();
  // One for each UTF-16 unit of the text that a key press produces.
  void KeyTyped(std::int16_t code);
  // Buttons held (left 1, right 2, middle 4), modifiers (Shift 1, Ctrl 2, Alt 4), position.
  void PointerMoved(std::int16_t buttons, std::int16_t shift, float x, float y);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  float scale_width_;
  float scale_height_;
  std::shared_ptr<const ImagePicture> picture_;
  RepaintThrottle throttle_;
  QTimer repaint_after_;
  bool left_pressed_ = false;
  // The left press that began a double click: its release is not a click.
  bool in_double_click_ = false;
};

}  // namespace quenwick::runtime
