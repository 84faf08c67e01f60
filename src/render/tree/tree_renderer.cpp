#include "render/tree/tree_renderer.h"

#include "render/tree/render_target.h"
#include "render/tree/tree_geometry.h"
#include "platform/core/log.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr std::size_t kMinLayer = 4;         // cached groups worth a layer of their own
constexpr std::uint64_t kSettleFrames = 10;  // unchanged this long, a sibling may join a layer
// Not drawn nor preloaded this many frames, an object's pictures are let go (hidden scenes hold
// none). Longer than the desktop loop's preload interval.
constexpr std::uint64_t kKeepFrames = 30;
// Picture bytes uploaded a frame while reading ahead: about a window-sized texture's, a few
// milliseconds of a software driver's time.
constexpr std::size_t kUploadBytesPerFrame = 4u << 20;
constexpr std::size_t kFreeBytesPerFrame = 16u << 20;  // about 3.5 ms with one software GL thread

std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

Uint8 byte(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
SDL_Color sdlColor(const plat::Color& c, double a) { return {byte(c.r), byte(c.g), byte(c.b), byte(a)}; }

// Whether a box meets the area being drawn.
bool onScreen(const SDL_FRect& d, const SDL_FRect& area) {
  return d.x < area.x + area.w && d.y < area.y + area.h && d.x + d.w > area.x && d.y + d.h > area.y && d.w > 0 &&
         d.h > 0;
}

SDL_RendererFlip flips(bool h, bool v) {
  return static_cast<SDL_RendererFlip>((h ? SDL_FLIP_HORIZONTAL : 0) | (v ? SDL_FLIP_VERTICAL : 0));
}

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, const plat::Assets& assets, TtfFont& font, TextureCache readAhead)
    : r_(renderer),
      assets_(assets),
      font_(font),
      textures_(std::move(readAhead)),
      words_(renderer, font),
      uploadLeft_(kUploadBytesPerFrame),
      keepFrames_(kKeepFrames) {
  textures_.attach(r_);
  targets_ = SDL_RenderTargetSupported(r_) == SDL_TRUE;
  SDL_RendererInfo info{};
  exactClip_ = SDL_GetRendererInfo(r_, &info) == 0 && std::string(info.name).rfind("opengl", 0) == 0;
  premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  if (SDL_Texture* probe = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
    premultipliedOk_ = SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
    SDL_DestroyTexture(probe);
  }
}

TreeRenderer::~TreeRenderer() {
  if (scratch_) destroyRenderTarget(r_, scratch_);
  for (auto& [k, c] : cached_)
    if (c.tex) destroyRenderTarget(r_, c.tex);
  for (auto& [k, p] : layers_)
    for (auto& l : p.runs) freeLayer(l);
}

TreeRenderer::Stats TreeRenderer::stats() const {
  return {textures_.live(), bindings_.size(), words_.size(), words_.rasterised(), layerRedraws_, layerAppends_, textures_.reads(), coveredDraws_};
}

void TreeRenderer::targetsLost() {
  for (auto& [k, c] : cached_) c.lost = true;
  for (auto& [k, p] : layers_)
    for (auto& l : p.runs) l.lost = true;
}

void TreeRenderer::begin(int outW, int outH) {
  outW_ = std::max(1, outW);
  outH_ = std::max(1, outH);
  rootSx_ = outW_ / kCanvasW;
  rootSy_ = outH_ / kCanvasH;
  cull_ = {0, 0, static_cast<float>(outW_), static_cast<float>(outH_)};
  relaid_.reset(outW_, outH_);
}

void TreeRenderer::upload() { uploadLeft_ -= std::min(uploadLeft_, textures_.collect(uploadLeft_)); }

void TreeRenderer::end() {
  read_.clear();
  uploadLeft_ = kUploadBytesPerFrame;
  ++frame_;
  letGo();
  textures_.retire(kFreeBytesPerFrame);
  words_.endFrame();
  if (frame_ % 60 == 0) textures_.prune();
}

void TreeRenderer::release() {
  letGo();
  textures_.retireAll();
}

void TreeRenderer::letGo() {
  // Partial frames skip what the damage misses, so "not drawn lately" alone does not mean hidden:
  // what still hangs on the stage keeps its pictures.
  auto onStage = [&](const auto& ref) {
    auto o = ref.lock();
    if (!o || !stage_) return false;
    const plat::DisplayObject* p = o.get();
    while (p->parent()) p = p->parent();
    return p == stage_;
  };
  auto gone = [&](const auto& obj, std::uint64_t used) {
    return obj.expired() || (used + keepFrames_ < frame_ && !onStage(obj));
  };
  std::erase_if(bindings_, [&](const auto& kv) { return gone(kv.second.obj, kv.second.used); });
  std::erase_if(cached_, [&](auto& kv) {
    if (!gone(kv.second.obj, kv.second.used)) return false;
    if (kv.second.tex) destroyRenderTarget(r_, kv.second.tex);
    return true;
  });
  for (auto it = layers_.begin(); it != layers_.end();) {
    if (!gone(it->second.parent, it->second.used)) {
      ++it;
      continue;
    }
    for (auto& l : it->second.runs) freeLayer(l);
    it = layers_.erase(it);
  }
  std::erase_if(seen_, [&](const auto& kv) { return gone(kv.second.obj, kv.second.seenAt); });
  std::erase_if(collected_, [](const auto& kv) { return kv.second.obj.expired(); });
}

void TreeRenderer::releaseLayers() {
  for (auto& [k, c] : cached_)
    if (c.tex) destroyRenderTarget(r_, c.tex);
  cached_.clear();
  for (auto& [k, p] : layers_)
    for (auto& l : p.runs) freeLayer(l);
  layers_.clear();
}

plat::MemoryUse TreeRenderer::memory() const {
  plat::MemoryUse m;
  m.textures = textures_.bytes();
  for (const auto& [k, c] : cached_)
    if (c.tex) m.layers += textureBytes(c.w, c.h);
  for (const auto& [k, p] : layers_)
    for (const auto& l : p.runs)
      if (l.tex) m.layers += textureBytes(l.w, l.h);
  m.text = words_.bytes();
  return m;
}

