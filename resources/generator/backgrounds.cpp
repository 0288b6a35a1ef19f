// The 25 view backgrounds BK00.bmp to BK24.bmp: 24-bit bitmaps in the program's own .bmp
// layout, each a pattern that tiles without a seam. Every pattern is periodic by construction:
// either a function of sines, noise and repeats whose periods divide the picture's size, or
// shapes drawn nine times, shifted by a whole picture in each direction, so that what leaves
// one edge comes back in at the other. Sizes vary (two of them need row padding) because the
// views tile any size. BK08 (behind the index) is light and quiet; BK05 (around the photo) is
// dark and quiet.
#include "artwork.h"
#include "artwork_manifest.h"

#include <QPainterPath>
#include <QtMath>

#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace {

// One full turn in radians. sin(kTau * x / p) repeats after p pixels, so a pattern built this way
// tiles when p divides the picture's width, or its height for y.
constexpr double kTau = 2.0 * M_PI;

QRgb mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return qRgb(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * t)),
                static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * t)),
                static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// Noise that repeats every `cells` lattice cells each way, so a picture of cells x cellSize
// pixels tiles. The lattice values come from a fixed seed; the raw engine output is used
// because the standard distributions may differ between libraries.
class PeriodicNoise {
public:
    // Both cell counts must be above zero, since value() takes remainders by them. The engine
    // yields 32-bit numbers, so dividing by 4294967295 maps them to 0..1 with both ends possible.
    // Another seed or fill order gives another picture.
    PeriodicNoise(int cellsX, int cellsY, unsigned seed) : cellsX_(cellsX), cellsY_(cellsY) {
        std::mt19937 engine(seed);
        values_.resize(static_cast<std::size_t>(cellsX * cellsY));
        for (double& value : values_) {
            value = static_cast<double>(engine()) / 4294967295.0;
        }
    }

    // (u, v) in lattice units; returns 0..1, smoothly interpolated.
    double at(double u, double v) const {
        // Blends the four lattice values around the point, first along x and then along y. With 16
        // cells, u = 15.75 lies between columns 15 and 16, and value() turns column 16 back into
        // column 0; this is what closes the seam.
        const int x0 = static_cast<int>(std::floor(u));
        const int y0 = static_cast<int>(std::floor(v));
        const double fx = smooth(u - x0);
        const double fy = smooth(v - y0);
        const double top = lerp(value(x0, y0), value(x0 + 1, y0), fx);
        const double bottom = lerp(value(x0, y0 + 1), value(x0 + 1, y0 + 1), fx);
        return lerp(top, bottom, fy);
    }

private:
    // Maps 0..1 onto itself with zero slope at both ends, so neighbouring cells join without
    // visible creases along the lattice lines.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double value(int x, int y) const {
        // The remainder of a negative number is negative in C++, hence the second step: with 16
        // cells, -1 gives -1, then 15, and stays 15, while 16 gives 0.
        const int wx = ((x % cellsX_) + cellsX_) % cellsX_;
        const int wy = ((y % cellsY_) + cellsY_) % cellsY_;
        return values_[static_cast<std::size_t>(wy * cellsX_ + wx)];
    }

    int cellsX_;
    int cellsY_;
    std::vector<double> values_;
};

// Calls pixel once per position, row by row. The picture tiles only if pixel would return the same
// colour one whole width or height further on; nothing here checks that. Format_RGB32 stores a
// pixel in 32 bits, which is why a row can be written as QRgb values.
QImage fromFunction(int width, int height, const std::function<QRgb(int, int)>& pixel) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            row[x] = pixel(x, y);
        }
    }
    return image;
}

// Shapes drawn at every whole-picture shift around the picture, so that they wrap.
QImage wrapped(int width, int height, const QColor& base,
               const std::function<void(QPainter&)>& shapes) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(base);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // One shift each way is enough as long as no shape reaches further than a whole picture beyond
    // an edge. Later passes paint over earlier ones, so the order can show where shapes overlap.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Saving and restoring keeps the shifts from adding up, and gives each pass the same
            // starting pen and brush whatever the shapes set.
            painter.save();
            painter.translate(dx * width, dy * height);
            shapes(painter);
            painter.restore();
        }
    }
    // The painter has to let go of the image before it is handed back.
    painter.end();
    return image;
}

