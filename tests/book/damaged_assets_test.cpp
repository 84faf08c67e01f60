// The book on a copy of the generated assets with one file damaged: the damage is reported in one
// console line and the picture or sprite draws as a placeholder, never as garbage or gigabytes.
#include "render/capture/screenshot.h"
#include "platform/system/files.h"
#include "support/real_book.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The generated assets, each file linked into a scratch folder: a damaged file replaces its link.
void mirrorAssets(const ScratchDir& dir) {
  const fs::path from(FARM_ASSETS_DIR);
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path to = fs::path(dir.path()) / fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to);
    else fs::create_symlink(e.path(), to);
  }
}

void replace(const ScratchDir& dir, const std::string& rel, const std::string& bytes) {
  fs::remove(dir.file(rel));
  dir.write(rel, bytes);
}

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string chunk(const std::string& type, const std::string& data) {
  return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc32(type + data));
}

// A well-formed PNG of about 100 bytes whose header declares w x h RGBA pixels.
std::string tinyPngDeclaring(std::uint32_t w, std::uint32_t h) {
  const std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
  const std::string idat("\x78\x01\x01\x05\x00\xfa\xff\x00\x00\x00\x00\x00\x00\x05\x00\x01", 16);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) + chunk("IEND", "");
}

// A real w x h picture of one colour.
std::string pngOfSize(const ScratchDir& dir, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 40, 255));
  const std::string file = dir.file("made.png");
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  return plat::readFile(file).value_or("");
}

plat::DisplayObject::Ptr findIn(const plat::Group& g, const std::string& name) {
  for (const auto& c : g.children()) {
    if (c->name == name) return c;
    if (c->kind == plat::Kind::Group)
      if (auto hit = findIn(static_cast<const plat::Group&>(*c), name)) return hit;
  }
  return nullptr;
}

int linesNaming(const RealBook& b, const std::string& part) {
  int n = 0;
  for (const auto& l : b.h.logs) n += l.find(part) != std::string::npos;
  return n;
}

// The colour drawn inside a display object of page_1 (half way across, a quarter down: off the
// placeholder's diagonals), at a 1024 x 768 screen.
SDL_Color drawnInside(RealBook& b, const std::string& name) {
  render::Screenshotter shooter(b.h.engine->assets, b.font, 1024, 768);
  SDL_Surface* s = shooter.render(b.h.engine->stage);
  if (!s) return {};
  auto obj = findIn(*b.h.engine->director.viewOf("page_1"), name);
  if (!obj) return {};
  const auto box = obj->worldBounds();
  const int x = static_cast<int>((box.left + box.right) / 4), y = static_cast<int>((3 * box.top + box.bottom) / 8);
  SDL_Color c{};
  const Uint32 px = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
  SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
  SDL_FreeSurface(s);
  return c;
}

// The placeholder is magenta over whatever lies below it.
bool placeholderColour(SDL_Color c) { return c.r > c.g + 60 && c.b > c.g + 60; }

TEST(DamagedAssets, APictureDeclaringAbsurdSizeIsNotReadAndDrawsAPlaceholder) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets are not generated in this build";
  ScratchDir dir;
  mirrorAssets(dir);
  const std::string bomb = tinyPngDeclaring(20000, 20000);
  ASSERT_LT(bomb.size(), 100u);
  replace(dir, "images/p1_chicken.png", bomb);
  RealBook b(dir.path());
  b.h.wait(1000);
  ASSERT_EQ(b.h.engine->director.current(), "page_1");
  EXPECT_TRUE(placeholderColour(drawnInside(b, "chicken")));
  EXPECT_EQ(linesNaming(b, "p1_chicken.png declares 20000x20000"), 1);
}

struct SheetDamage {
  const char* file;
  const char* sprite;  // its name on page_1
  std::function<std::string(const ScratchDir&)> bytes;
};

TEST(DamagedAssets, ASheetThatDoesNotMatchItsFramesDrawsAPlaceholder) {
  if (!assetsGenerated()) GTEST_SKIP() << "assets are not generated in this build";
  const std::string assets = FARM_ASSETS_DIR;
  const SheetDamage cases[] = {
      // A grid sheet replaced by a much smaller picture of another shape.
      {"sprites/horse.png", "Horse", [](const ScratchDir& d) { return pngOfSize(d, 75, 38); }},
      // A packed sheet smaller than its frame table.
      {"sprites/Piggy_Blinking.png", "Pig", [](const ScratchDir& d) { return pngOfSize(d, 200, 150); }},
      // A frame table declaring a sheet larger than its picture.
      {"sprites/SheepSheet.json", "Lamb",
       [assets](const ScratchDir&) {
         auto t = nlohmann::json::parse(*plat::readFile(assets + "/sprites/SheepSheet.json"));
         t["sheetContentWidth"] = t["sheetContentWidth"].get<int>() * 2;
         t["sheetContentHeight"] = t["sheetContentHeight"].get<int>() * 2;
         return t.dump();
       }},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    mirrorAssets(dir);
    replace(dir, c.file, c.bytes(dir));
    RealBook b(dir.path());
    b.h.wait(1000);
    ASSERT_EQ(b.h.engine->director.current(), "page_1") << c.file;
    const std::string sheetFile = std::string(c.file).substr(0, std::string(c.file).rfind('.')) + ".png";
    EXPECT_EQ(linesNaming(b, "sheet " + sheetFile + ":"), 1) << c.file;
    auto sprite = findIn(*b.h.engine->director.viewOf("page_1"), c.sprite);
    ASSERT_TRUE(sprite) << c.sprite;
    EXPECT_EQ(static_cast<const plat::Sprite&>(*sprite).currentFrame(), nullptr) << c.file;
    EXPECT_TRUE(placeholderColour(drawnInside(b, c.sprite))) << c.file;
  }
}

}  // namespace
