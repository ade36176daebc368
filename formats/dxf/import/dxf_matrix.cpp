/*
 * Builds and combines 4 x 4 transforms and the axis triples behind them. Beside its values a
 * matrix keeps a flag, m_identity: true promises that the values are the identity, so transforming
 * by it or multiplying by it returns at once, while false promises nothing. Code that writes
 * through Ref therefore has to clear the flag, and may then let IsIdentity set it again from the
 * values. Translate, Rotate, Scale and LookAt change the matrix as a product on its right, so a
 * call made later acts earlier on a point.
 */
#include "formats/dxf/import/dxf_matrix.h"

#include <cmath>

DxfVector DxfCross(DxfVector a, DxfVector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double DxfLength(DxfVector v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double DxfNormalize(DxfVector& v) {
  const double length = DxfLength(v);
  if (length != 0.0) v = v * (1.0 / length);
  return length;
}

bool DxfIsFinite(DxfVector v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

DxfAxes ComputeArbitraryAxes(DxfVector normal) {
  constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
  // Close to the z axis the cross product with world Z would nearly vanish, so world Y takes its
  // place. For the normal (0, 0, 1) this gives x = (1, 0, 0) and y = (0, 1, 0), the drawing's own
  // axes; for (0, 0, -1) it gives x = (-1, 0, 0) and y = (0, 1, 0), a mirrored view.
  const DxfVector world = std::fabs(normal.x) < kArbitraryAxisLimit && std::fabs(normal.y) < kArbitraryAxisLimit
                              ? DxfVector{0, 1, 0}
                              : DxfVector{0, 0, 1};
  DxfAxes axes;
  axes.x = DxfCross(world, normal);
  DxfNormalize(axes.x);
  axes.y = DxfCross(normal, axes.x);
  DxfNormalize(axes.y);
  axes.z = normal;
  return axes;
}

DxfAxes AxesFromDirection(DxfVector xDirection, DxfVector normal) {
  DxfAxes axes;
  axes.x = xDirection;
  DxfNormalize(axes.x);
  axes.z = normal;
  DxfNormalize(axes.z);
  axes.y = DxfCross(axes.z, axes.x);
  DxfNormalize(axes.y);
  return axes;
}

DxfMatrix DxfMatrix::FromAxes(const DxfAxes& axes) {
  DxfMatrix m;
  const DxfVector columns[3] = {axes.x, axes.y, axes.z};
  for (int c = 0; c < 3; ++c) {
    m.Ref(0, c) = columns[c].x;
    m.Ref(1, c) = columns[c].y;
    m.Ref(2, c) = columns[c].z;
  }
  // Cleared first because IsIdentity trusts a set flag and would not look at the values.
  m.m_identity = false;
  m.m_identity = m.IsIdentity();
  return m;
}

void DxfMatrix::SetIdentity() {
  m_values.fill(0.0);
  for (int i = 0; i < 4; ++i) Ref(i, i) = 1.0;
  m_identity = true;
}

bool DxfMatrix::IsIdentity() const {
  if (m_identity) return true;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The comparison is exact: a matrix off by rounding counts as general, which costs time but
      // changes no result.
      if (At(r, c) != (r == c ? 1.0 : 0.0)) return false;
    }
  }
  return true;
}

DxfAxes DxfMatrix::GetAxes() const {
  DxfAxes axes;
  DxfVector* columns[3] = {&axes.x, &axes.y, &axes.z};
  for (int c = 0; c < 3; ++c) {
    *columns[c] = {At(0, c), At(1, c), At(2, c)};
    DxfNormalize(*columns[c]);
  }
  return axes;
}

void DxfMatrix::TransformPoint(DxfVector& p) const {
  if (m_identity) return;
  // The copy is needed because p.x is overwritten before the y and z rows read it.
  const DxfVector q = p;
  p.x = At(0, 0) * q.x + At(0, 1) * q.y + At(0, 2) * q.z + At(0, 3);
  p.y = At(1, 0) * q.x + At(1, 1) * q.y + At(1, 2) * q.z + At(1, 3);
  p.z = At(2, 0) * q.x + At(2, 1) * q.y + At(2, 2) * q.z + At(2, 3);
}

void DxfMatrix::TransformDirection(DxfVector& direction) const {
  if (m_identity) return;
  // Subtracting the image of the origin takes the translation out, since a direction has no
  // position.
  DxfVector origin{};
  TransformPoint(origin);
  TransformPoint(direction);
  direction = direction - origin;
  DxfNormalize(direction);
}

void DxfMatrix::Multiply(const DxfMatrix& other) {
  if (other.m_identity) return;
  // Built apart because the sums still read m_values; this also makes multiplying a matrix by
  // itself work.
  std::array<double, 16> product{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += At(r, k) * other.At(k, c);
      product[r * 4 + c] = sum;
    }
  }
  m_values = product;
  m_identity = false;
  m_identity = IsIdentity();
}

