/*
 * Plays music, one-shot effects and loops on separate ranges of mixer channels. Opening tries the
 * default device and then the silent driver; if both fail, the open flag stays false and the
 * playing calls do no mixer work. Effects and loops share a cache of decoded clips, while each
 * music voice owns its track. A music change moves the current voice to the fading slot, and
 * OnBeginFrame then moves both gains, releases the faded track and sets the volumes.
 */
#include "engine/audio/AudioModule.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/core/DiskReads.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace mageborn::engine {

namespace {
// Channels are laid out as music, effects, loops. With the default 24 effect channels that is 0-1,
// 2-25 and 26-33.
constexpr int kMusicChannels = 2;

// The sound library of the system prints its own complaints to stderr while the default device
// is probed on a machine without sound; the fallback makes them noise, so they are held back for
// the probe only.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered must reach the real stderr before the descriptor is switched.
    fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int devnull = open("/dev/null", O_WRONLY);
    // Redirects only when the old descriptor was saved, as it could not be restored otherwise.
    if (saved_ >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
    if (devnull >= 0) close(devnull);
  }
  ~QuietStderr() {
    // Flushes what the probe left in the buffer while stderr still points at /dev/null, so it does
    // not appear after the switch back.
    fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

constexpr int kLoopChannels = 8;
constexpr int kEffectGroup = 1;

// One slot for a track. It counts as active by its path alone: a track that could not be read, or
// was asked for without a mixer, keeps its path with channel -1 and no chunk.
struct MusicVoice {
  int channel = -1;
  std::string path;
  // A track is the voice's own, not kept with the effects: decoded, each is megabytes, and a
  // player goes through every map theme's.
  Mix_Chunk* chunk = nullptr;
  float gain = 0;
  float target = 0;
  float rate = 0;  // gain per second towards target
  bool active() const { return !path.empty(); }
};
}  // namespace

struct AudioModule::Impl {
  // Held by reference, so the resources must outlive the module.
  const Resources& resources;
  AudioOptions options;
  bool open = false;
  bool ownsAudio = false;
  std::string driver;
  float master = 1, music = 1, effects = 1;
  // Holds a null entry for a clip that failed to load, so a missing file is looked up and logged
  // once, not at every play.
  std::unordered_map<std::string, Mix_Chunk*> chunks;
  std::vector<float> channelVolume;  // per-voice clip volume, before the mix volumes
  MusicVoice current;
  MusicVoice fading;
  int nextMusicChannel = 0;

  Impl(const Resources& r, AudioOptions o) : resources(r), options(o) {}

  int firstEffect() const { return kMusicChannels; }
  int firstLoop() const { return kMusicChannels + options.effectChannels; }
  int totalChannels() const { return kMusicChannels + options.effectChannels + kLoopChannels; }

  bool TryOpen(const char* driverName) {
    // SDL counts subsystem starts, so a second start would keep the running driver and ignore the
    // new hint.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The hint outranks the environment, so the fallback wins over a broken SDL_AUDIODRIVER.
    if (driverName != nullptr) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driverName, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ownsAudio = true;
    if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      // open is still false here, so this only shuts down the SDL subsystem started above and
      // leaves room for another try.
      Close();
      return false;
    }
    return true;
  }

