#include "render/pictures/area_scale.h"
#include "render/capture/screenshot.h"
#include "render/tree/tree_renderer.h"
#include "support/test_files.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "support/driver_leaks.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/display/release_queue.h"


namespace {

namespace fs = std::filesystem;
using plat::Color;

struct Rgba {
  int r, g, b, a;
};

Rgba pixelAt(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  SDL_LockSurface(s);
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  std::memcpy(&v, row + x * s->format->BytesPerPixel, sizeof v);
  SDL_UnlockSurface(s);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
  return s;
}

// A 256 x 192 software target: one pixel is 8 x 8 canvas units.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = render::test::freshDir("renderer");
    fs::create_directories(dir / "images");
    target = SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(target);
    assets = std::make_unique<plat::Assets>(dir.string());
    tree = std::make_unique<render::TreeRenderer>(renderer, *assets, font);
  }
  void TearDown() override {
    tree.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  std::string picture(const char* name, SDL_Surface* s) {
    const std::string f = (dir / "images" / name).string();
    IMG_SavePNG(s, f.c_str());
    SDL_FreeSurface(s);
    return f;
  }
  std::shared_ptr<plat::Rect> rect(double x, double y, double w, double h, Color c) {
    auto r = std::make_shared<plat::Rect>(w, h);
    r->x = x;
    r->y = y;
    r->fill = c;
    return r;
  }
  void draw() { tree->draw(stage, 256, 192); }
  Rgba at(int x, int y) { return pixelAt(target, x, y); }

  fs::path dir;
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  render::TtfFont font;
  std::unique_ptr<plat::Assets> assets;
  std::unique_ptr<render::TreeRenderer> tree;
  plat::Group stage;
};

TEST_F(RendererTest, ShapesLandWhereTheCanvasPutsThem) {
  stage.insert(rect(1024, 768, 1024, 768, {1, 0, 0}));  // pixels 64..192 x 48..144
  auto line = std::make_shared<plat::Line>(0, 1400, 2048, 1400);
  line->strokeWidth = 80;  // 10 pixels
  line->stroke = {0, 1, 0};
  stage.insert(line);
  auto dot = std::make_shared<plat::Circle>(160);  // 20 pixels radius
  dot->x = 200;
  dot->y = 200;
  dot->fill = {0, 0, 1};
  stage.insert(dot);
  draw();
  EXPECT_EQ(at(128, 96).r, 255);
  EXPECT_EQ(at(60, 96).r, 0);
  EXPECT_EQ(at(128, 175).g, 255);  // line centre row 175
  EXPECT_EQ(at(128, 165).g, 0);
  EXPECT_EQ(at(25, 25).b, 255);  // circle centre
  EXPECT_EQ(at(25 + 16, 25).b, 255);
  EXPECT_EQ(at(25 + 16, 25 + 16).b, 0);  // outside the disc, inside its box
}

TEST_F(RendererTest, AlphaMultipliesDownAndInvisibleIsSkipped) {
  auto g = std::make_shared<plat::Group>();
  g->alpha = 0.5;
  auto half = rect(512, 768, 512, 512, {1, 1, 1});
  half->alpha = 0.5;
  g->insert(half);
  auto hidden = rect(1536, 768, 512, 512, {1, 1, 1});
  hidden->visible = false;
  g->insert(hidden);
  stage.insert(g);
  draw();
  EXPECT_NEAR(at(64, 96).r, 64, 2);
  EXPECT_EQ(at(192, 96).r, 0);
}

TEST_F(RendererTest, ImagesStretchAndShareOneTexture) {
  const std::string f = picture("green.png", solid(64, 64, 0, 255, 0));
  auto a = std::make_shared<plat::Image>("images/green.png", f, 1024, 768);
  a->x = 512;
  a->y = 384;
  auto b = std::make_shared<plat::Image>("images/green.png", f, 1024, 768);
  b->x = 1536;
  b->y = 1152;
  b->xScale = -1;  // mirrored, same box
  stage.insert(a);
  stage.insert(b);
  draw();
  EXPECT_EQ(at(10, 10).g, 255);
  EXPECT_EQ(at(250, 185).g, 255);
  EXPECT_EQ(at(250, 10).g, 0);
  EXPECT_EQ(tree->stats().textures, 1u);
  a->removeSelf();
  b->removeSelf();
  a.reset();
  b.reset();
  plat::flushReleased();
  draw();
  EXPECT_EQ(tree->stats().textures, 0u);
  EXPECT_EQ(tree->stats().bindings, 0u);
}

// A frame that waits for several pictures reads them on workers and draws from what they read:
// each file is read once, and the next frame reads none.
TEST_F(RendererTest, PicturesAFrameWaitsForAreReadOnce) {
  for (int k = 0; k < 3; ++k) {
    const std::string f = picture(("p" + std::to_string(k) + ".png").c_str(), solid(64, 64, 0, 255, 0));
    auto im = std::make_shared<plat::Image>("images/p.png", f, 512, 512);
    im->x = 300 + 600 * k;
    im->y = 768;
    stage.insert(im);
  }
  draw();
  EXPECT_EQ(tree->stats().pictureReads, 3u);
  EXPECT_EQ(at(300 / 8, 96).g, 255);
  draw();
  EXPECT_EQ(tree->stats().pictureReads, 3u);
}