void TreeRenderer::draw(const plat::Group& stage, int outW, int outH) {
  stage_ = &stage;
  begin(outW, outH);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  const plat::Transform root = rootTransform(stage, outW_, outH_);
  upload();
  prefetch(stage, root);
  if (stage.visible) visitChildren(stage, root, true);
  end();
}

bool TreeRenderer::drawAreas(const plat::Group& stage, int outW, int outH, std::vector<SDL_Rect> areas) {
  stage_ = &stage;
  begin(outW, outH);
  const plat::Transform root = rootTransform(stage, outW_, outH_);
  upload();
  prefetch(stage, root);
  if (areas.empty()) {
    // Nothing changed, but something settles: a walk that draws nothing lets layers form, and
    // what they then show differently is drawn below.
    cull_ = {-1e9f, -1e9f, 0, 0};
    if (stage.visible) visitChildren(stage, root, true);
    areas = relaid_.rects();
  }
  const bool drew = !areas.empty();
  // A layer formed or changed while drawing shows its members from a picture whose pixels may
  // round differently: its area is drawn again, with the layers as they now stand. Within a frame
  // layers change once, so the second round settles it; a third is a safeguard.
  for (int round = 0; round < 3 && !areas.empty(); ++round) {
    relaid_.reset(outW_, outH_);
    for (const SDL_Rect& a : areas) drawArea(stage, root, a);
    areas = relaid_.rects();
  }
  relaid_.reset(outW_, outH_);
  SDL_RenderSetClipRect(r_, nullptr);
  cull_ = {0, 0, static_cast<float>(outW_), static_cast<float>(outH_)};
  end();
  return drew;
}

void TreeRenderer::drawArea(const plat::Group& stage, const plat::Transform& root, const SDL_Rect& area) {
  // Where clipping a stretched copy would move its samples (SDL's software renderer rounds the
  // clipped source to whole pixels), the area is drawn on a scratch target, stretched copies
  // unclipped, and copied from there.
  SDL_Texture* dest = SDL_GetRenderTarget(r_);
  const bool beside = !exactClip_ && keepScratch();
  if (beside) SDL_SetRenderTarget(r_, scratch_);
  SDL_RenderSetClipRect(r_, &area);
  besideArea_ = beside ? &area : nullptr;
  cull_ = {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
           static_cast<float>(area.h)};
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderFillRect(r_, &area);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (stage.visible) visitChildren(stage, root, true);
  besideArea_ = nullptr;
  if (beside) {
    SDL_SetRenderTarget(r_, dest);
    SDL_RenderSetClipRect(r_, &area);
    SDL_RenderCopy(r_, scratch_, &area, &area);
  }
}

void TreeRenderer::copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_RendererFlip flip,
                        const SDL_Rect* opaque, const InkMap* ink) {
  int w = 0, h = 0;
  if (src) {
    w = src->w;
    h = src->h;
  } else {
    SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  }
  // Drawn within a pixel of its own size, a picture is copied pixel for pixel: placed on whole
  // pixels and sampled without filtering, which is sharper and costs a software renderer a third
  // less. Pictures are read at the drawn size rounded up, so half a pixel off is common (a picture
  // of odd width on a half-size output). The damage boxes' margin holds the pixel it may gain.
  const bool exact = std::abs(dst.w - w) < 1.0f && std::abs(dst.h - h) < 1.0f;
  if (exact) dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(w), static_cast<float>(h)};
  // Texture state changes are made only when needed: each one costs the renderer a flush.
  const SDL_ScaleMode scale = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
  SDL_ScaleMode hadScale = SDL_ScaleModeLinear;
  SDL_GetTextureScaleMode(tex, &hadScale);
  if (hadScale != scale) SDL_SetTextureScaleMode(tex, scale);
  // Only the part with ink is copied, where it lands in the whole copy (mirrored when flipped),
  // unless clipping the source would move the samples of a stretched copy.
  SDL_Rect inked{};
  if (ink && ink->mapped() && (exact || exactClip_)) {
    const SDL_Rect whole = src ? *src : SDL_Rect{0, 0, w, h};
    inked = ink->within(whole);
    if (inked.w <= 0 || inked.h <= 0) return;
    const float kx = dst.w / static_cast<float>(whole.w), ky = dst.h / static_cast<float>(whole.h);
    const int left = inked.x - whole.x, right = whole.x + whole.w - inked.x - inked.w;
    const int top = inked.y - whole.y, bottom = whole.y + whole.h - inked.y - inked.h;
    dst.x += static_cast<float>((flip & SDL_FLIP_HORIZONTAL) ? right : left) * kx;
    dst.y += static_cast<float>((flip & SDL_FLIP_VERTICAL) ? bottom : top) * ky;
    dst.w = static_cast<float>(inked.w) * kx;
    dst.h = static_cast<float>(inked.h) * ky;
    src = &inked;
  }
  // Drawing an area beside the target: a stretched copy is drawn whole, as in a full frame.
  if (besideArea_ && depth_ == 0 && (flip != SDL_FLIP_NONE || !exact)) {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopyExF(r_, tex, src, &dst, 0, nullptr, flip);
    SDL_RenderSetClipRect(r_, besideArea_);
    return;
  }
  // Where a picture at full alpha is opaque, a plain copy gives the pixels blending would, for
  // about half a software renderer's time: that part is copied unblended, the rest around it.
  Uint8 alphaMod = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (opaque && exact && flip == SDL_FLIP_NONE) {
    SDL_GetTextureAlphaMod(tex, &alphaMod);
    SDL_GetTextureBlendMode(tex, &mode);
  }
  const SDL_Rect whole = src ? *src : SDL_Rect{0, 0, w, h};
  SDL_Rect o{};
  if (alphaMod == 255 && mode != SDL_BLENDMODE_NONE && SDL_IntersectRect(opaque, &whole, &o)) {
    auto part = [&](int x0, int y0, int x1, int y1) {
      if (x1 <= x0 || y1 <= y0) return;
      const SDL_Rect s{x0, y0, x1 - x0, y1 - y0};
      const SDL_FRect d{dst.x + static_cast<float>(x0 - whole.x), dst.y + static_cast<float>(y0 - whole.y),
                        static_cast<float>(s.w), static_cast<float>(s.h)};
      SDL_RenderCopyF(r_, tex, &s, &d);
    };
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    part(o.x, o.y, o.x + o.w, o.y + o.h);
    SDL_SetTextureBlendMode(tex, mode);
    const int x0 = whole.x, y0 = whole.y, x1 = whole.x + whole.w, y1 = whole.y + whole.h;
    part(x0, y0, x1, o.y);                 // above
    part(x0, o.y + o.h, x1, y1);           // below
    part(x0, o.y, o.x, o.y + o.h);         // left
    part(o.x + o.w, o.y, x1, o.y + o.h);   // right
    return;
  }
  SDL_RenderCopyExF(r_, tex, src, &dst, 0, nullptr, flip);
}

