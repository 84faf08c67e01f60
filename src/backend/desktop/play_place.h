#pragma once
// Where in its sound a play begins on the device: as far in as the book's clock will have gone
// past the play's logical time when the device's next block is heard. The same for a play just
// made and for one carried over to a new device after the old one was lost.
#include <optional>

namespace desktop {

struct PlayPlace {
  bool over = false;       // it would have ended by then: nothing to play
  long long skipFrames = 0;  // into the pass it is in
  int loopsLeft = 0;       // passes after this one (-1: for ever)
};

// `heardAtMs`: when the next block is heard (none: the device is not followed yet, so from the
// start); `fromMs`: the play's logical time; `frames` the sound's length, played `loops` more
// times after the first (-1: for ever).
PlayPlace playPlace(std::optional<double> heardAtMs, double fromMs, int rate, long long frames, int loops);

}  // namespace desktop