// A page coming in whose pictures are still being read is drawn from what is read so far: the
// frame never waits for it, and preloading it says when all of it is there, cached groups too.
TEST_F(RendererTest, APageComingInIsNotWaitedFor) {
  stage.insert(rect(0, 0, 2048, 1536, {0, 0, 1}));
  auto page = std::make_shared<plat::Group>();
  auto cached = std::make_shared<plat::Group>();
  cached->cacheContent = true;
  page->insert(cached);
  std::vector<std::shared_ptr<plat::Image>> pictures;
  for (int k = 0; k < 6; ++k) {  // more than the workers reading ahead
    const std::string f = picture(("c" + std::to_string(k) + ".png").c_str(), solid(64, 64, 255, 0, 0));
    pictures.push_back(std::make_shared<plat::Image>("images/c.png", f, 300, 300));
    pictures.back()->x = 200 + 300 * k;
    pictures.back()->y = 300;
    cached->insert(pictures.back());
  }
  // A picture wider than the page reaches onto the screen from the page's start off it.
  auto wide = std::make_shared<plat::Image>("images/w.png", picture("w.png", solid(64, 16, 0, 255, 0)), 800, 200);
  wide->x = -100;
  wide->y = 768;
  page->insert(wide);
  page->x = 2048;  // an effect's start: off the screen
  stage.insert(page);
  tree->setComingIn(page.get());
  draw();
  EXPECT_EQ(at(10, 10).b, 255);
  EXPECT_EQ(at(230, 96).r, 0);  // not read yet: nothing drawn there, no placeholder
  bool ready = tree->preload(*page, 256, 192);
  EXPECT_FALSE(ready);
  for (int i = 0; i < 500 && !ready; ++i) {
    SDL_Delay(1);
    draw();
    ready = tree->preload(*page, 256, 192);
  }
  EXPECT_TRUE(ready);
  for (const auto& p : pictures) EXPECT_NE(tree->boundTexture(*p), nullptr);
  const auto reads = tree->stats().pictureReads;
  tree->setComingIn(nullptr);
  page->x = 0;
  draw();
  EXPECT_EQ(tree->stats().pictureReads, reads);
  EXPECT_EQ(at(200 / 8 + 2, 300 / 8 + 2).r, 255);
}

// A picture read ahead reaches its texture a band of rows a frame within the upload budget (its
// making taking the first), is waiting for upload until its last band, and shows exactly the
// pixels a texture made at once shows.
TEST_F(RendererTest, PicturesReadAheadAreUploadedInBands) {
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      static_cast<Uint32*>(src->pixels)[y * 64 + x] = SDL_MapRGBA(src->format, x * 4, y * 4, 128, 255);
  const std::string f = picture("gradient.png", src);
  render::TextureCache cache(renderer);
  cache.startLoading({{f, 64, 64}});
  const std::size_t budget = 64 * 4 * 16;  // 16 rows
  std::vector<std::size_t> spent;
  for (int i = 0; i < 2000 && !cache.peek(f, 64, 64); ++i) {
    const bool waiting = cache.uploadsWaiting();  // the frame loop's hint that the next frame costs more
    if (const std::size_t n = cache.collect(budget)) {
      if (!spent.empty()) {
        EXPECT_TRUE(waiting);  // the first may have been read just now
      }
      spent.push_back(n);
    } else {
      SDL_Delay(1);
    }
  }
  ASSERT_TRUE(cache.peek(f, 64, 64));
  EXPECT_FALSE(cache.uploadsWaiting());
  // Made (charged as half its pixels, more than a frame's budget), then four bands.
  EXPECT_EQ(spent, (std::vector<std::size_t>{64 * 64 * 2, budget, budget, budget, budget}));
  render::TextureCache atOnce(renderer);
  for (const auto& t : {cache.peek(f, 64, 64), atOnce.get(f, 64, 64)}) {
    SDL_RenderClear(renderer);
    const SDL_Rect dst{0, 0, 64, 64};
    SDL_RenderCopy(renderer, t->tex, nullptr, &dst);
    for (int y : {0, 17, 40, 63}) {
      const Rgba p = at(33, y);
      EXPECT_EQ(p.r, 132);
      EXPECT_EQ(p.g, y * 4);
      EXPECT_EQ(p.b, 128);
    }
  }
}

namespace {

// A reader whose results come only when the test delivers them, as a browser's come between
// frames: it reads the files as the browser would hand them over (pixels read elsewhere, then
// scaled and inspected here).
class DeliveredReader : public render::PictureReader {
 public:
  std::future<render::DecodedPicture> read(const std::string& file, int w, int h, Uint32 format) override {
    asked.push_back({file, w, h, format, {}});
    return asked.back().result.get_future();
  }
  std::future<render::SurfacePtr> readWhole(const std::string& file) override {
    return std::async(std::launch::deferred, [file] { return render::wholePicture(file); });
  }
  std::size_t atOnce(bool) const override { return 4; }
  bool deliversWhileWaiting() const override { return false; }
  void deliverAll() {
    for (auto& a : asked) {
      const render::PictureSource source = render::pictureSource(a.file, a.w, a.h);
      a.result.set_value(render::finishPicture(render::SurfacePtr{IMG_Load(source.file.c_str())}, source, a.w, a.h, a.format));
    }
    asked.clear();
  }
  struct Asked {
    std::string file;
    int w, h;
    Uint32 format;
    std::promise<render::DecodedPicture> result;
  };
  std::deque<Asked> asked;
};

}  // namespace

// Read ahead by a reader that delivers between frames, a picture is no upload until it came, then
// is made into a texture without reading the file again. One wanted at once while it is being
// read is read on the main thread, not waited for (nothing would deliver it), and the result that
// comes later is dropped.
TEST_F(RendererTest, AReaderThatDeliversBetweenFramesIsNeverWaitedFor) {
  auto reader = std::make_shared<DeliveredReader>();
  render::TextureCache cache(renderer, SDL_PIXELFORMAT_ARGB8888, reader);
  const std::string soon = picture("soon.png", solid(64, 64, 255, 0, 0, 128));
  const std::string now = picture("now.png", solid(32, 32, 0, 0, 255));
  cache.startLoading({{soon, 64, 64}, {now, 32, 32}});
  ASSERT_EQ(reader->asked.size(), 2u);
  EXPECT_FALSE(cache.uploadsWaiting());
  EXPECT_EQ(cache.collect(1u << 20), 0u);
  const auto drawnNow = cache.get(now, 32, 32);
  ASSERT_TRUE(drawnNow);
  EXPECT_TRUE(drawnNow->opaque);
  reader->deliverAll();
  EXPECT_TRUE(cache.uploadsWaiting());
  cache.collect(1u << 20);
  const auto read = cache.peek(soon, 64, 64);
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->opaque);
  EXPECT_EQ(cache.peek(now, 32, 32), drawnNow);
  EXPECT_EQ(cache.reads(), 3u);  // both read ahead, and `now` once more when it was wanted
  // What came from elsewhere draws as a picture read here does.
  render::TextureCache here(renderer);
  std::vector<Rgba> drawn;
  for (const auto& t : {read, here.get(soon, 64, 64)}) {
    SDL_RenderClear(renderer);
    const SDL_Rect dst{0, 0, 64, 64};
    SDL_RenderCopy(renderer, t->tex, nullptr, &dst);
    drawn.push_back(at(10, 10));
  }
  EXPECT_NEAR(drawn[0].r, 128, 1);
  EXPECT_EQ(drawn[0].r, drawn[1].r);
  EXPECT_EQ(drawn[0].b, drawn[1].b);
}

