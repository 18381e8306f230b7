// The 22 gunshots, one per weapon. A shot is built from a supersonic crack (rifles),
// a noise body whose brightness closes quickly, a pitch-falling thump, saturation, the
// weapon's mechanical noises and a room tail. Each weapon family has its own recipe;
// weapons of one family differ in calibre, brightness and tail.
#include <algorithm>

#include "sounds.h"

namespace {

struct GunRecipe {
    double length;                             // seconds before the tail
    double crack, crackHp;                     // supersonic crack level and its high-pass
    double body, bodyCut, bodyTau;             // noise body: level, starting cutoff, decay
    double thump, thumpHi, thumpLo, thumpTau;  // low thump: level, pitch sweep, decay
    double drive;                              // saturation
    double ring, ringHz;                       // metallic ring of the frame (revolver, pistol)
    double reverb, roomSize, roomFb;           // tail
    double echoDelay, echoLevel;               // distant slap-back (sniper)
    uint32_t seed;
};

// Adds a short filtered click at time t (mechanical noises: slides, bolts, pumps).
void AddClick(Sound* s, Rng& rng, double at, double level, double hz, double tau) {
    Svf f;
    f.Set(hz, 4.0);
    int start = Frames(at);
    int n = Frames(tau * 8);
    for (int i = 0; i < n && start + i < s->Frames(); ++i) {
        double t = static_cast<double>(i) / SR;
        float x = rng.Bipolar() * EnvAD(t, 0.0005, tau);
        s->left[start + i] += static_cast<float>(level * f.Band(x));
    }
}

Sound RenderGun(const GunRecipe& r) {
    Rng rng(r.seed);
    Sound s(Frames(r.length), 1);
    Svf crackFilter, bodyFilter, ringA, ringB;
    double phase = 0.0;
    for (int i = 0; i < s.Frames(); ++i) {
        double t = static_cast<double>(i) / SR;
        float noise = rng.Bipolar();
        crackFilter.Set(r.crackHp, 0.7);
        float crack = crackFilter.High(noise) * EnvAD(t, 0.0002, 0.0025);
        double cut = r.bodyCut * (0.25 + 0.75 * std::exp(-t / 0.025)) + 150;
        bodyFilter.Set(cut, 0.8);
        float body = bodyFilter.Low(noise) * EnvAD(t, 0.0006, r.bodyTau);
        double hz = r.thumpLo + (r.thumpHi - r.thumpLo) * std::exp(-t / 0.018);
        phase += hz / SR;
        float thump = OscSine(phase) * EnvAD(t, 0.001, r.thumpTau);
        double x = r.crack * crack + r.body * body * 2.5 + r.thump * thump;
        float y = static_cast<float>(std::tanh(r.drive * x) / std::tanh(r.drive));
        if (r.ring > 0) {
            ringA.Set(r.ringHz, 60);
            ringB.Set(r.ringHz * 1.53, 50);
            float exc = noise * EnvExp(t, 0.002);
            y += static_cast<float>(r.ring * (ringA.Band(exc) + 0.6 * ringB.Band(exc)) * 6.0);
        }
        s.left[i] = y;
    }
    if (r.echoLevel > 0) {
        int d = Frames(r.echoDelay);
        int n = s.Frames();
        s.left.resize(n + d, 0.0f);
        OnePole lp;
        lp.Set(1200);
        for (int i = 0; i < n; ++i)
            s.left[i + d] += static_cast<float>(r.echoLevel * lp.Tick(s.left[i]));
    }
    AddReverb(&s, r.reverb, r.roomSize, r.roomFb, 0.45, 0.25 + r.roomSize * 0.35);
    return s;
}

// The 5.56 rifles: one recipe, set apart by brightness, weight, tail and room.
GunRecipe Rifle(uint32_t seed, double bright, double weight, double tail, double room) {
    GunRecipe r{};
    r.length = 0.45;
    r.crack = 0.8;
    r.crackHp = 2500;
    r.body = 0.9;
    r.bodyCut = 3200 * bright;
    r.bodyTau = 0.045 * weight;
    r.thump = 0.7;
    r.thumpHi = 130 / weight;
    r.thumpLo = 52;
    r.thumpTau = 0.05 * weight;
    r.drive = 2.2;
    r.reverb = tail;
    r.roomSize = room;
    r.roomFb = 0.78;
    r.seed = seed;
    return r;
}

}  // namespace

