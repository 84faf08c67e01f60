/*
 * Checks that trace lines stay valid JSON when a name holds bytes that are not UTF-8. The first
 * test emits such text directly; the second saves a photo through a whole engine into a folder
 * with such a name. In both, a sink collects the lines and the parsed result is compared with the
 * escaped text.
 */
#include "platform/engine.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace testsupport;
using nlohmann::json;

namespace {

struct TraceLines : ::testing::Test {
  // Declared before the trace, which is built from it.
  plat::Clock clock;
  plat::Trace trace{clock};
  std::vector<std::string> lines;
  TraceLines() {
    trace.setSink([this](const std::string& l) { lines.push_back(l); });
  }
};

TEST_F(TraceLines, BytesThatAreNotUtf8AreEscapedAndTheLineIsValidJson) {
  // Each bad byte is escaped by itself as \x and two capital hex digits, so the four bytes beyond
  // the range give four escapes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"h\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x84", "h\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\x84"},  // valid, kept
      {"/photos/\xff/a.png", "/photos/\\xFF/a.png"},
      {"cut \xc3", "cut \\xC3"},                          // a sequence cut short
      {"\xc0\xaf", "\\xC0\\xAF"},                         // an overlong form
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                // a surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},       // beyond U+10FFFF
      {"\x80 alone", "\\x80 alone"},
  };
  for (const auto& [raw, escaped] : cases) {
    lines.clear();
    // The same text goes in as a value, inside a list and as a key, as all three places must be
    // escaped.
    ASSERT_NO_THROW(trace.emit("photo", {{"path", raw}, {"list", {raw}}, {raw, 1}})) << escaped;
    ASSERT_EQ(lines.size(), 1u);
    const json line = json::parse(lines[0]);
    EXPECT_EQ(line["path"], escaped);
    EXPECT_EQ(line["list"][0], escaped);
    EXPECT_EQ(line[escaped], 1);
  }
}

TEST(PhotoTrace, APhotosFolderWhoseNameIsNotUtf8IsSavedAndTraced) {
  ScratchDir root;
  const std::string dir = root.file("Photos \xff");
  FixedFont font;
  headless::SimulatedAudioDevice audio([](const std::string&) { return std::optional<double>(); });
  headless::ToneRecorder recorder;
  // Writes a few bytes in place of a drawn picture, enough for the file to exist.
  plat::PhotoFolder photos(dir, [](const plat::Group&, const std::string& png) {
    std::ofstream(png) << "png";
    return true;
  });
  plat::EngineConfig cfg;
  cfg.assetsDir = root.path();
  cfg.documentsDir = root.file("documents");
  plat::Engine engine(cfg, {font, audio, recorder, photos});
  std::vector<json> events;
  // Set once the engine is built, so the single event expected below comes from saving the photo.
  engine.trace.setSink([&](const std::string& l) { events.push_back(json::parse(l)); });
  std::optional<std::string> saved;
  ASSERT_NO_THROW(saved = engine.savePhoto("Farm Chorus"));
  ASSERT_TRUE(saved);
  EXPECT_TRUE(std::filesystem::exists(*saved));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_TRUE(events[0]["ok"]);
  // The returned path keeps the raw byte and opens the real file; only the traced one is escaped.
  EXPECT_EQ(std::filesystem::path(events[0]["path"].get<std::string>()).parent_path(), root.file("Photos \\xFF"));
}

}  // namespace
