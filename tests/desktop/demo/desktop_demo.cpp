// A two-scene stand-in book for the desktop smoke test: a drawn first scene with a looping sound
// and a short one, a swipe to the second scene, and the back key's exit dialog.
#include "backend/desktop/desktop_app.h"
#include "render/input/input_map.h"
#include "platform/audio/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A 16-bit stereo WAV of a tone.
void writeTone(const std::string& file, double hz, double seconds) {
  const int rate = 44100, frames = static_cast<int>(rate * seconds);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  // Both channels get the same sample. A peak of 9000 leaves room in 16 bits for the two tones at
  // once: 9000 + 9000 = 18000, below 32767.
  for (int i = 0; i < frames; ++i)
    pcm[static_cast<std::size_t>(i) * 2] = pcm[static_cast<std::size_t>(i) * 2 + 1] =
        static_cast<std::int16_t>(9000 * std::sin(2 * M_PI * hz * i / rate));
  const std::string wav = plat::wavFile(rate, 2, pcm);
  FILE* f = std::fopen(file.c_str(), "wb");
  std::fwrite(wav.data(), 1, wav.size(), f);
  std::fclose(f);
}

// One class serves both scenes, told apart by the constructor's arguments. Sounds are loaded in
// create, started by show in its Did phase and stopped by hide in its Will phase. A page without
// sound never sets loop_ and chime_, so show and hide must return early for it.
class Page : public plat::Scene {
 public:
  Page(plat::Engine& e, std::string next, plat::Color bg, bool sound) : e_(e), next_(std::move(next)), bg_(bg), sound_(sound) {}

  void create() override {
    auto v = view();
    auto back = e_.display.newRect(1024, 768, 2048, 1536);
    back->fill = bg_;
    v->insert(back);
    auto title = e_.display.newText(sceneName(), 1024, 300, 120);
    v->insert(title);
    auto dot = e_.display.newCircle(1024, 900, 200);
    dot->fill = {0.9, 0.2, 0.2};
    v->insert(dot);
    auto bar = e_.display.newLine(300, 1300, 1748, 1300);
    bar->strokeWidth = 30;
    v->insert(bar);
    swipes_ = e_.gesture.activate(back, 120);
    back->addListener(plat::EventType::Swipe, [this](const plat::Event& ev) {
      using plat::SwipeDirection;
      // Only the Ended phase acts, so one drag changes the scene once, and vertical swipes do
      // nothing. The new page follows the finger: a swipe to the left brings it in from the right.
      if (ev.swipePhase == plat::SwipePhase::Ended && (ev.direction == SwipeDirection::Left || ev.direction == SwipeDirection::Right))
        e_.director.gotoScene(next_, ev.direction == SwipeDirection::Left ? plat::Effect::FromRight : plat::Effect::FromLeft);
      return true;
    });
    if (sound_) {
      const std::string dir = e_.documents.dir();
      loop_ = e_.audio.loadSound("loop.wav", dir + "/loop.wav");
      chime_ = e_.audio.loadSound("chime.wav", dir + "/chime.wav");
    }
  }
  void show(plat::Phase p) override {
    if (p != plat::Phase::Did || !sound_) return;
    plat::PlayOptions loop;
    loop.channel = 2;
    loop.loops = -1;
    loop.fadeIn = 200;
    e_.audio.play(loop_, loop);
    plat::PlayOptions once;
    once.channel = 3;
    e_.audio.play(chime_, once);
    // Half a second from the capture device into the documents folder.
    const std::string rec = e_.documents.path("page_19.pcm");
    // The timer is set only if the recorder started, so a failed start traces no "recorded" event.
    // The path is captured by value because rec is gone when the timer fires.
    if (e_.recorder.start(rec))
      e_.timers.after(500, [this, rec] {
        e_.recorder.stop([](bool) {});
        e_.trace.emit("recorded", {{"file", rec}});
      });
  }
  void hide(plat::Phase p) override {
    if (p != plat::Phase::Will || !sound_) return;
    e_.audio.stop(2);
    e_.audio.stop(3);
  }

 private:
  plat::Engine& e_;
  std::string next_;
  plat::Color bg_;
  bool sound_;
  plat::Sound loop_, chime_;
  plat::Subscription swipes_;
};

}  // namespace

int main(int argc, char** argv) {
  desktop::DesktopOptions o;
  const std::string work = (std::filesystem::temp_directory_path() / "farm_desktop_demo").string();
  std::filesystem::create_directories(work);
  o.engine.assetsDir = work;
  o.engine.documentsDir = work;
  // Removes the take of an earlier run, so a file found here afterwards comes from this one. A
  // missing file is no error.
  std::filesystem::remove(work + "/page_19.pcm");
  // Options are pairs of name and value: with "--window 800x600 --trace" the first pair is read
  // and the loop ends, as --trace has no value. An unknown name is skipped together with its
  // value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--window") {
      if (auto s = render::parseWindowSize(v)) std::tie(o.windowW, o.windowH) = *s;
    } else if (a == "--trace") {
      o.traceFile = v;
    } else if (a == "--photos") {
      o.photosDir = v;
    }
  }
  // 440 Hz for 1.0 s is 440 whole waves, so the loop's end meets its start without a jump. Both
  // files must be written before the first page's create loads them.
  writeTone(work + "/loop.wav", 440, 1.0);
  writeTone(work + "/chime.wav", 880, 0.3);
  return desktop::runDesktop(o, [](plat::Engine& e) -> std::shared_ptr<void> {
    e.director.registerScene("one", [&e] { return std::make_unique<Page>(e, "two", plat::Color{0.3, 0.6, 0.3}, true); });
    e.director.registerScene("two", [&e] { return std::make_unique<Page>(e, "one", plat::Color{0.3, 0.3, 0.7}, false); });
    e.input.addKeyListener([&e](plat::Key key, plat::KeyPhase phase) {
      if (key != plat::Key::Back || phase != plat::KeyPhase::Up) return false;
      e.dialogs.open("EXIT", "ARE YOU SURE?", {"NO", "YES"}, [&e](int b) {
        // Buttons count from 1 in the order of the list, so 2 is YES; any other answer leaves the
        // book running.
        if (b == 2) e.requestQuit();
      });
      return true;
    });
    e.input.addShakeListener([&e] { e.photos.saveCapture(e.stage, "Farm Chorus"); });
    e.director.gotoScene("one");
    return std::shared_ptr<void>();
  });
}
