#pragma once
// Tiny sound files for the audio tests: silent 16-bit PCM, written by hand.
#include <cstdint>
#include <string>

inline std::string SilentWav(float seconds, int rate = 22050, int channels = 1) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5f);
    uint32_t dataBytes = frames * channels * 2;
    std::string w = "RIFF";
    le(w, 36 + dataBytes, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);  // PCM
    le(w, channels, 2);
    le(w, rate, 4);
    le(w, rate * channels * 2, 4);
    le(w, channels * 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, dataBytes, 4);
    w.append(dataBytes, '\0');
    return w;
}

// A sawtooth, so a conversion that drops, shifts or garbles samples shows in the bytes.
inline std::string ToneWav(float seconds, int rate = 22050, int channels = 1) {
    std::string w = SilentWav(seconds, rate, channels);
    const size_t header = 44;
    for (size_t i = header; i + 1 < w.size(); i += 2) {
        size_t sample = (i - header) / 2;
        int16_t v = static_cast<int16_t>(static_cast<int>((sample * 397) % 16000) - 8000);
        w[i] = static_cast<char>(v & 0xFF);
        w[i + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    return w;
}
