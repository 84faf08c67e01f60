// Frames that redraw only what changed must show exactly what a full redraw of the same tree shows.
#include "render/tree/canvas_fit.h"
#include "render/tree/damage_areas.h"
#include "render/tree/damage_tracker.h"
#include "render/tree/frame_composer.h"
#include "render/tree/tree_renderer.h"
#include "support/test_files.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/driver_leaks.h"
#include "platform/core/clock.h"
#include "platform/display/release_queue.h"


namespace {

namespace fs = std::filesystem;

// A picture with gradients and noise, so that any change in sampling shows; `edge` pixels of
// border are transparent.
std::string picture(const fs::path& dir, const std::string& name, int w, int h, unsigned seed, int edge, Uint8 alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>(x * 255 / w);
      p[1] = static_cast<Uint8>(y * 255 / h);
      p[2] = static_cast<Uint8>(rng() & 0xff);
      p[3] = x < edge || y < edge || x >= w - edge || y >= h - edge ? 0 : alpha;
    }
  const std::string f = (dir / name).string();
  IMG_SavePNG(s, f.c_str());
  SDL_FreeSurface(s);
  return f;
}

// Two 32 x 32 frames side by side, alike but for a 4 x 4 patch at (10, 10) (a blink).
std::string blinkSheet(const fs::path& dir) {
  const std::string f = picture(dir, "blink.png", 64, 32, 9, 2, 255);
  SDL_Surface* s = IMG_Load(f.c_str());
  SDL_Surface* px = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      auto* row = static_cast<Uint32*>(px->pixels) + y * px->pitch / 4;
      const bool patch = x >= 10 && x < 14 && y >= 10 && y < 14;
      const bool margin = x < 4 || y < 4 || x >= 28 || y >= 28;  // each cell has a clear border
      if (margin) row[x] = 0;
      row[32 + x] = patch ? 0xff0000ffu : row[x];
    }
  IMG_SavePNG(px, f.c_str());
  SDL_FreeSurface(px);
  return f;
}

plat::SheetRef twoFrames(const std::string& file) {
  auto sheet = std::make_shared<plat::ImageSheet>();
  sheet->filePath = file;
  sheet->sheetContentWidth = 64;
  sheet->sheetContentHeight = 32;
  for (int i = 0; i < 2; ++i) {
    plat::Frame f;
    f.x = i * 32;
    f.width = f.height = 32;
    sheet->frames.push_back(f);
  }
  return sheet;
}

struct Output {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Output() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
  }
};