bool TreeRenderer::keepScratch() {
  if (scratch_ && scratchW_ == outW_ && scratchH_ == outH_) return true;
  if (scratch_) destroyRenderTarget(r_, scratch_);
  scratch_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
  if (!scratch_) return false;
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_NONE);
  scratchW_ = outW_;
  scratchH_ = outH_;
  return true;
}

void TreeRenderer::skipFrame() {
  textures_.retire(kFreeBytesPerFrame);
  uploadLeft_ = kUploadBytesPerFrame;
  ++frame_;
}

const Texture* TreeRenderer::boundTexture(const plat::DisplayObject& o) const {
  auto it = bindings_.find(&o);
  return it == bindings_.end() || it->second.obj.expired() ? nullptr : it->second.tex.get();
}

bool TreeRenderer::settling() const {
  return std::any_of(seen_.begin(), seen_.end(),
                     [&](const auto& kv) { return kv.second.changedAt + kSettleFrames == frame_; });
}

void TreeRenderer::relaid(const plat::Bounds& localBox, const plat::Transform& t) {
  if (depth_ > 0) return;  // inside a cached picture, which is redrawn as a whole
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(localBox, t, fx, fy);
  const int x0 = static_cast<int>(std::floor(d.x)) - 2, y0 = static_cast<int>(std::floor(d.y)) - 2;
  const int x1 = static_cast<int>(std::ceil(d.x + d.w)) + 2, y1 = static_cast<int>(std::ceil(d.y + d.h)) + 2;
  relaid_.add(x0, y0, x1, y1);
}

bool TreeRenderer::preload(const plat::Group& tree, int outW, int outH, bool soon, double layerScreens) {
  begin(outW, outH);
  const plat::Transform root{rootSx_, rootSy_, 0, 0, 1};
  upload();
  std::vector<TextureCache::Request> missing;
  collect(tree, root, missing);
  if (!missing.empty()) textures_.startLoading(missing, soon);
  mayRead_ = false;
  visitChildren(tree, root, false);
  // Once every picture is bound, the tree's still pictures are drawn onto their layers, a part
  // of a screen's worth a call (on top of a page's frames): the page then comes in as a few
  // layer copies, not picture by picture. It is ready on a call that finds them all drawn, so
  // the frame that shows it draws no more.
  bool built = true;
  if (missing.empty() && tree.visible) {
    const double budget = static_cast<double>(outW_) * outH_ * layerScreens;
    ahead_ = true;
    aheadLeft_ = budget;
    aheadDone_ = true;
    visitChildren(tree, root, false);
    ahead_ = false;
    built = aheadDone_ && aheadLeft_ == budget;
    // Layers drawn ahead are drawn by the driver while this frame waits, not in the next present.
    if (aheadLeft_ < budget) flushDrawing(r_);
  }
  mayRead_ = true;
  return missing.empty() && built;
}

void TreeRenderer::visitChildren(const plat::Group& g, const plat::Transform& t, bool drawIt) {
  const auto& kids = g.children();
  const bool layered = targets_ && !inLayer_ && (ahead_ || (drawIt && mayRead_));
  if (!layered) {
    for (const auto& c : kids) visit(c, t, drawIt);
    return;
  }
  // The topmost child stays out of layers: it is the one raised over what is added beneath it
  // (the outline over new strokes), and a layer holding it would change with each addition.
  auto joins = [&](std::size_t k) { return k + 1 < kids.size() && settled(kids[k]); };
  // Children beneath a later child's opaque picture are drawn only where it leaves the area bare
  // (a page coming in over another). Where clipping moves samples, everything is drawn.
  BarePieces bare;
  std::size_t coverAt = drawIt && depth_ == 0 && exactClip_ && !ahead_ ? coveredBelow(g, t, bare) : 0;
  // Bare in several pieces, the children beneath are drawn once for each: only those outside
  // layers, whose drawing has no lasting effect, may be.
  for (std::size_t k = 0; bare.count > 1 && k < coverAt; ++k)
    if (joins(k)) coverAt = 0;
  const SDL_FRect area = cull_;
  SDL_Rect clipWas{};
  const bool clippedWas = coverAt > 0 && SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
  if (clippedWas) SDL_RenderGetClipRect(r_, &clipWas);
  auto beneath = [&](const SDL_Rect* piece) {
    if (piece) {
      cull_ = {static_cast<float>(piece->x), static_cast<float>(piece->y), static_cast<float>(piece->w),
               static_cast<float>(piece->h)};
      SDL_RenderSetClipRect(r_, piece);
    } else {
      cull_ = area;
      SDL_RenderSetClipRect(r_, clippedWas ? &clipWas : nullptr);
    }
  };
  // The children beneath are still visited where nothing of them shows (their layers and
  // pictures are kept), only drawing nothing.
  std::size_t from = 0;
  if (coverAt > 0) {
    ++coveredDraws_;
    if (bare.count == 0) {
      cull_ = {-1e9f, -1e9f, 0, 0};
    } else if (bare.count == 1) {
      beneath(&bare.rects[0]);
    } else {
      for (std::size_t p = 0; p < bare.count; ++p) {
        beneath(&bare.rects[p]);
        for (std::size_t k = 0; k < coverAt; ++k) visit(kids[k], t, drawIt);
      }
      beneath(nullptr);
      from = coverAt;
    }
  }
  std::size_t runs = 0;
  for (std::size_t i = from; i < kids.size();) {
    if (coverAt > 0 && bare.count <= 1 && i == coverAt) beneath(nullptr);
    if (!joins(i)) {
      visit(kids[i++], t, drawIt);
      continue;
    }
    std::size_t j = i + 1;
    while (j < kids.size() && joins(j)) ++j;
    if (coverAt > 0 && bare.count <= 1 && i < coverAt && j > coverAt) beneath(nullptr);  // a run that holds the cover
    if (worthLayer(g, t, i, j) && drawLayer(g, t, i, j, runs)) {
      ++runs;
    } else {
      for (std::size_t k = i; k < j; ++k) visit(kids[k], t, drawIt);
    }
    i = j;
  }
  if (auto it = layers_.find(&g); it != layers_.end())
    while (it->second.runs.size() > runs) {  // runs that are gone
      if (it->second.runs.back().tex) relaid(it->second.runs.back().rect, t);
      freeLayer(it->second.runs.back());
      it->second.runs.pop_back();
    }
}

