#include "engine/core/Math.hpp"

namespace engine {

Affine2 Affine2::Inverse() const {
    float det = Det();
    if (std::fabs(det) > 1e-12f) {
        float id = 1.f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    // Degenerate scale: undo the translation and the rotation of the first non-zero column only.
    float len = std::sqrt(a * a + b * b);
    float cs = 1, sn = 0;
    if (len > 1e-12f) {
        cs = a / len;
        sn = b / len;
    } else if (float l2 = std::sqrt(c * c + d * d); l2 > 1e-12f) {
        cs = d / l2;
        sn = -c / l2;
    }
    Affine2 r{cs, -sn, sn, cs, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

}  // namespace engine
