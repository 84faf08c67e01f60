#include "render/tree/tree_renderer.h"

#include "render/tree/art_area.h"
#include "render/tree/render_target.h"
#include "render/tree/tree_geometry.h"

#include <algorithm>
#include <cstddef>

namespace render {
namespace {

constexpr std::size_t kFreeBytesPerFrame = 16u << 20;  // about 3.5 ms with one software GL thread

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, const plat::Assets&, TtfFont& font, TextureCache readAhead)
    : textures_(std::move(readAhead)),
      target_(renderer),
      painter_(target_, font),
      bindings_(textures_),
      fetch_(textures_, bindings_),
      cover_(bindings_),
      groups_(target_),
      areas_(target_),
      layers_(target_, still_, cover_, groups_, areas_,
              [this](const plat::DisplayObject::Ptr& o, const plat::Transform& t, const Walk& w) { visit(o, t, w); }) {
  textures_.attach(renderer);
}

TreeRenderer::~TreeRenderer() = default;

TreeRenderer::Stats TreeRenderer::stats() const {
  return {textures_.live(),          bindings_.size(),  painter_.words().size(), painter_.words().rasterised(),
          layers_.redraws(),         layers_.appends(), textures_.reads(),       coveredDraws_};
}

void TreeRenderer::targetsLost() {
  groups_.targetsLost();
  layers_.targetsLost();
}

void TreeRenderer::begin(int outW, int outH, const plat::Group* stage) {
  target_.begin(outW, outH);
  if (stage) target_.setShown(artArea(*stage, outW, outH));
  areas_.begin();
}

void TreeRenderer::end() {
  fetch_.endFrame();
  lives_.nextFrame();
  letGo();
  textures_.retire(kFreeBytesPerFrame);
  painter_.endFrame();
  if (lives_.frame() % 60 == 0) textures_.prune();
}

void TreeRenderer::release() {
  letGo();
  textures_.retireAll();
}

void TreeRenderer::letGo() {
  bindings_.letGo(lives_);
  groups_.letGo(lives_);
  layers_.letGo(lives_);
  still_.letGo(lives_);
  fetch_.letGo();
}

void TreeRenderer::releaseLayers() {
  groups_.releaseAll();
  layers_.releaseAll();
}

plat::MemoryUse TreeRenderer::memory() const {
  plat::MemoryUse m;
  m.textures = textures_.bytes();
  m.layers = groups_.bytes() + layers_.bytes();
  m.text = painter_.words().bytes();
  return m;
}

void TreeRenderer::draw(const plat::Group& stage, int outW, int outH) {
  SDL_Renderer* r = target_.renderer();
  lives_.setStage(&stage);
  begin(outW, outH, &stage);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const plat::Transform root = rootTransform(stage, target_.w(), target_.h());
  fetch_.upload();
  fetch_.prefetch(stage, root, {target_.rootSx(), target_.rootSy(), comingIn_});
  if (stage.visible) visitChildren(stage, root, Walk{});
  // The frame goes over what was drawn beyond the art (cheaper than clipping every copy, and a
  // clipped stretched copy would sample differently on some renderers).
  paintOutside(r, target_.fit(), target_.shown());
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  end();
}

bool TreeRenderer::drawAreas(const plat::Group& stage, int outW, int outH, std::vector<SDL_Rect> areas) {
  lives_.setStage(&stage);
  begin(outW, outH, &stage);
  const plat::Transform root = rootTransform(stage, target_.w(), target_.h());
  fetch_.upload();
  fetch_.prefetch(stage, root, {target_.rootSx(), target_.rootSy(), comingIn_});
  const bool drew = areas_.draw(std::move(areas), target_.shown(), [&] {
    if (stage.visible) visitChildren(stage, root, Walk{});
  });
  end();
  return drew;
}

void TreeRenderer::skipFrame() {
  textures_.retire(kFreeBytesPerFrame);
  fetch_.endFrame();
  lives_.nextFrame();
}

SDL_Rect TreeRenderer::artArea(const plat::Group& stage, int outW, int outH) const {
  return render::artArea(stage, fitCanvas(outW, outH), cover_, comingIn_);
}

const Texture* TreeRenderer::boundTexture(const plat::DisplayObject& o) const { return bindings_.bound(o); }

bool TreeRenderer::settling() const { return still_.settling(lives_.frame()); }

bool TreeRenderer::preload(const plat::Group& tree, int outW, int outH, bool soon, double layerScreens) {
  begin(outW, outH);
  const plat::Transform root = target_.fit().transform();
  fetch_.upload();
  const bool read = fetch_.startLoading(tree, root, {target_.rootSx(), target_.rootSy(), comingIn_}, soon);
  visitChildren(tree, root, Walk{false, false, false, nullptr});
  // Once every picture is bound, the tree's still pictures are drawn onto their layers, a part
  // of a screen's worth a call (on top of a page's frames): the page then comes in as a few
  // layer copies, not picture by picture. It is ready on a call that finds them all drawn, so
  // the frame that shows it draws no more.
  bool built = true;
  if (read && tree.visible) {
    const double budget = target_.shownPixels() * layerScreens;
    LayerBudget ahead{budget, true};
    visitChildren(tree, root, Walk{false, false, false, &ahead});
    built = ahead.done && ahead.pixels == budget;
    // Layers drawn ahead are drawn by the driver while this frame waits, not in the next present.
    if (ahead.pixels < budget) flushDrawing(target_.renderer());
  }
  return read && built;
}

void TreeRenderer::visitChildren(const plat::Group& g, const plat::Transform& t, const Walk& walk) {
  const auto& kids = g.children();
  const bool layered = target_.drawsIntoTextures() && !walk.inLayer && (walk.ahead || (walk.draw && walk.mayRead));
  if (!layered) {
    for (const auto& c : kids) visit(c, t, walk);
    return;
  }
  // The topmost child stays out of layers: it is the one raised over what is added beneath it
  // (the outline over new strokes), and a layer holding it would change with each addition.
  auto joins = [&](std::size_t k) {
    return k + 1 < kids.size() && still_.settled(kids[k], lives_.frame(), walk.ahead != nullptr);
  };
  // Children beneath a later child's opaque picture are drawn only where it leaves the area bare
  // (a page coming in over another). Where clipping moves samples, everything is drawn.
  OpaqueCover::BarePieces bare;
  std::size_t coverAt = walk.draw && target_.onOutput() && target_.exactClip() && !walk.ahead
                            ? cover_.coveredBelow(g, t, target_, comingIn_, bare)
                            : 0;
  // Bare in several pieces, the children beneath are drawn once for each: only those outside
  // layers, whose drawing has no lasting effect, may be.
  for (std::size_t k = 0; bare.count > 1 && k < coverAt; ++k)
    if (joins(k)) coverAt = 0;
  // The children beneath are still visited where nothing of them shows (their layers and
  // pictures are kept), only drawing nothing.
  BareClip clip(target_, coverAt > 0);
  std::size_t from = 0;
  if (coverAt > 0) {
    ++coveredDraws_;
    if (bare.count == 0) {
      target_.setNoArea();
    } else if (bare.count == 1) {
      clip.narrow(bare.rects[0]);
    } else {
      for (std::size_t p = 0; p < bare.count; ++p) {
        clip.narrow(bare.rects[p]);
        for (std::size_t k = 0; k < coverAt; ++k) visit(kids[k], t, walk);
      }
      clip.restore();
      from = coverAt;
    }
  }
  std::size_t runs = 0;
  for (std::size_t i = from; i < kids.size();) {
    if (coverAt > 0 && bare.count <= 1 && i == coverAt) clip.restore();
    if (!joins(i)) {
      visit(kids[i++], t, walk);
      continue;
    }
    std::size_t j = i + 1;
    while (j < kids.size() && joins(j)) ++j;
    if (coverAt > 0 && bare.count <= 1 && i < coverAt && j > coverAt) clip.restore();  // a run that holds the cover
    if (layers_.worth(g, t, i, j) && layers_.draw(g, t, i, j, runs, walk, lives_.frame())) {
      ++runs;
    } else {
      for (std::size_t k = i; k < j; ++k) visit(kids[k], t, walk);
    }
    i = j;
  }
  layers_.trim(g, t, runs);
}

void TreeRenderer::visit(const plat::DisplayObject::Ptr& op, const plat::Transform& t, Walk walk) {
  const plat::DisplayObject& o = *op;
  walk.draw = walk.draw && o.visible;
  const double a = t.alpha * o.alpha;
  if (a <= 0) walk.draw = false;
  if (o.kind != plat::Kind::Group) {
    drawObject(op, t, walk, a);
    return;
  }
  const auto& g = static_cast<const plat::Group&>(o);
  const plat::Transform ct = childTransform(g, t);
  // Building layers ahead: what is drawn as a picture of its own or not at all has none.
  if (walk.ahead && !walk.inLayer && (g.cacheContent || !g.visible || g.alpha <= 0)) return;
  if (&g == comingIn_) walk.mayRead = false;  // bound from what is read; never waited for
  // What is drawn without its pictures is not kept in a picture of its own.
  const bool own = walk.draw && walk.mayRead && g.cacheContent && target_.drawsIntoTextures() && !walk.inLayer;
  if (!(own && groups_.draw(g, op, ct, lives_.frame(), [&](const plat::Transform& inner) { visitChildren(g, inner, walk); })))
    visitChildren(g, ct, walk);
}

void TreeRenderer::drawObject(const plat::DisplayObject::Ptr& op, const plat::Transform& t, const Walk& walk, double a) {
  const plat::DisplayObject& o = *op;
  bool fx = false, fy = false;
  const SDL_FRect dst = o.kind == plat::Kind::Line ? SDL_FRect{} : mapBox(o.boundsInParent(), t, fx, fy);
  fx = fx != (o.xScale < 0);
  fy = fy != (o.yScale < 0);
  PictureRequest want;
  const Texture* tex = pictureOf(o, t, target_.rootSx(), target_.rootSy(), want)
                           ? bindings_.bind(op, want, walk.mayRead, lives_.frame())
                           : nullptr;
  // A picture still being read (a page coming in) shows nothing yet; one that cannot be read, a
  // placeholder.
  const bool unread = !tex && !walk.mayRead;
  if (!walk.draw) return;
  if (o.kind == plat::Kind::Line) {
    painter_.line(static_cast<const plat::Line&>(o), t, a);
    return;
  }
  if (!target_.meetsArea(dst)) return;
  switch (o.kind) {
    case plat::Kind::Image:
      if (tex)
        painter_.image(tex, dst, fx, fy, a);
      else if (!unread)
        painter_.placeholder(static_cast<const plat::Image&>(o).assetPath, dst, a);
      break;
    case plat::Kind::Sprite: {
      const auto& sp = static_cast<const plat::Sprite&>(o);
      if (tex && sp.currentFrame())
        painter_.sprite(sp, tex, dst, fx, fy, a);
      else if (!unread)
        painter_.placeholder(sp.sheet ? sp.sheet->assetPath : std::string("sprite"), dst, a);
      break;
    }
    case plat::Kind::Text:
      painter_.text(static_cast<const plat::Text&>(o), t, dst, fx, fy, a);
      break;
    case plat::Kind::Rect:
      painter_.rect(static_cast<const plat::Rect&>(o).fill, dst, a);
      break;
    case plat::Kind::Circle:
      painter_.ellipse(static_cast<const plat::Circle&>(o).fill, dst, a);
      break;
    case plat::Kind::Group:
    case plat::Kind::Line:
      break;
  }
}

}  // namespace render
