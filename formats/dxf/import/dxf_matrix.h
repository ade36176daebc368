// The arithmetic of the DXF import: 4 x 4 matrices applied to column vectors, three-component
// vectors and the DXF arbitrary-axis rule, all in drawing units.
#pragma once

#include <array>

struct DxfVector {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline DxfVector operator+(DxfVector a, DxfVector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline DxfVector operator-(DxfVector a, DxfVector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline DxfVector operator*(DxfVector a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline bool operator==(DxfVector a, DxfVector b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

DxfVector DxfCross(DxfVector a, DxfVector b);
double DxfLength(DxfVector v);
// Divides by the length only when it is not zero; returns the length.
double DxfNormalize(DxfVector& v);
bool DxfIsFinite(DxfVector v);

inline constexpr double kDxfDegreesToRadians = 0.017453292519943295;
inline constexpr double kDxfRadiansToDegrees = 57.29577951308232;

// The three axes of an object coordinate system in drawing coordinates.
struct DxfAxes {
  DxfVector x{1, 0, 0};
  DxfVector y{0, 1, 0};
  DxfVector z{0, 0, 1};
};

// The DXF arbitrary-axis rule for an extrusion direction; z is the direction as given.
DxfAxes ComputeArbitraryAxes(DxfVector normal);
// Axes from an x direction and a normal: x and z normalised, y = z x x.
DxfAxes AxesFromDirection(DxfVector xDirection, DxfVector normal);

// Row-major, applied to column vectors; every product is formed on the right (M := M X), so the
// last factor acts first on a point.
class DxfMatrix {
 public:
  DxfMatrix() { SetIdentity(); }
  static DxfMatrix FromAxes(const DxfAxes& axes);

  void SetIdentity();
  bool IsIdentity() const;
  double At(int row, int column) const { return m_values[row * 4 + column]; }
  // The first three columns, each normalised.
  DxfAxes GetAxes() const;

  void TransformPoint(DxfVector& point) const;
  // The image of the direction, normalised.
  void TransformDirection(DxfVector& direction) const;

  void Multiply(const DxfMatrix& other);
  void Translate(double tx, double ty, double tz);
  void Translate(DxfVector t) { Translate(t.x, t.y, t.z); }
  void Rotate(double degrees, double ax, double ay, double az);
  void Scale(double sx, double sy, double sz);
  void LookAt(DxfVector eye, DxfVector target, DxfVector up);

 private:
  double& Ref(int row, int column) { return m_values[row * 4 + column]; }
  std::array<double, 16> m_values{};
  bool m_identity = true;
};
