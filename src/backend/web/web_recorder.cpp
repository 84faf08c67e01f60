#include "backend/web/web_recorder.h"

#include "platform/core/log.h"

#include <cmath>
#include <cstdint>
#include <vector>

extern "C" {
void farm_mic_watch();
int farm_mic_usable();
double farm_mic_rate();
void farm_mic_start();
int farm_mic_take(std::int16_t* samples, int max);
int farm_mic_failed();
double farm_mic_start_delay();
double farm_mic_latency();
void farm_mic_stop();
int farm_writer_lock_granted(const char* file);
int farm_storage_keep_take(const char* partial, const char* file);
int farm_storage_take_answer(int ticket);
}

namespace web {

WebRecorder::WebRecorder() { farm_mic_watch(); }

WebRecorder::~WebRecorder() {
  if (recording_) farm_mic_stop();
  wav_.abandon();
}

bool WebRecorder::start(const std::string& file) {
  if (recording_) {
    plat::log("recorder: already recording; the new recording is not started");
    return false;
  }
  const int usable = farm_mic_usable();
  if (usable != 1) {
    plat::log(usable == 2   ? "recorder: asking the browser for the microphone; nothing recorded this time"
              : usable < 0 ? "recorder: the microphone is not allowed; nothing recorded"
                           : "recorder: no microphone; nothing recorded");
    return false;
  }
  if (!wav_.open(file, static_cast<int>(farm_mic_rate()), 1)) return false;
  farm_mic_start();
  recording_ = true;
  file_ = file;
  samples_ = 0;
  leadMs_ = 0;
  aligned_ = false;
  return true;
}

double WebRecorder::captureLatencyMs() const { return recording_ ? farm_mic_latency() : 0; }

void WebRecorder::align() {
  aligned_ = true;
  // A sound heard at the band's moment p reaches the take at p + lead + track latency - delay; the
  // lead asked for at the start holds no track latency, since the track was not open yet.
  const double shift = leadMs_ + farm_mic_latency() - farm_mic_start_delay();
  if (shift >= 0) {
    wav_.dropLeading(shift);
    return;
  }
  // Opened later than the band began: silence in front of the first block.
  const auto rate = farm_mic_rate();
  std::vector<std::int16_t> silence(static_cast<std::size_t>(std::llround(-shift * rate / 1000)));
  wav_.write(silence.data(), silence.size() * sizeof(std::int16_t));
}

void WebRecorder::pump() {
  answerTake();
  if (!recording_) return;
  std::int16_t block[4096];
  for (int n; (n = farm_mic_take(block, 4096)) > 0;) {
    if (!aligned_) align();
    wav_.write(block, static_cast<std::size_t>(n) * sizeof block[0]);
    samples_ += static_cast<std::size_t>(n);
  }
}

void WebRecorder::stop(Kept kept) {
  if (!recording_) return kept(false);
  pump();
  farm_mic_stop();
  recording_ = false;
  // A capture that never began (refused at the browser's prompt, or stopped before the
  // microphone opened) leaves the previous recording as it was.
  if (samples_ == 0) {
    if (!farm_mic_failed()) plat::log("recorder: the microphone sent nothing; the recording is not kept");
    wav_.abandon();
    return kept(false);
  }
  if (!farm_writer_lock_granted(file_.c_str())) {
    plat::log("recorder: another tab of the book took the recording first; this take is not kept");
    wav_.abandon();
    return kept(false);
  }
  if (!wav_.complete()) return kept(false);
  take_ = farm_storage_keep_take(wav_.partialFile().c_str(), file_.c_str());
  kept_ = std::move(kept);
  answerTake();  // a folder that IndexedDB does not keep answers at once
}

void WebRecorder::answerTake() {
  if (!kept_) return;
  const int answer = farm_storage_take_answer(take_);
  if (answer < 0) return;
  const Kept kept = std::move(kept_);
  kept_ = nullptr;
  kept(answer == 1);
}

void WebRecorder::discard() {
  kept_ = nullptr;
  if (!recording_) return;
  farm_mic_stop();
  recording_ = false;
  wav_.abandon();
}

}  // namespace web
