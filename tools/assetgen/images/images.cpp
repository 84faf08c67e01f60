/*
 * Builds one list of jobs from the picture table, the grid sheets and the packed modules, each job
 * holding an output path, a cost and a function that draws and saves the file. Both imageOutputs
 * and drawImages take their files from jobs(), so the names reported and the files drawn stay in
 * step. drawImages creates the folders before runJobs runs the list, and generateImages adds the
 * printed summary.
 */
#include "images/images.h"

#include "images/canvas.h"
#include "images/frame_layout.h"
#include "framework/picture_table.h"
#include "images/pictures.h"
#include "images/sheet_list.h"
#include "images/sheets.h"
#include "output/jobs.h"
#include "output/output_file.h"
#include "platform/system/language.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace assetgen {
namespace fs = std::filesystem;

namespace {

// A picture of images/ in a language: "images/<file>" for English, "<language>/images/<file>";
// the cost is its pixel count.
Job pictureJob(const framework::Picture& e, std::string_view language) {
  const std::string folder = language == plat::kFallbackLanguage ? "" : std::string(language) + "/";
  const std::string lang(language);
  return {folder + "images/" + std::string(e.file), long(e.width) * e.height, [e, lang](const fs::path& to) {
            // A file with no painter fails its own job, before a canvas is made or anything is
            // saved.
            const Painter* paint = painterFor(e.file, lang);
            if (!paint) {
              std::fprintf(stderr, "assetgen: no drawing for images/%s\n", std::string(e.file).c_str());
              return false;
            }
            Canvas c(e.width, e.height);
            (*paint)(c.cr(), e.width, e.height);
            return c.save(to);
          }};
}

std::vector<Job> jobs() {
  std::vector<Job> list;
  for (const framework::Picture& e : framework::kPictures) list.push_back(pictureJob(e, plat::kFallbackLanguage));
  // Each other language's own copies of the pictures that show its own words.
  for (std::string_view language : plat::kLanguages) {
    // The fallback language was listed above; going on would add its worded pictures again under
    // the same paths.
    if (language == plat::kFallbackLanguage) continue;
    const std::vector<std::string> own = picturesWithWords(language);
    for (const framework::Picture& e : framework::kPictures)
      if (std::find(own.begin(), own.end(), e.file) != own.end()) list.push_back(pictureJob(e, language));
  }
  for (const GridSheet& g : kGridSheets) {
    list.push_back({"sprites/" + std::string(g.file), long(g.sheetWidth) * g.sheetHeight, [g](const fs::path& to) {
                      Canvas c(g.sheetWidth, g.sheetHeight);
                      // The save runs only if the drawing succeeded, so a failed sheet saves
                      // nothing.
                      return drawGridSheet(g, c) && c.save(to);
                    }});
  }
  for (const PackedModule& m : kPackedModules) {
    const std::string stem = "sprites/" + std::string(m.name);
    // The JSON needs no canvas, so it costs a nominal 1 beside the sheets' pixel counts. It and
    // the sheet image below call frameTable on the same module, which keeps regions and artwork
    // matched.
    list.push_back({stem + ".json", 1, [m](const fs::path& to) { return writeReplacing(to, frameTableJson(frameTable(m))); }});
    if (!m.hasImage) continue;
    list.push_back({stem + ".png", long(m.sheetWidth) * m.sheetHeight, [m](const fs::path& to) {
                      Canvas c(m.sheetWidth, m.sheetHeight);
                      return drawPackedSheet(m, frameTable(m), c) && c.save(to);
                    }});
  }
  return list;
}

}  // namespace

std::vector<std::string> imageOutputs() {
  std::vector<std::string> files;
  for (const Job& j : jobs()) files.push_back(j.file);
  return files;
}

ImagesReport drawImages(const fs::path& out, const std::function<bool(std::string_view)>& wanted) {
  // These overloads report through ec instead of throwing, and a folder that already exists is no
  // error.
  std::error_code ec;
  fs::create_directories(out / "images", ec);
  fs::create_directories(out / "sprites", ec);
  for (std::string_view language : plat::kLanguages)
    if (language != plat::kFallbackLanguage) fs::create_directories(out / language / "images", ec);
  std::vector<Job> list = jobs();
  // An empty std::function tests false, so the default argument keeps the whole list.
  if (wanted) std::erase_if(list, [&](const Job& j) { return !wanted(j.file); });
  return runJobs(out, std::move(list));
}

int generateImages(const fs::path& out) {
  const ImagesReport r = drawImages(out);
  std::printf("assetgen: %d picture and sprite files written, %d up to date, %d failed\n", r.written,
              r.upToDate, r.failed);
  return r.failed;
}

}  // namespace assetgen
