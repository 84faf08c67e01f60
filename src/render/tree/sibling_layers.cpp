#include "render/tree/sibling_layers.h"

#include "render/tree/render_target.h"
#include "render/tree/sdl_values.h"
#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr std::size_t kMinLayer = 4;  // cached groups worth a layer of their own

}  // namespace

SiblingLayers::SiblingLayers(DrawTarget& target, StillObjects& still, const OpaqueCover& cover, GroupPictures& groups,
                             AreaRedraw& areas, DrawMember drawMember)
    : target_(target), still_(still), cover_(cover), groups_(groups), areas_(areas), drawMember_(std::move(drawMember)) {}

SiblingLayers::~SiblingLayers() { releaseAll(); }

void SiblingLayers::free(Layer& l) {
  if (l.tex) destroyRenderTarget(target_.renderer(), l.tex);
  l.tex = nullptr;
}

bool SiblingLayers::worth(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to) const {
  // Worth it for many cached groups, or for pictures covering more than the screen and a half
  // together (copying one layer then costs less than drawing them all).
  const auto& kids = parent.children();
  if (to - from < 2) return false;
  std::size_t groups = 0;
  for (std::size_t k = from; k < to; ++k) groups += kids[k]->kind == plat::Kind::Group;
  if (groups >= kMinLayer) return true;  // a group's bounds cost a walk of its children: skip them
  double area = 0;
  for (std::size_t k = from; k < to; ++k) {
    const plat::Bounds b = kids[k]->boundsInParent();
    area += b.width() * std::abs(t.sx) * b.height() * std::abs(t.sy);
  }
  if (area < 1.5 * target_.shownPixels()) return false;
  if (target_.premultipliedBlend()) return true;
  // Without a premultiplied blend, a layer's half-transparent pixels would come out too dark:
  // pictures share one only above an opaque picture that covers the whole screen.
  return cover_.overScreen(parent, t, from, target_.shown());
}

bool SiblingLayers::draw(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to,
                         std::size_t run, const Walk& walk, std::uint64_t frame) {
  const auto& kids = parent.children();
  // Over an opaque picture that fills the screen, a layer blended premultiplied (OpenGL) shows
  // exactly what its members drawn one by one would: changing it needs no redrawing.
  const bool exact = target_.premultipliedBlend() && cover_.overScreen(parent, t, from, target_.shown());
  const double ppx = std::abs(t.sx), ppy = std::abs(t.sy);
  // The layer lives as long as its parent; a parent not held by a shared pointer (a bare root)
  // cannot be watched, so its children are drawn one by one.
  if (ppx <= 0 || ppy <= 0 || parent.weak_from_this().expired()) return false;
  std::vector<Member> now;
  for (std::size_t k = from; k < to; ++k) now.push_back({kids[k].get(), still_.version(kids[k].get())});
  ParentLayers& P = layers_[&parent];
  if (P.parent.expired()) {
    for (auto& l : P.runs) free(l);
    P = ParentLayers{parent.weak_from_this(), {}};
  }
  P.used = frame;
  if (P.runs.size() <= run) P.runs.resize(run + 1);
  Layer& L = P.runs[run];
  auto inside = [&](std::size_t k) {
    const plat::Bounds b = kids[k]->boundsInParent();
    return b.left >= L.rect.left && b.top >= L.rect.top && b.right <= L.rect.right && b.bottom <= L.rect.bottom;
  };
  // What is on the picture already must be the start of this run, unchanged.
  bool extend = L.tex && !L.lost && L.members.size() <= now.size() &&
                std::equal(L.members.begin(), L.members.end(), now.begin()) && std::abs(L.ppx - ppx) <= ppx * 0.01 &&
                std::abs(L.ppy - ppy) <= ppy * 0.01;
  for (std::size_t k = from + L.members.size(); extend && k < to; ++k) extend = inside(k);
  LayerBudget* ahead = walk.ahead;
  if (ahead && ahead->pixels <= 0 && (!extend || L.members.size() < now.size())) {
    ahead->done = false;  // the next call goes on
    return true;
  }

  if (!extend) {
    if (!restart(L, parent, t, from, to, exact)) return false;
  } else if (L.members.size() < now.size()) {
    ++appends_;
  }
  // Ahead of showing, members are drawn within the call's budget; the rest on later calls.
  std::size_t end = to;
  if (ahead) {
    for (end = from + L.members.size(); end < to && ahead->pixels > 0; ++end) {
      const plat::Bounds b = kids[end]->boundsInParent();
      ahead->pixels -= std::min(b.width() * ppx, static_cast<double>(L.w)) * std::min(b.height() * ppy, static_cast<double>(L.h));
    }
    if (end < to) ahead->done = false;
  }
  if (L.members.size() < end - from) {
    const plat::Transform inner{ppx, ppy, 1 - L.rect.left * ppx, 1 - L.rect.top * ppy, 1};
    for (std::size_t k = from + L.members.size(); k < end; ++k) {
      const plat::Bounds b = kids[k]->boundsInParent();
      if (!exact) areas_.relaid(b, t);
      const bool none = L.ink.right < L.ink.left;
      L.ink = {none ? b.left : std::min(L.ink.left, b.left), none ? b.top : std::min(L.ink.top, b.top),
               none ? b.right : std::max(L.ink.right, b.right), none ? b.bottom : std::max(L.ink.bottom, b.bottom)};
    }
    const Walk onLayer{true, walk.mayRead, true, walk.ahead};
    target_.drawInto(L.tex, L.w, L.h, [&] {
      for (std::size_t k = from + L.members.size(); k < end; ++k) {
        drawMember_(kids[k], inner, onLayer);
        noteOpaque(L, *kids[k], inner);
        groups_.drop(kids[k].get());  // its own picture is not needed now
      }
    });
    L.members.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(end - from));
  }
  if (!ahead) show(L, t);  // ahead, nothing is on the screen yet
  return true;
}