bool TreeRenderer::opaqueBox(const plat::DisplayObject& o, const plat::Transform& t, int levels, int w, int h,
                             plat::Bounds& out) const {
  if (!o.visible || byte(t.alpha * o.alpha) != 255) return false;
  if (o.kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(o);
    if (g.cacheContent || &g == comingIn_ || levels == 0) return false;
    const plat::Transform ct = childTransform(g, t);
    bool any = false;
    for (const auto& c : g.children()) {
      plat::Bounds b;
      if (opaqueBox(*c, ct, levels - 1, w, h, b) && (!any || b.width() * b.height() > out.width() * out.height())) {
        out = b;
        any = true;
      }
    }
    return any;
  }
  const Texture* tex = o.kind == plat::Kind::Image ? boundTexture(o) : nullptr;
  if (!tex || !tex->opaque) return false;
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o.boundsInParent(), t, fx, fy);
  // Two pixels in from edges on the target: they may land on whole pixels and be filtered with
  // what lies outside. Edges at or past the target's hold nothing beyond it.
  out = {d.x <= 0 ? -1e9 : d.x + 2.0, d.y <= 0 ? -1e9 : d.y + 2.0, d.x + d.w >= w ? 1e9 : d.x + d.w - 2.0,
         d.y + d.h >= h ? 1e9 : d.y + d.h - 2.0};
  return out.right > out.left && out.bottom > out.top;
}

std::size_t TreeRenderer::coveredBelow(const plat::Group& g, const plat::Transform& t, BarePieces& bare) const {
  const auto& kids = g.children();
  const SDL_FRect& a = cull_;
  const double ax0 = a.x, ay0 = a.y, ax1 = a.x + a.w, ay1 = a.y + a.h;
  for (std::size_t k = kids.size(); k-- > 1;) {
    plat::Bounds c;
    if (!opaqueBox(*kids[k], t, 2, outW_, outH_, c)) continue;
    if (c.left >= ax1 || c.right <= ax0 || c.top >= ay1 || c.bottom <= ay0) continue;  // misses the area
    // The area in whole pixels and the cover within it rounded inwards: the pieces around it then
    // tile the rest, no pixel in two of them.
    const int x0 = static_cast<int>(std::floor(ax0)), y0 = static_cast<int>(std::floor(ay0));
    const int x1 = static_cast<int>(std::ceil(ax1)), y1 = static_cast<int>(std::ceil(ay1));
    auto inwards = [](double v, bool up, int lo, int hi) {
      return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), static_cast<double>(lo), static_cast<double>(hi)));
    };
    const int cx0 = inwards(c.left, true, x0, x1), cx1 = std::max(cx0, inwards(c.right, false, x0, x1));
    const int cy0 = inwards(c.top, true, y0, y1), cy1 = std::max(cy0, inwards(c.bottom, false, y0, y1));
    bare.count = 0;
    auto piece = [&](int px0, int py0, int px1, int py1) {
      if (px1 > px0 && py1 > py0) bare.rects[bare.count++] = {px0, py0, px1 - px0, py1 - py0};
    };
    piece(x0, y0, x1, cy0);    // above
    piece(x0, cy1, x1, y1);    // below
    piece(x0, cy0, cx0, cy1);  // left
    piece(cx1, cy0, x1, cy1);  // right
    return k;
  }
  return 0;
}

bool TreeRenderer::settled(const plat::DisplayObject::Ptr& o) {
  if (!o->visible || o->alpha <= 0) return false;
  const bool cached = o->kind == plat::Kind::Group && static_cast<const plat::Group&>(*o).cacheContent;
  if (o->kind != plat::Kind::Image && !cached) return false;
  // In the parent's own coordinates: a layer moves with its parent.
  const Look look = lookOf(*o, plat::Transform{}, 1);
  Seen& s = seen_[o.get()];
  s.seenAt = frame_;
  const bool fresh = s.obj.expired();
  if (fresh || !(s.look == look)) {
    s.obj = o;
    s.look = look;
    ++s.version;
    // What a tree not on the screen yet shows from the start counts as settled at once: an effect
    // moves the page as a whole, so it may come in from layers built ahead.
    const bool atOnce = fresh && ahead_;
    s.changedAt = atOnce ? frame_ - kSettleFrames : frame_;
    return atOnce;
  }
  return frame_ - s.changedAt >= kSettleFrames;
}

bool TreeRenderer::worthLayer(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to) const {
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
  if (area < 1.5 * outW_ * outH_) return false;
  if (premultipliedOk_) return true;
  // Without a premultiplied blend, a layer's half-transparent pixels would come out too dark:
  // pictures share one only above an opaque picture that covers the whole screen.
  return opaqueOverScreen(parent, t, from);
}

