#pragma once
// Measures of a rendered sound for the sound tests: where its spectrum's weight lies and how
// often it crosses zero.

#include <cmath>
#include <complex>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace turnery::measure {

/// In-place radix-2 FFT; the size must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}

/// The spectral centroid of mono samples at the mixer's rate, Hz: the power-weighted mean
/// frequency of the spectrum above `fromHz`, averaged over Hann-windowed stretches of 4096
/// samples (half overlapping), so a noise's estimate is steady. 0 for less than one stretch.
inline double SpectralCentroid(const std::vector<float>& s, double fromHz = 0.0) {
    constexpr std::size_t kSize = 4096;
    const double binHz = static_cast<double>(AudioMixer::kSampleRate) / kSize;
    std::vector<double> power(kSize / 2, 0.0);
    std::vector<std::complex<double>> a(kSize);
    int stretches = 0;
    for (std::size_t start = 0; start + kSize <= s.size(); start += kSize / 2, ++stretches) {
        for (std::size_t i = 0; i < kSize; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                                     static_cast<double>(kSize - 1));
            a[i] = hann * s[start + i];
        }
        Fft(a);
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(a[k]);
    }
    if (stretches == 0) return 0.0;
    double weighted = 0.0, total = 0.0;
    for (std::size_t k = 0; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz;
        if (hz < fromHz) continue;
        weighted += hz * power[k];
        total += power[k];
    }
    return total > 0.0 ? weighted / total : 0.0;
}

/// Zero crossings a second of mono samples at the mixer's rate.
inline double ZeroCrossingRate(const std::vector<float>& s) {
    if (s.size() < 2) return 0.0;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return crossings * static_cast<double>(AudioMixer::kSampleRate) / static_cast<double>(s.size() - 1);
}

}  // namespace turnery::measure
