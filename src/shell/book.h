#pragma once
// The book: start-up in its order, the back-key exit dialog, and the app's part of the
// automation state.
#include "shell/scene_manager.h"
#include "shell/variables_store.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace shell {

class Book {
 public:
  explicit Book(plat::Engine& engine);
  ~Book();
  Book(const Book&) = delete;
  Book& operator=(const Book&) = delete;

  // Start-up: fills the shared state, installs the back key, opens the store (whose language
  // choice, when it has one, replaces the engine's), lets
  // `registerPages` register the page modules and hand over the chain of pages, and shows the
  // chain's first page.
  void start(const std::function<void(Book&)>& registerPages);

  SceneManager& sceneManager() { return scenes_; }
  VariablesStore& variables() { return vars_; }

  // The back key: "up" opens the exit dialog and is handled; everything else is not.
  bool onKey(plat::Key key, plat::KeyPhase phase);

  // Adds the book's fields to the automation state (timers, volumes, selected_genre, and what
  // modules add).
  void describe(nlohmann::json& state) const;
  std::vector<std::function<void(nlohmann::json&)>> stateHooks;

 private:
  SceneManager scenes_;
  VariablesStore vars_;
  int keyListener_ = 0;
};

}  // namespace shell
