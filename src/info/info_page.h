#pragma once
// "help" and "about": a scarecrow beside a message board over the navigation bar. They stand
// outside the chain of pages (page 1 of 1), have no swipe turning, no music and no preload.
#include "framework/page.h"

#include <string>
#include <vector>

namespace info {

struct InfoPageRecord {
  std::string scene;
  std::vector<framework::LayerSpec> board;  // message board, scarecrow, logo and content, bottom to top
  // The controls that take taps on this page, with their target (the other controls stay still).
  std::vector<std::pair<std::string, std::string>> targets;
};

const InfoPageRecord& helpRecord();
const InfoPageRecord& aboutRecord();

class InfoPage : public framework::Page {
 public:
  // Alone: the one page of a chain of its own, so that nothing turns on from it.
  InfoPage(shell::SceneManager& sceneManager, const InfoPageRecord& record) : framework::Page(sceneManager, 1, 1), record_(record) {}

  void create() override;
  void show(plat::Phase phase) override;

 private:
  void loadClick();
  void armNavigation();
  const InfoPageRecord& record_;
};

}  // namespace info
