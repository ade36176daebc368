// A button drawn entirely by its pictures: one while the pointer is away, one while it is over the
// button and one while the button is disabled. Each picture's transparent colour lets what lies
// behind the button show through.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>

class CButtonST : public QAbstractButton {
 public:
  enum class State { Normal, Hover, Third };

  CButtonST(QWidget* parent, int item);

  // The dialog item the button stands for.
  int Item() const { return m_item; }

  void SetBitmaps(const QImage& normal, QColor normalTransparent, const QImage& hover, QColor hoverTransparent,
                  const QImage& third, QColor thirdTransparent);

  // The picture the button shows now.
  State ShownState() const;
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& Picture(State state) const;

  int m_item;
  bool m_pointerOver = false;
  QPixmap m_pictures[3];
};
