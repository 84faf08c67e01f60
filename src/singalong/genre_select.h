#pragma once
// The genre chooser "select": five farmers, one per genre, each leading to its genre's home and,
// for four of them, remembering the choice in `selectedGenre` and in the variables store
// ("selected_genre").
#include "framework/nav_control.h"
#include "framework/page.h"
#include "shell/variables_store.h"

#include <optional>

namespace singalong {

struct FarmerButton {
  std::string layer;
  framework::NavSpec spec;
  std::optional<int> genre;  // stored when tapped; the hip hop farmer stores nothing
};

class GenreSelect : public framework::Page {
 public:
  GenreSelect(shell::SceneManager& scenes, shell::VariablesStore& store);

  void create() override;
  void show(plat::Phase phase) override;

  static const std::vector<FarmerButton>& farmers();
  static const framework::NavTable& barControls();

 private:
  void choose(int genre);
  void loadSounds();
  shell::VariablesStore& store_;
};

}  // namespace singalong
