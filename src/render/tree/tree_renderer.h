#pragma once
// Draws the engine's display tree with an SDL_Renderer: the 2048 x 1536 canvas fitted to the
// output at one scale, centred, the art beyond it showing in the frame around it (canvas_fit.h),
// the frame colour where none reaches. Pictures are uploaded at the size they are drawn on this output
// and shared by file; words are rasterised once at the output's pixel scale. It walks the tree and
// hands each part to what does it: binding and reading pictures, sibling layers and group
// pictures, skipping what opaque pictures cover, redrawing areas of a kept frame, and drawing
// each object.
#include "render/tree/area_redraw.h"
#include "render/tree/damage_areas.h"
#include "render/tree/draw_target.h"
#include "render/tree/group_pictures.h"
#include "render/tree/lifetimes.h"
#include "render/tree/object_painter.h"
#include "render/tree/opaque_cover.h"
#include "render/tree/sibling_layers.h"
#include "render/tree/still_objects.h"
#include "render/tree/tree_walk.h"
#include "render/pictures/picture_bindings.h"
#include "render/pictures/picture_fetch.h"
#include "render/pictures/picture_request.h"
#include "render/text/text_cache.h"
#include "render/pictures/texture_cache.h"
#include "render/text/ttf_font.h"
#include "platform/display/object.h"
#include "platform/display/shapes.h"
#include "platform/system/memory_use.h"
#include "platform/system/assets.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace render {

class TreeRenderer {
 public:
  // `readAhead`: pictures already being read for the first frame, before the renderer existed.
  TreeRenderer(SDL_Renderer* renderer, const plat::Assets& assets, TtfFont& font, TextureCache readAhead = TextureCache());
  ~TreeRenderer();
  TreeRenderer(const TreeRenderer&) = delete;
  TreeRenderer& operator=(const TreeRenderer&) = delete;

  // Clears the current render target and draws the whole tree onto its outW x outH pixels, the
  // frame colour outside artArea().
  void draw(const plat::Group& stage, int outW, int outH);
  // The part of the output the tree shows on (art_area.h), from the pictures bound now.
  SDL_Rect artArea(const plat::Group& stage, int outW, int outH) const;
  // Draws the tree again inside `areas` of the current target only (clipped to them, skipping
  // what misses them; they lie within artArea(), as the frame around it does not change) and
  // leaves its other pixels as they are. Where a sibling layer formed,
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

  // What reads its pictures, for others that read picture files.
  const std::shared_ptr<PictureReader>& pictureReader() const { return textures_.reader(); }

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
  void setKeepFrames(std::uint64_t frames) { lives_.setKeepFrames(frames); }

 private:
  // Walks a group's children: still runs of them drawn from sibling layers, those beneath an
  // opaque cover drawn only where it leaves the area bare.
  void visitChildren(const plat::Group& g, const plat::Transform& t, const Walk& walk);
  void visit(const plat::DisplayObject::Ptr& o, const plat::Transform& parent, Walk walk);
  // Draws an image, sprite, text or shape.
  void drawObject(const plat::DisplayObject::Ptr& o, const plat::Transform& t, const Walk& walk, double alpha);
  // A walk of outW x outH pixels starts; of the stage: it shows on the stage's art area.
  void begin(int outW, int outH, const plat::Group* stage = nullptr);
  void end();
  void letGo();  // release() but for freeing the pictures let go

  TextureCache textures_;
  Lifetimes lives_;
  DrawTarget target_;
  ObjectPainter painter_;
  PictureBindings bindings_;
  PictureFetch fetch_;
  StillObjects still_;
  OpaqueCover cover_;
  GroupPictures groups_;
  AreaRedraw areas_;
  SiblingLayers layers_;
  const plat::Group* comingIn_ = nullptr;
  std::uint64_t coveredDraws_ = 0;
};

}  // namespace render