// Asked for within a tenth of its own size, a picture is used as it is, unscaled; smaller, it is
// scaled to the size asked for.
TEST_F(RendererTest, APictureAlmostAtItsOwnSizeIsNotScaled) {
  const std::string f = picture("sheet.png", solid(100, 80, 0, 255, 0));
  render::TextureCache cache(renderer);
  const auto near = cache.get(f, 91, 73);
  EXPECT_EQ(near->w, 100);
  EXPECT_EQ(near->h, 80);
  const auto smaller = cache.get(f, 89, 72);
  EXPECT_EQ(smaller->w, 89);
  EXPECT_EQ(smaller->h, 72);
}

namespace {

// A scene not on the stage: a red picture over the left half of the canvas, a blue one over the right.
std::shared_ptr<plat::Group> redAndBlueScene(const std::string& red, const std::string& blue) {
  auto scene = std::make_shared<plat::Group>();
  for (const auto& [f, x] : {std::pair{red, 512.0}, std::pair{blue, 1536.0}}) {
    auto im = std::make_shared<plat::Image>("images/p.png", f, 1024, 1536);
    im->x = x;
    im->y = 768;
    scene->insert(im);
  }
  return scene;
}

}  // namespace

TEST_F(RendererTest, APreloadedSceneDrawsWhatItsWorkersRead) {
  auto scene =
      redAndBlueScene(picture("red.png", solid(64, 64, 255, 0, 0)), picture("blue.png", solid(64, 64, 0, 0, 255)));
  tree->preload(*scene, 256, 192);  // returns at once; the reading goes on meanwhile
  stage.insert(scene);
  draw();  // waits for what is still being read
  EXPECT_EQ(at(64, 96).r, 255);
  EXPECT_EQ(at(192, 96).b, 255);
  EXPECT_EQ(tree->stats().textures, 2u);
  EXPECT_EQ(tree->stats().bindings, 2u);
}

// The first page's pictures are read before the renderer exists (while the window opens): the
// renderer made then draws them without reading any file again.
TEST_F(RendererTest, PicturesReadBeforeTheRendererAreDrawnWithoutReadingAgain) {
  auto scene =
      redAndBlueScene(picture("red.png", solid(64, 64, 255, 0, 0)), picture("blue.png", solid(64, 64, 0, 0, 255)));
  scene->children().back()->visible = false;  // hidden ones are read too: they show without a wait
  render::TextureCache early;
  early.readAll(render::picturesOf(*scene, 256, 192));
  EXPECT_EQ(early.reads(), 2u);
  tree = std::make_unique<render::TreeRenderer>(renderer, *assets, font, std::move(early));
  stage.insert(scene);
  draw();
  scene->children().back()->visible = true;
  draw();
  EXPECT_EQ(at(64, 96).r, 255);
  EXPECT_EQ(at(192, 96).b, 255);
  EXPECT_EQ(tree->stats().pictureReads, 2u);  // those two, and none since
  EXPECT_EQ(tree->stats().textures, 2u);
}

