#include "backend/headless/headless_app.h"

#include "backend/headless/tone_recorder.h"
#include "platform/core/log.h"
#include "platform/system/photo_folder.h"

#include <fstream>
#include <iostream>

namespace headless {

int runHeadless(const HeadlessOptions& opts, HeadlessDevices dev,
                const std::function<StartedBook(plat::Engine&)>& startBook) {
  SimulatedAudioDevice audio(dev.decoder);
  ToneRecorder recorder;
  plat::PhotoFolder photos(opts.photosDir, dev.capture);
  plat::Engine engine(opts.engine, {dev.font, audio, recorder, photos});
  audio.bindClock(engine.clock);
  recorder.bindClock(engine.clock);

  if (!opts.traceFile.empty()) engine.trace.toFile(opts.traceFile);

  StartedBook book = startBook(engine);
  ScriptRunner runner(engine, book.state, dev.capture, std::cout);
  runner.wait(0);

  if (opts.script.empty()) {
    runner.wait(10000);
    return 0;
  }
  if (opts.script == "-") return runner.runAll(std::cin, std::cerr);
  std::ifstream in(opts.script);
  if (!in) {
    std::cerr << "error: cannot read script " << opts.script << "\n";
    return 2;
  }
  return runner.runAll(in, std::cerr);
}

}  // namespace headless
