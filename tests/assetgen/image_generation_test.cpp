// Drawing the pictures: every listed file has a drawing, output is byte-for-byte repeatable, and
// files newer than the generator are not drawn again.
#include "framework/picture_table.h"
#include "images/canvas.h"
#include "images/images.h"
#include "images/pictures.h"
#include "images/sheet_list.h"
#include "platform/system/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace assetgen {
namespace {
namespace fs = std::filesystem;

class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() / ("farm_assetgen_" + std::to_string(getpid()) + "_" + name)) {
    fs::remove_all(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small picture, a packed sheet with its table: enough to exercise every kind of job.
bool sample(std::string_view file) {
  return file == "images/p1_tavoro.png" || file == "sprites/Piggy_Blinking.png" ||
         file == "sprites/Piggy_Blinking.json";
}

TEST(ImageGeneration, EveryListedPictureHasADrawingAndEveryDrawingAListedPicture) {
  for (const framework::Picture& e : framework::kPictures) EXPECT_NE(painterFor(e.file), nullptr) << e.file;
  EXPECT_EQ(painterFor("no_such_picture.png"), nullptr);
  for (const std::string& file : paintedFiles())
    EXPECT_LT(framework::pictureIndex(file), framework::kPictures.size()) << file << " is drawn but no page shows it";
}

TEST(ImageGeneration, OutputsNameEveryListedFileOnce) {
  const auto outputs = imageOutputs();
  const std::set<std::string> unique(outputs.begin(), outputs.end());
  EXPECT_EQ(unique.size(), outputs.size());
  size_t expected = framework::kPictures.size() + kGridSheets.size();
  for (const auto& m : kPackedModules) expected += m.hasImage ? 2 : 1;
  // Each other language has its own copy of every picture with words of its own.
  for (std::string_view language : plat::kLanguages)
    if (language != "en") expected += picturesWithWords(language).size();
  EXPECT_EQ(outputs.size(), expected);
  EXPECT_TRUE(unique.count("images/text_bg_center.png"));
  EXPECT_TRUE(unique.count("es/images/help_content.png"));
  EXPECT_TRUE(unique.count("de/images/p1_tavoro.png"));
  EXPECT_FALSE(unique.count("fr/images/text_bg_center.png"));
  EXPECT_FALSE(unique.count("fr/images/p5_rock.png"));
  EXPECT_TRUE(unique.count("sprites/CloudsFloat.json"));
  EXPECT_FALSE(unique.count("sprites/CloudsFloat.png"));
}

// Drawn at a small size: the bytes of the picture's pixels.
std::string drawn(std::string_view file, std::string_view language) {
  const framework::Picture* entry = nullptr;
  for (const framework::Picture& e : framework::kPictures)
    if (e.file == file) entry = &e;
  if (!entry) return {};
  Canvas c(entry->width, entry->height);
  (*painterFor(file, language))(c.cr(), entry->width, entry->height);
  cairo_surface_t* s = cairo_get_target(c.cr());
  cairo_surface_flush(s);
  const auto* data = cairo_image_surface_get_data(s);
  return std::string(reinterpret_cast<const char*>(data), cairo_image_surface_get_stride(s) * entry->height);
}

TEST(ImageGeneration, PicturesWithWordsAreDrawnInEachLanguagesWords) {
  const std::vector<std::string> worded = picturesWithWords("en");
  EXPECT_EQ(worded.size(), 25u);
  for (std::string_view language : plat::kLanguages) {
    if (language == "en") continue;
    const std::vector<std::string> own = picturesWithWords(language);
    for (const std::string& file : worded) {
      SCOPED_TRACE(std::string(language) + " " + file);
      const std::string english = drawn(file, "en");
      ASSERT_FALSE(english.empty()) << "not in the picture table";
      // A picture whose words are the English ones ("ROCK") is shared; the others differ.
      const bool isOwn = std::find(own.begin(), own.end(), file) != own.end();
      EXPECT_EQ(drawn(file, language) != english, isOwn);
    }
    EXPECT_GE(own.size(), 20u);
  }
  // A picture without words is the same in every language.
  EXPECT_EQ(drawn("butblue.png", "de"), drawn("butblue.png", "en"));
  EXPECT_EQ(drawn("help_content.png", "pt"), drawn("help_content.png", "en"));
}

TEST(ImageGeneration, SameSourcesGiveTheSameBytes) {
  TempDir a("same_a"), b("same_b");
  EXPECT_EQ(drawImages(a.path(), sample).written, 3);
  EXPECT_EQ(drawImages(b.path(), sample).written, 3);
  for (const char* f : {"images/p1_tavoro.png", "sprites/Piggy_Blinking.png", "sprites/Piggy_Blinking.json"}) {
    const std::string one = bytes(a.path() / f);
    EXPECT_FALSE(one.empty()) << f;
    EXPECT_EQ(one, bytes(b.path() / f)) << f;
  }
}

TEST(ImageGeneration, UpToDateFilesAreLeftAndStaleOnesRedrawn) {
  TempDir dir("incremental");
  ASSERT_EQ(drawImages(dir.path(), sample).failed, 0);
  const fs::path sign = dir.path() / "images/p1_tavoro.png";
  const auto made = fs::last_write_time(sign);
  const ImagesReport again = drawImages(dir.path(), sample);
  EXPECT_EQ(again.written, 0);
  EXPECT_EQ(again.upToDate, 3);
  EXPECT_EQ(fs::last_write_time(sign), made);
  // A file older than the generator is drawn anew.
  fs::last_write_time(sign, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
  const ImagesReport stale = drawImages(dir.path(), sample);
  EXPECT_EQ(stale.written, 1);
  EXPECT_EQ(stale.upToDate, 2);
}

}  // namespace
}  // namespace assetgen