// A page turn lets go of a whole page's pictures at once; they are freed a budget at a time.
TEST_F(RendererTest, PicturesLetGoAreFreedABudgetAtATime) {
  constexpr std::size_t kMB = 1u << 20;
  render::TextureCache cache(renderer);
  std::vector<render::TextureRef> held;
  for (const char* name : {"a.png", "b.png", "c.png"}) held.push_back(cache.get(picture(name, solid(1024, 1024, 9, 9, 9)), 1024, 1024));
  ASSERT_EQ(cache.bytes(), 12 * kMB);
  held.clear();
  EXPECT_EQ(cache.live(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
  EXPECT_EQ(cache.retiring(), 12 * kMB);
  cache.retire(5 * kMB);  // the first texture leaves 1 MB of the budget, so a second goes too
  EXPECT_EQ(cache.retiring(), 4 * kMB);
  cache.retire(1);  // at least one
  EXPECT_EQ(cache.retiring(), 0u);
  held.push_back(cache.get(picture("d.png", solid(16, 16, 9, 9, 9)), 16, 16));
  {
    render::TextureCache gone = std::move(cache);  // a moved cache still frees what it made
  }
  held.clear();  // after the cache: freed at once
}

// What a scene holds is accounted at the size drawn, and a scene off the stage (hidden, not
// preloaded) lets go of its pictures and layer pictures; back on the stage it draws as before.
TEST_F(RendererTest, AHiddenSceneLetsGoOfItsPicturesAndLayers) {
  const std::string f = picture("green.png", solid(64, 64, 0, 255, 0));
  auto scene = std::make_shared<plat::Group>();
  auto im = std::make_shared<plat::Image>("images/green.png", f, 1024, 768);
  im->x = 512;
  im->y = 384;
  scene->insert(im);
  auto cached = std::make_shared<plat::Group>();
  cached->cacheContent = true;
  cached->insert(rect(1536, 1152, 512, 512, {1, 0, 0}));
  scene->insert(cached);
  stage.insert(scene);
  for (int i = 0; i < 3; ++i) draw();
  plat::MemoryUse m = tree->memory();
  EXPECT_EQ(m.textures, 64u * 64 * 4);  // never enlarged past the file
  EXPECT_EQ(m.layers, (64u + 2) * (64 + 2) * 4);  // the cached group, a pixel of margin around

  stage.remove(scene.get());  // hidden: the scene and its objects live on
  for (int i = 0; i < 40; ++i) draw();
  m = tree->memory();
  EXPECT_EQ(m.textures, 0u);
  EXPECT_EQ(m.layers, 0u);
  EXPECT_EQ(tree->stats().bindings, 0u);

  tree->preload(*scene, 256, 192);  // a preloaded scene keeps what it reads
  for (int i = 0; i < 40 && tree->memory().textures == 0; ++i) {
    SDL_Delay(1);
    tree->preload(*scene, 256, 192);
  }
  for (int i = 0; i < 40; ++i) {
    if (i % 10 == 0) tree->preload(*scene, 256, 192);
    draw();
  }
  EXPECT_EQ(tree->memory().textures, 64u * 64 * 4);

  stage.insert(scene);
  draw();
  EXPECT_EQ(at(10, 10).g, 255);
  EXPECT_EQ(at(200, 150).r, 255);
}

// A picture that page after page adds anew when it shows (the cloud strip) is read once and
// kept; any other is let go with its page and read again by the next.
TEST_F(RendererTest, ARecurringPictureIsReadOnceThoughEachPageAddsItAnew) {
  const std::string f = picture("strip.png", solid(64, 16, 0, 0, 255));
  for (bool recurring : {false, true}) {
    tree = std::make_unique<render::TreeRenderer>(renderer, *assets, font);
    for (int page = 0; page < 3; ++page) {
      auto strip = std::make_shared<plat::Image>("images/strip.png", f, 1024, 256);
      strip->x = 512;
      strip->y = 128;
      strip->recurring = recurring;
      stage.insert(strip);
      draw();
      EXPECT_EQ(at(64, 16).b, 255);
      stage.remove(strip.get());
      strip.reset();
      for (int i = 0; i < 40; ++i) draw();
    }
    EXPECT_EQ(tree->stats().pictureReads, recurring ? 1u : 3u) << "recurring " << recurring;
    EXPECT_EQ(tree->memory().textures, recurring ? 64u * 16 * 4 : 0u) << "recurring " << recurring;
  }
}

TEST_F(RendererTest, MissingPictureDrawsAPlaceholder) {
  auto im = std::make_shared<plat::Image>("images/absent.png", "", 1024, 768);
  im->x = 1024;
  im->y = 768;
  stage.insert(im);
  draw();
  const Rgba p = at(100, 70);
  EXPECT_GT(p.r, 100);
  EXPECT_GT(p.b, 100);
  EXPECT_LT(p.g, 50);
}

TEST_F(RendererTest, ALanguagesPictureThatCannotBeReadGivesWayToTheSharedOne) {
  fs::create_directories(dir / "es" / "images");
  std::string red;
  {
    const std::string f = picture("red.png", solid(64, 48, 255, 0, 0));
    std::ifstream in(f, std::ios::binary);
    red.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::pair<const char*, std::string> damaged[] = {
      {"cut", red.substr(0, red.size() / 2)}, {"empty", ""}, {"noise", std::string(red.size(), '\x55')}};
  std::vector<std::string> logs;
  const auto old = plat::setLogSink([&](std::string_view line) { logs.emplace_back(line); });
  for (const auto& [name, bytes] : damaged) {
    const std::string file = std::string(name) + ".png";
    picture(file.c_str(), solid(64, 48, 0, 255, 0));  // the shared one: green
    const std::string own = (dir / "es" / "images" / file).string();
    std::ofstream(own, std::ios::binary) << bytes;
    stage.clear();
    auto im = std::make_shared<plat::Image>("images/" + file, own, 1024, 768);
    im->x = 1024;
    im->y = 768;
    stage.insert(im);
    draw();
    const Rgba p = at(100, 70);
    EXPECT_TRUE(p.g > 200 && p.r < 50 && p.b < 50) << name << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
  plat::setLogSink(old);
  int named = 0;
  for (const auto& l : logs) named += l.find("the shared " + (dir / "images").string()) != std::string::npos;
  EXPECT_EQ(named, 3);
}

TEST_F(RendererTest, TrimmedSpriteFrameKeepsItsUntrimmedBox) {
  // Sheet 50 x 50, all blue: one frame, trimmed to the right half of a 100 x 50 frame.
  const std::string f = picture("sheet.png", solid(50, 50, 0, 0, 255));
  auto sheet = std::make_shared<plat::ImageSheet>();
  sheet->assetPath = "images/sheet.png";
  sheet->filePath = f;
  sheet->sheetContentWidth = 50;
  sheet->sheetContentHeight = 50;
  plat::Frame fr;
  fr.width = fr.height = 50;
  fr.trimmed = true;
  fr.sourceX = 50;
  fr.sourceWidth = 100;
  fr.sourceHeight = 50;
  sheet->frames.push_back(fr);
  plat::Clock clock;
  auto sp = std::make_shared<plat::Sprite>(clock, sheet, plat::Sequence::range(1, 1, 100));
  sp->x = 1024;
  sp->y = 768;
  sp->xScale = sp->yScale = 8;  // 100 x 50 pixels: x 78..178
  stage.insert(sp);
  draw();
  EXPECT_EQ(at(100, 96).b, 0);
  EXPECT_EQ(at(150, 96).b, 255);
  EXPECT_EQ(at(181, 96).b, 0);
}

TEST_F(RendererTest, WordsAreRasterisedOnce) {
  auto t = std::make_shared<plat::Text>(font, "Moo", 400);
  t->x = 1024;
  t->y = 768;
  t->color = {1, 1, 0};
  stage.insert(t);
  for (int i = 0; i < 5; ++i) draw();
  EXPECT_EQ(tree->stats().rasterised, 1u);
  int lit = 0;
  for (int y = 60; y < 130; ++y)
    for (int x = 90; x < 170; ++x)
      if (at(x, y).r > 128 && at(x, y).g > 128 && at(x, y).b < 50) ++lit;
  EXPECT_GT(lit, 50);
}

TEST_F(RendererTest, CachedGroupRedrawsOnlyWhenItsContentChanges) {
  auto g = std::make_shared<plat::Group>();
  g->cacheContent = true;
  g->insert(rect(512, 768, 256, 256, {1, 0, 0}));
  stage.insert(g);
  draw();
  EXPECT_EQ(at(64, 96).r, 255);
  g->insert(rect(1536, 768, 256, 256, {0, 1, 0}));
  draw();
  EXPECT_EQ(at(64, 96).r, 255);
  EXPECT_EQ(at(192, 96).g, 255);
  g->x = 256;  // moving the picture needs no redraw, and shows it moved
  draw();
  EXPECT_EQ(at(64 + 32, 96).r, 255);
  EXPECT_EQ(at(64 - 10, 96).r, 0);
}

TEST_F(RendererTest, SettledStrokesShareOneLayerThatOnlyGrows) {
  auto view = std::make_shared<plat::Group>();
  stage.insert(view);
  auto stroke = [&](double x, Color c) {
    auto g = std::make_shared<plat::Group>();
    g->cacheContent = true;
    g->insert(rect(x, 768, 64, 400, c));
    auto dot = std::make_shared<plat::Circle>(40);
    dot->x = x;
    dot->y = 400;
    dot->fill = c;
    g->insert(dot);
    return g;
  };
  for (int i = 0; i < 5; ++i) view->insert(stroke(200 + i * 300, {1, 0, 0}));
  auto outline = rect(1024, 768, 2048, 80, {0, 0, 1});  // above the strokes
  view->insert(outline);
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(tree->stats().layerRedraws, 1u);
  EXPECT_EQ(at(25, 110).r, 255);    // a stroke, from the layer
  EXPECT_EQ(at(25, 50).r, 255);    // its dot
  EXPECT_EQ(at(25, 96).b, 255);    // the outline stays on top
  EXPECT_EQ(at(45, 110).r, 0);      // between strokes

  auto late = stroke(1900, {0, 1, 0});
  view->insert(view->numChildren() - 1, late);  // a new stroke under the outline
  draw();
  EXPECT_EQ(at(237, 110).g, 255);  // drawn on its own until it settles
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(at(237, 110).g, 255);
  EXPECT_EQ(tree->stats().layerRedraws, 1u);
  EXPECT_EQ(tree->stats().layerAppends, 1u);

  view->remove(view->children()[0].get());  // wiping strokes redraws the layer
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(at(25, 110).r, 0);
  EXPECT_EQ(at(62, 110).r, 255);
  EXPECT_EQ(tree->stats().layerRedraws, 2u);
}

// The colouring page raises its outline picture over each new stroke: were the outline in the
// strokes' layer, every new stroke would make the layer be drawn afresh.
TEST_F(RendererTest, ATopmostPictureStaysOutOfTheLayerBelowIt) {
  const std::string lines = picture("outline.png", solid(32, 32, 0, 0, 255, 60));
  auto view = std::make_shared<plat::Group>();
  stage.insert(view);
  auto stroke = [&](double x) {
    auto g = std::make_shared<plat::Group>();
    g->cacheContent = true;
    g->insert(rect(x, 768, 64, 400, {1, 0, 0}));
    return g;
  };
  for (int i = 0; i < 5; ++i) view->insert(stroke(200 + i * 300));
  auto outline = std::make_shared<plat::Image>("images/outline.png", lines, 2048, 1536);
  outline->x = 1024;
  outline->y = 768;
  view->insert(outline);
  for (int i = 0; i < 12; ++i) draw();
  view->insert(view->numChildren() - 1, stroke(1900));
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(tree->stats().layerRedraws, 1u);
  EXPECT_EQ(tree->stats().layerAppends, 1u);
  EXPECT_GT(at(237, 110).r, 150);  // the new stroke, under the outline's tint
  EXPECT_GT(at(237, 110).b, 20);
}

TEST_F(RendererTest, StillSceneryIsDrawnFromOneLayerAndFollowsChanges) {
  const std::string red = picture("r.png", solid(32, 32, 255, 0, 0));
  const std::string half = picture("h.png", solid(32, 32, 0, 0, 255, 128));
  auto view = std::make_shared<plat::Group>();
  stage.insert(view);
  auto image = [&](const std::string& f, double x, double w) {
    auto im = std::make_shared<plat::Image>("images/x.png", f, w, 1536);
    im->x = x;
    im->y = 768;
    view->insert(im);
    return im;
  };
  image(red, 1024, 2048);
  auto veil = image(half, 1024, 2048);  // half-transparent blue over all
  auto strip = image(red, 256, 512);    // a red strip on top, at the left
  view->insert(rect(2040, 8, 16, 16, {0, 0, 0}));  // a control above it all (the topmost stays out of layers)
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(tree->stats().layerRedraws, 1u);
  const Rgba mixed = at(200, 96), left = at(10, 96);
  EXPECT_NEAR(mixed.r, 127, 3);
  EXPECT_NEAR(mixed.b, 128, 3);
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.b, 0);

  strip->x = 1792;  // moves to the right: drawn on its own at once, then settles into the layer
  draw();
  EXPECT_EQ(at(10, 96).b, mixed.b);
  EXPECT_EQ(at(250, 96).r, 255);
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(at(10, 96).b, mixed.b);
  EXPECT_EQ(at(250, 96).r, 255);
  EXPECT_EQ(at(250, 96).b, 0);
  EXPECT_EQ(tree->stats().layerRedraws, 2u);
  veil->visible = false;  // leaves the run: the remaining two are no longer worth a layer
  draw();
  EXPECT_EQ(at(200, 96).r, 255);
  EXPECT_EQ(at(200, 96).b, 0);
}

TEST_F(RendererTest, NoLayerOfSeeThroughPicturesWithoutPremultipliedBlending) {
  // SDL's software renderer lacks that blend mode: a layer would darken see-through pixels.
  const std::string half = picture("h.png", solid(32, 32, 0, 0, 255, 128));
  auto view = std::make_shared<plat::Group>();
  stage.insert(view);
  for (int i = 0; i < 2; ++i) {
    auto im = std::make_shared<plat::Image>("images/h.png", half, 2048, 1536);
    im->x = 1024;
    im->y = 768;
    view->insert(im);
  }
  for (int i = 0; i < 12; ++i) draw();
  EXPECT_EQ(tree->stats().layerRedraws, 0u);
  EXPECT_NEAR(at(128, 96).b, 191, 3);  // two half-covering veils over black
}

// Writes the picture to dir/name as a PNG, frees it and returns the file's path.
std::string savedPicture(const fs::path& dir, const char* name, SDL_Surface* s) {
  const std::string f = (dir / name).string();
  IMG_SavePNG(s, f.c_str());
  SDL_FreeSurface(s);
  return f;
}

// A hidden 256 x 192 OpenGL window and its renderer; skipped where there is none.
class RendererOpenGL : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    win = SDL_CreateWindow("t", 0, 0, 256, 192, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) GTEST_SKIP() << "no OpenGL renderer";
    target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 256, 192);
  }
  void TearDown() override {
    if (target) SDL_DestroyTexture(target);
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
  }
  // The stage drawn by the tree onto `target`, read back.
  std::vector<Uint32> drawn(render::TreeRenderer& tree, plat::Group& stage) {
    SDL_SetRenderTarget(r, target);
    tree.draw(stage, 256, 192);
    std::vector<Uint32> px(256 * 192);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 256 * 4);
    SDL_SetRenderTarget(r, nullptr);
    return px;
  }
  [[maybe_unused]] IgnoreDriverLeaks ignore;
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  SDL_Texture* target = nullptr;
};

