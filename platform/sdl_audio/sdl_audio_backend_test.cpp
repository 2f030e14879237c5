/*
 * Tests clip lookup on its own, then playback through SDL's dummy driver and the fallback when no
 * driver can be opened. The fixture writes a real two-second WAV under a temporary root, so
 * loading and seeking work on actual samples. The driver is chosen through an environment
 * variable, which has to be set before the back-end opens.
 */
#include "platform/sdl_audio/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/log_capture.h"
#include "testing/temp_dir.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM file of `seconds` of a quiet square wave.
void WriteWav(const fs::path& file, double seconds) {
  const uint32_t rate = 44100;
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  // Two bytes per mono sample: 2 seconds make 88200 samples and 176400 bytes.
  const uint32_t data_bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Writes the bytes in the machine's own order, which matches WAV only on a little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk, 8 of the
  // data header, then the samples.
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  // The sign flips every 50 samples, so a period is 100 samples, or 441 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 1000 : -1000));
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.Path() / "Sounds");
    WriteWav(root.Path() / "Sounds" / "deal.wav", 2);
  }
  // The environment belongs to the whole process, so the driver choice must not leak into later
  // tests.
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  PlayRequest Request(std::string path, double start = 0, bool loop = false) {
    PlayRequest r;
    r.clip = ClipAsset{std::move(path), "clip", 2};
    r.start_position = start;
    r.settings.loop = loop;
    return r;
  }

  testing::TempDir root{"velmora-sdl-audio"};
};

TEST_F(SdlAudio, FindsClipFilesOnlyBelowTheRoot) {
  std::ofstream(root.Path() / "Sounds" / "deal.ogg") << "ogg";  // preferred over the .wav
  // Really exists, so "Sounds/../outside" and the absolute path would find it if the path checks
  // let them through.
  std::ofstream(root.Path() / "outside.wav") << "x";
  struct Case {
    std::string clip;
    std::optional<fs::path> file;
  };
  const Case cases[] = {
      {"Sounds/deal", root.Path() / "Sounds/deal.ogg"},
      {"Sounds/deal.wav", root.Path() / "Sounds/deal.wav"},
      {"Sounds/missing", std::nullopt},
      {"Sounds", std::nullopt},  // a directory
      {"", std::nullopt},
      {"../outside", std::nullopt},
      {"Sounds/../outside", std::nullopt},
      {(root.Path() / "outside").string(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlAudioBackend::ClipFile(root.Path(), c.clip), c.file) << c.clip;
}

TEST_F(SdlAudio, PlaysClipsThatHaveFilesAndStopsThem) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::LogCapture log;
  std::shared_ptr<AudioBackend> opened = SdlAudioBackend::Open(root.Path());
  auto* audio = dynamic_cast<SdlAudioBackend*>(opened.get());
  // A null pointer means that Open fell back to the silent back-end; the captured log tells why.
  ASSERT_NE(audio, nullptr) << log.Text();

  VoiceId deal = audio->Start(Request("Sounds/deal"));
  EXPECT_TRUE(audio->IsAudible(deal));
  VoiceId missing = audio->Start(Request("Sounds/missing"));
  EXPECT_TRUE(missing) << "a clip without a file still gets a voice";
  EXPECT_NE(missing, deal);
  EXPECT_FALSE(audio->IsAudible(missing));
  audio->Change(missing, VoiceSettings{.volume = 0.5f});  // silent voices take every call
  audio->Seek(missing, 1);
  audio->Stop(missing);

  // Starts 1.5 s into a 2 s clip, which takes the path that plays a partial view of the samples.
  VoiceId looped = audio->Start(Request("Sounds/deal", 1.5, true));
  EXPECT_TRUE(audio->IsAudible(looped));
  audio->Seek(looped, 0.5);
  EXPECT_TRUE(audio->IsAudible(looped));
  audio->Seek(looped, 5);  // past the end: nothing left to play
  EXPECT_FALSE(audio->IsAudible(looped));
  // Starting past the end also gives an id, but no sound.
  EXPECT_FALSE(audio->IsAudible(audio->Start(Request("Sounds/deal", 3))));

  audio->Change(deal, VoiceSettings{.volume = 0.2f, .muted = true});
  EXPECT_TRUE(audio->IsAudible(deal)) << "a muted voice keeps playing";
  audio->Stop(deal);
  EXPECT_FALSE(audio->IsAudible(deal));
  // A second stop finds no live voice and does nothing.
  audio->Stop(deal);
  // The one line comes from opening the device; the missing clip and the seek past the end log
  // nothing.
  EXPECT_EQ(log.Count("audio:"), 1u) << log.Text();
}

TEST_F(SdlAudio, WithoutADeviceItIsSilentAndSaysSoOnce) {
  // SDL cannot start an unknown driver, so opening fails at its first step.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::LogCapture log;
  std::shared_ptr<AudioBackend> opened = SdlAudioBackend::Open(root.Path());
  EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(opened.get()), nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(opened.get()), nullptr);
  EXPECT_EQ(log.Count("audio:"), 1u) << log.Text();
  EXPECT_TRUE(log.Contains("playing silently")) << log.Text();
  // The silent back-end hands out usable ids too, so callers need no special case.
  EXPECT_TRUE(opened->Start(Request("Sounds/deal")));
}

}  // namespace
}  // namespace velmora
