#include "formats/visio/bspline.h"

#include <algorithm>
#include <array>
#include <cmath>

template struct WeightedPoint<double, 2>;

template <typename T, size_t N>
bool BSpline<T, N>::IsValid() const {
  if (knots.size() != controlPoints.size() + static_cast<size_t>(degree) + 1) return false;
  for (size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i])) return false;
    if (i > 0 && knots[i] < knots[i - 1]) return false;
  }
  return true;
}

template <typename T, size_t N>
BSpline<T, N>& BSpline<T, N>::Assign(const BSpline& other) {
  degree = other.degree;
  controlPoints = other.controlPoints;
  knots = other.knots;
  return *this;
}

template <typename T, size_t N>
typename BSpline<T, N>::Point BSpline<T, N>::Evaluate(T t) const {
  if (!IsValid()) return {};
  return EvaluateValid(t);
}

template <typename T, size_t N>
typename BSpline<T, N>::Point BSpline<T, N>::EvaluateValid(T t) const {
  const size_t n = controlPoints.size();
  const size_t p = degree;
  if (n == 0) return {};
  // The curve covers the knots p .. n only; spans before or after them would reach for control
  // points that a knot vector not clamped at its ends does not have.
  if (!(t >= knots[p] && t <= knots[n])) return {};
  size_t k = 0;
  if (t == knots[n]) {
    // At the end the curve takes the last span before the run of knots equal to it.
    size_t j = n;
    while (j > 0 && knots[j] == knots[j - 1]) --j;
    if (j == 0) return {};
    k = j - 1;
  } else {
    // The first span with t_k <= t < t_(k+1).
    k = static_cast<size_t>(std::upper_bound(knots.begin(), knots.end(), t) - knots.begin()) - 1;
  }
  if (k == 0 || k < p || k >= n) return {};

  // Knots equal to t other than t_k itself; more than the degree leaves nothing to insert.
  size_t s = 0;
  if (t == knots[k]) {
    for (size_t j = k; j > 0 && s <= p && knots[j] == knots[j - 1]; --j) ++s;
    for (size_t j = k + 1; j < knots.size() && s <= p && knots[j] == knots[j - 1]; ++j) ++s;
  }
  s = std::min(s, p);
  const size_t h = p - s;

  // de Boor's algorithm over the points P_(k-p) .. P_(k-s), in place; the degrees drawings use
  // work on the stack.
  constexpr size_t kStackPoints = 32;
  std::array<Point, kStackPoints> stackWork;
  std::vector<Point> heapWork;
  Point* work = stackWork.data();
  if (h + 1 > kStackPoints) {
    heapWork.resize(h + 1);
    work = heapWork.data();
  }
  std::copy(controlPoints.begin() + static_cast<std::ptrdiff_t>(k - p),
            controlPoints.begin() + static_cast<std::ptrdiff_t>(k - s + 1), work);
  for (size_t r = 1; r <= h; ++r) {
    for (size_t i = k - p + r; i <= k - s; ++i) {
      const size_t j = i - (k - p + r);
      const T alpha = std::abs((t - knots[i]) / (knots[i + p - r + 1] - knots[i]));
      work[j] = (T(1) - alpha) * work[j] + alpha * work[j + 1];
    }
  }
  return work[0];
}

template <typename T, size_t N>
BSpline<T, N> BSpline<T, N>::Derivative(uint32_t count) const {
  BSpline result;
  result.Assign(*this);
  for (uint32_t c = 0; c < count; ++c) {
    if (result.degree == 0 || !result.IsValid()) return BSpline{};
    const size_t p = result.degree;
    const std::vector<Point>& points = result.controlPoints;
    const std::vector<T>& t = result.knots;
    BSpline q;
    q.degree = result.degree - 1;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // A run of degree + 1 equal knots leaves a span of length 0, whose term is 0.
      const T span = t[i + p + 1] - t[i + 1];
      const T factor = span != T(0) ? static_cast<T>(p) / span : T(0);
      Point d = factor * (points[i + 1] - points[i]);
      q.controlPoints.push_back(d);
    }
    q.knots.assign(t.begin() + 1, t.end() - 1);
    result = std::move(q);
  }
  return result;
}

template <typename T, size_t N>
typename BSpline<T, N>::Point BSpline<T, N>::EvaluateDerivative(T t, uint32_t count) const {
  return Derivative(count).Evaluate(t);
}

template <typename T, size_t N>
bool BSpline<T, N>::ToBezierPoints(std::vector<PlanePoint>& out) const {
  out.clear();
  const size_t n = controlPoints.size();
  if (n < 2 || !IsValid()) return false;
  const BSpline d = Derivative(1);
  if (!d.IsValid()) return false;
  const size_t p = degree;
  const T scale = static_cast<T>(p);
  // The walk keeps to the curve's range, knots p .. n, which for a clamped knot vector is every
  // distinct knot.
  size_t j = p;
  while (j < n && knots[j] == knots[j + 1]) ++j;
  if (j >= n) return false;
  Point point = EvaluateValid(knots[j]);
  Point velocity = d.EvaluateValid(knots[j]) / scale;
  out.push_back(point.ToCartesian());
  for (size_t i = j + 1; i <= n; ++i) {
    out.push_back((point + velocity).ToCartesian());
    while (i + 1 <= n && knots[i] == knots[i + 1]) ++i;
    point = EvaluateValid(knots[i]);
    velocity = d.EvaluateValid(knots[i]) / scale;
    out.push_back((point - velocity).ToCartesian());
    out.push_back(point.ToCartesian());
  }
  return out.size() > 3;
}

template class BSpline<double, 2>;