bool TreeRenderer::opaqueOverScreen(const plat::Group& parent, const plat::Transform& t, std::size_t k) const {
  const auto& o = parent.children()[k];
  auto b = bindings_.find(o.get());
  if (o->kind != plat::Kind::Image || b == bindings_.end() || !b->second.tex || !b->second.tex->opaque ||
      byte(t.alpha * o->alpha) != 255)
    return false;
  bool fx = false, fy = false;
  const SDL_FRect d = mapBox(o->boundsInParent(), t, fx, fy);
  return d.x <= 0 && d.y <= 0 && d.x + d.w >= outW_ && d.y + d.h >= outH_;
}

void TreeRenderer::freeLayer(SiblingLayer& l) {
  if (l.tex) destroyRenderTarget(r_, l.tex);
  l.tex = nullptr;
}

void TreeRenderer::drawInto(SDL_Texture* target, int w, int h, const std::function<void()>& draw) {
  // Switching targets drops the clip rectangle: the area being drawn is set again after.
  SDL_Texture* prev = SDL_GetRenderTarget(r_);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(r_) == SDL_TRUE;
  if (clipped) SDL_RenderGetClipRect(r_, &clip);
  SDL_SetRenderTarget(r_, target);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  const int keepW = outW_, keepH = outH_;
  const SDL_FRect keepCull = cull_;
  outW_ = w;
  outH_ = h;
  cull_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  ++depth_;
  draw();
  --depth_;
  outW_ = keepW;
  outH_ = keepH;
  cull_ = keepCull;
  SDL_SetRenderTarget(r_, prev);
  if (clipped) SDL_RenderSetClipRect(r_, &clip);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void TreeRenderer::copyPremultiplied(SDL_Texture* tex, const plat::Bounds& box, const plat::Transform& t,
                                     const SDL_Rect* src, const SDL_Rect* opaque) {
  bool fx = false, fy = false;
  const SDL_FRect dst = mapBox(box, t, fx, fy);
  if (!onScreen(dst, cull_)) return;
  const Uint8 a = byte(t.alpha);
  SDL_SetTextureAlphaMod(tex, a);
  // Premultiplied colour fades with the alpha too; where the renderer lacks that blend mode the
  // texture is blended plainly.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex, &mode);
  if (mode == SDL_BLENDMODE_BLEND)
    SDL_SetTextureColorMod(tex, 255, 255, 255);
  else
    SDL_SetTextureColorMod(tex, a, a, a);
  copy(tex, src, dst, flips(fx, fy), opaque);
}

bool TreeRenderer::drawLayer(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to,
                             std::size_t run) {
  const auto& kids = parent.children();
  // Over an opaque picture that fills the screen, a layer blended premultiplied (OpenGL) shows
  // exactly what its members drawn one by one would: changing it needs no redrawing.
  const bool exact = premultipliedOk_ && opaqueOverScreen(parent, t, from);
  auto changed = [&](const plat::Bounds& box) {
    if (!exact) relaid(box, t);
  };
  const double ppx = std::abs(t.sx), ppy = std::abs(t.sy);
  // The layer lives as long as its parent; a parent not held by a shared pointer (a bare root)
  // cannot be watched, so its children are drawn one by one.
  if (ppx <= 0 || ppy <= 0 || parent.weak_from_this().expired()) return false;
  std::vector<Member> now;
  for (std::size_t k = from; k < to; ++k) now.push_back({kids[k].get(), seen_[kids[k].get()].version});
  ParentLayers& P = layers_[&parent];
  if (P.parent.expired()) {
    for (auto& l : P.runs) freeLayer(l);
    P = ParentLayers{parent.weak_from_this(), {}};
  }
  P.used = frame_;
  if (P.runs.size() <= run) P.runs.resize(run + 1);
  SiblingLayer& L = P.runs[run];
  auto inside = [&](std::size_t k) {
    const plat::Bounds b = kids[k]->boundsInParent();
    return b.left >= L.rect.left && b.top >= L.rect.top && b.right <= L.rect.right && b.bottom <= L.rect.bottom;
  };
  // What is on the picture already must be the start of this run, unchanged.
  bool extend = L.tex && !L.lost && L.members.size() <= now.size() &&
                std::equal(L.members.begin(), L.members.end(), now.begin()) && std::abs(L.ppx - ppx) <= ppx * 0.01 &&
                std::abs(L.ppy - ppy) <= ppy * 0.01;
  for (std::size_t k = from + L.members.size(); extend && k < to; ++k) extend = inside(k);
  if (ahead_ && aheadLeft_ <= 0 && (!extend || L.members.size() < now.size())) {
    aheadDone_ = false;  // the next call goes on
    return true;
  }

  if (!extend) {
    if (L.tex) changed(L.rect);  // what the old picture showed is drawn otherwise now
    // The screen's area in the parent's coordinates, widened to hold every member.
    plat::Bounds r{(0 - t.tx) / t.sx, (0 - t.ty) / t.sy, (outW_ - t.tx) / t.sx, (outH_ - t.ty) / t.sy};
    r = {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
    for (std::size_t k = from; k < to; ++k) {
      const plat::Bounds b = kids[k]->boundsInParent();
      r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
    }
    const int w = static_cast<int>(std::ceil(r.width() * ppx)) + 2, h = static_cast<int>(std::ceil(r.height() * ppy)) + 2;
    if (w > kMaxCacheSide || h > kMaxCacheSide) return false;
    if (L.tex && (L.w != w || L.h != h)) {
      destroyRenderTarget(r_, L.tex);
      L.tex = nullptr;
    }
    if (!L.tex) L.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!L.tex) return false;
    if (SDL_SetTextureBlendMode(L.tex, premultiplied_) != 0) SDL_SetTextureBlendMode(L.tex, SDL_BLENDMODE_BLEND);
    L = SiblingLayer{{}, L.tex, w, h, ppx, ppy, r, false};
    changed(L.rect);
    drawInto(L.tex, w, h, [&] {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
      SDL_RenderClear(r_);
    });
    ++layerRedraws_;
  } else if (L.members.size() < now.size()) {
    ++layerAppends_;
  }
  // Ahead of showing, members are drawn within the call's budget; the rest on later calls.
  std::size_t end = to;
  if (ahead_) {
    for (end = from + L.members.size(); end < to && aheadLeft_ > 0; ++end) {
      const plat::Bounds b = kids[end]->boundsInParent();
      aheadLeft_ -= std::min(b.width() * ppx, static_cast<double>(L.w)) * std::min(b.height() * ppy, static_cast<double>(L.h));
    }
    if (end < to) aheadDone_ = false;
  }
  if (L.members.size() < end - from) {
    const plat::Transform inner{ppx, ppy, 1 - L.rect.left * ppx, 1 - L.rect.top * ppy, 1};
    for (std::size_t k = from + L.members.size(); k < end; ++k) {
      const plat::Bounds b = kids[k]->boundsInParent();
      changed(b);
      const bool none = L.ink.right < L.ink.left;
      L.ink = {none ? b.left : std::min(L.ink.left, b.left), none ? b.top : std::min(L.ink.top, b.top),
               none ? b.right : std::max(L.ink.right, b.right), none ? b.bottom : std::max(L.ink.bottom, b.bottom)};
    }
    drawInto(L.tex, L.w, L.h, [&] {
      inLayer_ = true;
      for (std::size_t k = from + L.members.size(); k < end; ++k) {
        visit(kids[k], inner, true);
        noteOpaque(L, *kids[k], inner);
        if (auto c = cached_.find(kids[k].get()); c != cached_.end()) {  // its own picture is not needed now
          if (c->second.tex) destroyRenderTarget(r_, c->second.tex);
          cached_.erase(c);
        }
      }
      inLayer_ = false;
    });
    L.members.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(end - from));
  }
  if (ahead_) return true;  // nothing is on the screen yet
  // Only the part its members drew is copied, with two pixels to spare for filtering: blending
  // the transparent rest changes no pixel, and a layer of a few small pictures costs their size.
  const double left = L.rect.left - 1 / ppx, top = L.rect.top - 1 / ppy;
  auto pixel = [](double at, int most) { return std::clamp(static_cast<int>(at), 0, most); };
  const int x0 = pixel(std::floor((L.ink.left - left) * ppx) - 2, L.w), x1 = pixel(std::ceil((L.ink.right - left) * ppx) + 2, L.w);
  const int y0 = pixel(std::floor((L.ink.top - top) * ppy) - 2, L.h), y1 = pixel(std::ceil((L.ink.bottom - top) * ppy) + 2, L.h);
  if (x1 <= x0 || y1 <= y0) return true;
  const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
  copyPremultiplied(L.tex, {left + x0 / ppx, top + y0 / ppy, left + x1 / ppx, top + y1 / ppy}, t, &src, &L.opaque);
  return true;
}

