// The pictures and sprite sheets as the build generated them: each file there at its size, none
// blank, no figure cut off at its edges, the back layers opaque, the colouring outline black on
// transparency, every frame drawn.
#include "images/frame_layout.h"
#include "framework/picture_table.h"
#include "images/sheet_list.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace assetgen {
namespace {
namespace fs = std::filesystem;

// Fixed when the tests are compiled, so they read the asset folder the build was configured with,
// whatever directory they run from.
const fs::path kAssets = FARM_ASSETS_DIR;

// Owns one cairo surface and frees it through the deleter, so a Png can be moved but not copied.
// The size and pixel methods check nothing themselves: callers test ok() first and stay inside the
// picture.
struct Png {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> s{nullptr, cairo_surface_destroy};
  // Cairo reports an unreadable file through the status of the surface it returns, not through a
  // null pointer; the null test covers a Png that was never loaded.
  bool ok() const { return s && cairo_surface_status(s.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s.get()); }
  int height() const { return cairo_image_surface_get_height(s.get()); }
  // Premultiplied ARGB of one pixel.
  uint32_t at(int x, int y) const {
    // The stride counts bytes and may exceed four times the width, so the row is found on the byte
    // pointer before it is read as 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(s.get()) + y * cairo_image_surface_get_stride(s.get());
    return reinterpret_cast<const uint32_t*>(row)[x];
  }
  // Share of the pixels of a rectangle that are not fully transparent.
  double coverage(int x0, int y0, int w, int h) const {
    // A pixel counts from alpha 1 upwards, however faint. In a 10 by 10 rectangle with 25 such
    // pixels the result is 0.25. The rectangle must not be empty, as its area is the divisor.
    long seen = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) seen += (at(x, y) >> 24) != 0;
    return double(seen) / (double(w) * h);
  }
};

Png load(const fs::path& file) {
  Png p;
  // Takes ownership even when loading failed, since cairo's error surface is released the same
  // way; the failure stays visible through ok().
  p.s.reset(cairo_image_surface_create_from_png(file.c_str()));
  return p;
}

// Whether any pixel on the rectangle's border is not fully transparent: a figure touching the
// edge of its picture or frame has been cut off there.
bool touchesEdge(const Png& p, int x0, int y0, int w, int h) {
  // The far edge is the last row or column inside the rectangle: a cell at x0 = 100 with w = 50 is
  // tested at columns 100 and 149. That keeps a neighbouring cell of a sheet out of the result.
  for (int x = x0; x < x0 + w; ++x)
    if ((p.at(x, y0) >> 24) || (p.at(x, y0 + h - 1) >> 24)) return true;
  for (int y = y0; y < y0 + h; ++y)
    if ((p.at(x0, y) >> 24) || (p.at(x0 + w - 1, y) >> 24)) return true;
  return false;
}

class GeneratedImages : public ::testing::Test {
 protected:
  // One picture stands for the whole generator run. Without it the tests are skipped; with it, a
  // different missing file is a failure, not a skip.
  void SetUp() override {
    if (!fs::exists(kAssets / "images" / "p1_nav.png"))
      GTEST_SKIP() << "no generated assets in " << kAssets << " (configured with FARM_GENERATE_ASSETS=OFF)";
  }
};

TEST_F(GeneratedImages, EveryPictureIsThereAtItsDisplaySizeAndNotBlank) {
  for (const framework::Picture& e : framework::kPictures) {
    SCOPED_TRACE(std::string(e.file));
    const Png p = load(kAssets / "images" / e.file);
    // Has to stop the test here: the pixel reads below need a surface that loaded.
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), e.width);
    EXPECT_EQ(p.height(), e.height);
    // A low bar that only rules out blank output: a 200 by 100 picture needs more than 200 visible
    // pixels.
    EXPECT_GT(p.coverage(0, 0, p.width(), p.height()), 0.01);
  }
}

TEST_F(GeneratedImages, FiguresAreNotCutOffAtTheirEdges) {
  // Listed by hand because touching the edge is right for other pictures, such as the opaque back
  // layers below. A new figure is checked only once its file is added here.
  for (const char* file : {"p1_cow.png", "p1_horse.png", "p1_pig.png", "p1_lamb.png", "p1_chicken.png", "p1_chick_1.png",
                           "p1_chick_3.png", "p1_milk.png", "p8_layer_4.png", "p10_rbfarmer.png", "p11_layer_2.png",
                           "p13_rbfarmer.png", "p14_gfarmer.png", "gospel_farmer.png", "p20_hhfarmer.png",
                           "p1_farmer_pose_1.png", "p5_gfarmer_on.png", "p5_rb_farmer_on.png", "p5_hfarmer_on.png",
                           "p5_rfarmer.png", "p5_nfarmer_on.png", "about_logo.png", "p1_tavoro.png", "p1_plenko.png"}) {
    const Png p = load(kAssets / "images" / file);
    ASSERT_TRUE(p.ok()) << file;
    EXPECT_FALSE(touchesEdge(p, 0, 0, p.width(), p.height())) << file;
  }
}

