/*
 * Turns a command line into a running game. RunApplication parses the flags, lets the game's
 * prepare hook adjust them, builds the engine with its renderer and audio, loads the start scene
 * and then steps frames. Headless and screenshot runs take fixed steps with no waiting, while a
 * windowed run takes its step from FrameLimiter and its input from EventPump. In both loops
 * Input::BeginFrame comes first and Engine::Frame after it, with events fed in between when there
 * is a window to play in. Failures before the loops return their exit code at once.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#include <CLI/CLI.hpp>

#include "engine/app/FrameLimiter.h"
#include "engine/app/SdlEvents.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace mageborn::engine {

// The four overloads each fill a different pointer of the entry and leave the rest null.
// RunApplication tells the value's type from which pointer is set, so an entry must carry exactly
// one.
void AppFlags::AddFlag(std::string name, bool* target, std::string description) {
  entries_.push_back({std::move(name), std::move(description), target, nullptr, nullptr, nullptr});
}
void AppFlags::AddOption(std::string name, std::string* target, std::string description) {
  entries_.push_back({std::move(name), std::move(description), nullptr, target, nullptr, nullptr});
}
void AppFlags::AddOption(std::string name, int* target, std::string description) {
  entries_.push_back({std::move(name), std::move(description), nullptr, nullptr, target, nullptr});
}
void AppFlags::AddOption(std::string name, double* target, std::string description) {
  entries_.push_back({std::move(name), std::move(description), nullptr, nullptr, nullptr, target});
}

namespace {

// Seconds per frame in runs without real-time pacing: --frames 90 covers 1.5 seconds of game time
// however fast the machine is.
constexpr double kFixedStep = 1.0 / 60.0;

// Carries SDL's event queue into the engine's Input and turns minimise and restore into pause
// notices. It keeps references, so the engine and the window must outlive it.
class EventPump {
 public:
  EventPump(Engine& engine, WindowRenderer& window) : engine_(engine), window_(window) {
    // Text input stays off until a field asks for it, so typing letters does not pop up an IME.
    SDL_StopTextInput();
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  }

  // Feeds this frame's events into Input; false when the window was closed.
  bool Pump() {
    Input& in = engine_.input();
    // Done before polling, so a field that gained or lost focus last frame has the right text mode
    // for this frame's events.
    SyncTextInput(in);
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e) != 0) {
      switch (e.type) {
        case SDL_QUIT:
          // Polling goes on after a quit, so the queue is still emptied before the caller hears of
          // it.
          open = false;
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          // Auto-repeat events are dropped: a held key reaches Input as one press and one release.
          if (e.key.repeat == 0) {
            if (Key k = KeyFromSdl(e.key.keysym.sym); k != Key::Unknown) in.OnKey(k, e.type == SDL_KEYDOWN);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          // Touches also arrive as mouse events; the finger events below already carry them.
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (e.type == SDL_MOUSEBUTTONDOWN) in.OnPointerDown(Input::kMousePointerId, Vec2(e.button.x, e.button.y));
          else in.OnPointerUp(Input::kMousePointerId, Vec2(e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which != SDL_TOUCH_MOUSEID)
            in.OnPointerMove(Input::kMousePointerId, Vec2(e.motion.x, e.motion.y));
          break;
        case SDL_MOUSEWHEEL:
          in.OnWheel(e.wheel.preciseY);
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          int w = 0;
          int h = 0;
          SDL_GetWindowSize(SDL_GetWindowFromID(window_.windowId()), &w, &h);
          // SDL gives finger positions as fractions of the window, so they are scaled to the units
          // mouse events use: x = 0.5 in a 1280 wide window becomes 640.
          const Vec2 p{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
          // Finger ids are small in practice; keep them clear of the mouse's id.
          const int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
          if (e.type == SDL_FINGERDOWN) in.OnPointerDown(id, p);
          else if (e.type == SDL_FINGERUP) in.OnPointerUp(id, p);
          else in.OnPointerMove(id, p);
          break;
        }
        case SDL_TEXTINPUT:
          in.OnText(e.text.text);
          // Committed text ends the composition, so the preview is cleared or it would show beside
          // the final text.
          in.OnComposition("", 0);
          break;
        case SDL_TEXTEDITING:
          in.OnComposition(e.edit.text, e.edit.start);
          break;
        case SDL_TEXTEDITING_EXT:
          in.OnComposition(e.editExt.text != nullptr ? e.editExt.text : "", e.editExt.start);
          // SDL hands over ownership of the extended event's text. It has to be freed here, and
          // only after OnComposition has read it.
          SDL_free(e.editExt.text);
          break;
        case SDL_WINDOWEVENT:
          OnWindowEvent(e.window);
          break;
        default:
          break;
      }
    }
    return open;
  }

 private:
  void SyncTextInput(Input& in) {
    const bool wanted = in.textInputActive();
    // Starts or stops SDL's text input only when the wanted state differs from the current one,
    // not on every frame.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) SDL_StartTextInput();
    else SDL_StopTextInput();
  }

  void OnWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_LOST:
        // Keys let go while another window has the focus may never be reported here, so everything
        // held is released now.
        engine_.input().ReleaseAll();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        // The flag makes each notice fire on a change only: maximising a window that was never
        // minimised sends no resume.
        if (!paused_) engine_.NotifyPause(true);
        paused_ = true;
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (paused_) engine_.NotifyPause(false);
        paused_ = false;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: {
        window_.OnWindowResized();
        engine_.input().SetScreenSize(Vec2(static_cast<float>(w.data1), static_cast<float>(w.data2)));
        break;
      }
      default:
        break;
    }
  }

  Engine& engine_;
  WindowRenderer& window_;
  bool paused_ = false;
};

// Returns 0 or the process exit code. An unknown --scene is an error (2), but a configured start
// scene that does not exist is passed over and the run begins with no scene loaded.
int StartScene(Engine& engine, const AppArgs& args, const AppConfig& config) {
  SceneManager& scenes = engine.scenes();
  if (!args.scene.empty()) {
    const int index = scenes.BuildIndexOf(args.scene);
    if (index < 0) {
      Log::Error("app: no scene named '{}'", args.scene);
      return 2;
    }
    scenes.LoadScene(index);
  } else if (scenes.HasScene(config.startScene)) {
    scenes.LoadScene(config.startScene);
  }
  return 0;
}

}  // namespace

int RunApplication(int argc, char** argv, const std::function<void(Engine&, const AppArgs&)>& registerScenes,
                   const AppConfig& config) {
  AppArgs args;
  CLI::App cli{config.title};
  if (!config.helpFooter.empty()) cli.footer(config.helpFooter);
  cli.add_flag("--headless", args.headless, "Run with no window, fixed 1/60 s steps, as fast as possible");
  cli.add_option("--screenshot", args.screenshot, "Render off-screen and save the last frame as PNG");
  cli.add_option("--frames", args.frames, "Frames to run, then quit (default: until quit; 1 with --screenshot)");
  cli.add_option("--scene", args.scene, "Start in the scene of this name");
  cli.add_option("--width", args.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  cli.add_option("--height", args.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--software", args.software, "Use the software renderer");
  // The callback runs only when the option is present, which tells an explicit --seed 0 from the
  // default of 0.
  cli.add_option("--seed", args.seed, "Seed of the game's random source")->each([&](const std::string&) {
    args.seedGiven = true;
  });
  AppFlags extra;
  if (config.addFlags) config.addFlags(extra);
  // The game's flags join before parsing, and the parser writes straight into the targets the game
  // supplied.
  for (const auto& e : extra.entries()) {
    if (e.flag != nullptr) cli.add_flag(e.name, *e.flag, e.description);
    else if (e.text != nullptr) cli.add_option(e.name, *e.text, e.description);
    else if (e.number != nullptr) cli.add_option(e.name, *e.number, e.description);
    else if (e.real != nullptr) cli.add_option(e.name, *e.real, e.description);
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help also arrives as a ParseError; exit() prints the fitting text and returns 0 for help,
    // non-zero for real errors.
    return cli.exit(e);
  }
  // The hook may change args, so the run modes below are worked out only after it.
  if (config.prepare) {
    if (int rc = config.prepare(args); rc != 0) return rc;
  }

  const bool offscreen = args.screenshot.has_value();
  // A screenshot outranks --headless: given both, offscreen is true and headless false, so a
  // hidden window is made instead of the null renderer.
  const bool headless = args.headless && !offscreen;
  // With no count, or --frames 0, a screenshot run lasts one frame. A driven run keeps -1 and goes
  // on until quit.
  if (offscreen && args.frames < 1 && !args.driven) args.frames = 1;
  const bool headlessShots = headless && args.headlessScreenshots;

  EngineOptions options;
  // A screenshot shows what the play command shows, so only --headless counts as headless.
  options.headless = headless;
  if (config.assetRoots.empty()) options.assetRoots = {MAGEBORN_ASSET_DIR, MAGEBORN_GENERATED_ASSET_DIR};
  else options.assetRoots.assign(config.assetRoots.begin(), config.assetRoots.end());
  if (args.seedGiven) options.seed = args.seed;
  Engine engine(options);

  // Long Hangul compositions arrive whole instead of cut at 32 bytes.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  std::unique_ptr<Renderer> renderer;
  WindowRenderer* window = nullptr;
  // Headless runs that take pictures still need a renderer that draws, so they fall through to the
  // hidden SDL window.
  if (headless && !headlessShots) {
    renderer = CreateNullRenderer();
  } else {
    SdlRendererOptions ro;
    ro.title = config.title;
    ro.windowWidth = args.width;
    ro.windowHeight = args.height;
    ro.hidden = offscreen || headlessShots;
    // Pictures are taken with the software renderer: the same bytes on every machine.
    ro.software = offscreen || headlessShots || args.software;
    renderer = CreateSdlRenderer(ro);
    if (!renderer) {
      Log::Error("app: cannot open a window; use --headless, or --screenshot for pictures");
      return 1;
    }
    window = dynamic_cast<WindowRenderer*>(renderer.get());
  }
  RenderModule& render = engine.AddModule<RenderModule>(engine, std::move(renderer));
  render.drawRequestedFramesOnly = headlessShots;
  AudioOptions audio;
  audio.forceDummy = headless || offscreen;
  engine.AddModule<AudioModule>(engine.resources(), audio);
  engine.input().SetScreenSize(Vec2(static_cast<float>(args.width), static_cast<float>(args.height)));
  // Overrides the size set just above: without a visible window, layout follows the renderer's
  // output, not --width and --height.
  if (headless) engine.input().SetScreenSize(render.renderer().outputSize());

  // Scenes must be registered before StartScene, which looks them up by name or index.
  registerScenes(engine, args);
  if (int rc = StartScene(engine, args, config); rc != 0) return rc;
  // A scene switch lands at the end of a frame: spend an empty one on it, so frame 1 of
  // --frames is the start scene's first.
  engine.input().BeginFrame();
  engine.Frame(0.0);

  int exitCode = 0;
  if (headless || offscreen) {
    // Fixed steps, no waiting: every run of the same arguments is the same run.
    for (int frame = 0; args.frames < 0 || frame < args.frames; ++frame) {
      if (engine.quitRequested()) break;
      engine.input().BeginFrame();
      // Asked for before the last frame runs, so that frame is the one saved: with --frames 3 this
      // happens at frame 2.
      if (offscreen && frame == args.frames - 1) render.RequestScreenshot(*args.screenshot);
      engine.Frame(kFixedStep);
      // Collects window events without passing them to Input, so a stray click cannot change the
      // run.
      if (window != nullptr) SDL_PumpEvents();
    }
    // No result at all counts as a failed picture and exits with 1.
    if (offscreen) exitCode = render.lastScreenshotResult().value_or(false) ? 0 : 1;
  } else {
    EventPump pump(engine, *window);
    FrameLimiter limiter;
    for (int frame = 0; !engine.quitRequested() && (args.frames < 0 || frame < args.frames); ++frame) {
      const double dt = limiter.BeginFrame();
      engine.input().BeginFrame();
      // Closing the window leaves before this frame is simulated, but still reaches the quitting
      // signal below.
      if (!pump.Pump()) break;
      engine.Frame(dt);
      limiter.WaitForSlot(engine.time().targetFrameRate());
    }
  }
  // Emitted however the loop ended; the early returns above never get here.
  engine.applicationQuitting.Emit();
  // The game's own verdict (a failed play script) outranks the picture's.
  return engine.exitCode() != 0 ? engine.exitCode() : exitCode;
}

}  // namespace mageborn::engine