// A triangle wave of period 1: 0 at whole numbers, 1 half-way.
double triangle(double t) {
    // Taking off the floor leaves the fractional part, so negative t works too: 0.25 and -0.25
    // both give 0.5.
    return 1.0 - std::abs(2.0 * (t - std::floor(t)) - 1.0);
}

QImage linen() {
    // The cell count times the divisor used in at() must equal the picture's side: 16 cells of 4
    // pixels make 64.
    const PeriodicNoise noise(16, 16, 11);
    return fromFunction(64, 64, [&](int x, int y) {
        const double threads =
            0.5 + 0.25 * std::sin(kTau * x / 4.0 + 0.3) + 0.25 * std::sin(kTau * y / 4.0 + 1.1);
        return mix(QColor(206, 194, 170), QColor(236, 228, 210),
                   0.6 * threads + 0.4 * noise.at(x / 4.0, y / 4.0));
    });
}

QImage diagonalStripes() {
    // The stripes repeat every 16 pixels along x and along y, four times per side.
    return fromFunction(64, 64, [](int x, int y) {
        return mix(QColor(120, 150, 180), QColor(170, 196, 220), triangle((x + y) / 16.0));
    });
}

QImage softChecker() {
    return fromFunction(64, 64, [](int x, int y) {
        // The product is positive where both cosines have the same sign, which gives soft 32-pixel
        // squares in a checker layout. The 0.5 samples at pixel centres, so the squares come out
        // symmetrical.
        const double t = std::cos(kTau * (x + 0.5) / 64.0) * std::cos(kTau * (y + 0.5) / 64.0);
        return mix(QColor(150, 160, 190), QColor(200, 206, 228), 0.5 + 0.5 * t);
    });
}

QImage polkaDots() {
    // All four dots lie wholly inside the 48-pixel square, so the shifted passes add nothing here.
    return wrapped(48, 48, QColor(190, 228, 210), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 190, 160));
        p.drawEllipse(QPointF(12, 12), 7, 7);
        p.drawEllipse(QPointF(36, 36), 7, 7);
        p.setBrush(QColor(240, 250, 244));
        p.drawEllipse(QPointF(36, 12), 3, 3);
        p.drawEllipse(QPointF(12, 36), 3, 3);
    });
}

QImage waves() {
    return fromFunction(96, 64, [](int x, int y) {
        // Two waves fit across the width, 48 pixels each. The inner sine moves them sideways by up
        // to half a wave, 24 pixels, and returns to its start after 64 rows.
        const double t = std::sin(kTau * (2.0 * x / 96.0 + 0.5 * std::sin(kTau * y / 64.0)) + 0.7);
        return mix(QColor(30, 90, 150), QColor(100, 170, 220), 0.5 + 0.5 * t);
    });
}

// BK05, the photo view's default: dark, so that the photo stands out.
QImage darkDiamonds() {
    return fromFunction(64, 64, [](int x, int y) {
        // The added 64 is two whole periods of 32: it keeps the argument positive without changing
        // the pattern. The product is bright only where both diagonal waves are high, which makes
        // diamonds.
        const double d = triangle((x + y) / 32.0) * triangle((x - y + 64) / 32.0);
        return mix(QColor(38, 42, 52), QColor(62, 68, 82), d);
    });
}

QImage bricks() {
    return wrapped(96, 48, QColor(200, 196, 186), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        const QColor brick(168, 80, 56);
        const QColor brickDark(150, 68, 48);
        for (int row = 0; row < 2; ++row) {
            const double shift = row == 0 ? 0 : 24;
            for (int i = 0; i < 2; ++i) {
                p.setBrush(i == 0 ? brick : brickDark);
                // Each brick is inset by 1.5 on all sides, leaving joints 3 pixels wide. In the
                // second row the last brick runs from 73.5 to 118.5, past the edge at 96; its
                // shifted copy fills -22.5 to 22.5, and the next brick starts at 25.5.
                p.drawRect(QRectF(shift + i * 48 + 1.5, row * 24 + 1.5, 45, 21));
            }
        }
    });
}

