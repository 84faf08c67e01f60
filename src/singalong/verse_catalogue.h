#pragma once
// The values that tell one verse page from another, and the fifteen pages of the book: the
// layout is written here, the place in the book and the turning come from the book plan.
#include "farm/frame_table.h"
#include "framework/layer_spec.h"
#include "plan/book_plan.h"
#include "singalong/verse_texts.h"

#include <optional>
#include <string>
#include <vector>

namespace singalong {

enum class AnimalSoundSource {
  Own,    // loaded at create, cut off and released at hide
  Shared  // the farm kit's copy: plays on over the next page
};

using plan::TurnKind;

struct VersePageRecord {
  int number;
  const VerseRecording& verse;  // audio, animal, text and delays
  AnimalSoundSource sound;

  // Bottom first; the background (the swipe surface) is the first. The shared animal
  // animation adds its sprites after the first `animalAt` layers.
  std::vector<framework::LayerSpec> layers;
  std::size_t animalAt;
  std::string farmer;  // key of the page's one farmer layer
  // The farmer sprite's frame table, where it has one; the page takes it from the book's tables.
  farm::FrameTableModule farm::FrameTables::*farmerTable = nullptr;
  std::optional<std::string> cloudsFront;

  // Shown, a page removes its neighbours (each if it exists) and preloads the page after it; a
  // page whose turn steps over one also removes the page the step lands on.
  std::vector<int> alsoRemoves;

  TurnKind kind = TurnKind::Standard;
  int home = 0;  // number of the genre's home page
  int forwardStep = 1, backStep = 1;
  bool cancelAll = false;  // hide cancels every running transition

  std::string sceneName() const { return "page_" + std::to_string(number); }
  // The scenes removed at show, in page order: the neighbours within the book and `alsoRemoves`.
  std::vector<std::string> removals() const;
  std::string homeScene() const { return std::string(plan::chainScene(home)); }
  const std::string& background() const { return layers.front().key; }
  Animal animal() const { return verse.animal; }
  // The own animal sound under the audio folder: "animals/Cow.mp3", ...
  std::string ownSoundFile() const;
};

// The fifteen verse pages in page order.
const std::vector<VersePageRecord>& verseCatalogue();
const VersePageRecord* versePageRecord(int number);

}  // namespace singalong