void TreeRenderer::noteOpaque(SiblingLayer& L, const plat::DisplayObject& o, const plat::Transform& inner) const {
  plat::Bounds b;
  if (!opaqueBox(o, inner, 0, L.w, L.h, b)) return;
  const int x0 = static_cast<int>(std::ceil(std::max(b.left, 0.0))), y0 = static_cast<int>(std::ceil(std::max(b.top, 0.0)));
  const int x1 = static_cast<int>(std::floor(std::min(b.right, static_cast<double>(L.w))));
  const int y1 = static_cast<int>(std::floor(std::min(b.bottom, static_cast<double>(L.h))));
  if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) > L.opaque.w * L.opaque.h) L.opaque = {x0, y0, x1 - x0, y1 - y0};
}

bool TreeRenderer::pictureOf(const plat::DisplayObject& o, const plat::Transform& t, PictureRequest& out) const {
  return render::pictureOf(o, t, rootSx_, rootSy_, out);
}

bool TreeRenderer::needsLoad(const Binding& b, const PictureRequest& want) {
  if (b.obj.expired() || b.file != want.file) return true;
  if (!b.tex) return b.wantW == 0;  // a failed read is not retried every frame
  // Re-upload only when the object grew well past its texture (and the file has more pixels).
  return (want.w > b.wantW * 13 / 10 || want.h > b.wantH * 13 / 10) &&
         (b.tex->w < b.tex->fileW || b.tex->h < b.tex->fileH);
}

const Texture* TreeRenderer::bind(const plat::DisplayObject::Ptr& o, const PictureRequest& want) {
  if (!mayRead_) {
    // Preloading: take only what the workers have finished; never wait for a file.
    auto it = bindings_.find(o.get());
    if (it != bindings_.end() && !needsLoad(it->second, want)) {
      it->second.used = frame_;
      return it->second.tex.get();
    }
    TextureRef t = textures_.peek(want.file, want.w, want.h);
    if (!t) return nullptr;
    bindings_[o.get()] = Binding{o, want.file, want.w, want.h, t, frame_};
    return t.get();
  }
  Binding& b = bindings_[o.get()];
  b.used = frame_;
  if (needsLoad(b, want)) {
    const bool fresh = b.obj.expired() || b.file != want.file;
    b.obj = o;
    b.file = want.file;
    b.wantW = std::max(want.w, fresh ? 0 : b.wantW);
    b.wantH = std::max(want.h, fresh ? 0 : b.wantH);
    b.tex = textures_.get(want.file, b.wantW, b.wantH);
    if (!b.tex && reported_.insert(want.file).second) plat::log("renderer: cannot read picture " + want.file);
    if (b.tex && o->kind == plat::Kind::Image && static_cast<const plat::Image&>(*o).recurring)
      recurring_[b.file] = b.tex;
  }
  return b.tex.get();
}