// On OpenGL layers blend premultiplied: see-through pictures composite exactly as drawn one by one.
TEST_F(RendererOpenGL, LayersMatchDrawingOneByOne) {
  const fs::path dir = render::test::freshDir("gl_layers");
  const std::string half = savedPicture(dir, "h.png", solid(32, 32, 0, 0, 255, 128));
  {
    plat::Assets assets(dir.string());
    render::TtfFont font;
    render::TreeRenderer tree(r, assets, font);
    plat::Group stage;
    auto view = std::make_shared<plat::Group>();
    stage.insert(view);
    for (int i = 0; i < 2; ++i) {
      auto im = std::make_shared<plat::Image>("h.png", half, 2048, 1536);
      im->x = 1024;
      im->y = 768;
      view->insert(im);
    }
    view->insert(std::make_shared<plat::Rect>(1, 1));  // the topmost child stays out of layers
    Uint32 px = 0;
    const SDL_Rect one{128, 96, 1, 1};
    for (int i = 0; i < 12; ++i) tree.draw(stage, 256, 192);
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    EXPECT_EQ(tree.stats().layerRedraws, 1u);
    EXPECT_NEAR(static_cast<int>(px & 0xff), 191, 3);
    EXPECT_LE(static_cast<int>((px >> 16) & 0xff), 2);
  }
}

