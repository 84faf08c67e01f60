#include "platform/anim/tweens.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace plat {

struct TweenState {
  DisplayObject::Ref obj;
  TweenParams p;
  double lastTime = 0;
  double elapsed = 0;  // ms, excluding paused time
  bool paused = false;
  bool started = false;
  bool done = false;
  TweenProps start;
};

namespace {
constexpr struct {
  double DisplayObject::*field;
  std::optional<double> TweenProps::*prop;
} kFields[] = {
    {&DisplayObject::x, &TweenProps::x},         {&DisplayObject::y, &TweenProps::y},
    {&DisplayObject::xScale, &TweenProps::xScale}, {&DisplayObject::yScale, &TweenProps::yScale},
    {&DisplayObject::alpha, &TweenProps::alpha},
};
}  // namespace

void TweenHandle::pause() const {
  if (auto s = state_.lock()) s->paused = true;
}
void TweenHandle::resume() const {
  if (auto s = state_.lock()) s->paused = false;
}
bool TweenHandle::paused() const {
  auto s = state_.lock();
  return s && s->paused;
}
bool TweenHandle::running() const {
  auto s = state_.lock();
  return s && !s->done && !s->obj.expired();
}

TweenHandle Tweens::create(const DisplayObject::Ptr& obj, TweenParams p) {
  auto s = std::make_shared<TweenState>();
  s->obj = obj;
  s->p = std::move(p);
  s->lastTime = clock_.now();
  tweens_.push_back(s);
  return TweenHandle(s);
}

void Tweens::step() {
  const double now = clock_.now();
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n && i < tweens_.size(); ++i) {
    auto s = tweens_[i];
    const double dt = now - s->lastTime;
    s->lastTime = now;
    if (s->done) continue;
    auto obj = s->obj.lock();
    if (!obj) {
      s->done = true;  // the object went with its view
      continue;
    }
    if (s->paused) continue;
    s->elapsed += dt;
    const double active = s->elapsed - s->p.delay * 1000;
    if (active < 0) continue;
    if (!s->started) {
      for (const auto& f : kFields)
        if (s->p.target.*f.prop) s->start.*f.prop = (*obj).*f.field;
      s->started = true;
    }
    const double half = s->p.duration * 1000;
    double ratio = 1;
    bool finished = false;
    if (half <= 0) {
      finished = true;
      ratio = (s->p.reflect && s->p.repeatCount % 2 == 0) ? 0 : 1;
    } else {
      const double cycles = active / half;
      const auto cycle = static_cast<long long>(std::floor(cycles));
      if (s->p.repeatCount > 0 && cycle >= s->p.repeatCount) {
        finished = true;
        ratio = (s->p.reflect && s->p.repeatCount % 2 == 0) ? 0 : 1;
      } else {
        const double local = s->p.easing(cycles - static_cast<double>(cycle));
        ratio = (s->p.reflect && cycle % 2 == 1) ? 1 - local : local;
      }
    }
    for (const auto& f : kFields) {
      if (!(s->p.target.*f.prop)) continue;
      const double a = *(s->start.*f.prop);
      (*obj).*f.field = a + (*(s->p.target.*f.prop) - a) * ratio;
    }
    if (finished) {
      s->done = true;
      if (auto fn = std::move(s->p.onComplete)) guarded("tween completion", fn);
    }
  }
  std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

void Tweens::clear() { tweens_.clear(); }

std::size_t Tweens::activeCount() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->done && !s->paused; });
}

}  // namespace plat
