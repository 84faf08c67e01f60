#pragma once
// A page turn waiting at its start for its incoming page (see Director::holdEffect). The update
// asks whether it still waits; the work it waits for (reading the page's pictures, drawing its
// layers) is done once when first asked and then after each present, so that the driver draws
// those layers while the loop waits for the next frame rather than in the next present.
#include "platform/display/object.h"

#include <functional>

namespace render {

class WaitingTurn {
 public:
  // `prepare` goes on with the incoming page's pictures and layers: true once all are ready.
  explicit WaitingTurn(std::function<bool(const plat::Group&)> prepare) : prepare_(std::move(prepare)) {}

  // The director's question, in the frame's update.
  bool waits(const plat::Group& incoming);
  // After the frame's present, with the turn's incoming page while it still waits (nullptr once
  // it moves, or with no turn).
  void afterPresent(const plat::Group* waiting);

 private:
  std::function<bool(const plat::Group&)> prepare_;
  const plat::Group* incoming_ = nullptr;  // asked about, since its turn began waiting
  bool ready_ = false;
  bool askedThisFrame_ = false;  // first asked, and prepared, in this frame
};

}  // namespace render