void TreeRenderer::collect(const plat::Group& g, const plat::Transform& t, std::vector<TextureCache::Request>& out) {
  for (const auto& c : g.children()) {
    if (c->kind == plat::Kind::Group) {
      const auto& child = static_cast<const plat::Group&>(*c);
      // Skipped: a tree coming in, which is read ahead, and finished content that is looked
      // through once per change rather than every frame (thousands of strokes), once it lacks
      // no picture.
      if (&child == comingIn_) continue;
      if (child.cacheContent) {
        auto it = collected_.find(&child);
        if (it != collected_.end() && !it->second.obj.expired() && it->second.revision == child.revision()) continue;
      }
      const std::size_t before = out.size();
      collect(child, childTransform(child, t), out);
      if (child.cacheContent && out.size() == before) collected_[&child] = {c, child.revision()};
      continue;
    }
    PictureRequest want;
    if (!pictureOf(*c, t, want)) continue;
    auto it = bindings_.find(c.get());
    if (it == bindings_.end() || needsLoad(it->second, want)) out.push_back(std::move(want));
  }
}

void TreeRenderer::prefetch(const plat::Group& tree, const plat::Transform& t) {
  std::vector<TextureCache::Request> missing;
  collect(tree, t, missing);
  if (!missing.empty()) read_ = textures_.prefetch(missing);  // held till end(): the draw binds them
}

void TreeRenderer::visit(const plat::DisplayObject::Ptr& op, const plat::Transform& t, bool drawIt) {
  const plat::DisplayObject& o = *op;
  drawIt = drawIt && o.visible;
  const double a = t.alpha * o.alpha;
  if (a <= 0) drawIt = false;

  if (o.kind == plat::Kind::Group) {
    const auto& g = static_cast<const plat::Group&>(o);
    const plat::Transform ct = childTransform(g, t);
    // Building layers ahead: what is drawn as a picture of its own or not at all has none.
    if (ahead_ && !inLayer_ && (g.cacheContent || !g.visible || g.alpha <= 0)) return;
    const bool mayRead = mayRead_;
    if (&g == comingIn_) mayRead_ = false;  // bound from what is read; never waited for
    // What is drawn without its pictures is not kept in a picture of its own.
    if (!(drawIt && mayRead_ && g.cacheContent && targets_ && !inLayer_ && drawCached(g, op, ct)))
      visitChildren(g, ct, drawIt);
    mayRead_ = mayRead;
    return;
  }

  bool fx = false, fy = false;
  const SDL_FRect dst = o.kind == plat::Kind::Line ? SDL_FRect{} : mapBox(o.boundsInParent(), t, fx, fy);
  fx = fx != (o.xScale < 0);
  fy = fy != (o.yScale < 0);
  PictureRequest want;
  const Texture* tex = pictureOf(o, t, want) ? bind(op, want) : nullptr;
  // A picture still being read (a page coming in) shows nothing yet; one that cannot be read, a
  // placeholder.
  const bool unread = !tex && !mayRead_;

  switch (o.kind) {
    case plat::Kind::Image: {
      const auto& im = static_cast<const plat::Image&>(o);
      if (drawIt && onScreen(dst, cull_)) {
        if (tex)
          drawImage(im, tex, dst, fx, fy, a);
        else if (!unread)
          drawPlaceholder(im.assetPath, dst, a);
      }
      break;
    }
    case plat::Kind::Sprite: {
      const auto& sp = static_cast<const plat::Sprite&>(o);
      if (drawIt && onScreen(dst, cull_)) {
        if (tex && sp.currentFrame())
          drawSprite(sp, tex, dst, fx, fy, a);
        else if (!unread)
          drawPlaceholder(sp.sheet ? sp.sheet->assetPath : std::string("sprite"), dst, a);
      }
      break;
    }
    case plat::Kind::Text:
      if (drawIt && onScreen(dst, cull_))
        drawText(static_cast<const plat::Text&>(o), t, dst, fx, fy, a);
      break;
    case plat::Kind::Rect:
      if (drawIt && onScreen(dst, cull_)) drawRect(static_cast<const plat::Rect&>(o).fill, dst, a);
      break;
    case plat::Kind::Circle:
      if (drawIt && onScreen(dst, cull_)) drawEllipse(static_cast<const plat::Circle&>(o).fill, dst, a);
      break;
    case plat::Kind::Line:
      if (drawIt) drawLine(static_cast<const plat::Line&>(o), t, a);
      break;
    case plat::Kind::Group:
      break;
  }
}

void TreeRenderer::drawImage(const plat::Image&, const Texture* tex, const SDL_FRect& dst, bool fx, bool fy, double a) {
  // Opaque pictures at full alpha (most backgrounds) need no blending, which is much cheaper.
  const SDL_BlendMode blend = tex->opaque && byte(a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  SDL_BlendMode hadBlend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(tex->tex, &hadBlend);
  if (hadBlend != blend) SDL_SetTextureBlendMode(tex->tex, blend);
  SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->tex, byte(a));
  copy(tex->tex, nullptr, dst, flips(fx, fy), nullptr, &tex->ink);
}

void TreeRenderer::drawSprite(const plat::Sprite& sp, const Texture* tex, const SDL_FRect& dst, bool fx, bool fy, double a) {
  const plat::Frame& f = *sp.currentFrame();
  const double cw = sp.sheet->sheetContentWidth > 0 ? sp.sheet->sheetContentWidth : tex->fileW;
  const double ch = sp.sheet->sheetContentHeight > 0 ? sp.sheet->sheetContentHeight : tex->fileH;
  const double kx = tex->w / cw, ky = tex->h / ch;
  // The region in texture pixels, rounded inwards so no neighbouring frame bleeds in.
  const int sx0 = static_cast<int>(std::ceil(f.x * kx - 1e-6)), sy0 = static_cast<int>(std::ceil(f.y * ky - 1e-6));
  const int sx1 = static_cast<int>(std::floor((f.x + f.width) * kx + 1e-6));
  const int sy1 = static_cast<int>(std::floor((f.y + f.height) * ky + 1e-6));
  if (sx1 <= sx0 || sy1 <= sy0) return;
  const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
  const SDL_FRect d = frameRegion(f, dst, fx, fy);
  if (!onScreen(d, cull_)) return;
  SDL_SetTextureColorMod(tex->tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex->tex, byte(a));
  copy(tex->tex, &src, d, flips(fx, fy), nullptr, &tex->ink);
}