// A layer of pictures that leave part of the screen bare is copied only where they drew, unblended
// where an opaque one lies, and shows what drawing them one by one does, at rest and on a page
// moved by part of a pixel.
TEST_F(RendererOpenGL, ALayerOfPicturesOnPartOfTheScreenShowsWhatTheyDraw) {
  const fs::path dir = render::test::freshDir("gl_ink");
  const std::string dotFile = savedPicture(dir, "d.png", solid(6, 5, 250, 40, 0, 200));
  // An opaque picture drawn at its own size, whose every pixel differs from its neighbours: a
  // pixel out of place shows.
  SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 rng(7);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      Uint8* p = static_cast<Uint8*>(noise->pixels) + y * noise->pitch + x * 4;
      p[0] = static_cast<Uint8>(rng());
      p[1] = static_cast<Uint8>(rng());
      p[2] = static_cast<Uint8>(rng());
      p[3] = 255;
    }
  const std::string noiseFile = savedPicture(dir, "n.png", noise);
  {
    plat::Assets assets(dir.string());
    render::TtfFont font;
    plat::Group stage;
    auto page = std::make_shared<plat::Group>();
    stage.insert(page);
    auto ground = std::make_shared<plat::Rect>(2048, 1536);  // not a picture: outside the layer
    ground->x = 1024;
    ground->y = 768;
    ground->fill = Color{0.1, 0.5, 0.9};
    page->insert(ground);
    auto opaque = std::make_shared<plat::Image>("n.png", noiseFile, 512, 384);
    opaque->x = 900.3;
    opaque->y = 650;
    page->insert(opaque);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{1100, 700}, {1201.5, 803}, {1000, 600}, {1150, 750}}) {
      auto im = std::make_shared<plat::Image>("d.png", dotFile, 1300, 1000);
      im->x = x;
      im->y = y;
      page->insert(im);
    }
    page->insert(std::make_shared<plat::Rect>(1, 1));  // the topmost child stays out of layers
    for (double x : {0.0, 37.0}) {  // 4.6 output pixels
      page->x = x;
      render::TreeRenderer tree(r, assets, font);
      const auto oneByOne = drawn(tree, stage);
      std::vector<Uint32> layered;
      for (int i = 0; i < 12; ++i) layered = drawn(tree, stage);
      EXPECT_EQ(tree.stats().layerRedraws, 1u) << x;
      int differ = 0;
      for (std::size_t i = 0; i < layered.size(); ++i)
        for (int c = 0; c < 32; c += 8)
          differ += std::abs(static_cast<int>((layered[i] >> c) & 0xff) - static_cast<int>((oneByOne[i] >> c) & 0xff)) > 2;
      EXPECT_EQ(differ, 0) << "page at " << x;
    }
  }
}

