#pragma once
// Alert dialogs drawn over the canvas. They never block: the page underneath keeps running and
// the answer arrives later through the callback (button index from 1, or 0 when dismissed).
#include "platform/display/object.h"
#include "platform/display/shapes.h"
#include "platform/system/trace.h"

#include <functional>
#include <string>
#include <vector>

namespace plat {

struct DialogButton {
  std::string label;
  double x = 0, y = 0, w = 0, h = 0;  // centre and size, canvas units
};

struct DialogInfo {
  int id = 0;
  std::string title, message;
  std::vector<DialogButton> buttons;
};

class Dialogs {
 public:
  using Answer = std::function<void(int buttonIndex)>;
  Dialogs(Group& overlay, FontMetrics& font, Trace& trace, double canvasW, double canvasH)
      : overlay_(overlay), font_(font), trace_(trace), canvasW_(canvasW), canvasH_(canvasH) {}

  int open(const std::string& title, const std::string& message, const std::vector<std::string>& buttons, Answer onAnswer);
  // Presses the button of that label on the topmost dialog; false if it has none.
  bool answer(const std::string& label);
  // Closes the topmost dialog without a button; false if none is open.
  bool dismiss();
  bool anyOpen() const { return !open_.empty(); }
  std::vector<DialogInfo> list() const;  // bottom to top
  Group* inputLayer() { return &overlay_; }

 private:
  struct Open {
    DialogInfo info;
    Answer onAnswer;
    GroupPtr view;
  };
  void close(std::size_t index, int button);
  Group& overlay_;
  FontMetrics& font_;
  Trace& trace_;
  double canvasW_, canvasH_;
  std::vector<Open> open_;
  int nextId_ = 1;
};

}  // namespace plat