Sound MakeGunshot(int weapon) {
    GunRecipe r{};
    Rng mech(7000 + static_cast<uint32_t>(weapon));
    Sound s;
    switch (weapon) {
        case 0:
            r = Rifle(101, 1.15, 0.90, 0.20, 0.9);  // burst carbine, 5.56
            break;
        case 1:
            r = Rifle(102, 1.00, 1.00, 0.25, 1.0);  // assault rifle, 5.56
            break;
        case 2:  // sub-machine gun, 9 mm
            r = {0.30, 0.25, 3000, 0.8,  2600, 0.028, 0.55, 170, 75, 0.03,
                 1.8,  0.0,  0,    0.16, 0.8,  0.72,  0,    0,   103};
            break;
        case 3:
            r = Rifle(104, 1.35, 0.85, 0.22, 0.95);  // compact rifle, bright
            break;
        case 4:
            r = Rifle(105, 0.85, 1.15, 0.28, 1.1);  // light support weapon
            break;
        case 5:
            r = Rifle(106, 0.75, 1.30, 0.32, 1.25);  // long-barrel rifle
            break;
        case 6:  // 7.62 machine gun
        case 8:
            r = {0.60, 0.9, 2200, 1.0,  2300, 0.07, 0.9, 105, 44,           0.085,
                 2.8,  0.0, 0,    0.30, 1.15, 0.8,  0,   0,   107u + weapon};
            if (weapon == 8) {
                r.bodyCut = 2000;
                r.thumpHi = 95;
                r.reverb = 0.34;
            }
            break;
        case 7:  // heavy machine gun, .50
            r = {0.80, 1.0, 1800, 1.0,  1600, 0.10, 1.0, 82, 34, 0.14,
                 3.2,  0.0, 0,    0.34, 1.3,  0.82, 0,   0,  108};
            break;
        case 9:  // service pistol
            r = {0.38, 0.35, 3000, 0.9, 3000, 0.034, 0.6, 185, 80, 0.04,
                 2.0,  0.25, 2900, 0.2, 0.9,  0.75,  0,   0,   110};
            break;
        case 10:  // machine pistol
            r = {0.22, 0.2,  3500, 0.85, 4000, 0.022, 0.45, 230, 100, 0.024,
                 1.7,  0.15, 3600, 0.14, 0.7,  0.7,   0,    0,   111};
            break;
        case 11:  // automatic shotgun
        case 12:  // pump shotgun
            r = {0.75, 0.0, 2000, 1.3,  1800, 0.12, 1.0, 92, 40,           0.12,
                 3.0,  0.0, 0,    0.33, 1.2,  0.8,  0,   0,  112u + weapon};
            if (weapon == 12) {
                r.length = 0.95;
                r.bodyTau = 0.14;
                r.thumpLo = 36;
            }
            break;
        case 13:  // marksman rifle
        case 15:
            r = {0.9, 1.0, 2000, 1.0,  3000, 0.06, 0.8, 115, 50,           0.08,
                 2.6, 0.0, 0,    0.42, 1.45, 0.84, 0,   0,   114u + weapon};
            if (weapon == 15) {
                r.bodyCut = 2600;
                r.thumpHi = 105;
                r.roomSize = 1.6;
            }
            break;
        case 14:  // bolt-action sniper rifle
            r = {1.3, 1.3, 1800, 1.0,  2800, 0.09, 1.0,  92,   40, 0.12,
                 3.0, 0.0, 0,    0.55, 1.8,  0.86, 0.32, 0.35, 116};
            break;
        case 16:  // magnum revolver
            r = {0.9, 0.7,  2200, 1.1, 2500, 0.10, 1.0, 96, 44, 0.12,
                 2.6, 0.35, 2100, 0.4, 1.5,  0.83, 0,   0,  117};
            break;
        default:
            break;
    }
    if (weapon <= 16) {
        s = RenderGun(r);
        // Mechanical noises after the report.
        if (weapon == 9 || weapon == 10)
            AddClick(&s, mech, 0.05, 0.25, 3800, 0.004);
        if (weapon == 2)
            AddClick(&s, mech, 0.045, 0.2, 3200, 0.003);
        if (weapon == 12) {  // the pump: back, then forward
            AddClick(&s, mech, 0.42, 0.45, 1700, 0.012);
            AddClick(&s, mech, 0.56, 0.55, 2200, 0.010);
        }
        if (weapon == 14) {  // the bolt: lift, draw, push, close
            AddClick(&s, mech, 0.70, 0.3, 2500, 0.006);
            AddClick(&s, mech, 0.80, 0.35, 1600, 0.012);
            AddClick(&s, mech, 0.95, 0.35, 1900, 0.010);
            AddClick(&s, mech, 1.05, 0.4, 2800, 0.006);
        }
        if (weapon == 16)
            AddClick(&s, mech, 0.30, 0.15, 3000, 0.004);  // the cylinder turns
        FadeEdges(&s, 0.0005, 0.05);
        Normalize(&s, 0.8f);
        return s;
    }
    Rng rng(200 + static_cast<uint32_t>(weapon));
    if (weapon == 17) {
        // Throwing knives: three quick whooshes, each with a thin steel glint.
        s = Sound(Frames(0.45), 1);
        for (int k = 0; k < 3; ++k) {
            double at = 0.055 * k;
            Svf f, glint;
            glint.Set(5200 + 400 * k, 80);
            int start = Frames(at);
            for (int i = 0; start + i < s.Frames(); ++i) {
                double t = static_cast<double>(i) / SR;
                if (t > 0.2)
                    break;
                double bell = std::sin(M_PI * std::min(1.0, t / 0.16));
                f.Set(900 + 3500 * std::sin(M_PI * std::min(1.0, t / 0.16)), 2.5);
                float n = rng.Bipolar();
                float v = static_cast<float>(f.Band(n) * bell * bell);
                v += static_cast<float>(glint.Band(n * EnvExp(t, 0.002)) * 3.0 * EnvExp(t, 0.08));
                s.left[start + i] += v * static_cast<float>(1.0 - 0.15 * k);
            }
        }
        AddReverb(&s, 0.15, 0.8, 0.7, 0.5, 0.2);
    } else {
        // Launchers: ignition pop, thump, then the rocket's hiss leaving.
        double hissLen = weapon == 20 ? 0.35 : weapon == 21 ? 0.0 : 0.6;
        double thumpHi = weapon == 21 ? 190 : 120, thumpLo = weapon == 21 ? 55 : 40;
        double len = weapon == 21 ? 0.6 : 0.3 + hissLen + 0.2;
        s = Sound(Frames(len), 1);
        Svf hissF, popF;
        popF.Set(weapon == 21 ? 700 : 1500, 0.7);
        double phase = 0;
        for (int i = 0; i < s.Frames(); ++i) {
            double t = static_cast<double>(i) / SR;
            float n = rng.Bipolar();
            double hz = thumpLo + (thumpHi - thumpLo) * std::exp(-t / 0.03);
            phase += hz / SR;
            double v = OscSine(phase) * EnvAD(t, 0.002, weapon == 21 ? 0.07 : 0.09) * 1.1;
            v += popF.Low(n) * EnvAD(t, 0.001, weapon == 21 ? 0.03 : 0.05) * 2.0;
            if (hissLen > 0) {
                double ht = t - 0.02;
                double sweep = weapon == 19 ? 2500 + 2000 * std::sin(TAU * 9 * t)
                                            : 5000 - 2500 * std::min(1.0, t / hissLen);
                hissF.Set(sweep, 1.2);
                v += hissF.Band(n) * EnvAHR(ht, 0.03, hissLen * 0.5, hissLen * 0.6) * 0.9;
            }
            s.left[i] = static_cast<float>(std::tanh(1.8 * v));
        }
        if (weapon == 21)
            AddClick(&s, rng, 0.25, 0.3, 1500, 0.01);
        AddReverb(&s, 0.3, 1.2, 0.8, 0.4, 0.5);
    }
    FadeEdges(&s, 0.0005, 0.05);
    Normalize(&s, 0.8f);
    return s;
}