QImage clouds() {
    // Both layers span the same 128 pixels: 4 cells of 32 and 16 cells of 8.
    const PeriodicNoise coarse(4, 4, 7);
    const PeriodicNoise fine(16, 16, 8);
    return fromFunction(128, 128, [&](int x, int y) {
        const double n = 0.65 * coarse.at(x / 32.0, y / 32.0) + 0.35 * fine.at(x / 8.0, y / 8.0);
        // Stretches the contrast and relies on the clamp in mix: noise below 0.3 is plain sky, and
        // above about 0.86 it is full cloud.
        return mix(QColor(90, 150, 220), QColor(245, 248, 252), (n - 0.3) * 1.8);
    });
}

// BK08, the index view's default: light and quiet, so that frames and labels read well.
QImage paperDots() {
    return wrapped(64, 64, QColor(236, 228, 212), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 202, 182));
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Odd rows move by half the spacing. Their last dot is centred at 64, right on the
                // edge, and its missing half comes from the shifted pass. The row count must stay
                // even for the stagger to continue across the wrap.
                const double offset = (j % 2 == 0) ? 0 : 8;
                p.drawEllipse(QPointF(8 + offset + 16 * i, 8 + 16 * j), 1.8, 1.8);
            }
        }
    });
}

QImage tartan() {
    const auto band = [](int v) {
        // The sett of bands repeats every 48 pixels, twice per side.
        const int m = v % 48;
        return (m < 12) ? 1.0 : (m >= 20 && m < 24) ? 0.6 : (m >= 36 && m < 38) ? 0.3 : 0.0;
    };
    return fromFunction(96, 96, [&](int x, int y) {
        const double t = 0.5 * band(x) + 0.5 * band(y);
        const QRgb base = mix(QColor(30, 70, 50), QColor(160, 40, 40), t);
        // Darkens every other pixel in a checker pattern for a woven look; the even side length
        // keeps the pattern unbroken across the edges.
        return ((x + y) % 2 == 0) ? base : mix(QColor(base), QColor(20, 20, 20), 0.15);
    });
}

QImage fishScales() {
    return wrapped(32, 32, QColor(70, 120, 150), [](QPainter& p) {
        p.setPen(QPen(QColor(170, 210, 230), 1.5));
        p.setBrush(QColor(90, 145, 175));
        // Diagonal neighbours overlap, so the order matters: after all passes the corner circles
        // lie over the middle one. The list repeats some positions that the shifted passes also
        // reach.
        const QPointF centres[] = {{0, 32}, {32, 32}, {16, 16}, {0, 0}, {32, 0}, {16, 48}};
        for (const QPointF& c : centres) {
            p.drawEllipse(c, 15, 15);
        }
    });
}

QImage marble() {
    const PeriodicNoise noise(8, 8, 21);
    return fromFunction(128, 128, [&](int x, int y) {
        const double n = noise.at(x / 16.0, y / 16.0);
        // The noise bends the diagonal bands by up to 6 radians. The dark veins lie where the sine
        // crosses zero, and the power of 0.4 narrows them by lifting small values: 0.1 becomes
        // about 0.4.
        const double veins = std::abs(std::sin(kTau * (x / 128.0 + y / 128.0) + 6.0 * n));
        return mix(QColor(120, 116, 112), QColor(232, 230, 226), std::pow(veins, 0.4));
    });
}

QImage woodGrain() {
    const PeriodicNoise noise(8, 4, 31);
    return fromFunction(128, 64, [&](int x, int y) {
        const double n = noise.at(x / 16.0, y / 16.0);
        // Three rings fit in the 64 rows, and the noise shifts them by up to one and a half rings,
        // or 32 rows. The lattice is 8 by 4 because the picture is twice as wide as it is high.
        const double rings = 0.5 + 0.5 * std::sin(kTau * (3.0 * y / 64.0 + 1.5 * n) + 0.4);
        return mix(QColor(120, 72, 36), QColor(190, 130, 80), rings);
    });
}

QImage herringbone() {
    return fromFunction(64, 64, [](int x, int y) {
        const int block = (x / 16) % 2;
        // The stripes slant one way in even columns and the other way in odd ones. At multiples of
        // 16 both formulas have the same phase, so the stripes meet at the column edges. Four
        // columns, an even number, keep the alternation going across the wrap.
        const double t = block == 0 ? triangle((x + y) / 16.0) : triangle((y - x + 64) / 16.0);
        return mix(QColor(110, 96, 80), QColor(176, 160, 136), t);
    });
}