void DxfMatrix::Translate(double tx, double ty, double tz) {
  if (tx == 0.0 && ty == 0.0 && tz == 0.0) return;
  // A translation on the right changes only the last column, so the full product is not needed.
  for (int r = 0; r < 4; ++r) Ref(r, 3) += At(r, 0) * tx + At(r, 1) * ty + At(r, 2) * tz;
  m_identity = false;
}

void DxfMatrix::Scale(double sx, double sy, double sz) {
  if (sx == 1.0 && sy == 1.0 && sz == 1.0) return;
  const double factors[3] = {sx, sy, sz};
  for (int r = 0; r < 4; ++r) {
    // Column 3 stays as it is: Translate(5, 0, 0) followed by Scale(2, 2, 2) takes (1, 0, 0) to
    // (7, 0, 0).
    for (int c = 0; c < 3; ++c) Ref(r, c) *= factors[c];
  }
  m_identity = false;
}

void DxfMatrix::Rotate(double degrees, double ax, double ay, double az) {
  const double radians = degrees * kDxfDegreesToRadians;
  const double c = std::cos(radians);
  double s = std::sin(radians);
  DxfMatrix r;
  // Along a main axis only the sign of the component counts, not its length, and the untouched
  // entries stay exactly 0 or 1. Turning by 90 degrees about z takes (1, 0, 0) to (0, 1, 0), up to
  // rounding.
  if (ay == 0.0 && az == 0.0 && ax != 0.0) {
    if (ax < 0.0) s = -s;
    r.Ref(1, 1) = c, r.Ref(1, 2) = -s, r.Ref(2, 1) = s, r.Ref(2, 2) = c;
  } else if (ax == 0.0 && az == 0.0 && ay != 0.0) {
    if (ay < 0.0) s = -s;
    r.Ref(0, 0) = c, r.Ref(0, 2) = s, r.Ref(2, 0) = -s, r.Ref(2, 2) = c;
  } else if (ax == 0.0 && ay == 0.0 && az != 0.0) {
    if (az < 0.0) s = -s;
    r.Ref(0, 0) = c, r.Ref(0, 1) = -s, r.Ref(1, 0) = s, r.Ref(1, 1) = c;
  } else {
    DxfVector n{ax, ay, az};
    // An axis this short gives no usable direction, so the matrix stays unchanged; (0, 0, 0) ends
    // up here too.
    if (DxfLength(n) <= 0.0001) return;
    DxfNormalize(n);
    const double t = 1.0 - c;
    r.Ref(0, 0) = c + t * n.x * n.x, r.Ref(0, 1) = t * n.x * n.y - s * n.z, r.Ref(0, 2) = t * n.x * n.z + s * n.y;
    r.Ref(1, 0) = t * n.x * n.y + s * n.z, r.Ref(1, 1) = c + t * n.y * n.y, r.Ref(1, 2) = t * n.y * n.z - s * n.x;
    r.Ref(2, 0) = t * n.x * n.z - s * n.y, r.Ref(2, 1) = t * n.y * n.z + s * n.x, r.Ref(2, 2) = c + t * n.z * n.z;
  }
  r.m_identity = false;
  r.m_identity = r.IsIdentity();
  Multiply(r);
}

void DxfMatrix::LookAt(DxfVector eye, DxfVector target, DxfVector up) {
  // z points from the target back to the eye, so the view looks along negative z.
  DxfVector z = eye - target;
  DxfNormalize(z);
  DxfVector x = DxfCross(up, z);
  DxfVector y = DxfCross(z, x);
  DxfNormalize(x);
  DxfNormalize(y);
  DxfMatrix v;
  const DxfVector rows[3] = {x, y, z};
  for (int r = 0; r < 3; ++r) {
    v.Ref(r, 0) = rows[r].x;
    v.Ref(r, 1) = rows[r].y;
    v.Ref(r, 2) = rows[r].z;
  }
  v.m_identity = false;
  v.m_identity = v.IsIdentity();
  Multiply(v);
  // Coming after the rotation, the translation acts first on a point: the eye moves to the origin,
  // then the axes turn.
  Translate(-eye.x, -eye.y, -eye.z);
}
