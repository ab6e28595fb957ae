/*
 * Plays generated tones through the AudioModule on its silent driver, so no sound hardware is
 * needed. The fixture writes the clips and registers their folder as a resource root, and each
 * test then adds the module itself. Fades are checked by stepping the engine a known number of
 * frames at 60 per second and reading the gains, and memory by comparing the held bytes before,
 * during and after a cross-fade.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "tests/engine/core/EngineFixture.h"

namespace mageborn::engine {
namespace {

// A short 16-bit mono tone, enough for the mixer to load and play.
void WriteTone(const std::filesystem::path& path, float seconds) {
  const uint32_t rate = 22050;
  const auto n = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus two
  // bytes per sample. A 0.2 s tone has 4410 samples, so 36 + 8820.
  u32(36 + n * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM, and the next 1 is the channel count.
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(n * 2);
  // Goes through int16_t first because converting a negative double straight to an unsigned type
  // is undefined. The peak of 8000 stays well inside the 16-bit range.
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
}

class Audio : public testing::EngineFixture {
 protected:
  Audio() {
    std::filesystem::create_directories(dir() / "Sound");
    WriteTone(dir() / "Sound" / "Click.wav", 0.2f);
    WriteTone(dir() / "Sound" / "ThemeA.wav", 2.0f);
    // Same length as ThemeA, which lets the memory test count both tracks as the same number of
    // bytes.
    WriteTone(dir() / "Sound" / "ThemeB.wav", 2.0f);
    engine().resources().AddRoot(dir());
  }
};

TEST_F(Audio, OpensOnTheSilentDriverWithoutComplaint) {
  std::vector<std::string> problems;
  Log::Capture capture([&](Log::Level level, std::string_view line) {
    if (level >= Log::Level::Warning) problems.emplace_back(line);
  });
  AudioOptions o;
  o.forceDummy = true;
  AudioModule& audio = engine().AddModule<AudioModule>(engine().resources(), o);
  ASSERT_TRUE(audio.available());
  EXPECT_EQ(audio.driver(), "dummy");
  EXPECT_TRUE(audio.PlayEffect("Sound/Click", 0.5f));
  // More effects than voices: the oldest gives way, nothing fails.
  for (int i = 0; i < 40; ++i) EXPECT_TRUE(audio.PlayEffect("Sound/Click"));
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A missing clip is reported once and then stays quiet.
  EXPECT_FALSE(audio.PlayEffect("Sound/Nope"));
  EXPECT_FALSE(audio.PlayEffect("Sound/Nope"));
  EXPECT_EQ(problems.size(), 1u);
}

TEST_F(Audio, MusicCrossFadesOnRealTime) {
  AudioOptions o;
  o.forceDummy = true;
  AudioModule& audio = engine().AddModule<AudioModule>(engine().resources(), o);
  audio.PlayMusic("Sound/ThemeA", true, 0.5f);
  // One second, twice the fade time, so the gain has settled at 1.
  engine().StepFrames(60);
  EXPECT_FLOAT_EQ(audio.musicGain(), 1.0f);
  EXPECT_EQ(audio.currentMusic(), "Sound/ThemeA");

  // Asking again for the same track changes nothing.
  audio.PlayMusic("Sound/ThemeA", true, 0.5f);
  EXPECT_FLOAT_EQ(audio.musicGain(), 1.0f);

  engine().time().SetTimeScale(0);  // a paused game still fades
  audio.PlayMusic("Sound/ThemeB", true, 1.0f);
  // Half of the one-second fade: the new track has risen to 0.5 while the old one has fallen to
  // 0.5.
  engine().StepFrames(30);
  EXPECT_NEAR(audio.musicGain(), 0.5f, 0.02f);
  EXPECT_NEAR(audio.fadingOutGain(), 0.5f, 0.02f);
  // 61 frames in total, one more than the fade needs, so rounding in the summed frame times can't
  // leave it just short.
  engine().StepFrames(31);
  EXPECT_FLOAT_EQ(audio.musicGain(), 1.0f);
  EXPECT_FLOAT_EQ(audio.fadingOutGain(), 0.0f);
  EXPECT_EQ(audio.currentMusic(), "Sound/ThemeB");

  audio.StopMusic(0);
  engine().StepFrames(1);
  EXPECT_EQ(audio.currentMusic(), "");
}

// A track is let go once it has faded out: going through many themes holds one (two while
// they cross), never all of them.
TEST_F(Audio, ATrackIsHeldOnlyWhileItPlays) {
  AudioOptions o;
  o.forceDummy = true;
  AudioModule& audio = engine().AddModule<AudioModule>(engine().resources(), o);
  ASSERT_TRUE(audio.PlayEffect("Sound/Click"));
  // The effect clip stays loaded throughout, so its size is the baseline for the sums below.
  const size_t effects = audio.heldBytes();
  audio.PlayMusic("Sound/ThemeA", true, 0.25f);
  const size_t oneTrack = audio.heldBytes() - effects;
  ASSERT_GT(oneTrack, 0u);
  // Starts with ThemeA held and alternates, so each track asked for is one that isn't held at that
  // moment.
  for (const char* track : {"Sound/ThemeB", "Sound/ThemeA", "Sound/ThemeB", "Sound/ThemeA"}) {
    audio.PlayMusic(track, true, 0.25f);
    EXPECT_EQ(audio.heldBytes(), effects + 2 * oneTrack) << "both while they cross";
    // 20 frames are a third of a second, past the 0.25 s fade, so the outgoing track is gone.
    engine().StepFrames(20);
    EXPECT_EQ(audio.heldBytes(), effects + oneTrack) << track;
  }
  audio.StopMusic(0);
  engine().StepFrames(1);
  EXPECT_EQ(audio.heldBytes(), effects);
}

TEST_F(Audio, SourceLoopsWhileItsObjectIsActive) {
  AudioOptions o;
  o.forceDummy = true;
  engine().AddModule<AudioModule>(engine().resources(), o);
  GameObject& torch = scene().CreateGameObject("Torch");
  auto& source = torch.AddComponent<AudioSource>("Sound/ThemeA");
  source.loop = true;
  source.Play();
  EXPECT_TRUE(source.isLooping());
  // Takes effect inside SetActive: no frame is stepped before the check.
  torch.SetActive(false);
  EXPECT_FALSE(source.isLooping());
}

}  // namespace
}  // namespace mageborn::engine