QImage stars() {
    return wrapped(80, 80, QColor(24, 30, 70), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        // Eight corners, alternately at the full radius and close to the centre, make a star with
        // four points.
        const auto star = [&](QPointF c, double r, const QColor& colour) {
            QPainterPath path;
            path.moveTo(c + QPointF(0, -r));
            path.lineTo(c + QPointF(r * 0.25, -r * 0.25));
            path.lineTo(c + QPointF(r, 0));
            path.lineTo(c + QPointF(r * 0.25, r * 0.25));
            path.lineTo(c + QPointF(0, r));
            path.lineTo(c + QPointF(-r * 0.25, r * 0.25));
            path.lineTo(c + QPointF(-r, 0));
            path.lineTo(c + QPointF(-r * 0.25, -r * 0.25));
            path.closeSubpath();
            p.setBrush(colour);
            p.drawPath(path);
        };
        star(QPointF(20, 18), 7, QColor(250, 230, 150));
        star(QPointF(62, 50), 5, QColor(220, 230, 255));
        // This star reaches x = 82 in a picture 80 wide, so its right tip reappears at the left
        // edge.
        star(QPointF(78, 4), 4, QColor(250, 250, 250));
        star(QPointF(40, 72), 3, QColor(250, 210, 160));
    });
}

QImage leaves() {
    return wrapped(96, 96, QColor(150, 190, 110), [](QPainter& p) {
        p.setPen(QPen(QColor(70, 110, 50), 1.2));
        const struct {
            QPointF at;
            double angle;
        } kLeaves[] = {{{20, 24}, 30}, {{70, 30}, -50}, {{44, 70}, 80}, {{90, 84}, 10}};
        for (const auto& leaf : kLeaves) {
            p.save();
            // Moving first and rotating second turns the leaf about its own centre; the other way
            // round would swing its position about the origin as well.
            p.translate(leaf.at);
            p.rotate(leaf.angle);
            p.setBrush(QColor(96, 150, 70));
            p.drawEllipse(QPointF(0, 0), 14, 6);
            p.drawLine(QPointF(-14, 0), QPointF(14, 0));
            p.restore();
        }
    });
}

// 50 pixels wide: rows of 150 bytes, padded to 152.
QImage gingham() {
    return fromFunction(50, 50, [](int x, int y) {
        // Bands of 12 coloured and 13 plain pixels, twice per side. The tint is 0, 0.5 where one
        // band runs, or 1 where two cross.
        const bool across = (x % 25) < 12;
        const bool down = (y % 25) < 12;
        const double t = (across ? 0.5 : 0.0) + (down ? 0.5 : 0.0);
        return mix(QColor(250, 246, 240), QColor(200, 60, 90), t);
    });
}

// 90 pixels wide: rows of 270 bytes, padded to 272.
QImage eggCrate() {
    return fromFunction(90, 60, [](int x, int y) {
        const double t =
            std::cos(kTau * 2.0 * x / 90.0 + 0.4) + std::cos(kTau * 2.0 * y / 60.0 + 0.9);
        // The two cosines add up to -2..2, which this brings to 0..1.
        return mix(QColor(200, 170, 90), QColor(250, 226, 150), 0.5 + 0.25 * t);
    });
}

QImage crosses() {
    return wrapped(40, 40, QColor(226, 214, 236), [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 110, 180));
        // Two overlapping bars of the same colour, drawn without an outline, read as one cross
        // centred at (10, 10).
        p.drawRect(QRectF(7, 2, 6, 16));
        p.drawRect(QRectF(2, 7, 16, 6));
        p.setBrush(QColor(190, 160, 214));
        p.drawRect(QRectF(27, 22, 6, 16));
        p.drawRect(QRectF(22, 27, 16, 6));
    });
}

QImage chevronRows() {
    return fromFunction(64, 32, [](int x, int y) {
        // Pushes the stripes up by as much as 8 rows, half a stripe period, and back again every
        // 16 columns.
        const double zig = 8.0 * triangle(x / 16.0);
        return mix(QColor(60, 120, 120), QColor(210, 230, 220), triangle((y + zig) / 16.0));
    });
}

