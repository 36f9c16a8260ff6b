#pragma once
// The object tree as JSON (--dump-tree FILE, a script's `dump FILE`), for
// checks to read. The members are kept stable:
//
//   scene, buildIndex, timeScale, gameTime, unscaledTime, screen, objects
//
// `screen` holds the drawn surface's width and height in pixels, the last
// rendering resolution asked for (`resolutionRequest`: width, height,
// fullScreen; null before any) and the main camera's viewport
// (`mainCameraViewport`: x, y, width, height of 0..1, lower left origin; null
// without a main camera). Viewport values are the 32-bit floats the game
// computed, written in their shortest form.
//
// and `objects` lists every object of the loaded scenes, roots in creation
// order, each followed by its children in sibling order, with
//
//   path               the object path that finds it again (object_path.h)
//   activeSelf, activeInHierarchy
//   position           world position [x, y, z]; for a UI element its pivot
//                      in canvas units (1/100 reference pixel from the centre)
//   components         the type names of its components, in order
//
// and, where the object has them:
//
//   text               a label's text, rich-text tags stripped
//   sprite             an image's sprite name (its file name without .png)
//   alpha              the colour alpha of its first graphic
//   fillAmount         a filled image's fill, 0..1
//   interactable       a button's or input field's
//   inputText          an input field's text
//   rect               {x, y, width, height}: the rectangle on the 1080 x 1920
//                      reference canvas, top left origin, y down
//   visible            whether it is visible on screen (scene_probe.h); for
//                      UI elements and objects with renderers
//   screenPoint        a 3D object's pivot as the main camera shows it, on the
//                      reference canvas [x, y] (top left origin, y down);
//                      null when the camera does not see it in front of it
//   screenRect         {x, y, width, height}: for a 3D object that takes
//                      presses (a character), the box around its projected
//                      renderers on the reference canvas, as `rect`
//   viewport           a camera's viewport {x, y, width, height}, as above
//   state              what its StateReporter components say (component.h),
//                      "; " between two
//
// Nothing else: checks rely on exactly these members.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tp {

class GameObject;
class Runtime;

class TreeDump {
 public:
  static nlohmann::ordered_json of(const Runtime& runtime);
  static nlohmann::ordered_json objectEntry(const GameObject& object, const std::string& path);
  // Writes the tree (four-space indent); the reason on failure.
  static std::optional<std::string> write(const Runtime& runtime, const std::string& path);
};

}  // namespace tp
