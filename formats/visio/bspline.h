// B-spline curves over weighted control points, computed in homogeneous form: a point at plane
// position (x, y) with weight w is held as (w·x, w·y) and w, so rational curves (NURBS) and
// ordinary ones share one evaluation. Drawings bring their curves here to turn them into chains
// of cubic Bezier pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T, size_t N>
struct WeightedPoint {
  std::array<T, N> coords{};
  T weight = T(1);

  friend WeightedPoint operator+(const WeightedPoint& p, const WeightedPoint& q) {
    WeightedPoint r;
    for (size_t i = 0; i < N; ++i) r.coords[i] = p.coords[i] + q.coords[i];
    r.weight = p.weight + q.weight;
    return r;
  }
  friend WeightedPoint operator-(const WeightedPoint& p, const WeightedPoint& q) {
    WeightedPoint r;
    for (size_t i = 0; i < N; ++i) r.coords[i] = p.coords[i] - q.coords[i];
    r.weight = p.weight - q.weight;
    return r;
  }
  friend WeightedPoint operator*(T s, const WeightedPoint& p) {
    WeightedPoint r;
    for (size_t i = 0; i < N; ++i) r.coords[i] = s * p.coords[i];
    r.weight = s * p.weight;
    return r;
  }
  friend WeightedPoint operator/(const WeightedPoint& p, T s) {
    WeightedPoint r;
    for (size_t i = 0; i < N; ++i) r.coords[i] = p.coords[i] / s;
    r.weight = p.weight / s;
    return r;
  }
  // The plane point; a weight of 0 leaves the coordinates as they are.
  std::array<T, N> ToCartesian() const {
    if (weight == T(0)) return coords;
    std::array<T, N> r;
    for (size_t i = 0; i < N; ++i) r[i] = coords[i] / weight;
    return r;
  }
};

template <typename T, size_t N>
class BSpline {
 public:
  using Point = WeightedPoint<T, N>;
  using PlanePoint = std::array<T, N>;

  uint32_t degree = 0;
  std::vector<Point> controlPoints;
  std::vector<T> knots;  // non-decreasing

  // The knots number control points + degree + 1, every one finite and none below the one
  // before it.
  bool IsValid() const;
  BSpline& Assign(const BSpline& other);
  // The curve point at t; the default point (origin, weight 1) when t lies outside the curve or
  // the spline is not valid.
  Point Evaluate(T t) const;
  // The count-th derivative curve; an empty spline of degree 0 when the degree runs out or the
  // spline is not valid.
  BSpline Derivative(uint32_t count) const;
  Point EvaluateDerivative(T t, uint32_t count) const;
  // Start, then per distinct knot of the curve's range the piece's two inner points and its
  // end: at every knot the point and the point plus or minus the derivative over the degree.
  // True when the list holds more than three points.
  bool ToBezierPoints(std::vector<PlanePoint>& out) const;

 private:
  // Evaluate for a spline known to be valid.
  Point EvaluateValid(T t) const;
};

extern template struct WeightedPoint<double, 2>;
extern template class BSpline<double, 2>;
