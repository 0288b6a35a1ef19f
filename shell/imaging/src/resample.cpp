// Resize: a separable filtered resampler for 24-bit pixels. Each direction gets its own filter,
// chosen by whether it shrinks or grows: shrinking averages the source pixels over the span each
// new pixel covers (area averaging, so no pixel is skipped and no aliasing appears), growing
// interpolates with the Catmull-Rom bicubic, which keeps edges sharp without ringing much. Rows
// are filtered first into a float buffer, then columns; every filter's weights add up to 1, so
// a flat picture stays flat.
#include "imaging_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace imaging {

namespace {

// For each destination position: the first source position it reads and `taps` weights for
// consecutive source positions from there (zeros pad the shorter lists). Every tap lies inside
// the source, so the kernels read no pixel outside it.
struct AxisFilter {
    int taps = 0;
    std::vector<int> first;
    std::vector<float> weights; // size() x taps
};

// Catmull-Rom cubic (a = -0.5) at distance x from the sample.
double catmullRom(double x) {
    x = std::fabs(x);
    if (x < 1.0) {
        return (1.5 * x - 2.5) * x * x + 1.0;
    }
    if (x < 2.0) {
        return ((-0.5 * x + 2.5) * x - 4.0) * x + 2.0;
    }
    return 0.0;
}

// Area averaging: destination pixel i covers source span [i s, (i + 1) s) with s = from / to;
// each source pixel weighs the share of that span it covers.
AxisFilter areaFilter(int from, int to) {
    const double scale = static_cast<double>(from) / to;
    AxisFilter filter;
    filter.taps = std::min(from, static_cast<int>(std::ceil(scale)) + 1);
    filter.first.resize(static_cast<std::size_t>(to));
    filter.weights.assign(static_cast<std::size_t>(to) * filter.taps, 0.0f);
    for (int i = 0; i < to; ++i) {
        const double lo = i * scale;
        const double hi = std::min<double>(from, (i + 1) * scale);
        // The taps end inside the source; the span covered still lies within them.
        const int first = std::min(static_cast<int>(std::floor(lo)), from - filter.taps);
        filter.first[i] = first;
        for (int k = 0; k < filter.taps; ++k) {
            const double covered =
                std::min(hi, first + k + 1.0) - std::max(lo, static_cast<double>(first + k));
            if (covered > 0.0) {
                filter.weights[static_cast<std::size_t>(i) * filter.taps + k] =
                    static_cast<float>(covered / scale);
            }
        }
    }
    return filter;
}

// Bicubic interpolation: destination pixel i samples the source at (i + 0.5) s - 0.5, from the
// four nearest source pixels; positions past an edge repeat the edge pixel.
AxisFilter cubicFilter(int from, int to) {
    const double scale = static_cast<double>(from) / to;
    AxisFilter filter;
    filter.taps = std::min(from, 4);
    filter.first.resize(static_cast<std::size_t>(to));
    filter.weights.assign(static_cast<std::size_t>(to) * filter.taps, 0.0f);
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int nearest = static_cast<int>(std::floor(centre));
        // The taps start where the four samples start, moved inward so that they stay inside.
        const int first = std::clamp(nearest - 1, 0, from - filter.taps);
        filter.first[i] = first;
        double sum = 0.0;
        std::vector<double> w(static_cast<std::size_t>(filter.taps), 0.0);
        for (int j = nearest - 1; j <= nearest + 2; ++j) {
            const int source = std::clamp(j, 0, from - 1);
            const double weight = catmullRom(centre - j);
            w[static_cast<std::size_t>(source - first)] += weight;
            sum += weight;
        }
        for (int k = 0; k < filter.taps; ++k) {
            filter.weights[static_cast<std::size_t>(i) * filter.taps + k] =
                static_cast<float>(w[static_cast<std::size_t>(k)] / sum);
        }
    }
    return filter;
}

AxisFilter identityFilter(int size) {
    AxisFilter filter;
    filter.taps = 1;
    filter.first.resize(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
        filter.first[i] = i;
    }
    filter.weights.assign(static_cast<std::size_t>(size), 1.0f);
    return filter;
}

AxisFilter filterFor(int from, int to) {
    if (to == from) {
        return identityFilter(to);
    }
    return to < from ? areaFilter(from, to) : cubicFilter(from, to);
}

std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

// Rows: every source row filtered along x into width x 3 floats.
void filterRows(const std::uint8_t* source, qsizetype sourceRowBytes, int height,
                const AxisFilter& fx, int width, std::vector<float>& out) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = source + y * sourceRowBytes;
        float* to = out.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const float* w = fx.weights.data() + static_cast<std::size_t>(x) * fx.taps;
            const std::uint8_t* from = row + static_cast<std::size_t>(fx.first[x]) * 3;
            float b = 0.0f;
            float g = 0.0f;
            float r = 0.0f;
            for (int k = 0; k < fx.taps; ++k) {
                b += w[k] * from[3 * k];
                g += w[k] * from[3 * k + 1];
                r += w[k] * from[3 * k + 2];
            }
            to[3 * x] = b;
            to[3 * x + 1] = g;
            to[3 * x + 2] = r;
        }
    }
}

// Columns: every destination row made from the filtered rows along y.
void filterColumns(const std::vector<float>& rows, int width, const AxisFilter& fy, int height,
                   std::uint8_t* out, qsizetype outRowBytes) {
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    std::vector<float> sum(stride);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = fy.weights.data() + static_cast<std::size_t>(y) * fy.taps;
        for (int k = 0; k < fy.taps; ++k) {
            if (w[k] == 0.0f) {
                continue;
            }
            const float* row = rows.data() + static_cast<std::size_t>(fy.first[y] + k) * stride;
            for (std::size_t i = 0; i < stride; ++i) {
                sum[i] += w[k] * row[i];
            }
        }
        std::uint8_t* to = out + y * outRowBytes;
        for (std::size_t i = 0; i < stride; ++i) {
            to[i] = toByte(sum[i]);
        }
    }
}

} // namespace

FileResult resize(ImagingBitmap& bitmap, int newWidth, int newHeight) {
    if (!bitmap.holdsPixels() || bitmap.bitsPerPixel() != 24) {
        return FileResult::failure(QStringLiteral("Only a 24-bit picture can be resized"));
    }
    if (newWidth <= 0 || newHeight <= 0 ||
        static_cast<long long>(newWidth) * newHeight > kMaxPixels) {
        return FileResult::failure(
            QStringLiteral("A picture cannot be resized to %1 x %2").arg(newWidth).arg(newHeight));
    }
    const qsizetype outRowBytes = CDibImage::RowBytes(newWidth, 24);
    std::uint8_t* out = internal::allocatePixels24(newWidth, newHeight);
    if (out == nullptr) {
        return FileResult::failure(QStringLiteral("Not enough memory to resize the picture"));
    }
    try {
        const AxisFilter fx = filterFor(bitmap.width(), newWidth);
        const AxisFilter fy = filterFor(bitmap.height(), newHeight);
        std::vector<float> rows(static_cast<std::size_t>(newWidth) * 3 * bitmap.height());
        filterRows(bitmap.pixels(), bitmap.rowBytes(), bitmap.height(), fx, newWidth, rows);
        filterColumns(rows, newWidth, fy, newHeight, out, outRowBytes);
    } catch (const std::bad_alloc&) {
        std::free(out);
        return FileResult::failure(QStringLiteral("Not enough memory to resize the picture"));
    }
    bitmap.adopt(out, newWidth, newHeight, 24, bitmap.rowOrder());
    return FileResult::success();
}

} // namespace imaging
