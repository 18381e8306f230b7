/*
 * Provides the out-of-line signal helpers: polyBLEP-corrected saw and pulse oscillators, the
 * attack-hold-release envelope, coefficient and per-sample updates of the state-variable filter, a
 * comb and all-pass reverb, and passes over whole sounds that normalise, fade and add reverb. Svf
 * and Reverb keep state between Tick calls, so each instance follows one continuous signal.
 */
#include "sounds_synth.h"

#include <algorithm>

namespace {

// t is the wrapped phase and dt the phase step per sample. The result is nonzero only within one
// sample either side of the wrap, where it smooths the naive waveform's jump.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float OscSaw(double phase, double dt) {
    double p = phase - std::floor(phase);
    return static_cast<float>(2.0 * p - 1.0 - PolyBlep(p, dt));
}

float OscPulse(double phase, double dt, double width) {
    double p = phase - std::floor(phase);
    // A pulse jumps twice per cycle, rising at phase 0 and falling at `width`, so it gets one
    // correction at each point, the second on the phase shifted by width.
    double v = p < width ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    double q = p - width;
    q -= std::floor(q);
    v -= PolyBlep(q, dt);
    return static_cast<float>(v);
}

// The attack ramp falls inside `length`. After length the level falls linearly from 1 to 0 over
// `release`.
float EnvAHR(double t, double attack, double length, double release) {
    if (t < 0)
        return 0.0f;
    if (t < attack)
        return static_cast<float>(t / attack);
    if (t < length)
        return 1.0f;
    if (t < length + release)
        return static_cast<float>(1.0 - (t - length) / release);
    return 0.0f;
}

void Svf::Set(double hz, double q) {
    // Keeps tan() finite below the Nyquist frequency. The q floor caps the damping k at 20.
    hz = std::clamp(hz, 10.0, SR * 0.45);
    g = std::tan(M_PI * hz / SR);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// ic1 and ic2 are the two trapezoidal integrator states, updated from this sample's solution.
void Svf::Tick(double x, double* low, double* band, double* high) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    *low = v2;
    *band = v1;
    *high = x - k * v1 - v2;
}

Reverb::Reverb(double size, double fb, double damping, int spread) : feedback(fb), damp(damping) {
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int allLen[2] = {556, 441};
    for (int i = 0; i < 4; ++i) {
        // Comb lengths scale with size, and spread lengthens every line, so two instances with
        // different spreads decorrelate.
        comb[i].assign(static_cast<size_t>(combLen[i] * size) + spread, 0.0f);
    }
    for (int i = 0; i < 2; ++i)
        all[i].assign(static_cast<size_t>(allLen[i]) + spread / 2, 0.0f);
}

float Reverb::Tick(float x) {
    float out = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float y = comb[i][combPos[i]];
        // Low-passes each comb's feedback by damp, so the high frequencies die first.
        combStore[i] = static_cast<float>(y * (1.0 - damp) + combStore[i] * damp);
        comb[i][combPos[i]] = static_cast<float>(x * 0.25 + combStore[i] * feedback);
        if (++combPos[i] >= static_cast<int>(comb[i].size()))
            combPos[i] = 0;
        out += y;
    }
    for (int i = 0; i < 2; ++i) {
        float b = all[i][allPos[i]];
        float y = -out + b;
        all[i][allPos[i]] = out + b * 0.5f;
        if (++allPos[i] >= static_cast<int>(all[i].size()))
            allPos[i] = 0;
        out = y;
    }
    return out;
}

void Normalize(Sound* s, float peak) {
    float m = 0.0f;
    for (float v : s->left)
        m = std::max(m, std::fabs(v));
    for (float v : s->right)
        m = std::max(m, std::fabs(v));
    // A silent sound is left unchanged rather than divided by zero.
    if (m < 1e-9f)
        return;
    float g = peak / m;
    for (float& v : s->left)
        v *= g;
    for (float& v : s->right)
        v *= g;
}

void FadeEdges(Sound* s, double in, double out) {
    int n = s->Frames();
    int fi = std::min(n, Frames(in)), fo = std::min(n, Frames(out));
    for (int i = 0; i < fi; ++i) {
        // The gain is 0 on the first frame and rises toward 1. The loop below mirrors this from
        // the end, so the last frame also becomes 0.
        float g = static_cast<float>(i) / fi;
        s->left[i] *= g;
        if (s->channels == 2)
            s->right[i] *= g;
    }
    for (int i = 0; i < fo; ++i) {
        float g = static_cast<float>(i) / fo;
        s->left[n - 1 - i] *= g;
        if (s->channels == 2)
            s->right[n - 1 - i] *= g;
    }
}

void AddReverb(Sound* s, double mix, double size, double feedback, double damping, double tail) {
    int n = s->Frames();
    int total = n + Frames(tail);
    s->left.resize(total, 0.0f);
    if (s->channels == 2)
        s->right.resize(total, 0.0f);
    Reverb rl(size, feedback, damping, 0), rr(size, feedback, damping, 23);
    for (int i = 0; i < total; ++i) {
        // Stereo input is summed to mono. A mono sound uses only rl, so rr never advances.
        float in = s->channels == 2 ? 0.5f * (s->left[i] + s->right[i]) : s->left[i];
        float wl = rl.Tick(in);
        s->left[i] += static_cast<float>(mix * wl);
        if (s->channels == 2)
            s->right[i] += static_cast<float>(mix * rr.Tick(in));
    }
}
