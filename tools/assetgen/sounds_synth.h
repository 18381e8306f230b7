#pragma once
// Building blocks of the generated sounds: a seeded random source, oscillators,
// envelopes, filters, delays and a small reverb, over float sample buffers at 44.1 kHz.
// Everything is deterministic: the same calls give the same samples on every run.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int SR = 44100;
constexpr double TAU = 6.283185307179586;

// A mono or stereo sound being built; samples nominally within -1..1.
struct Sound {
    int channels = 1;
    std::vector<float> left, right;  // right unused when mono

    Sound() = default;
    Sound(int frames, int ch)
        : channels(ch), left(frames, 0.0f), right(ch == 2 ? frames : 0, 0.0f) {}
    int Frames() const { return static_cast<int>(left.size()); }
};

inline int Frames(double seconds) {
    return static_cast<int>(std::lround(seconds * SR));
}

// xorshift32: the only random source of the generator.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // 0..1
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }                                 // -1..1
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

inline double MidiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Band-limited-enough oscillators over a phase in cycles (0..1).
inline float OscSine(double phase) {
    return static_cast<float>(std::sin(TAU * phase));
}
float OscSaw(double phase, double dt);                  // polyBLEP saw
float OscPulse(double phase, double dt, double width);  // polyBLEP pulse
inline float OscTriangle(double phase) {
    double p = phase - std::floor(phase);
    return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

// Envelopes: t in seconds from the start of the event.
inline float EnvExp(double t, double tau) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau));
}
// Linear attack then exponential decay.
inline float EnvAD(double t, double attack, double tau) {
    if (t < 0)
        return 0.0f;
    if (t < attack)
        return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}
// Attack, hold at 1 until `length`, then a release ramp.
float EnvAHR(double t, double attack, double length, double release);

// Topology-preserving state-variable filter (Zavalishin); cutoff may change per sample.
struct Svf {
    double ic1 = 0, ic2 = 0;
    double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    void Set(double hz, double q);
    // One sample; writes the three outputs.
    void Tick(double x, double* low, double* band, double* high);
    float Low(double x) {
        double l, b, h;
        Tick(x, &l, &b, &h);
        return static_cast<float>(l);
    }
    float Band(double x) {
        double l, b, h;
        Tick(x, &l, &b, &h);
        return static_cast<float>(b);
    }
    float High(double x) {
        double l, b, h;
        Tick(x, &l, &b, &h);
        return static_cast<float>(h);
    }
};

// One-pole smoothing low-pass.
struct OnePole {
    double z = 0, a = 0;
    void Set(double hz) { a = std::exp(-TAU * hz / SR); }
    float Tick(double x) {
        z = x + (z - x) * a;
        return static_cast<float>(z);
    }
};

// Schroeder reverb (four combs, two all-passes), mono in, adds wet signal to out.
struct Reverb {
    std::vector<float> comb[4], all[2];
    int combPos[4] = {}, allPos[2] = {};
    float combStore[4] = {};
    double feedback = 0.8, damp = 0.3;
    explicit Reverb(double size = 1.0, double fb = 0.8, double damping = 0.3, int spread = 0);
    float Tick(float x);
};

// Helpers over whole sounds.
void Normalize(Sound* s, float peak);
// Fades the first and last `seconds` linearly (effects end in silence, no click).
void FadeEdges(Sound* s, double in, double out);
// Soft saturation.
inline float SoftClip(float x) {
    return std::tanh(x);
}
// Adds a reverberated copy of s onto itself (tail extends by `tail` seconds).
void AddReverb(Sound* s, double mix, double size, double feedback, double damping, double tail);
