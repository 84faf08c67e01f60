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

#include <emscripten.h>

#include <memory>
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
    cfg.language = bookLanguage;
    automation = std::make_unique<web::AutomationSession>(cfg, kSoundTable, startAutomatedBook);
  }
  return *automation;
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
  o.onEnded = [] { EM_ASM({ if (Module.farmchorusEnded) Module.farmchorusEnded(); }); };
  const auto start = [](plat::Engine& engine) -> std::shared_ptr<void> {
    auto b = std::make_shared<shell::Book>(engine);
    b->start(book::registerPages);
    return b;
  };
  return web::startRealTime(o, start) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int farmchorus_running() { return web::realTimeRunning() ? 1 : 0; }

// The browser's back gesture: the book's back key.
EMSCRIPTEN_KEEPALIVE void farmchorus_back_key() { web::pressBackKey(); }

// The book's language from the browser's language tag ("es-MX", "fr"): the book starts and the
// automation runs that follow read it; English when the book is not written in it. The page's
// `lang` and title follow, so the browser reads and names the page in the book's language.
EMSCRIPTEN_KEEPALIVE const char* farmchorus_language(const char* tag) {
  bookLanguage = plat::languageOfLocale(tag ? tag : "");
  automation.reset();
  const std::string title(shell::wordsFor(bookLanguage).bookName);
  EM_ASM(
      {
        if (typeof document === 'undefined') return;
        document.documentElement.lang = UTF8ToString($0);
        document.title = UTF8ToString($1);
      },
      bookLanguage.c_str(), title.c_str());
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
  return lastResult.exitCode;
}

// What the last run printed: 0 standard output, 1 standard error, 2 the trace.
EMSCRIPTEN_KEEPALIVE const char* farmchorus_result(int which) {
  return (which == 0 ? lastResult.out : which == 1 ? lastResult.err : lastResult.trace).c_str();
}

// Writes a PNG of the automated book's current frame; 1 when written whole.
EMSCRIPTEN_KEEPALIVE int farmchorus_screenshot(const char* file) { return session().screenshot(file) ? 1 : 0; }

}  // extern "C"

int main() { return 0; }
