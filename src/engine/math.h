#pragma once
// Small value types for positions, rotations and colours. Angles are in degrees where
// the name says Euler; rotations are unit quaternions.
#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  friend bool operator==(Vec3, Vec3) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vec3 Normalized(Vec3 v) {
  float len = v.Length();
  return len > 0 ? v * (1.0f / len) : Vec3{};
}
// Per axis, the smaller or the larger of the two (a box's corners as points join it).
inline Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// The squared distance from `p` to the nearest point of the box `lo`..`hi` (0 inside it).
inline float BoxDistanceSquared(Vec3 p, Vec3 lo, Vec3 hi) {
  auto out = [](float v, float a, float b) { return v < a ? a - v : v > b ? v - b : 0.0f; };
  const float dx = out(p.x, lo.x, hi.x), dy = out(p.y, lo.y, hi.y), dz = out(p.z, lo.z, hi.z);
  return dx * dx + dy * dy + dz * dz;
}
// Corner `i` (0..7) of the box `lo`..`hi`: at its hi end in x when i & 1, in y when i & 2
// and in z when i & 4.
inline Vec3 BoxCorner(Vec3 lo, Vec3 hi, int i) {
  return {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
}

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat AngleAxis(float degrees, Vec3 axis);
  // Rotation by Euler angles in degrees, applied about Z first, then X, then Y.
  static Quat Euler(Vec3 degrees);
  Vec3 EulerAngles() const;  // the inverse of Euler, each angle in [0, 360)
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Vec3 Rotate(Vec3 v) const;
  friend Quat operator*(Quat a, Quat b);
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  friend Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  static Color Rgb(unsigned hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
};

// Column-major 4x4 matrix, as OpenGL takes it.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Trs(Vec3 t, Quat r, Vec3 s);
  static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ);
  static Mat4 LookAt(Vec3 eye, Vec3 forward, Vec3 up);
  Vec3 TransformPoint(Vec3 p) const;
  friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace engine
