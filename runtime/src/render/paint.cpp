#include "paint.hpp"

#include "qf/bitmap.hpp"
#include "qf/internal/render.hpp"

#include <algorithm>
#include <cmath>

namespace qf {
namespace {

// Half the side of the box gradients are laid out on.
constexpr double kGradientHalf = 819.2;

double channel(std::uint32_t rgb, int shift) { return ((rgb >> shift) & 255) / 255.0; }

cairo_extend_t extendOf(SpreadMethod s) {
  switch (s) {
  case SpreadMethod::Reflect: return CAIRO_EXTEND_REFLECT;
  case SpreadMethod::Repeat: return CAIRO_EXTEND_REPEAT;
  case SpreadMethod::Pad: break;
  }
  return CAIRO_EXTEND_PAD;
}

// The gradient laid out on its box with pattern space shrunk by `shrink`:
// the same colours everywhere, with smaller numbers for the pattern matrix.
cairo_pattern_t* gradientPattern(const Gradient& g, double shrink) {
  double half = kGradientHalf * shrink;
  cairo_pattern_t* pat;
  if (g.type == GradientType::Linear) {
    pat = cairo_pattern_create_linear(-half, 0, half, 0);
  } else {
    double focus = std::clamp(g.focalPointRatio, -1.0, 1.0) * half;
    pat = cairo_pattern_create_radial(focus, 0, 0, 0, 0, half);
  }
  for (const GradientStop& s : g.stops)
    cairo_pattern_add_color_stop_rgba(pat, std::clamp(s.ratio, 0.0, 255.0) / 255.0, channel(s.rgb, 16),
                                      channel(s.rgb, 8), channel(s.rgb, 0), std::clamp(s.alpha, 0.0, 1.0));
  cairo_pattern_set_extend(pat, extendOf(g.spread));
  // A gradient matrix that cannot be inverted draws the gradient's first colour.
  Matrix toBox = g.matrix.invertible() ? g.matrix.inverted() : Matrix{0, 0, 0, 0, -kGradientHalf, 0};
  cairo_matrix_t cm = toCairo(toBox);
  cairo_matrix_t shrinking;
  cairo_matrix_init_scale(&shrinking, shrink, shrink);
  cairo_matrix_multiply(&cm, &cm, &shrinking);
  cairo_pattern_set_matrix(pat, &cm);
  return pat;
}

// pixman works a gradient out in fixed point. Where one device pixel spans
// more than about a thousand units of pattern space it draws nothing, and
// past 32767 cairo fails the drawing and marks its target failed for good:
// a gradient squeezed under a pixel (a bar whose scale shrinks towards zero)
// would stop the whole window from drawing again. Such a gradient is drawn
// from a pattern space shrunk until a pixel spans at most this many units.
constexpr double kLargestPatternStep = 256;

double largestDeviceStep(cairo_t* cr, const cairo_pattern_t* pattern) {
  cairo_matrix_t toPattern, toUser;
  cairo_pattern_get_matrix(const_cast<cairo_pattern_t*>(pattern), &toPattern);
  cairo_get_matrix(cr, &toUser);
  if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS) return 0;
  cairo_matrix_t step;
  cairo_matrix_multiply(&step, &toUser, &toPattern);
  return std::max({std::abs(step.xx), std::abs(step.yx), std::abs(step.xy), std::abs(step.yy)});
}

} // namespace

Paint Paint::solid(std::uint32_t rgb, double alpha) {
  Paint p;
  p.red_ = channel(rgb, 16), p.green_ = channel(rgb, 8), p.blue_ = channel(rgb, 0);
  p.alpha_ = std::clamp(alpha, 0.0, 1.0);
  return p;
}

Paint Paint::gradient(const Gradient& g) {
  Paint p;
  p.kind_ = Kind::Gradient;
  if (g.stops.empty()) return p;
  p.gradient_ = g;
  p.pattern_.reset(gradientPattern(g, 1), cairo_pattern_destroy);
  return p;
}

Paint Paint::bitmap(std::shared_ptr<BitmapData> picture, const Matrix& m, bool repeat, bool smooth) {
  Paint p;
  p.kind_ = Kind::Bitmap;
  p.picture_ = std::move(picture);
  p.toPicture_ = toCairo(m.invertible() ? m.inverted() : Matrix{0, 0, 0, 0, 0, 0});
  p.repeat_ = repeat, p.smooth_ = smooth;
  return p;
}

bool Paint::use(cairo_t* cr, bool smoothing) const {
  switch (kind_) {
  case Kind::Solid:
    cairo_set_source_rgba(cr, red_, green_, blue_, alpha_);
    return true;
  case Kind::Gradient: {
    if (!pattern_) return false;
    double step = largestDeviceStep(cr, pattern_.get());
    if (!(step > kLargestPatternStep)) {
      cairo_set_source(cr, pattern_.get());
      return true;
    }
    cairo_pattern_t* shrunk = gradientPattern(gradient_, kLargestPatternStep / step);
    cairo_set_source(cr, shrunk);
    cairo_pattern_destroy(shrunk);
    return true;
  }
  case Kind::Bitmap: {
    if (!picture_ || !surfaceOf(*picture_)) return false;
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(surfaceOf(*picture_));
    cairo_pattern_set_matrix(pat, &toPicture_);
    // Outside an unrepeated picture its edge pixels continue.
    cairo_pattern_set_extend(pat, repeat_ ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pat, smooth_ && smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_set_source(cr, pat);
    cairo_pattern_destroy(pat);
    return true;
  }
  }
  return false;
}

} // namespace qf
