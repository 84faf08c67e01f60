// farmchorus: the book in a window, or headless on a virtual clock for automation and tests.
#include "backend/headless/headless_app.h"
#include "backend/desktop/decode.h"
#include "backend/desktop/desktop_app.h"
#include "render/capture/screenshot.h"
#include "render/text/ttf_font.h"
#include "book/page_registry.h"
#include "platform/system/language.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// What the command line gave. An empty string or a window size of 0 means the option was absent,
// and main fills in or passes on the default later.
struct Args {
  bool headless = false;
  std::string script, trace, assets, documents, photos, model = "desktop", language;
  int screenW = 1024, screenH = 768, windowW = 0, windowH = 0;
};

// Both numbers must be read and be above zero: "800x600" passes, "800x" yields one number and
// "0x600" a zero, so both are refused. The outputs may already be overwritten by then, which does
// no harm here because main stops on a refusal.
bool size(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

// The book's languages joined by `between` and, before the last, `last`: "en, es, fr or de".
std::string languages(const std::string& between, const std::string& last) {
  std::string out;
  // The first test wins over the last, so a list of a single language gets no separator at all.
  for (std::size_t i = 0; i < plat::kLanguages.size(); ++i)
    out += (i == 0 ? "" : i + 1 == plat::kLanguages.size() ? last : between) + std::string(plat::kLanguages[i]);
  return out;
}

const std::string kUsage =
    "usage: farmchorus [--headless] [--script FILE|-] [--trace FILE] [--assets DIR] [--documents DIR]"
    " [--photos DIR] [--screen WxH] [--model NAME] [--window WxH] [--language " + languages("|", "|") +
    "] [--help] [--version]\n";

// Returns the exit code, so that main can report and leave in one statement.
int usage(const std::string& why) {
  std::cerr << "error: " << why << "\n" << kUsage;
  return 2;
}

// A fresh folder for a headless run's documents, so automation never touches the reader's files.
std::string temporaryFolder(const char* stem) {
  // mkdtemp needs the six X at the very end and writes the chosen letters over them, hence a
  // string of its own that can be changed.
  std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  // If no fresh folder can be made, the run uses the fixed name without a suffix, which later runs
  // may share.
  if (!mkdtemp(tmpl.data())) return (std::filesystem::temp_directory_path() / stem).string();
  return tmpl;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string f = argv[i];
    // Takes the word after the option and moves i onto it, so the loop's own step then goes past
    // it. It returns false, leaving i alone, when the option is the last word.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    // Options are handled from left to right, so --help and --version end the run at once and
    // whatever follows them is not looked at.
    if (f == "--headless") a.headless = true;
    else if (f == "--help") { std::cout << kUsage << "See docs/automation.md for the headless script protocol.\n"; return 0; }
    else if (f == "--version") { std::cout << "farmchorus " << FARM_VERSION << "\n"; return 0; }
    else if (f == "--script") { if (!value(a.script)) return usage("--script needs a file"); }
    else if (f == "--trace") { if (!value(a.trace)) return usage("--trace needs a file"); }
    else if (f == "--assets") { if (!value(a.assets)) return usage("--assets needs a folder"); }
    else if (f == "--documents") { if (!value(a.documents)) return usage("--documents needs a folder"); }
    else if (f == "--photos") { if (!value(a.photos)) return usage("--photos needs a folder"); }
    else if (f == "--model") { if (!value(a.model)) return usage("--model needs a name"); }
    else if (f == "--screen") { if (!value(v) || !size(v, a.screenW, a.screenH)) return usage("--screen needs WxH"); }
    else if (f == "--window") { if (!value(v) || !size(v, a.windowW, a.windowH)) return usage("--window needs WxH"); }
    else if (f == "--language") {
      if (!value(a.language) || !plat::isBookLanguage(a.language)) return usage("--language needs " + languages(", ", " or "));
    }
    else return usage("unknown option " + f);
  }

  // Assets: the build's generated ones, else the installed share folder.
  if (a.assets.empty()) a.assets = desktop::defaultAssetsDir(FARM_ASSETS_DIR);
  // The book's language: the override, else the system's, else English.
  const std::string language = a.language.empty() ? plat::languageOfLocale(plat::messagesLocale()) : a.language;

  // This branch returns, so the window code below runs only without --headless. The script and the
  // screen size are used here alone.
  if (a.headless) {
    headless::HeadlessOptions o;
    o.engine.assetsDir = a.assets;
    o.engine.documentsDir = a.documents.empty() ? temporaryFolder("farmchorus-documents") : a.documents;
    o.engine.screenW = a.screenW;
    o.engine.screenH = a.screenH;
    o.engine.model = a.model;
    o.engine.language = language;
    o.script = a.script;
    o.traceFile = a.trace;
    // Goes inside the documents folder, so without either option the photos land in the temporary
    // folder too.
    o.photosDir = a.photos.empty() ? o.engine.documentsDir + "/Photos" : a.photos;
    render::TtfFont font;
    // The book and the screenshot renderer go before the engine they use.
    struct Owned {
      std::unique_ptr<shell::Book> book;
      std::unique_ptr<render::Screenshotter> shooter;
    };
    auto owned = std::make_shared<Owned>();
    Owned* kept = owned.get();  // `owned` itself moves into the run, which drops it before the engine
    // Null until the run hands over its engine in the callback below; capture reads it through a
    // reference, so it sees the later value.
    plat::Engine* engine = nullptr;
    auto capture = [&, kept](const plat::Group& stage, const std::string& png) {
      // Made at the first screenshot, since the assets it needs belong to an engine that does not
      // exist yet when capture is defined. Later screenshots use the same one.
      if (!kept->shooter) kept->shooter = std::make_unique<render::Screenshotter>(engine->assets, font, a.screenW, a.screenH);
      return kept->shooter->capture(stage, png);
    };
    return headless::runHeadless(o, {font, desktop::decodedDurationMs, capture}, [&](plat::Engine& e) {
      engine = &e;
      // Reports empty use as long as no screenshot has been taken.
      e.drawMemory = [kept] { return kept->shooter ? kept->shooter->memory() : plat::MemoryUse{}; };
      kept->book = std::make_unique<shell::Book>(e);
      kept->book->start(book::registerPages);
      shell::Book* b = kept->book.get();
      // Ownership of the book and the renderer passes to the run here; b and kept are plain
      // pointers and hold only while the run keeps that object.
      return headless::StartedBook{std::move(owned), [b](nlohmann::json& s) { b->describe(s); }};
    });
  }

  // The book is returned as shared_ptr<void>, which still destroys it as a Book, so the desktop
  // side can hold it without knowing its type.
  auto start = [](plat::Engine& engine) -> std::shared_ptr<void> {
    auto theBook = std::make_shared<shell::Book>(engine);
    theBook->start(book::registerPages);
    return theBook;
  };
  desktop::DesktopOptions d;
  d.engine.assetsDir = a.assets;
  d.engine.documentsDir = a.documents.empty() ? desktop::defaultDocumentsDir() : a.documents;
  d.engine.model = a.model;
  d.engine.language = language;
  // Stays 0 when --window was not given.
  d.windowW = a.windowW;
  d.windowH = a.windowH;
  d.photosDir = a.photos;
  d.traceFile = a.trace;
  return desktop::runDesktop(d, start);
}
