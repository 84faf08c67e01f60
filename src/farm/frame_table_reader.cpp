// The frame-table reader: outside data, checked field by field before anything uses it.
#include "farm/frame_table.h"

#include "platform/system/json.h"

#include <climits>

namespace farm {

using nlohmann::json;

namespace {

// Reads a whole number field in 0..INT_MAX; false when it is missing, not an integer or too large.
bool readInt(const json& obj, const char* key, int& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) {
    error = std::string("field \"") + key + "\" is missing or not a whole number";
    return false;
  }
  // Read as long long so that a number above INT_MAX is still whole when compared; narrowing first
  // could turn it into one that passes.
  const auto v = it->get<long long>();
  if (v < 0 || v > INT_MAX) {
    error = std::string("field \"") + key + "\" is out of range";
    return false;
  }
  out = static_cast<int>(v);
  return true;
}

// Fills `out` field by field, so after a false it may be half written; parseFrameTable then drops
// the whole table.
bool readFrame(const json& f, int sheetW, int sheetH, plat::Frame& out, std::string& error) {
  if (!f.is_object()) {
    error = "a frame is not an object";
    return false;
  }
  if (!readInt(f, "x", out.x, error) || !readInt(f, "y", out.y, error) || !readInt(f, "width", out.width, error) ||
      !readInt(f, "height", out.height, error))
    return false;
  // The sums are widened because two values near INT_MAX would overflow an int. The edge itself is
  // allowed: on a sheet 128 wide, x 100 with width 28 fits and width 29 is refused.
  if (out.width == 0 || out.height == 0 || static_cast<long long>(out.x) + out.width > sheetW ||
      static_cast<long long>(out.y) + out.height > sheetH) {
    error = "a frame lies outside the sheet";
    return false;
  }
  // Counts how many of the four source fields are there: none means an untrimmed frame, all four a
  // trimmed one, and one to three reject it.
  const int sourceFields = static_cast<int>(f.contains("sourceX")) + f.contains("sourceY") +
                           f.contains("sourceWidth") + f.contains("sourceHeight");
  if (sourceFields == 0) return true;
  if (sourceFields != 4) {
    error = "a trimmed frame lacks some of its source fields";
    return false;
  }
  out.trimmed = true;
  if (!readInt(f, "sourceX", out.sourceX, error) || !readInt(f, "sourceY", out.sourceY, error) ||
      !readInt(f, "sourceWidth", out.sourceWidth, error) || !readInt(f, "sourceHeight", out.sourceHeight, error))
    return false;
  // The region must fit its untrimmed frame: sourceX 10 with width 50 needs a sourceWidth of at
  // least 60. As width and height are above 0 by now, this also refuses a source size of 0.
  if (static_cast<long long>(out.sourceX) + out.width > out.sourceWidth ||
      static_cast<long long>(out.sourceY) + out.height > out.sourceHeight) {
    error = "a trimmed region lies outside its frame";
    return false;
  }
  return true;
}

}  // namespace

std::optional<FrameTable> parseFrameTable(std::string_view text, std::string* errorOut) {
  std::string error;
  // Captures `error` by reference, so it hands on whatever reason was written last; the caller's
  // string is touched only on failure.
  auto fail = [&]() -> std::optional<FrameTable> {
    if (errorOut) *errorOut = error;
    return std::nullopt;
  };
  auto doc = plat::parseJson(text);
  if (!doc || !doc->is_object()) {
    error = "not a JSON object";
    return fail();
  }
  FrameTable t;
  // The sheet size comes first because every frame is checked against it.
  if (!readInt(*doc, "sheetContentWidth", t.sheetContentWidth, error) ||
      !readInt(*doc, "sheetContentHeight", t.sheetContentHeight, error))
    return fail();
  auto frames = doc->find("frames");
  if (frames == doc->end() || !frames->is_array() || frames->empty()) {
    error = "no frames";
    return fail();
  }
  t.frames.reserve(frames->size());
  for (const auto& f : *frames) {
    plat::Frame frame;
    // One bad frame refuses the table rather than being skipped, which would shift the numbers of
    // the frames after it.
    if (!readFrame(f, t.sheetContentWidth, t.sheetContentHeight, frame, error)) return fail();
    t.frames.push_back(frame);
  }
  // The index is optional: without it the table is still good and its name map stays empty.
  if (auto index = doc->find("frameIndex"); index != doc->end()) {
    if (!index->is_object()) {
      error = "frameIndex is not an object";
      return fail();
    }
    for (const auto& [name, n] : index->items()) {
      // Frame numbers count from 1, so with 12 frames 1 and 12 pass while 0 and 13 are refused.
      // This needs the frames read already, and the upper bound is what lets the number be stored
      // as an int below.
      if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > static_cast<long long>(t.frames.size())) {
        error = "frameIndex names a frame the table lacks: " + name;
        return fail();
      }
      t.frameIndex[name] = n.get<int>();
    }
  }
  return t;
}

}  // namespace farm
