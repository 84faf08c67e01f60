#pragma once
// Draws the engine's display tree with an SDL_Renderer: the 2048 x 1536 canvas stretched over the
// whole output (aspect not kept). Pictures are uploaded at the size they are drawn on this output
// and shared by file; words are rasterised once at the output's pixel scale.
#include "render/tree/damage_areas.h"
#include "render/tree/object_look.h"
#include "render/pictures/picture_request.h"
#include "render/text/text_cache.h"
#include "render/pictures/texture_cache.h"
#include "render/text/ttf_font.h"
#include "platform/display/object.h"
#include "platform/display/shapes.h"
#include "platform/system/memory_use.h"
#include "platform/system/assets.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class TreeRenderer {
 public:
  // `readAhead`: pictures already being read for the first frame, before the renderer existed.
  TreeRenderer(SDL_Renderer* renderer, const plat::Assets& assets, TtfFont& font, TextureCache readAhead = TextureCache());
  ~TreeRenderer();
  TreeRenderer(const TreeRenderer&) = delete;
  TreeRenderer& operator=(const TreeRenderer&) = delete;

  // Clears the current render target and draws the whole tree onto its outW x outH pixels.
  void draw(const plat::Group& stage, int outW, int outH);
  // Draws the tree again inside `areas` of the current target only (clipped to them, skipping
  // what misses them) and leaves its other pixels as they are. Where a sibling layer formed,
  // grew or went meanwhile, its area is drawn again too, so the target ends as draw() leaves it.
  // With no areas, only what layers settling this frame change is drawn. Returns whether any
  // pixel was drawn.
  bool drawAreas(const plat::Group& stage, int outW, int outH, std::vector<SDL_Rect> areas);
  // Whether an object joins a layer in this frame: the frame is drawn differently even when the
  // tree did not change.
  bool settling() const;
  // Whether the next frame has pictures to upload, which make it cost more than drawing alone.
  bool uploadsWaiting() const { return textures_.uploadsWaiting(); }
  // A frame with nothing to draw: still objects keep settling as they would with drawing.
  void skipFrame();
  // Loads the pictures of a tree that is not on the stage yet (a preloaded scene) on worker
  // threads, so that its first frame on screen costs no file reading. Returns at once; call it
  // again on later frames to bind what has been read. Draws nothing. True once every picture the
  // tree needs is bound and its still pictures are drawn onto their layers, `layerScreens` of the
  // output's pixels a call. `soon`: the pictures are waited for (a page turn or the first frame),
  // so more workers read them.
  bool preload(const plat::Group& tree, int outW, int outH, bool soon = false, double layerScreens = 0.5);
  // A tree on the stage whose pictures are still being read (a page turn waiting at its start,
  // off the screen): draws show it from what is read so far and never wait for it. nullptr: none.
  void setComingIn(const plat::Group* tree) { comingIn_ = tree; }

  // The picture an image or sprite was last drawn from; nullptr when none.
  const Texture* boundTexture(const plat::DisplayObject& o) const;

  // The renderer lost its target textures (device reset): cached groups are drawn afresh.
  void targetsLost();

  struct Stats {
    std::size_t textures = 0;   // picture textures alive
    std::size_t bindings = 0;   // display objects holding a picture
    std::size_t words = 0;      // rasterised words kept
    std::uint64_t rasterised = 0;
    std::uint64_t layerRedraws = 0;  // sibling layers drawn afresh
    std::uint64_t layerAppends = 0;  // sibling layers extended by newly settled groups only
    std::uint64_t pictureReads = 0;  // picture files read and scaled
    std::uint64_t coveredDraws = 0;  // groups whose lower children were drawn only where not covered
  };
  Stats stats() const;
  // Bytes held now: picture textures, layer pictures (cached groups, sibling layers), words.
  plat::MemoryUse memory() const;
  // Frees every layer picture and cached group (a capture's, once it is read back).
  void releaseLayers();
  // Drops what objects not drawn nor preloaded lately hold (a hidden scene's pictures and layers)
  // and what dead objects held. Each draw does it, freeing a few megabytes of pictures a frame;
  // called between draws (to account), it frees all of them. Pictures of recurring images stay.
  void release();
  // Draws an object may miss before its pictures go (default: a little over the desktop loop's
  // preload interval). A renderer that draws only now and then (captures) keeps just the last.
  void setKeepFrames(std::uint64_t frames) { keepFrames_ = frames; }

 private:
  struct Binding {
    std::weak_ptr<const plat::DisplayObject> obj;
    std::string file;
    int wantW = 0, wantH = 0;
    TextureRef tex;
    std::uint64_t used = 0;  // frame it was last drawn or preloaded
  };
  struct CachedGroup {
    std::weak_ptr<const plat::DisplayObject> obj;
    SDL_Texture* tex = nullptr;
    unsigned revision = 0;
    bool lost = false;
    int w = 0, h = 0;
    double ppx = 0, ppy = 0;
    std::uint64_t used = 0;
  };

  // Consecutive siblings that have not changed for a while (a page's still scenery, finished
  // strokes) share one layer picture: drawn once, then copied each frame. Siblings settling at
  // its end are drawn onto it without redrawing the others, so the cost stays flat however many
  // there are. Pictures and cached groups take part; anything else ends a run.
  struct Member {
    const plat::DisplayObject* obj;
    std::uint64_t version;
    bool operator==(const Member&) const = default;
  };
  struct SiblingLayer {
    std::vector<Member> members;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    double ppx = 0, ppy = 0;
    plat::Bounds rect;  // parent-local area the picture covers
    bool lost = false;
    // Parent-local box of what its members drew (the rest is transparent, and is not copied).
    plat::Bounds ink{1, 1, 0, 0};
    SDL_Rect opaque{};  // pixels of the picture an opaque member fills (the largest one)
  };
  struct ParentLayers {
    std::weak_ptr<const plat::DisplayObject> parent;
    std::vector<SiblingLayer> runs;  // in the order the runs stand among the children
    std::uint64_t used = 0;
  };
  struct Seen {
    std::weak_ptr<const plat::DisplayObject> obj;
    Look look;                      // in its parent's coordinates
    std::uint64_t version = 0;      // counts its changes
    std::uint64_t changedAt = 0;    // frame of the last change
    std::uint64_t seenAt = 0;
  };
  // The box of a w x h target (the output, or a layer) that an opaque picture surely fills when
  // `o` is drawn there: an opaque image at full alpha, or the largest one in a group at full alpha
  // (down `levels` groups).
  bool opaqueBox(const plat::DisplayObject& o, const plat::Transform& t, int levels, int w, int h,
                 plat::Bounds& out) const;
  // The last child of `g` whose opaque picture meets the area being drawn, so the children before
  // it need drawing only where it leaves the area bare: up to four rectangles of whole pixels that
  // tile the rest (`bare`; none when it covers all); 0 if there is none.
  struct BarePieces {
    std::array<SDL_Rect, 4> rects{};
    std::size_t count = 0;
  };
  std::size_t coveredBelow(const plat::Group& g, const plat::Transform& t, BarePieces& bare) const;
  // Whether the object may join a layer: a visible picture or cached group unchanged for a while.
  bool settled(const plat::DisplayObject::Ptr& o);
  // Whether child k is an opaque picture at full alpha covering the whole output.
  bool opaqueOverScreen(const plat::Group& parent, const plat::Transform& t, std::size_t k) const;
  bool worthLayer(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to) const;
  bool drawLayer(const plat::Group& parent, const plat::Transform& t, std::size_t from, std::size_t to, std::size_t run);
  void freeLayer(SiblingLayer& l);
  // Notes the part of the layer a member just drawn onto it fills with an opaque picture.
  void noteOpaque(SiblingLayer& l, const plat::DisplayObject& member, const plat::Transform& inner) const;
  void drawInto(SDL_Texture* target, int w, int h, const std::function<void()>& draw);
  // Copies a picture of premultiplied colour (or its `src` region) onto the parent-local box.
  void copyPremultiplied(SDL_Texture* tex, const plat::Bounds& localBox, const plat::Transform& t,
                         const SDL_Rect* src = nullptr, const SDL_Rect* opaque = nullptr);
  void drawArea(const plat::Group& stage, const plat::Transform& root, const SDL_Rect& area);
  bool keepScratch();
  // Copies a picture (or its `src` region) to `dst`; at its own size, onto whole pixels unfiltered,
  // without blending where it is `opaque` (a rectangle of its pixels), and only where `ink` has
  // any.
  void copy(SDL_Texture* tex, const SDL_Rect* src, SDL_FRect dst, SDL_RendererFlip flip,
            const SDL_Rect* opaque = nullptr, const InkMap* ink = nullptr);
  // A box of the output (given in the parent's coordinates) whose layer changed while drawing areas.
  void relaid(const plat::Bounds& localBox, const plat::Transform& t);

  // The picture an image or sprite needs at this transform; false for other objects.
  bool pictureOf(const plat::DisplayObject& o, const plat::Transform& t, PictureRequest& out) const;
  static bool needsLoad(const Binding& b, const PictureRequest& want);
  // Reads every picture the tree lacks, several files at once, and returns when they are read.
  void prefetch(const plat::Group& tree, const plat::Transform& t);
  void collect(const plat::Group& g, const plat::Transform& t, std::vector<TextureCache::Request>& out);

  void upload();  // pictures read ahead, within this frame's budget
  void letGo();   // release() but for freeing the pictures let go
  void begin(int outW, int outH);
  void end();
  void visitChildren(const plat::Group& g, const plat::Transform& t, bool drawIt);
  void visit(const plat::DisplayObject::Ptr& o, const plat::Transform& parent, bool drawIt);
  bool drawCached(const plat::Group& g, const plat::DisplayObject::Ptr& self, const plat::Transform& childT);
  const Texture* bind(const plat::DisplayObject::Ptr& o, const PictureRequest& want);

  void drawImage(const plat::Image& im, const Texture* tex, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  void drawSprite(const plat::Sprite& sp, const Texture* tex, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  void drawText(const plat::Text& tx, const plat::Transform& t, const SDL_FRect& dst, bool flipH, bool flipV, double a);
  void drawRect(const plat::Color& c, const SDL_FRect& dst, double a);
  void drawLine(const plat::Line& ln, const plat::Transform& t, double a);
  void drawEllipse(const plat::Color& c, const SDL_FRect& box, double a);
  void drawPlaceholder(const std::string& what, const SDL_FRect& dst, double a);

  SDL_Renderer* r_;
  const plat::Assets& assets_;
  TtfFont& font_;
  TextureCache textures_;
  std::vector<TextureRef> read_;  // read for this draw, not bound yet
  TextCache words_;
  std::size_t uploadLeft_;  // bytes pictures read ahead may still upload this frame
  bool mayRead_ = true;   // false while preloading: bind only pictures already read
  const plat::Group* comingIn_ = nullptr;
  bool targets_ = false;  // render-to-texture available (cached groups)
  SDL_BlendMode premultiplied_;
  bool premultipliedOk_ = false;  // the renderer has that blend mode (OpenGL yes, software no)
  double rootSx_ = 1, rootSy_ = 1;
  int outW_ = 0, outH_ = 0;
  SDL_FRect cull_{};  // the area being drawn: objects that miss it are skipped
  int depth_ = 0;     // drawing into a picture of the renderer's own, not onto the target
  DamageAreas relaid_;
  bool exactClip_ = false;  // clipped copies sample as unclipped ones do (OpenGL)
  SDL_Texture* scratch_ = nullptr;  // where areas are drawn first otherwise
  int scratchW_ = 0, scratchH_ = 0;
  const SDL_Rect* besideArea_ = nullptr;  // the area being drawn on the scratch target
  std::uint64_t frame_ = 0;
  std::uint64_t keepFrames_;
  const plat::Group* stage_ = nullptr;  // the tree last drawn
  std::unordered_map<const plat::DisplayObject*, Binding> bindings_;
  std::unordered_map<std::string, TextureRef> recurring_;  // by file, at the size last drawn
  std::unordered_map<const plat::DisplayObject*, CachedGroup> cached_;
  std::unordered_map<const plat::Group*, ParentLayers> layers_;
  std::unordered_map<const plat::DisplayObject*, Seen> seen_;
  struct Collected {
    std::weak_ptr<const plat::DisplayObject> obj;
    unsigned revision = 0;
  };
  std::unordered_map<const plat::Group*, Collected> collected_;  // cached groups whose pictures were asked for
  bool inLayer_ = false;  // drawing into a sibling layer: its groups are not cached one by one
  bool ahead_ = false;    // building the layers of a tree not shown yet (see preload)
  double aheadLeft_ = 0;  // pixels the layers built ahead may still take in this call
  bool aheadDone_ = true; // every layer built ahead holds all its members
  std::uint64_t layerRedraws_ = 0, layerAppends_ = 0, coveredDraws_ = 0;
  std::set<std::string> reported_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace render
