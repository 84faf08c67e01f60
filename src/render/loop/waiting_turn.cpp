#include "render/loop/waiting_turn.h"

namespace render {

bool WaitingTurn::waits(const plat::Group& incoming) {
  if (&incoming != incoming_) {
    incoming_ = &incoming;
    askedThisFrame_ = true;
    ready_ = prepare_(incoming);  // a preloaded page moves at once
  }
  return !ready_;
}

void WaitingTurn::afterPresent(const plat::Group* waiting) {
  if (waiting == nullptr || waiting != incoming_)
    incoming_ = nullptr;  // the next turn, even to the same page, prepares afresh
  else if (!askedThisFrame_)
    ready_ = prepare_(*waiting);
  askedThisFrame_ = false;
}

}  // namespace render
