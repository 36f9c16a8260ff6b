// The toast: a canvas of its own above every screen, kept across scene loads,
// with a dark pill near the bottom of the picture.

#include "core/toast.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

Toast* buildToast() {
  RectTransform* root = RectTransform::create("ToastCanvas");
  root->gameObject()->addComponent<Canvas>()->sortingOrder = 1000;
  DontDestroyOnLoad(root->gameObject());

  Image* pill = UiKit::image("Toast", &root->transform(), Place::at({0.5f, 0.0f}, {900.0f, 130.0f}, {0.0f, 260.0f}),
                             "button_white", palette::colour(house::kNight, 0.88f));
  pill->raycastTarget = false;
  auto* toast = pill->gameObject()->addComponent<Toast>();
  toast->backdrop = pill;
  Text* message = UiKit::label("Message", &pill->transform(), Place::fill(40.0f, 10.0f, 40.0f, 10.0f), "", 44.0f,
                               palette::kWhite, Alignment::Centre);
  message->bestFit = true;
  message->bestFitMinSize = 28.0f;
  toast->message = message;
  return toast;
}

}  // namespace tp