TEST_F(GeneratedImages, BackLayersAreOpaqueEverywhere) {
  for (const char* file : {"p1_shape_1.png", "p4_shape_1.png", "sky.png", "p18_shape_1.png", "p6_background.png",
                           "p3_background.png", "background.png", "draw_background.png"}) {
    const Png p = load(kAssets / "images" / file);
    ASSERT_TRUE(p.ok()) << file;
    // Alpha 254 already counts as a hole. Counting them all, instead of stopping at the first,
    // lets the failure show how much of the layer is affected.
    long holes = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) holes += (p.at(x, y) >> 24) != 255;
    EXPECT_EQ(holes, 0) << file;
  }
}

TEST_F(GeneratedImages, ColouringOutlineIsBlackLineArtOnTransparency) {
  const Png p = load(kAssets / "images" / "farmer_outline.png");
  ASSERT_TRUE(p.ok());
  long coloured = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      // Colours are premultiplied, so the half-transparent rim of a black line still reads 0, 0,
      // 0. The margin of 40 lets through slight tints only.
      const uint32_t px = p.at(x, y);
      const int r = (px >> 16) & 255, g = (px >> 8) & 255, b = px & 255;
      coloured += (r > 40 || g > 40 || b > 40);
    }
  EXPECT_EQ(coloured, 0);
  // The colour test alone would pass an empty picture or one flooded with black. The lower bound
  // rules out the first, the upper bound the second.
  const double inked = p.coverage(0, 0, p.width(), p.height());
  EXPECT_GT(inked, 0.02);
  EXPECT_LT(inked, 0.25);
}

TEST_F(GeneratedImages, GridSheetsHaveTheirSheetSizeAndEveryCellDrawn) {
  for (const GridSheet& g : kGridSheets) {
    SCOPED_TRACE(std::string(g.file));
    const Png p = load(kAssets / "sprites" / g.file);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), g.sheetWidth);
    ASSERT_EQ(p.height(), g.sheetHeight);
    const int columns = g.sheetWidth / g.frameWidth;
    // Cells run left to right, then down: with 4 columns, i = 5 is column 1 of row 1, so x is one
    // frame width and y one frame height. Cells from cellsDrawn onwards are not looked at, so a
    // sheet may end in unused ones.
    for (int i = 0; i < g.cellsDrawn; ++i) {
      const int x = (i % columns) * g.frameWidth, y = (i / columns) * g.frameHeight;
      EXPECT_GT(p.coverage(x, y, g.frameWidth, g.frameHeight), 0.05) << "cell " << i + 1;
      EXPECT_FALSE(touchesEdge(p, x, y, g.frameWidth, g.frameHeight)) << "cell " << i + 1;
    }
  }
}

TEST_F(GeneratedImages, PackedSheetsMatchTheirFrameTablesAndEveryRegionIsDrawn) {
  for (const PackedModule& m : kPackedModules) {
    SCOPED_TRACE(std::string(m.name));
    const FrameTable t = frameTable(m);
    // A missing table is not reported as such: it reads as empty text, and the comparison shows
    // the difference. The match is exact, down to spacing and order.
    std::ifstream json(kAssets / "sprites" / (std::string(m.name) + ".json"));
    std::stringstream text;
    text << json.rdbuf();
    EXPECT_EQ(text.str(), frameTableJson(t));
    const fs::path image = kAssets / "sprites" / (std::string(m.name) + ".png");
    // Such a module still has its table compared above; a PNG lying beside it is an error.
    if (!m.hasImage) {
      EXPECT_FALSE(fs::exists(image));
      continue;
    }
    const Png p = load(image);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.width(), m.sheetWidth);
    ASSERT_EQ(p.height(), m.sheetHeight);
    // The regions come from the computed table, which was just compared with the JSON on disk, so
    // these are the rectangles the shipped table describes.
    for (size_t i = 0; i < t.frames.size(); ++i) {
      const Frame& f = t.frames[i];
      EXPECT_GT(p.coverage(f.x, f.y, f.width, f.height), 0.2) << "frame " << i + 1;
      EXPECT_FALSE(touchesEdge(p, f.x, f.y, f.width, f.height)) << "frame " << i + 1;
    }
  }
}

}  // namespace
}  // namespace assetgen
