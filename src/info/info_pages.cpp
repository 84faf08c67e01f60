#include "info/info_pages.h"

#include "framework/plain_page.h"
#include "info/info_page.h"
#include "info/options_page.h"
#include "shell/book.h"

namespace info {

void registerInfoPages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  director.registerScene("help", [&sm] { return std::make_unique<InfoPage>(sm, helpRecord()); });
  director.registerScene("about", [&sm] { return std::make_unique<InfoPage>(sm, aboutRecord()); });
  // The options page is the template alone: swipe turning on "Shape_1", neighbours, preload.
  director.registerScene("page_18", [&sm] { return std::make_unique<framework::PlainPage>(sm, 18, optionsLayers()); });
}

}  // namespace info
