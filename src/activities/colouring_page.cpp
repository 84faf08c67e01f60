/*
 * Builds the colouring page and connects its input. create adds the layers, lays an almost
 * transparent rectangle over the outline and makes the Painting; show then sends touches to that
 * Painting, lets a shake clear it, and arms the paint and navigation buttons. The buttons only
 * change the Painting's colour, width and alpha. afterLeave takes back the shake listener.
 */
#include "activities/colouring_page.h"

#include "activities/paint_controls.h"
#include "framework/nav_control.h"
#include "framework/nav_bar.h"

namespace activities {

using framework::LayerSpec;

namespace {

// The keys matter beyond this list: armPaintControls finds its buttons by them, and Painting is
// given the outline's key.
std::vector<LayerSpec> paperAndControls() {
  return {
      LayerSpec::picture("drawing_board", "draw_background.png", 1024, 784),
      LayerSpec::picture("butCamera", "butcamera.png", 1946, 499),
      LayerSpec::picture("butBlue", "butblue.png", 1791, 80),
      LayerSpec::picture("butBrown", "butbrown.png", 1656, 80),
      LayerSpec::picture("butOrange", "butorange.png", 1520, 80),
      LayerSpec::picture("butRed", "butred.png", 1385, 80),
      LayerSpec::picture("butGreen", "butgreen.png", 1249, 80),
      LayerSpec::picture("butLarge", "butlarge.png", 1945, 361),
      LayerSpec::picture("butMedium", "butmedium.png", 1947, 234),
      LayerSpec::picture("farmer_outline", "farmer_outline.png", 1016, 754),
  };
}

// The touch surface covers the outline exactly.
constexpr double kCanvasX = 1016, kCanvasY = 754, kCanvasW = 1702, kCanvasH = 1174;

}  // namespace

void ColouringPage::loadSounds() {
  loadSound("instrumental", "traditional/traditional_loop.mp3", true);
  loadSound("digital_next_bu", "digital_next_button.wav");
  autoPlaySeconds = scenes.autoPlaySeconds;  // this page's sounds do not lengthen its auto-play time
}

void ColouringPage::create() {
  loadSounds();
  addLayers(paperAndControls());
  auto view = this->view();
  auto canvas = scenes.engine.display.newRect(kCanvasX, kCanvasY, kCanvasW, kCanvasH);
  canvas->fill = plat::Color{1, 1, 1};
  canvas->alpha = 0.01;  // invisible, yet it still takes touches
  canvas->name = "xp_canvas";
  view->insert(canvas);
  // Named so that show can find the canvas again to attach the touch listener.
  view->setNamed("xp_canvas", canvas);
  auto bar = framework::navBarLayers({"", 2302, 140, 1028, 1477});
  bar.front().file = "nav.png";  // this page's own strip
  addLayers(bar);

  // Made after the layers are added, since it is given the view and the name of the outline in it.
  painting_ = std::make_unique<Painting>(scenes.engine.display, view, "farmer_outline");
}

void ColouringPage::show(plat::Phase phase) {
  // The setup below runs once per showing, in the Did phase only.
  if (phase != plat::Phase::Did) return;
  if (sounds.empty()) loadSounds();  // shown again without being rebuilt
  for (const char* neighbour : {"page_4", "page_6"})
    if (scenes.exists(neighbour)) scenes.removeScene(neighbour);

  playLoop("instrumental", 2);

  startAutoPlay();

  listen(viewRef().named("xp_canvas"), plat::EventType::Touch, [this](const plat::Event& e) {
    return painting_ ? painting_->onTouch(e) : true;
  });
  // This listener is registered with the engine's input rather than on a page object, and it
  // captures this, so the id is kept for afterLeave to remove it.
  shakeListener_ = scenes.engine.input.addShakeListener([this] {
    if (painting_) painting_->clear();
  });
  armPaintControls();
  armNavigation();

  startPreload();
}

void ColouringPage::armPaintControls() {
  for (const auto& control : kPaintControls) {
    auto obj = layer(control.key);
    if (!obj) continue;
    // The capture refers to the table entry itself, so kPaintControls must outlive the listeners.
    listen(obj, plat::EventType::Tap, [this, &control](const plat::Event&) {
      if (!painting_) return true;
      if (control.color) painting_->paintColor = *control.color;
      // Colour and width are optional, and an absent one leaves the current value alone. Picking a
      // width also resets alpha to 1, while picking only a colour keeps the alpha in use.
      if (control.width) {
        painting_->brushWidth = *control.width;
        painting_->brushAlpha = 1;
      }
      return true;
    });
  }
  listen(layer("butCamera"), plat::EventType::Tap, [this](const plat::Event&) {
    takePhoto();
    return true;
  });
}

void ColouringPage::armNavigation() {
  using plat::Effect;
  framework::armNavTable(*this,
              {
                  {"music_icon", {"select", Effect::SlideUp, 0, "newTimer_276", 2}},
                  {"MUSIClabel", {"select", Effect::SlideDown, 0, "newTimer_283", 2}},
                  {"about_icon", {"about", Effect::SlideDown, 0, "newTimer_301", 2}},
                  {"ABOUT_label", {"about", Effect::SlideDown, 0, "newTimer_301", 2}},
                  {"help_icon", {"help", Effect::SlideDown, 0, "newTimer_301", 2}},
              },
              "digital_next_bu");
}

void ColouringPage::afterLeave() {
  // Zero means no listener, so leaving before the page was shown, or leaving twice, removes
  // nothing.
  if (shakeListener_) scenes.engine.input.removeShakeListener(shakeListener_);
  shakeListener_ = 0;
}

}  // namespace activities