void TreeRenderer::drawText(const plat::Text& tx, const plat::Transform& t, const SDL_FRect& dst, bool fx, bool fy, double a) {
  // Rasterised at the parent's pixel scale (at least the canvas scale); the object's own scale
  // stretches the cached word, so popping words cost no new rasterising.
  const double scale = std::max(std::abs(t.sy), rootSy_);
  const int px = static_cast<int>(std::lround(tx.fontSize() * scale));
  SDL_Texture* tex = words_.get(tx.text(), px);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, byte(tx.color.r), byte(tx.color.g), byte(tx.color.b));
  SDL_SetTextureAlphaMod(tex, byte(a));
  copy(tex, nullptr, dst, flips(fx, fy));
}

void TreeRenderer::drawRect(const plat::Color& c, const SDL_FRect& dst, double a) {
  const SDL_Color k = sdlColor(c, a);
  SDL_SetRenderDrawColor(r_, k.r, k.g, k.b, k.a);
  SDL_RenderFillRectF(r_, &dst);
}

void TreeRenderer::drawLine(const plat::Line& ln, const plat::Transform& t, double a) {
  const Stroke s = strokeOf(ln, t);
  const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  if (len <= 0) return;
  const double half = s.half;
  const SDL_FRect box{static_cast<float>(std::min(s.x1, s.x2) - half), static_cast<float>(std::min(s.y1, s.y2) - half),
                      static_cast<float>(std::abs(s.x2 - s.x1) + 2 * half),
                      static_cast<float>(std::abs(s.y2 - s.y1) + 2 * half)};
  if (!onScreen(box, cull_)) return;
  const double nx = -(s.y2 - s.y1) / len * half, ny = (s.x2 - s.x1) / len * half;
  const SDL_Color k = sdlColor(ln.stroke, a);
  auto v = [&](double x, double y) { return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, k, {0, 0}}; };
  const SDL_Vertex quad[4] = {v(s.x1 + nx, s.y1 + ny), v(s.x2 + nx, s.y2 + ny), v(s.x2 - nx, s.y2 - ny),
                              v(s.x1 - nx, s.y1 - ny)};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, nullptr, quad, 4, idx, 6);
}

void TreeRenderer::drawEllipse(const plat::Color& c, const SDL_FRect& box, double a) {
  const double rx = box.w / 2.0, ry = box.h / 2.0, cx = box.x + rx, cy = box.y + ry;
  const int n = std::clamp(static_cast<int>(std::sqrt(std::max(rx, ry)) * 6), 12, 128);
  const SDL_Color k = sdlColor(c, a);
  verts_.clear();
  indices_.clear();
  verts_.push_back({{static_cast<float>(cx), static_cast<float>(cy)}, k, {0, 0}});
  for (int i = 0; i < n; ++i) {
    const double ang = 2 * M_PI * i / n;
    verts_.push_back({{static_cast<float>(cx + rx * std::cos(ang)), static_cast<float>(cy + ry * std::sin(ang))}, k, {0, 0}});
    indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
  }
  SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void TreeRenderer::drawPlaceholder(const std::string& what, const SDL_FRect& dst, double a) {
  if (reported_.insert("placeholder:" + what).second)
    plat::log("renderer: no picture for \"" + what + "\"; drawing a placeholder");
  drawRect(plat::Color{1, 0, 1}, dst, a * 0.6);
  SDL_SetRenderDrawColor(r_, 60, 0, 60, byte(a));
  SDL_RenderDrawRectF(r_, &dst);
  SDL_RenderDrawLineF(r_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
  SDL_RenderDrawLineF(r_, dst.x + dst.w, dst.y, dst.x, dst.y + dst.h);
}

bool TreeRenderer::drawCached(const plat::Group& g, const plat::DisplayObject::Ptr& self, const plat::Transform& ct) {
  if (g.numChildren() == 0) return true;
  const plat::Bounds cb = g.contentBounds();
  const double ppx = std::abs(ct.sx), ppy = std::abs(ct.sy);
  const int w = static_cast<int>(std::ceil(cb.width() * ppx)) + 2, h = static_cast<int>(std::ceil(cb.height() * ppy)) + 2;
  if (w > kMaxCacheSide || h > kMaxCacheSide || ppx <= 0 || ppy <= 0) return false;

  CachedGroup& c = cached_[&g];
  c.used = frame_;
  const bool stale = c.obj.expired() || !c.tex || c.lost || c.revision != g.revision() || c.w != w || c.h != h ||
                     std::abs(c.ppx - ppx) > ppx * 0.01 || std::abs(c.ppy - ppy) > ppy * 0.01;
  if (stale) {
    if (c.tex && (c.w != w || c.h != h)) {
      destroyRenderTarget(r_, c.tex);
      c.tex = nullptr;
    }
    if (!c.tex) {
      c.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (!c.tex) return false;
    }
    // Children drawn at the same pixel scale as on screen, offset into the texture; full alpha
    // (the group's alpha applies when the picture is drawn).
    const plat::Transform inner{ppx, ppy, 1 - cb.left * ppx, 1 - cb.top * ppy, 1};
    drawInto(c.tex, w, h, [&] {
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
      SDL_RenderClear(r_);
      SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
      visitChildren(g, inner, true);
    });
    c.obj = self;
    c.revision = g.revision();
    c.lost = false;
    c.w = w;
    c.h = h;
    c.ppx = ppx;
    c.ppy = ppy;
    // The texture holds premultiplied colour; draw it so, where the renderer can.
    if (SDL_SetTextureBlendMode(c.tex, premultiplied_) != 0) SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
  }
  const plat::Bounds box{cb.left - 1 / ppx, cb.top - 1 / ppy, cb.left - 1 / ppx + w / ppx, cb.top - 1 / ppy + h / ppy};
  copyPremultiplied(c.tex, box, ct);
  return true;
}

}  // namespace render
