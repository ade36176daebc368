// The about box's statics: one that lets the white dialog show through, and a link static whose
// pointer is a hand and whose click opens its address.
#pragma once

#include <QLabel>
#include <functional>

class CTransparentStatic : public QLabel {
 public:
  explicit CTransparentStatic(QWidget* parent = nullptr);
};

class CStaticHLink : public CTransparentStatic {
 public:
  explicit CStaticHLink(QWidget* parent = nullptr);
  // Called with the link's control id when the link is clicked.
  void SetOnClick(std::function<void(int32_t controlId)> onClick) { m_onClick = std::move(onClick); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void(int32_t)> m_onClick;
};