// What lies under a page's opaque picture is drawn only where it shows, with the same pixels as a
// drawing of everything. The reference page's picture has one pixel, off the screen, short of
// opaque: nothing counts as covered there.
TEST_F(RendererOpenGL, WhatAnOpaquePageCoversIsLeftOutWithTheSamePixels) {
  const fs::path dir = render::test::freshDir("gl_covered");
  auto noise = [&](const char* name, unsigned seed, Uint8 alpha, bool oddCorner) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
    std::mt19937 rng(seed);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(x * 4);
        p[1] = static_cast<Uint8>(rng() & 0xff);
        p[2] = static_cast<Uint8>(y * 5);
        p[3] = oddCorner && x == 63 && y == 47 ? 254 : alpha;
      }
    return savedPicture(dir, name, s);
  };
  const std::string under = noise("under.png", 1, 255, false), veil = noise("veil.png", 2, 150, false);
  const std::string cover = noise("cover.png", 3, 255, false), nearly = noise("nearly.png", 3, 255, true);
  {
    plat::Assets assets(dir.string());
    render::TtfFont font;
    auto image = [](plat::Group& in, const std::string& f, double x, double y, double w, double h) {
      auto im = std::make_shared<plat::Image>("x.png", f, w, h);
      im->x = x;
      im->y = y;
      in.insert(im);
    };
    struct Book {
      plat::Group stage;
      std::shared_ptr<plat::Group> page;
    };
    auto book = [&](const std::string& pageFile) {
      auto b = std::make_unique<Book>();
      auto below = std::make_shared<plat::Group>();
      image(*below, under, 1024, 768, 2048, 1536);
      image(*below, veil, 900, 700, 1900, 1400);
      b->stage.insert(below);
      b->page = std::make_shared<plat::Group>();
      image(*b->page, pageFile, 1024, 768 + 400, 2048, 1536 + 800);  // its last rows are off the screen
      b->stage.insert(b->page);
      return b;
    };
    auto covered = book(cover), reference = book(nearly);
    render::TreeRenderer coveredTree(r, assets, font), referenceTree(r, assets, font);
    // Coming in from the right, from the left, from below, from below on the right (leaving bare
    // a band above and a piece on the left), and all in.
    const std::vector<std::pair<double, double>> at{{1024.3, -400}, {517.7, -400}, {-700.2, -400}, {0, 300.6},
                                                    {517.7, 300.6}, {0, -400}};
    drawn(coveredTree, covered->stage);  // binds the pictures: an unbound one covers nothing yet
    drawn(referenceTree, reference->stage);
    for (const auto& [x, y] : at) {
      for (Book* b : {covered.get(), reference.get()}) {
        b->page->x = x;
        b->page->y = y;
      }
      const auto before = coveredTree.stats().coveredDraws;
      const auto a = drawn(coveredTree, covered->stage), e = drawn(referenceTree, reference->stage);
      EXPECT_EQ(coveredTree.stats().coveredDraws, before + 1) << x << "," << y;
      int differ = 0;
      for (std::size_t i = 0; i < a.size(); ++i) differ += a[i] != e[i];
      EXPECT_EQ(differ, 0) << "page at " << x << "," << y;
    }
    EXPECT_EQ(referenceTree.stats().coveredDraws, 0u);
  }
}

namespace {

// Pixels of noise: colour from the position and a seed, alpha `alpha` (or varied where 0) inside
// `inked` and nothing outside it.
SDL_Surface* noisePicture(int w, int h, unsigned seed, SDL_Rect inked, Uint8 alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      const bool in = x >= inked.x && x < inked.x + inked.w && y >= inked.y && y < inked.y + inked.h;
      p[0] = static_cast<Uint8>(rng() & 0xff);
      p[1] = static_cast<Uint8>(x * 3);
      p[2] = static_cast<Uint8>(y * 7);
      p[3] = !in ? 0 : alpha ? alpha : static_cast<Uint8>(40 + rng() % 216);
    }
  return s;
}

std::vector<Uint32> readBack(SDL_Renderer* r) {
  std::vector<Uint32> px(256 * 192);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 256 * 4);
  return px;
}

// The largest difference of a colour channel between two frames.
int largestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  int most = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) - static_cast<int>((b[i] >> shift) & 0xff)));
  return most;
}