  // Undoes only what was opened and clears both flags, so calling it again does nothing.
  void Close() {
    if (open) Mix_CloseAudio();
    open = false;
    if (ownsAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio = false;
  }

  void Open() {
    Mix_Init(MIX_INIT_OGG);
    if (!options.forceDummy) {
      // The block ends the redirect before the fallback runs, so the warnings below reach the log
      // as usual.
      QuietStderr quiet;
      open = TryOpen(nullptr);
    }
    // With no sound hardware the default device fails and SDL does not fall back on its own.
    if (!open) open = TryOpen("dummy");
    if (!open) {
      Log::Warning("audio: no sound device and no silent driver ({}); playing without sound", Mix_GetError());
      return;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name != nullptr ? name : "";
    Mix_AllocateChannels(totalChannels());
    // Reserved channels are not handed out when the mixer picks a free channel by itself.
    Mix_ReserveChannels(kMusicChannels);
    // The last channel is inclusive. Loops stay outside the group, so a burst of effects cannot
    // take over a loop's channel.
    Mix_GroupChannels(firstEffect(), firstLoop() - 1, kEffectGroup);
    channelVolume.assign(static_cast<size_t>(totalChannels()), 1.0f);
    Log::Info("audio: mixer open on the {} driver", driver);
  }

  Mix_Chunk* Load(std::string_view path) {
    std::string key(path);
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Read(key);
    chunks.emplace(std::move(key), chunk);
    return chunk;
  }
  Mix_Chunk* Read(const std::string& path) const {
    Mix_Chunk* chunk = nullptr;
    if (auto file = resources.Resolve(path, {"", ".ogg", ".wav"})) {
      chunk = Mix_LoadWAV(file->string().c_str());
      DiskReads::Note("sound", path);
      if (chunk == nullptr) Log::Warning("audio: cannot read {}: {}", file->string(), Mix_GetError());
    } else {
      Log::Warning("audio: no sound at '{}'", path);
    }
    return chunk;
  }

  // Maps 0..1 to the mixer's 0..128, so 0.5 gives 64; values outside are clamped.
  static int ToMix(float v) { return static_cast<int>(std::lround(mathf::Clamp01(v) * MIX_MAX_VOLUME)); }

  void ApplyMusic(const MusicVoice& v) {
    if (open && v.channel >= 0) Mix_Volume(v.channel, ToMix(v.gain * music * master));
  }
  void ApplyEffect(int channel) {
    if (open) Mix_Volume(channel, ToMix(channelVolume[static_cast<size_t>(channel)] * effects * master));
  }
  void ApplyAll() {
    ApplyMusic(current);
    ApplyMusic(fading);
    for (int c = firstEffect(); c < totalChannels(); ++c) ApplyEffect(c);
  }

  // Stops the channel before freeing the chunk it plays, then resets the slot. The reset drops the
  // pointer, so halting the same slot twice frees nothing twice.
  void Halt(MusicVoice& v) {
    if (open && v.channel >= 0) Mix_HaltChannel(v.channel);
    if (v.chunk != nullptr) Mix_FreeChunk(v.chunk);
    v = {};
  }

  // Moves the gain towards the target without overshooting. A rate of 1e9 therefore works as a
  // jump within one ordinary frame.
  static void Step(MusicVoice& v, float dt) {
    if (!v.active()) return;
    if (v.gain < v.target) v.gain = std::min(v.target, v.gain + v.rate * dt);
    else if (v.gain > v.target) v.gain = std::max(v.target, v.gain - v.rate * dt);
  }
};

AudioModule::AudioModule(const Resources& resources, AudioOptions options)
    : impl_(std::make_unique<Impl>(resources, options)) {
  impl_->Open();
}

// Channels stop first, then the chunks are freed, and the mixer closes last.
AudioModule::~AudioModule() {
  impl_->Halt(impl_->current);
  impl_->Halt(impl_->fading);
  if (impl_->open) Mix_HaltChannel(-1);
  for (auto& [path, chunk] : impl_->chunks) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  impl_->chunks.clear();
  impl_->Close();
  Mix_Quit();
}

bool AudioModule::available() const { return impl_->open; }
std::string AudioModule::driver() const { return impl_->driver; }
const std::string& AudioModule::currentMusic() const { return impl_->current.path; }

void AudioModule::PlayMusic(std::string_view path, bool loop, float fadeSeconds) {
  Impl& m = *impl_;
  // A track that is already fading in or playing is left alone, and its loop and fade arguments
  // are ignored.
  if (m.current.active() && m.current.path == path && m.current.target > 0) return;
  // There are only two music voices, so a track still fading out is cut to make room for the one
  // about to fade.
  m.Halt(m.fading);
  if (m.current.active()) {
    m.fading = m.current;
    m.fading.target = 0;
    // The rate starts from the gain reached so far, so an interrupted fade-in still takes the full
    // time: from 0.4 over 2 s it falls by 0.2 per second.
    m.fading.rate = fadeSeconds > 0 ? m.fading.gain / fadeSeconds : 1e9f;
  }
  // A plain reset, not Halt: the chunk now belongs to the fading slot and is still playing.
  m.current = {};
  m.current.path = std::string(path);
  m.current.target = 1;
  m.current.gain = fadeSeconds > 0 ? 0.0f : 1.0f;
  m.current.rate = fadeSeconds > 0 ? 1.0f / fadeSeconds : 1e9f;
  if (m.open) {
    Mix_Chunk* chunk = m.Read(m.current.path);
    m.current.chunk = chunk;
    // Two music voices take turns, so the outgoing track keeps playing while it fades.
    const int channel = m.fading.active() && m.fading.channel == 0 ? 1 : (m.fading.active() ? 0 : m.nextMusicChannel);
    m.nextMusicChannel = 1 - channel;
    if (chunk != nullptr) {
      m.current.channel = channel;
      // Muted before it starts, so a leftover volume on this channel is not heard; ApplyMusic
      // below sets the real one.
      Mix_Volume(channel, 0);
      Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
    }
  }
  m.ApplyMusic(m.current);
}

void AudioModule::StopMusic(float fadeSeconds) {
  Impl& m = *impl_;
  if (!m.current.active()) return;
  m.Halt(m.fading);
  // Ownership of the chunk moves to the fading slot, so currentMusic is empty at once while the
  // sound dies away.
  m.fading = m.current;
  m.fading.target = 0;
  m.fading.rate = fadeSeconds > 0 ? m.fading.gain / fadeSeconds : 1e9f;
  m.current = {};
}

bool AudioModule::PlayEffect(std::string_view path, float volume) {
  Impl& m = *impl_;
  if (!m.open) return false;
  Mix_Chunk* chunk = m.Load(path);
  if (chunk == nullptr) return false;
  int channel = Mix_GroupAvailable(kEffectGroup);
  if (channel < 0) {
    // Every voice is busy: the oldest sound gives way to the new one.
    channel = Mix_GroupOldest(kEffectGroup);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0) return false;
  m.channelVolume[static_cast<size_t>(channel)] = mathf::Clamp01(volume);
  // The volume is set before playing, since the channel still has that of its previous sound.
  m.ApplyEffect(channel);
  return Mix_PlayChannel(channel, chunk, 0) >= 0;
}

bool AudioModule::Preload(std::string_view path) {
  Impl& m = *impl_;
  return m.open && m.Load(path) != nullptr;
}

int AudioModule::PlayLoop(std::string_view path, float volume) {
  Impl& m = *impl_;
  if (!m.open) return -1;
  Mix_Chunk* chunk = m.Load(path);
  if (chunk == nullptr) return -1;
  // Loops take the first idle channel and do not push each other out: with all eight busy the call
  // returns -1.
  for (int c = m.firstLoop(); c < m.totalChannels(); ++c) {
    if (Mix_Playing(c) != 0) continue;
    m.channelVolume[static_cast<size_t>(c)] = mathf::Clamp01(volume);
    m.ApplyEffect(c);
    return Mix_PlayChannel(c, chunk, -1);
  }
  return -1;
}

void AudioModule::StopLoop(int voice) {
  // The range check ignores -1 and ids of music or effect channels.
  if (impl_->open && voice >= impl_->firstLoop() && voice < impl_->totalChannels()) Mix_HaltChannel(voice);
}

float AudioModule::masterVolume() const { return impl_->master; }
float AudioModule::musicVolume() const { return impl_->music; }
float AudioModule::effectsVolume() const { return impl_->effects; }
void AudioModule::SetMasterVolume(float v) {
  impl_->master = mathf::Clamp01(v);
  impl_->ApplyAll();
}
void AudioModule::SetMusicVolume(float v) {
  impl_->music = mathf::Clamp01(v);
  impl_->ApplyAll();
}
void AudioModule::SetEffectsVolume(float v) {
  impl_->effects = mathf::Clamp01(v);
  impl_->ApplyAll();
}
float AudioModule::musicGain() const { return impl_->current.gain; }
size_t AudioModule::heldBytes() const {
  size_t bytes = 0;
  // alen is the size of the decoded samples, not of the file; failed clips count as zero.
  for (const auto& [path, chunk] : impl_->chunks) bytes += chunk != nullptr ? chunk->alen : 0;
  for (const MusicVoice* v : {&impl_->current, &impl_->fading}) bytes += v->chunk != nullptr ? v->chunk->alen : 0;
  return bytes;
}
float AudioModule::fadingOutGain() const { return impl_->fading.gain; }

void AudioModule::OnBeginFrame(Engine& engine) {
  Impl& m = *impl_;
  const float dt = engine.time().unscaledDeltaTime();
  Impl::Step(m.current, dt);
  Impl::Step(m.fading, dt);
  // Freed only after its gain has reached zero. Halt also resets the channel to -1, so ApplyMusic
  // below skips the empty slot.
  if (m.fading.active() && m.fading.gain <= 0) m.Halt(m.fading);
  m.ApplyMusic(m.current);
  m.ApplyMusic(m.fading);
}

}  // namespace mageborn::engine
