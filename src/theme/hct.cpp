#include "theme/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hct {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double pi = std::numbers::pi;

Vec3 mul(const Mat3& m, const Vec3& v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

Mat3 mul(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

Mat3 inverse(const Mat3& m) {
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Mat3 r{};
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
    return r;
}

constexpr Mat3 xyzFromLinrgb{
    {{0.41233895, 0.35762064, 0.18051042}, {0.2126, 0.7152, 0.0722}, {0.01932141, 0.11916382, 0.95034478}}};
constexpr Mat3 cat16FromXyz{
    {{0.401288, 0.650173, -0.051461}, {-0.250268, 1.204414, 0.045854}, {-0.002079, 0.048952, 0.953127}}};
constexpr Vec3 yFromLinrgb{0.2126, 0.7152, 0.0722};

double sign(double x) {
    return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
}

double sanitizeDegrees(double degrees) {
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double sanitizeRadians(double angle) {
    return std::fmod(angle + pi * 8, pi * 2);
}

double linearized(int component) {
    const double normalized = component / 255.0;
    if (normalized <= 0.040449936)
        return normalized / 12.92 * 100.0;
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

double delinearizedExact(double component) {
    const double normalized = component / 100.0;
    const double d =
        normalized <= 0.0031308 ? normalized * 12.92 : 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

int delinearized(double component) {
    return std::clamp(static_cast<int>(std::round(delinearizedExact(component))), 0, 255);
}

QRgb argbFromLinrgb(const Vec3& linrgb) {
    return qRgb(delinearized(linrgb[0]), delinearized(linrgb[1]), delinearized(linrgb[2]));
}

QRgb greyFromLstar(double lstar) {
    const int c = delinearized(yFromLstar(lstar));
    return qRgb(c, c, c);
}

// CAM16 under the viewing conditions Material uses: D65 white, an average surround, a mid-grey
// background (L* 50) and the adapting luminance of that grey at 200 lux.
struct Viewing {
    double n, aw, nbb, ncb, c, nc, fl, flRoot, z;
    Vec3 rgbD;
    Mat3 scaledDiscountFromLinrgb; // linear RGB straight to the discounted, FL-scaled cone space
    Mat3 linrgbFromScaledDiscount;
    double tInner; // 1 / (1.64 - 0.29^n)^0.73
};

Viewing makeViewing() {
    const Vec3 white{95.047, 100.0, 108.883};
    const double adaptingLuminance = 200.0 / pi * yFromLstar(50.0) / 100.0;
    const double backgroundLstar = 50.0;
    const double surround = 2.0;
    Viewing v{};
    const Vec3 rgbW = mul(cat16FromXyz, white);
    const double f = 0.8 + surround / 10.0;
    auto lerp = [](double a, double b, double t) {
        return (1.0 - t) * a + t * b;
    };
    v.c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);
    v.nc = f;
    for (int i = 0; i < 3; ++i)
        v.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4f = 1.0 - k4;
    v.fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
    v.flRoot = std::pow(v.fl, 0.25);
    v.n = yFromLstar(backgroundLstar) / white[1];
    v.z = 1.48 + std::sqrt(v.n);
    v.nbb = 0.725 / std::pow(v.n, 0.2);
    v.ncb = v.nbb;
    Vec3 rgbA{};
    for (int i = 0; i < 3; ++i) {
        const double af = std::pow(v.fl * v.rgbD[i] * rgbW[i] / 100.0, 0.42);
        rgbA[i] = 400.0 * af / (af + 27.13);
    }
    v.aw = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0 * v.nbb;
    v.tInner = 1.0 / std::pow(1.64 - std::pow(0.29, v.n), 0.73);

    Mat3 discount{};
    for (int i = 0; i < 3; ++i)
        discount[i][i] = v.rgbD[i] * v.fl / 100.0;
    const Mat3 m = mul(discount, mul(cat16FromXyz, xyzFromLinrgb));
    v.scaledDiscountFromLinrgb = m;
    v.linrgbFromScaledDiscount = inverse(m);
    return v;
}

const Viewing& viewing() {
    static const Viewing v = makeViewing();
    return v;
}

double adapt(double component) {
    const double af = std::pow(std::abs(component), 0.42);
    return sign(component) * 400.0 * af / (af + 27.13);
}

double unadapt(double adapted) {
    const double a = std::abs(adapted);
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return sign(adapted) * std::pow(base, 1.0 / 0.42);
}

double hueOf(const Vec3& linrgb) {
    const Vec3 s = mul(viewing().scaledDiscountFromLinrgb, linrgb);
    const double ra = adapt(s[0]), ga = adapt(s[1]), ba = adapt(s[2]);
    const double a = (11.0 * ra - 12.0 * ga + ba) / 11.0;
    const double b = (ra + ga - 2.0 * ba) / 9.0;
    return std::atan2(b, a);
}

bool inCyclicOrder(double a, double b, double c) {
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

// The 255 planes r, g or b = k + 0.5 (in 0..255 sRGB) expressed in linear RGB: crossing one changes
// the rounded channel, so bisecting between them is as fine as the result can tell apart.
const std::array<double, 255>& criticalPlanes() {
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> p{};
        for (int i = 0; i < 255; ++i) {
            const double normalized = (i + 0.5) / 255.0;
            p[i] = (normalized <= 0.040449936 ? normalized / 12.92
                                              : std::pow((normalized + 0.055) / 1.055, 2.4)) *
                   100.0;
        }
        return p;
    }();
    return planes;
}

// Vertex n (0..11) of the polygon where the plane of luminance y cuts the RGB cube, or nothing.
bool nthVertex(double y, int n, Vec3& out) {
    const double kr = yFromLinrgb[0], kg = yFromLinrgb[1], kb = yFromLinrgb[2];
    const double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    const double coordB = n % 2 == 0 ? 0.0 : 100.0;
    auto bounded = [](double x) {
        return 0.0 <= x && x <= 100.0;
    };
    if (n < 4) {
        const double r = (y - coordA * kg - coordB * kb) / kr;
        out = {r, coordA, coordB};
        return bounded(r);
    }
    if (n < 8) {
        const double g = (y - coordB * kr - coordA * kb) / kg;
        out = {coordB, g, coordA};
        return bounded(g);
    }
    const double b = (y - coordA * kr - coordB * kg) / kb;
    out = {coordA, coordB, b};
    return bounded(b);
}

void bisectToSegment(double y, double targetHue, Vec3& left, Vec3& right) {
    double leftHue = 0, rightHue = 0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        Vec3 mid;
        if (!nthVertex(y, n, mid))
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
}

// The colour of luminance y and the given hue on the surface of the RGB cube: the most chroma
// sRGB has for that hue and tone.
Vec3 bisectToLimit(double y, double targetHue) {
    Vec3 left{}, right{};
    bisectToSegment(y, targetHue, left, right);
    double leftHue = hueOf(left);
    const auto& planes = criticalPlanes();
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(delinearizedExact(left[axis]) - 0.5));
            rPlane = static_cast<int>(std::ceil(delinearizedExact(right[axis]) - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(delinearizedExact(left[axis]) - 0.5));
            rPlane = static_cast<int>(std::floor(delinearizedExact(right[axis]) - 0.5));
        }
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const double coordinate = planes[static_cast<size_t>(mPlane)];
            const double t = (coordinate - left[axis]) / (right[axis] - left[axis]);
            Vec3 mid;
            for (int k = 0; k < 3; ++k)
                mid[k] = left[k] + (right[k] - left[k]) * t;
            const double midHue = hueOf(mid);
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

// Newton's method on J for the colour of the given hue, chroma and luminance; 0 when it falls
// outside sRGB (then the caller takes the most chroma sRGB has).
QRgb findByJ(double hueRadians, double chroma, double y) {
    const Viewing& v = viewing();
    double j = std::sqrt(y) * 11.0;
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * v.nc * v.ncb;
    const double hSin = std::sin(hueRadians), hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        const double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * v.tInner, 1.0 / 0.9);
        const double ac = v.aw * std::pow(jNormalized, 1.0 / v.c / v.z);
        const double p2 = ac / v.nbb;
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos, b = gamma * hSin;
        const double ra = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        const double ga = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        const double ba = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        const Vec3 linrgb = mul(v.linrgbFromScaledDiscount, Vec3{unadapt(ra), unadapt(ga), unadapt(ba)});
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        const double fnj =
            yFromLinrgb[0] * linrgb[0] + yFromLinrgb[1] * linrgb[1] + yFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        // fn(j) grows about like j^2, so 2 fn(j) / j stands in for its derivative.
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

} // namespace

double yFromLstar(double lstar) {
    if (lstar > 8.0) {
        const double cubeRoot = (lstar + 16.0) / 116.0;
        return cubeRoot * cubeRoot * cubeRoot * 100.0;
    }
    return lstar / (24389.0 / 27.0) * 100.0;
}

double lstarFromArgb(QRgb argb) {
    const double y = (0.2126 * linearized(qRed(argb)) + 0.7152 * linearized(qGreen(argb)) +
                      0.0722 * linearized(qBlue(argb))) /
                     100.0;
    if (y <= 216.0 / 24389.0)
        return 24389.0 / 27.0 * y;
    return 116.0 * std::cbrt(y) - 16.0;
}

Hct fromArgb(QRgb argb) {
    const Viewing& v = viewing();
    const Vec3 lin{linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))};
    const Vec3 cone = mul(cat16FromXyz, mul(xyzFromLinrgb, lin));
    Vec3 adapted{};
    for (int i = 0; i < 3; ++i) {
        const double d = v.rgbD[i] * cone[i];
        const double af = std::pow(v.fl * std::abs(d) / 100.0, 0.42);
        adapted[i] = sign(d) * 400.0 * af / (af + 27.13);
    }
    const double a = (11.0 * adapted[0] - 12.0 * adapted[1] + adapted[2]) / 11.0;
    const double b = (adapted[0] + adapted[1] - 2.0 * adapted[2]) / 9.0;
    const double u = (20.0 * adapted[0] + 20.0 * adapted[1] + 21.0 * adapted[2]) / 20.0;
    const double p2 = (40.0 * adapted[0] + 20.0 * adapted[1] + adapted[2]) / 20.0;
    const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / pi);
    const double ac = p2 * v.nbb;
    const double j = 100.0 * std::pow(ac / v.aw, v.c * v.z);
    const double huePrime = hue < 20.14 ? hue + 360 : hue;
    const double eHue = 0.25 * (std::cos(huePrime * pi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * v.nc * v.ncb;
    const double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, v.n), 0.73);
    return {hue, alpha * std::sqrt(j / 100.0), lstarFromArgb(argb)};
}

QRgb toArgb(double hue, double chroma, double tone) {
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return greyFromLstar(tone);
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * pi;
    const double y = yFromLstar(tone);
    if (const QRgb exact = findByJ(hueRadians, chroma, y))
        return exact;
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace hct