// A sprite whose frame has ink in a fifth of it, beside a frame inked all over, is drawn by the
// tree (which copies only the inked part) and copied whole by hand onto the same background: at
// its own size, stretched, and stretched and flipped. Returns the largest difference per case.
std::vector<int> trimmedAgainstWholeCopies(SDL_Renderer* r, SDL_Texture* target, const fs::path& dir,
                                           const std::vector<double>& scales) {
  const std::string bg = savedPicture(dir, "bg.png", noisePicture(256, 192, 7, {0, 0, 256, 192}, 255));
  SDL_Surface* sheetPixels = noisePicture(128, 32, 8, {12, 9, 13, 13}, 0);
  SDL_Surface* neighbour = noisePicture(64, 32, 9, {0, 0, 64, 32}, 255);
  SDL_Rect right{64, 0, 64, 32};
  SDL_BlitSurface(neighbour, nullptr, sheetPixels, &right);
  SDL_FreeSurface(neighbour);
  const std::string sheetFile = savedPicture(dir, "sheet.png", sheetPixels);
  std::vector<int> out;
  plat::Assets assets(dir.string());
  render::TtfFont font;
  for (double scale : scales) {
    plat::Group stage;
    auto back = std::make_shared<plat::Image>("bg.png", bg, 2048, 1536);
    back->x = 1024;
    back->y = 768;
    stage.insert(back);
    auto sheet = std::make_shared<plat::ImageSheet>();
    sheet->assetPath = "sheet.png";
    sheet->filePath = sheetFile;
    sheet->sheetContentWidth = 128;
    sheet->sheetContentHeight = 32;
    for (int k = 0; k < 2; ++k) {
      plat::Frame f;
      f.x = 64 * k;
      f.width = 64;
      f.height = 32;
      sheet->frames.push_back(f);
    }
    plat::Clock clock;
    auto sp = std::make_shared<plat::Sprite>(clock, sheet, plat::Sequence::range(1, 1, 100));
    sp->x = 1024;
    sp->y = 768;
    sp->xScale = 8 * scale;
    sp->yScale = 8 * std::abs(scale);
    stage.insert(sp);
    SDL_SetRenderTarget(r, target);
    {
      render::TreeRenderer tree(r, assets, font);
      tree.draw(stage, 256, 192);
    }
    const auto drawnByTree = readBack(r);
    SDL_Texture* b = IMG_LoadTexture(r, bg.c_str());
    SDL_Texture* t = IMG_LoadTexture(r, sheetFile.c_str());
    SDL_SetTextureBlendMode(b, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(b, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const float w = static_cast<float>(64 * std::abs(scale)), h = static_cast<float>(32 * std::abs(scale));
    const SDL_FRect d{128 - w / 2, 96 - h / 2, w, h};
    SDL_SetTextureScaleMode(t, std::abs(scale) == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect frame{0, 0, 64, 32};
    SDL_RenderClear(r);
    SDL_RenderCopy(r, b, nullptr, nullptr);
    SDL_RenderCopyExF(r, t, &frame, &d, 0, nullptr, scale < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    out.push_back(largestDifference(drawnByTree, readBack(r)));
    SDL_DestroyTexture(b);
    SDL_DestroyTexture(t);
    SDL_SetRenderTarget(r, nullptr);
  }
  return out;
}

}  // namespace

TEST_F(RendererOpenGL, ASpriteFrameIsCopiedWhereItHasInkWithTheWholeCopysPixels) {
  const auto differ = trimmedAgainstWholeCopies(r, target, render::test::freshDir("gl_trim"), {1, 1.7, -1.7});
  EXPECT_EQ(differ[0], 0);  // at its own size
  EXPECT_LE(differ[1], 1);  // stretched: sampled where the whole copy samples, to rounding
  EXPECT_LE(differ[2], 1);  // and flipped
}

TEST_F(RendererTest, ASpriteFrameAtItsOwnSizeIsCopiedWhereItHasInkWithTheWholeCopysPixels) {
  // The software renderer rounds a clipped source to whole pixels: only unstretched copies are
  // trimmed. Its blending rounds differently by pixel layout, by up to 2 (the tree's pictures and
  // the hand-made texture differ in layout); a frame copied from the wrong part differs by far more.
  const auto differ = trimmedAgainstWholeCopies(renderer, nullptr, dir, {1, 1.7});
  EXPECT_LE(differ[0], 2);
  EXPECT_LE(differ[1], 2);
}

TEST(AreaScale, AveragesCoveredPixelsWeightedByAlpha) {
  // 2 x 1: an opaque red pixel beside a transparent green one -> one half-transparent red pixel.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* p = static_cast<Uint8*>(s->pixels);
  const Uint8 px[8] = {255, 0, 0, 255, 0, 255, 0, 0};
  std::memcpy(p, px, 8);
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {  // made in the layout asked for
    SDL_Surface* d = render::areaScale(s, 1, 1, format);
    EXPECT_EQ(d->format->format, format);
    const Rgba o = pixelAt(d, 0, 0);
    EXPECT_EQ(o.r, 255);
    EXPECT_EQ(o.g, 0);
    EXPECT_NEAR(o.a, 128, 1);
    SDL_Surface* big = render::areaScale(s, 10, 10, format);  // never enlarges
    EXPECT_EQ(big->w, 2);
    EXPECT_EQ(big->h, 1);
    EXPECT_EQ(big->format->format, format);
    EXPECT_EQ(pixelAt(big, 1, 0).g, 255);
    SDL_FreeSurface(d);
    SDL_FreeSurface(big);
  }
  SDL_FreeSurface(s);
}

// Read pictures are scaled and freed at once; at their own size they keep their pixels' memory.
TEST(AreaScale, AndFreeGivesThePixelsInTheLayoutAskedFor) {
  const Uint8 px[8] = {255, 0, 0, 255, 0, 255, 0, 0};  // opaque red, transparent green
  for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ARGB8888}) {
    for (int w : {2, 1}) {  // its own size, and scaled
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
      std::memcpy(s->pixels, px, 8);
      const void* pixels = s->pixels;
      SDL_Surface* d = render::areaScaleAndFree(s, w, 1, format);
      ASSERT_TRUE(d);
      EXPECT_EQ(d->format->format, format);
      EXPECT_EQ(d->w, w);
      EXPECT_EQ(d->pixels == pixels, w == 2) << "at its own size the picture is not copied";
      const Rgba o = pixelAt(d, 0, 0);
      EXPECT_EQ(o.r, 255);
      EXPECT_EQ(o.g, 0);
      EXPECT_NEAR(o.a, w == 2 ? 255 : 128, 1);
      if (w == 2) {
        EXPECT_EQ(pixelAt(d, 1, 0).g, 255);
      }
      SDL_FreeSurface(d);
    }
  }
}

TEST(Screenshotter, WritesThePngWithoutADisplay) {
  // The GL driver keeps allocations past its unloading; they are not this code's.
  [[maybe_unused]] IgnoreDriverLeaks ignore;
  const fs::path dir = render::test::freshDir("shot");
  plat::Assets assets(dir.string());
  render::TtfFont font;
  plat::Group stage;
  auto r = std::make_shared<plat::Rect>(1024, 1536);
  r->x = 512;
  r->y = 768;
  r->fill = {0, 0, 1};
  stage.insert(r);
  render::Screenshotter shot(assets, font, 512, 384);
  const std::string png = (dir / "a.png").string();
  ASSERT_TRUE(shot.capture(stage, png));
  SDL_Surface* s = IMG_Load(png.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 512);
  EXPECT_EQ(pixelAt(s, 100, 100).b, 255);
  EXPECT_EQ(pixelAt(s, 400, 100).b, 0);
  SDL_FreeSurface(s);
  EXPECT_FALSE(shot.capture(stage, (dir / "no_such_dir" / "b.png").string()));
  // A capture keeps no render targets: what it drew into goes once it is read back.
  auto strokes = std::make_shared<plat::Group>();
  strokes->cacheContent = true;
  strokes->insert(std::make_shared<plat::Rect>(100, 100));
  stage.insert(strokes);
  ASSERT_TRUE(shot.capture(stage, png));
  EXPECT_EQ(shot.memory().layers, 0u);
  std::printf("screenshot renderer: %s\n", shot.rendererName().c_str());
}

}  // namespace

// A picture shown at half its size or less is read from its half-size copy; larger, from itself.
TEST_F(RendererTest, HalfSizeCopiesServeSmallDrawings) {
  const std::string f = picture("big.png", solid(400, 300, 255, 0, 0));
  fs::create_directories(dir / "half" / "images");
  SDL_Surface* half = solid(200, 150, 0, 0, 255);
  IMG_SavePNG(half, (dir / "half" / "images" / "big.png").c_str());
  SDL_FreeSurface(half);
  auto small = std::make_shared<plat::Image>("images/big.png", f, 1024, 768);  // 128 x 96 pixels
  small->x = 512;
  small->y = 384;
  stage.insert(small);
  draw();
  EXPECT_EQ(at(64, 48).b, 255);
  EXPECT_EQ(at(64, 48).r, 0);

  stage.clear();
  auto large = std::make_shared<plat::Image>("images/big.png", f, 2048 * 400 / 256.0, 1536 * 300 / 192.0);
  large->x = 1024;
  large->y = 768;  // 400 x 300 pixels: more than the copy holds
  stage.insert(large);
  draw();
  EXPECT_EQ(at(128, 96).r, 255);
}