bool SiblingLayers::restart(Layer& L, const plat::Group& parent, const plat::Transform& t, std::size_t from,
                            std::size_t to, bool exact) {
  const auto& kids = parent.children();
  const double ppx = std::abs(t.sx), ppy = std::abs(t.sy);
  if (L.tex && !exact) areas_.relaid(L.rect, t);  // what the old picture showed is drawn otherwise now
  // The screen's area in the parent's coordinates, widened to hold every member.
  const int outW = target_.w(), outH = target_.h();
  plat::Bounds r{(0 - t.tx) / t.sx, (0 - t.ty) / t.sy, (outW - t.tx) / t.sx, (outH - t.ty) / t.sy};
  r = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
  for (std::size_t k = from; k < to; ++k) {
    const plat::Bounds b = kids[k]->boundsInParent();
    r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
  }
  const int w = static_cast<int>(std::ceil(r.width() * ppx)) + 2, h = static_cast<int>(std::ceil(r.height() * ppy)) + 2;
  if (w > kMaxCacheSide || h > kMaxCacheSide) return false;
  SDL_Renderer* rr = target_.renderer();
  if (L.tex && (L.w != w || L.h != h)) free(L);
  if (!L.tex) L.tex = SDL_CreateTexture(rr, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!L.tex) return false;
  target_.blendPremultiplied(L.tex);
  L = Layer{{}, L.tex, w, h, ppx, ppy, r, false};
  if (!exact) areas_.relaid(L.rect, t);
  target_.drawInto(L.tex, w, h, [&] { target_.clearTransparent(); });
  ++redraws_;
  return true;
}

void SiblingLayers::show(const Layer& L, const plat::Transform& t) {
  // Only the part its members drew is copied, with two pixels to spare for filtering: blending
  // the transparent rest changes no pixel, and a layer of a few small pictures costs their size.
  const double ppx = std::abs(t.sx), ppy = std::abs(t.sy);
  const double left = L.rect.left - 1 / ppx, top = L.rect.top - 1 / ppy;
  auto pixel = [](double at, int most) { return std::clamp(static_cast<int>(at), 0, most); };
  const int x0 = pixel(std::floor((L.ink.left - left) * ppx) - 2, L.w), x1 = pixel(std::ceil((L.ink.right - left) * ppx) + 2, L.w);
  const int y0 = pixel(std::floor((L.ink.top - top) * ppy) - 2, L.h), y1 = pixel(std::ceil((L.ink.bottom - top) * ppy) + 2, L.h);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  target_.copyPremultiplied(L.tex, {left + x0 / ppx, top + y0 / ppy, left + x1 / ppx, top + y1 / ppy}, t, &src, &L.opaque);
}

void SiblingLayers::noteOpaque(Layer& L, const plat::DisplayObject& o, const plat::Transform& inner) const {
  plat::Bounds b;
  if (!cover_.opaqueBox(o, inner, 0, L.w, L.h, nullptr, b)) return;
  const int x0 = static_cast<int>(std::ceil(std::max(b.left, 0.0))), y0 = static_cast<int>(std::ceil(std::max(b.top, 0.0)));
  const int x1 = static_cast<int>(std::floor(std::min(b.right, static_cast<double>(L.w))));
  const int y1 = static_cast<int>(std::floor(std::min(b.bottom, static_cast<double>(L.h))));
  if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) > L.opaque.w * L.opaque.h) L.opaque = {x0, y0, x1 - x0, y1 - y0};
}

void SiblingLayers::trim(const plat::Group& parent, const plat::Transform& t, std::size_t runs) {
  auto it = layers_.find(&parent);
  if (it == layers_.end()) return;
  while (it->second.runs.size() > runs) {
    if (it->second.runs.back().tex) areas_.relaid(it->second.runs.back().rect, t);
    free(it->second.runs.back());
    it->second.runs.pop_back();
  }
}

void SiblingLayers::letGo(const Lifetimes& lives) {
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (!lives.gone(it->second.parent, it->second.used)) {
      ++it;
      continue;
    }
    for (auto& l : it->second.runs) free(l);
    it = layers_.erase(it);
  }
}

void SiblingLayers::releaseAll() {
  for (auto& [k, p] : layers_)
    for (auto& l : p.runs) free(l);
  layers_.clear();
}

void SiblingLayers::targetsLost() {
  for (auto& [k, p] : layers_)
    for (auto& l : p.runs) l.lost = true;
}

std::size_t SiblingLayers::bytes() const {
  std::size_t n = 0;
  for (const auto& [k, p] : layers_)
    for (const auto& l : p.runs)
      if (l.tex) n += textureBytes(l.w, l.h);
  return n;
}

}  // namespace render