// The software renderer on a surface, or OpenGL on a hidden window of the offscreen driver.
bool open(bool gl, int w, int h, Output& o) {
  if (!gl) {
    o.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    o.renderer = SDL_CreateSoftwareRenderer(o.surface);
    return o.renderer;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
  o.window = SDL_CreateWindow("t", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (!o.window) return false;
  o.renderer = SDL_CreateRenderer(o.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  SDL_RendererInfo info{};
  return o.renderer && SDL_GetRendererInfo(o.renderer, &info) == 0 && std::string(info.name) == "opengl";
}

std::vector<Uint32> readPixels(SDL_Renderer* r, int w, int h) {
  std::vector<Uint32> px(static_cast<std::size_t>(w) * h);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

struct Setup {
  bool gl;
  render::FrameComposer::Keep keep;
  int w = 256, h = 192;  // not 4:3: the canvas is framed
};

// One tree drawn two ways on the same renderer: composed (only what changed) onto the output, and
// in full onto a texture of its own by a second tree renderer that has seen the same frames.
class Redraw : public ::testing::TestWithParam<Setup> {
 protected:
  void SetUp() override {
    kW = GetParam().w;
    kH = GetParam().h;
    if (!open(GetParam().gl, kW, kH, out)) GTEST_SKIP() << "no OpenGL renderer: " << SDL_GetError();
    dir = render::test::freshDir(GetParam().gl ? "redraw_gl" : "redraw_sw");
    assets = std::make_unique<plat::Assets>(dir.string());
    partial = std::make_unique<render::TreeRenderer>(out.renderer, *assets, font);
    full = std::make_unique<render::TreeRenderer>(out.renderer, *assets, font);
    composer = std::make_unique<render::FrameComposer>(out.renderer, *partial, GetParam().keep);
    // Surfaces and software OpenGL keep the back buffer; the texture setups keep a texture.
    EXPECT_EQ(composer->keepsBackBuffer(), GetParam().keep == render::FrameComposer::Keep::Probe);
    fullTarget = SDL_CreateTexture(out.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
  }
  void TearDown() override {
    if (fullTarget) SDL_DestroyTexture(fullTarget);
    composer.reset();
    partial.reset();
    full.reset();
  }

  std::shared_ptr<plat::Image> image(plat::Group& in, const std::string& f, double x, double y, double w, double h) {
    auto im = std::make_shared<plat::Image>("x.png", f, w, h);
    im->x = x;
    im->y = y;
    in.insert(im);
    return im;
  }

  // Draws the next frame both ways and compares every pixel.
  void frame(const std::string& what) {
    clock.set(clock.now() + 1000.0 / 60);
    composer->compose(stage, kW, kH);
    composer->show();
    const auto composed = readPixels(out.renderer, kW, kH);
    SDL_RenderPresent(out.renderer);  // the next frame builds on what presenting leaves
    SDL_SetRenderTarget(out.renderer, fullTarget);
    full->draw(stage, kW, kH);
    const auto drawn = readPixels(out.renderer, kW, kH);
    SDL_SetRenderTarget(out.renderer, nullptr);
    int differ = 0, firstX = -1, firstY = -1;
    for (int i = 0; i < kW * kH; ++i)
      if (composed[i] != drawn[i] && differ++ == 0) {
        firstX = i % kW;
        firstY = i / kW;
      }
    EXPECT_EQ(differ, 0) << what << ": first at " << firstX << "," << firstY;
    drawn_ = drawn;
  }
  // Whether the last full draw shows the frame colour at x, y.
  bool framed(int x, int y) const {
    const SDL_Color c = render::kFrameColour;
    return drawn_[static_cast<std::size_t>(y) * kW + x] == (0xff000000u | c.r << 16 | c.g << 8 | c.b);
  }

  [[no_unique_address]] IgnoreDriverLeaks ignore;
  int kW = 0, kH = 0;
  Output out;
  fs::path dir;
  render::TtfFont font;
  plat::Clock clock;
  std::unique_ptr<plat::Assets> assets;
  std::unique_ptr<render::TreeRenderer> partial, full;
  std::unique_ptr<render::FrameComposer> composer;
  SDL_Texture* fullTarget = nullptr;
  plat::Group stage;
  std::vector<Uint32> drawn_;
};

TEST_P(Redraw, PartialFramesMatchFullRedrawsOverCloudsWordsStrokesAndAPageChange) {
  const std::string sky = picture(dir, "sky.png", 160, 120, 1, 0, 255);
  const std::string veil = picture(dir, "veil.png", 200, 150, 2, 20, 140);
  const std::string cloud = picture(dir, "cloud.png", 90, 40, 3, 6, 230);
  const std::string hills = picture(dir, "hills.png", 300, 90, 4, 10, 255);
  const std::string sheetFile = blinkSheet(dir);

  auto page1 = std::make_shared<plat::Group>();
  stage.insert(page1);
  image(*page1, sky, 1024, 768, 2560, 1664);  // a backdrop reaching beyond the canvas, as the book's
  image(*page1, veil, 1024, 768, 2048, 1536);
  auto drifting = image(*page1, cloud, 300, 300, 700, 310);
  auto leaving = image(*page1, cloud, 1800, 1100, 500, 220);  // out past the backdrop's edge
  image(*page1, hills, 1024, 1200, 2048, 600);
  // A blinking sprite at its sheet's own pixel size, and one mirrored and enlarged.
  auto chick = std::make_shared<plat::Sprite>(clock, twoFrames(sheetFile), plat::Sequence::range(1, 2, 100));
  chick->x = 1700;
  chick->y = 1300;
  chick->xScale = chick->yScale = 8;
  chick->play();
  page1->insert(chick);
  auto big = std::make_shared<plat::Sprite>(clock, twoFrames(sheetFile), plat::Sequence::range(1, 2, 150));
  big->x = 600;
  big->y = 1000;
  big->xScale = -20;
  big->yScale = 20;
  big->play();
  page1->insert(big);
  // Finished strokes, each a cached group, enough to share a layer.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> step(-60, 60);
  auto stroke = [&](double x, double y) {
    auto g = std::make_shared<plat::Group>();
    g->cacheContent = true;
    for (int i = 0; i < 8; ++i) {
      const double nx = x + step(rng), ny = y + step(rng);
      auto l = std::make_shared<plat::Line>(x, y, nx, ny);
      l->strokeWidth = 30;
      l->stroke = {0.9, 0.3, 0.1};
      l->alpha = 0.8;
      g->insert(l);
      auto c = std::make_shared<plat::Circle>(15);
      c->x = nx;
      c->y = ny;
      c->fill = l->stroke;
      g->insert(c);
      x = nx;
      y = ny;
    }
    page1->insert(g);
  };
  for (int i = 0; i < 5; ++i) stroke(500 + i * 250, 900);
  auto word = std::make_shared<plat::Text>(font, "moo", 120);
  word->x = 1024;
  word->y = 600;
  word->color = {0.2, 0.1, 0.6};
  page1->insert(word);

  frame("first");
  composer->finishReading();  // the sheet is compared: later blinks redraw only the eye
  for (int i = 0; i < 30; ++i) {  // the cloud drifts; the word pops now and then; layers settle
    drifting->x += 13.3;
    leaving->x += 21.1;
    const int p = i % 12;
    word->xScale = word->yScale = p < 6 ? 1 + 0.07 * p : 1.42 - 0.07 * (p - 6);
    frame("drift " + std::to_string(i));
  }
  for (int i = 0; i < 12; ++i) frame("still " + std::to_string(i));
  const render::CanvasFit fit = render::fitCanvas(kW, kH);
  if (!fit.fills()) {  // the backdrop shows beside the canvas, the frame colour beyond it
    EXPECT_TRUE(framed(1, 1));
    EXPECT_FALSE(framed(kW > kH ? fit.x - 8 : kW / 2, kW > kH ? kH / 2 : fit.y - 2));
  }
  const auto counts = composer->stats();
  EXPECT_GT(counts.partial, 20u);
  EXPECT_GT(counts.skipped, 0u);  // the chick's frame holds for six frames at a time
  stroke(1500, 500);              // a new stroke, then one wiped
  frame("new stroke");
  page1->remove(page1->children()[8].get());
  for (int i = 0; i < 12; ++i) frame("after a stroke " + std::to_string(i));
  word->toBack();  // order alone changes
  frame("reordered");
  word->toFront();
  frame("reordered back");

  // A page change: the next page, read ahead with its still pictures on a layer, slides in over
  // the first, which then goes.
  auto page2 = std::make_shared<plat::Group>();
  image(*page2, sky, 1024, 768, 2048, 1536);
  image(*page2, veil, 1024, 768, 2048, 1536);
  image(*page2, hills, 1024, 1200, 2048, 600);
  auto cloud2 = image(*page2, cloud, 1500, 400, 600, 260);
  auto line = std::make_shared<plat::Text>(font, "the cow says", 90);
  line->x = 1024;
  line->y = 200;
  page2->insert(line);
  const auto redrawsBefore = partial->stats().layerRedraws;
  bool ready = false;
  for (int i = 0; i < 2000 && !ready; ++i) {
    ready = partial->preload(*page2, kW, kH, true) & full->preload(*page2, kW, kH, true);
    if (!ready) SDL_Delay(1);
  }
  ASSERT_TRUE(ready);
  const auto built = partial->stats();
  EXPECT_GT(built.layerRedraws, redrawsBefore);
  page2->x = 2048;
  stage.insert(page2);
  for (int i = 0; i < 8; ++i) {
    page2->x -= 256;
    page1->x -= 256;
    frame("slide " + std::to_string(i));
  }
  // With a premultiplied blend the layer built ahead is copied as it slides, never redrawn.
  if (GetParam().gl) {
    EXPECT_EQ(partial->stats().layerRedraws + partial->stats().layerAppends, built.layerRedraws + built.layerAppends);
  }
  page1->removeSelf();
  page1.reset();
  plat::flushReleased();
  for (int i = 0; i < 16; ++i) {
    cloud2->x -= 9.7;
    line->alpha = 1 - i / 20.0;
    frame("page 2, " + std::to_string(i));
  }
  if (!fit.fills()) {  // page 2's backdrop is the canvas's size: the frame reaches the canvas
    EXPECT_TRUE(framed(kW > kH ? fit.x - 1 : kW / 2, kW > kH ? kH / 2 : fit.y - 1));
    EXPECT_FALSE(framed(kW / 2, kH / 2));
  }
}

using Keep = render::FrameComposer::Keep;
INSTANTIATE_TEST_SUITE_P(Renderers, Redraw,
                         ::testing::Values(Setup{false, Keep::Probe}, Setup{false, Keep::Texture},
                                           Setup{true, Keep::Probe}, Setup{true, Keep::Texture},
                                           Setup{false, Keep::Probe, 400, 192}, Setup{true, Keep::Probe, 400, 192},
                                           Setup{true, Keep::Texture, 192, 320}),
                         [](const auto& param) {
                           const auto& p = param.param;
                           return std::string(p.gl ? "OpenGL" : "Software") + (p.keep == Keep::Probe ? "BackBuffer" : "Texture") +
                                  (p.w * 3 == p.h * 4 ? "" : p.w > p.h ? "Wide" : "Portrait");
                         });

// A sprite that only changes frame damages the part where the frames differ, once its sheet has
// been compared; a move damages its old and new boxes.
TEST(DamageTracker, ABlinkDamagesTheEyeAndAMoveBothBoxes) {
  const fs::path dir = render::test::freshDir("blink");
  plat::Clock clock;
  plat::Group stage;
  auto sp = std::make_shared<plat::Sprite>(clock, twoFrames(blinkSheet(dir)), plat::Sequence::range(1, 2, 100));
  sp->x = 516;  // canvas units are pixels here: the frame covers 500..532
  sp->y = 516;
  sp->play();
  stage.insert(sp);
  render::Texture tex;  // as the renderer would hold it: the file at its own size
  tex.w = tex.fileW = 64;
  tex.h = tex.fileH = 32;
  render::DamageTracker tracker;
  render::DamageAreas out(2048, 1536);
  auto update = [&] {
    out.reset(2048, 1536);
    tracker.update(stage, 2048, 1536, out, [&](const plat::DisplayObject&) { return &tex; });
  };
  update();
  EXPECT_EQ(out.area(), 36 * 36);  // new: its box, with two pixels around
  update();
  EXPECT_TRUE(out.empty());
  clock.set(60);  // frame 2: the sheet is not compared yet, so the whole frame counts
  update();
  EXPECT_EQ(out.area(), 36 * 36);
  tracker.finishReading();
  clock.set(110);  // frame 1 again
  update();
  ASSERT_EQ(out.rects().size(), 1u);
  const SDL_Rect eye = out.rects()[0];  // blocks of 8 around 10..14, widened for filtering
  EXPECT_LE(eye.x, 510);
  EXPECT_GE(eye.x + eye.w, 514);
  EXPECT_LE(eye.w * eye.h, 28 * 28);  // of the frame's 36 x 36
  sp->x += 300;
  update();
  EXPECT_EQ(out.area(), 2 * 36 * 36);
  sp->removeSelf();
  update();
  EXPECT_EQ(out.area(), 36 * 36);
}

// Sheets read by a reader that delivers between frames (a browser's): a frame change counts the
// whole frame until the sheet has come, then only where its frames differ.
TEST(DamageTracker, ASheetFromAReaderThatDeliversBetweenFramesIsComparedOnceItCame) {
  struct Delivered : render::PictureReader {
    std::future<render::DecodedPicture> read(const std::string&, int, int, Uint32) override { return {}; }
    std::future<render::SurfacePtr> readWhole(const std::string& f) override {
      file = f;
      return sheet.get_future();
    }
    std::size_t atOnce(bool) const override { return 1; }
    bool deliversWhileWaiting() const override { return false; }
    std::string file;
    std::promise<render::SurfacePtr> sheet;
  };
  const fs::path dir = render::test::freshDir("blink_delivered");
  plat::Clock clock;
  plat::Group stage;
  auto sp = std::make_shared<plat::Sprite>(clock, twoFrames(blinkSheet(dir)), plat::Sequence::range(1, 2, 100));
  sp->x = 516;
  sp->y = 516;
  sp->play();
  stage.insert(sp);
  render::Texture tex;
  tex.w = tex.fileW = 64;
  tex.h = tex.fileH = 32;
  auto reader = std::make_shared<Delivered>();
  render::DamageTracker tracker;
  tracker.setPictureReader(reader);
  render::DamageAreas out(2048, 1536);
  auto update = [&] {
    out.reset(2048, 1536);
    tracker.update(stage, 2048, 1536, out, [&](const plat::DisplayObject&) { return &tex; });
  };
  update();
  clock.set(60);
  update();
  EXPECT_EQ(out.area(), 36 * 36);
  ASSERT_FALSE(reader->file.empty());
  reader->sheet.set_value(render::wholePicture(reader->file));
  clock.set(110);
  update();
  ASSERT_EQ(out.rects().size(), 1u);
  EXPECT_LE(out.area(), 28 * 28);
}

TEST(DamageAreas, MergesNearBoxesKeepsFarOnesApartAndClipsToTheOutput) {
  render::DamageAreas a(1000, 800);
  a.add(10, 10, 50, 50);
  a.add(40, 40, 90, 90);  // overlapping: one rectangle
  a.add(600, 600, 700, 700);
  a.add(-50, 780, 20, 900);  // clipped to 0..20 x 780..800
  a.add(300, 300, 300, 400);  // empty
  ASSERT_EQ(a.rects().size(), 3u);
  EXPECT_EQ(a.rects()[0].x, 10);
  EXPECT_EQ(a.rects()[0].w, 80);
  EXPECT_EQ(a.rects()[2].y, 780);
  EXPECT_EQ(a.rects()[2].h, 20);
  for (int i = 0; i < 40; ++i) a.add(i * 24, 200, i * 24 + 4, 204);  // many far-apart dots
  EXPECT_LE(a.rects().size(), render::DamageAreas::kMaxRects);
  a.addAll();
  EXPECT_EQ(a.rects().size(), 1u);
  EXPECT_EQ(a.area(), 1000 * 800);
}

}  // namespace
