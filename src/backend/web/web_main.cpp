// farmchorus in a browser page. The page's script (farmchorus_api.js) loads the book's files into
// the in-memory file system, then either starts the book in real time on the canvas or runs
// automation scripts on the virtual clock; these are the functions it calls.
#include "backend/web/automation.h"
#include "backend/web/page_devices.h"
#include "backend/web/realtime.h"
#include "backend/web/web_storage.h"
#include "book/page_registry.h"
#include "platform/system/language.h"
#include "shell/book_words.h"
#include "shell/language_choice.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace {

// Where the page's script puts the files, in the page's file system.
constexpr const char* kAssets = "/assets";
constexpr const char* kSoundTable = "/sound_lengths.json";
constexpr const char* kPhotos = "/photos";

headless::StartedBook startAutomatedBook(plat::Engine& e) {
  auto b = std::make_shared<shell::Book>(e);
  b->start(book::registerPages);
  shell::Book* raw = b.get();
  return {b, [raw](nlohmann::json& s) { raw->describe(s); }};
}

// The language of the page's tag (automation runs, each on a store of its own), and the real-time
// book's: the reader's choice in the page's store decides over the tag.
std::string tagLanguage = "en";
std::string bookLanguage = "en";
int automationW = 1024, automationH = 768;
std::string automationModel = "desktop";
std::unique_ptr<web::AutomationSession> automation;
web::AutomationResult lastResult;

web::AutomationSession& session() {
  if (!automation) {
    plat::EngineConfig cfg;
    cfg.assetsDir = kAssets;
    cfg.screenW = automationW;
    cfg.screenH = automationH;
    cfg.model = automationModel;
    cfg.language = tagLanguage;
    automation = std::make_unique<web::AutomationSession>(cfg, kSoundTable, startAutomatedBook);
  }
  return *automation;
}

// The page's `lang` and title follow the book's language, so the browser reads and names the page
// in it.
void showPageLanguage() {
  const std::string title(shell::wordsFor(bookLanguage).bookName);
  EM_ASM(
      {
        if (typeof document === 'undefined') return;
        document.documentElement.lang = UTF8ToString($0);
        document.title = UTF8ToString($1);
      },
      bookLanguage.c_str(), title.c_str());
}

std::optional<std::string> languageInStore() {
  std::ifstream in(std::string(web::kDocumentsDir) + "/" + shell::VariablesStore::kFile, std::ios::binary);
  if (!in) return std::nullopt;
  return shell::storedLanguage(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

extern "C" {

// Starts the book in real time on the canvas; 1 when it runs.
EMSCRIPTEN_KEEPALIVE int farmchorus_start() {
  web::RealTimeOptions o;
  o.assetsDir = kAssets;
  o.documentsDir = web::documentsDir();
  o.photosDir = kPhotos;
  o.language = bookLanguage;
  o.makeDevices = web::pageDevices;
  o.onTrace = [](const std::string& line) {
    EM_ASM({ if (Module.farmchorusTrace) Module.farmchorusTrace(UTF8ToString($0)); }, line.c_str());
  };
  // The page loads the chosen edition's files from now on.
  o.onLanguage = [](const std::string& language) {
    bookLanguage = language;
    showPageLanguage();
    EM_ASM({ if (Module.farmchorusLanguage) Module.farmchorusLanguage(UTF8ToString($0)); }, language.c_str());
  };
  o.onEnded = [] { EM_ASM({ if (Module.farmchorusEnded) Module.farmchorusEnded(); }); };
  const auto start = [](plat::Engine& engine) -> std::shared_ptr<void> {
    auto b = std::make_shared<shell::Book>(engine);
    b->start(book::registerPages);
    return b;
  };
  const bool started = web::startRealTime(o, start);
  showPageLanguage();  // SDL's window names the page "Farm Chorus"
  return started ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int farmchorus_running() { return web::realTimeRunning() ? 1 : 0; }

// The browser's back gesture: the book's back key.
EMSCRIPTEN_KEEPALIVE void farmchorus_back_key() { web::pressBackKey(); }

// The book's language from the browser's language tag ("es-MX", "fr"; English when the book is
// not written in it): the automation runs that follow read it, and so does the next start unless
// the reader chose a language in the book, which the page's store keeps. Returns the next start's.
EMSCRIPTEN_KEEPALIVE const char* farmchorus_language(const char* tag) {
  tagLanguage = plat::languageOfLocale(tag ? tag : "");
  bookLanguage = languageInStore().value_or(tagLanguage);
  automation.reset();
  showPageLanguage();
  return bookLanguage.c_str();
}

// The screen and model of the automation runs that follow (`--screen WxH`, `--model NAME`).
EMSCRIPTEN_KEEPALIVE void farmchorus_automation_screen(int w, int h, const char* model) {
  automationW = w > 0 ? w : 1024;
  automationH = h > 0 ? h : 768;
  automationModel = model && *model ? model : "desktop";
  automation.reset();
}

// Runs a script on a book of its own; returns the exit code. farmchorus_result gives the rest.
EMSCRIPTEN_KEEPALIVE int farmchorus_run_script(const char* script) {
  lastResult = session().run(script ? script : "");
  showPageLanguage();  // a screenshot's window renames the page
  return lastResult.exitCode;
}

// What the last run printed: 0 standard output, 1 standard error, 2 the trace.
EMSCRIPTEN_KEEPALIVE const char* farmchorus_result(int which) {
  return (which == 0 ? lastResult.out : which == 1 ? lastResult.err : lastResult.trace).c_str();
}

// Writes a PNG of the automated book's current frame; 1 when written whole.
EMSCRIPTEN_KEEPALIVE int farmchorus_screenshot(const char* file) {
  const bool written = session().screenshot(file);
  showPageLanguage();
  return written ? 1 : 0;
}

}  // extern "C"

int main() { return 0; }
