#pragma once

// A headless audio world for the music and sound tests: a fresh mixer driven by a stepped scene
// tree, settings in a temporary user data folder, and small synthetic sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_server.h"
#include "engine/audio/audio_stream_wav.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/text/translation.h"
#include "game/shell/global_storefront.h"
#include "game/shell/player_settings.h"
#include "tests/shell/temp_user_data.h"

namespace game::testing {

inline constexpr double kFrame = 1.0 / 60;

class SoundWorld : public ::testing::Test {
  protected:
    SoundWorld() {
        engine::LogCapture quiet([](std::string_view, bool) {});
        engine::AudioServer::get().reset();
        engine::AudioServer::get().attach(tree);
        scene = tree.set_current_scene(std::make_unique<engine::Node>("Scene"));
        settings = std::make_unique<PlayerSettings>(storefront, translation, data.path());
    }
    ~SoundWorld() override { engine::AudioServer::get().reset(); }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            tree.step(kFrame);
    }
    void seconds(double s) { steps(static_cast<int>(std::ceil(s / kFrame))); }
    // The frames mixed since the last call, interleaved stereo.
    std::vector<float> take() {
        std::vector<float> out;
        engine::AudioServer::get().take_output(out);
        return out;
    }
    // The left channel of everything mixed in the next `n` steps, however long.
    std::vector<float> left_of_steps(int n) {
        std::vector<float> left;
        for (int i = 0; i < n; ++i) {
            steps(1);
            const std::vector<float> out = take();
            for (size_t k = 0; k < out.size(); k += 2)
                left.push_back(out[k]);
        }
        return left;
    }

    TempUserData data;
    GlobalStorefront storefront;
    engine::Translation translation;
    std::unique_ptr<PlayerSettings> settings;
    engine::SceneTree tree;
    engine::Node* scene = nullptr;
};

// A mono sound at 44100 Hz whose every sample is `value`.
inline std::shared_ptr<engine::AudioStreamWav> constant_sound(float value, double seconds) {
    const size_t frames = static_cast<size_t>(std::lround(seconds * 44100));
    return engine::AudioStreamWav::from_samples(std::vector<float>(frames, value), 1, 44100);
}

// A sound as the game decodes it, one channel (the generated sounds are mono).
inline std::vector<float> samples_of(const std::shared_ptr<engine::AudioStream>& s) {
    std::vector<float> out;
    auto p = s ? s->instantiate_playback() : nullptr;
    std::vector<float> stereo(2 * 4096);
    int n;
    while (p && (n = p->read(stereo.data(), 4096)) > 0)
        for (int i = 0; i < n; ++i)
            out.push_back(stereo[2 * static_cast<size_t>(i)]);
    return out;
}

// The distinct left-channel values of a stretch of output, rounded to 1e-4.
inline std::vector<float> distinct_levels(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        const float v = std::round(stereo[i] * 10000.0f) / 10000.0f;
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Error lines printed while alive.
struct ErrorLines {
    std::vector<std::string> lines;
    engine::LogCapture capture{[this](std::string_view line, bool is_error) {
        if (is_error) lines.emplace_back(line);
    }};
};

}  // namespace game::testing
