/*
 * Small value types and helpers for 2D geometry, colour and angles, held in plain floats with no
 * shared state. Points go through Affine2: TRS builds a matrix from a translation, degrees and a
 * scale, products chain matrices, and Point, Dir or Bounds apply the result. Bounds relies on
 * Rect::Around, and DeltaAngle on WrapAngle180. Angles are passed in degrees and become radians
 * only inside TRS. The Lerp functions do not clamp t, so values outside 0..1 extrapolate.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // A length of 1e-6 or less gives the zero vector instead of a division by almost nothing,
        // so the result is not always of unit length.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 converts silently to a Vec3 with z = 0; going back takes xy(), which
    // drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

// Colour channels are 0..1 floats.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBBAA
    static constexpr Color Hex(unsigned rgba) {
        // 0xFF800040 gives r = 1, g = 128/255 (about 0.5), b = 0 and a = 64/255 (about 0.25).
        return {((rgba >> 24) & 0xff) / 255.f, ((rgba >> 16) & 0xff) / 255.f, ((rgba >> 8) & 0xff) / 255.f,
                (rgba & 0xff) / 255.f};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so two rectangles that share an edge both contain a point on
    // it. A negative w or h contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const Rect&) const = default;
    // The smallest axis-aligned rectangle around n points (n >= 1).
    static Rect Around(const Vec2* pts, int n) {
        // Starting from the first point rather than zero keeps the origin out of the result.
        float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
        for (int i = 1; i < n; ++i) {
            x0 = std::min(x0, pts[i].x);
            x1 = std::max(x1, pts[i].x);
            y0 = std::min(y0, pts[i].y);
            y1 = std::max(y1, pts[i].y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline float Clamp(float v, float lo, float hi) {
    // With lo > hi the outer min wins and the result is hi.
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. The result is not clamped: (10, 20, 25)
    // gives 1.5.
    return a == b ? 0.f : (v - a) / (b - a);
}

// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle180(float deg) {
    // fmod keeps the sign of deg, so a lies in (-360, 360) and one correction is enough: -190
    // becomes 170, and -180 becomes 180.
    float a = std::fmod(deg, 360.f);
    if (a <= -180.f) a += 360.f;
    if (a > 180.f) a -= 360.f;
    return a;
}
// Wraps an angle in degrees into [0, 360).
inline float WrapAngle360(float deg) {
    float a = std::fmod(deg, 360.f);
    if (a < 0) a += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360, which must become 0.
    if (a >= 360.f) a -= 360.f;
    return a;
}
// Shortest signed difference b - a in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    // From 350 to 10 the raw difference is -340, which wraps to 20.
    return WrapAngle180(b - a);
}

// A 2D affine matrix: [a c tx; b d ty].
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // Scales first, then rotates counter-clockwise (y up), then translates: t = (5, 0), 90 degrees
    // and s = (2, 1) take (1, 0) to about (5, 2).
    static Affine2 TRS(Vec2 t, float deg, Vec2 s) {
        float r = deg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand applies first: (A * B).Point(p) equals A.Point(B.Point(p)) up to rounding,
    // so a parent's matrix goes on the left.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Point(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for offsets and directions; scale still changes the length.
    Vec2 Dir(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Det() const { return a * d - b * c; }
    // The axis-aligned bounds of a rectangle after this transform.
    Rect Bounds(Rect r) const {
        // All four corners are needed because rotation or a negative scale can make any of them
        // the extreme one. This local c hides the matrix member c only here, not inside Point.
        Vec2 c[4] = {Point({r.x, r.y}), Point({r.x + r.w, r.y}), Point({r.x + r.w, r.y + r.h}),
                     Point({r.x, r.y + r.h})};
        return Rect::Around(c, 4);
    }
    // Inverse; a singular matrix (a zero scale) is never inverted: its rotation and translation are
    // undone and the degenerate scale is left alone.
    Affine2 Inverse() const;
};

}  // namespace engine