QImage sand() {
    const PeriodicNoise grain(32, 32, 41);
    return fromFunction(64, 64, [&](int x, int y) {
        // One dune period across and two down, so the crests run at a slant and still meet at the
        // edges.
        const double dunes = 0.5 + 0.5 * std::sin(kTau * (x / 64.0 + 2.0 * y / 64.0) + 0.2);
        return mix(QColor(200, 170, 120), QColor(240, 220, 176),
                   0.6 * dunes + 0.4 * grain.at(x / 2.0, y / 2.0));
    });
}

// Cells of 16 pixels, each cut into two triangles. The colour steps by one through a cycle of
// four from cell to cell, so the step across the wrap is one of the steps inside.
QImage triangleMosaic() {
    // Static, so that the lambda can use it without capturing it.
    static const QColor kColours[] = {
        {90, 130, 170}, {130, 170, 200}, {70, 100, 140}, {160, 190, 210}};
    return fromFunction(64, 64, [](int x, int y) {
        const int cx = x / 16;
        const int cy = y / 16;
        const bool upper = (x % 16) > (y % 16);
        // The upper triangle has the same colour as the lower one of the cell to its right. Pixel
        // (40, 20) is in cell (2, 1) and the upper half: 2 + 2 + 1 = 5, so colour 1. Four cells
        // across add 4 and four down add 8, both multiples of the cycle, which closes the seam.
        return kColours[(cx + 2 * cy + (upper ? 1 : 0)) % 4].rgb();
    });
}

QImage basketWeave() {
    return fromFunction(64, 64, [](int x, int y) {
        const bool horizontal = ((x / 16) + (y / 16)) % 2 == 0;
        const int along = horizontal ? y % 16 : x % 16;
        // Close to a third of 16, so each cell shows three strands. The position restarts in each
        // cell, so the rounding of 5.333 does not build up.
        const double strand = triangle((along + 0.5) / 5.333);
        return mix(QColor(150, 110, 60), QColor(222, 190, 130), 0.3 + 0.7 * strand);
    });
}

QImage circuit() {
    return wrapped(80, 80, QColor(20, 70, 40), [](QPainter& p) {
        p.setPen(QPen(QColor(60, 150, 90), 2.0));
        for (int i = 0; i < 4; ++i) {
            // The lines run from edge to edge and meet their own shifted copies there.
            p.drawLine(QPointF(i * 20 + 10, 0), QPointF(i * 20 + 10, 80));
            p.drawLine(QPointF(0, i * 20 + 10), QPointF(80, i * 20 + 10));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 200, 90));
        for (int i = 0; i < 4; ++i) {
            // For i from 0 to 3 the row index is 0, 3, 2, 1, so each column and each row of
            // crossings gets one pad.
            p.drawEllipse(QPointF(i * 20 + 10, ((i * 3) % 4) * 20 + 10), 3.5, 3.5);
        }
    });
}

QImage rainbow() {
    return fromFunction(96, 96, [](int x, int y) {
        const double hue = (x + y) / 96.0;
        // The sum reaches 190, almost two turns of the colour circle; taking off the floor keeps
        // the hue within the 0..1 that fromHsvF accepts.
        return QColor::fromHsvF(static_cast<float>(hue - std::floor(hue)), 0.35f, 0.95f).rgb();
    });
}

} // namespace

bool writeBackgrounds(ArtworkWriter& writer) {
    using Painter = QImage (*)();
    // The position in this table decides the file name, as entry n is written to
    // datafile::kBackgrounds[n]. Reordering it changes which pattern goes into which file.
    constexpr std::array<Painter, 25> kBackgrounds = {
        linen,        diagonalStripes, softChecker, polkaDots,   waves,
        darkDiamonds, bricks,          clouds,      paperDots,   tartan,
        fishScales,   marble,          woodGrain,   herringbone, stars,
        leaves,       gingham,         eggCrate,    crosses,     chevronRows,
        sand,         triangleMosaic,  basketWeave, circuit,     rainbow,
    };
    // Catches a pattern or name added on one side only, but not a different order.
    static_assert(kBackgrounds.size() == std::size(datafile::kBackgrounds));
    bool ok = true;
    for (std::size_t n = 0; n < kBackgrounds.size(); ++n) {
        // The write stands before ok in the condition, so it still runs after an earlier failure
        // and the remaining files are attempted.
        ok = writer.write(QLatin1String(datafile::kBackgrounds[n]),
                          encodeBmp24(kBackgrounds[n]())) &&
             ok;
    }
    return ok;
}
