#pragma once
// The engine's script commands: they know the UI, objects and input, nothing
// of the game.
//
//   wait S                        let S seconds pass
//   wait-for TEXT [S]             until a visible label shows TEXT (default 30 s)
//   wait-active PATH [S]          until the object is active in the hierarchy
//   wait-inactive PATH [S]        until it is not, or is gone
//   click TEXT                    the top-most button whose label shows TEXT
//   click-object PATH             an object (a UI element's centre, a 3D object's screen point)
//   click-at X,Y                  a point of the 1080 x 1920 canvas, top left origin, y down
//   drag FROM to TO               press, move over a few frames, release; ends are paths or X,Y
//   key NAME                      Escape, Return, Backspace, Tab, End, Home, Delete, Left, Right, Space
//   type TEXT / paste TEXT        text input / a paste into the focused field
//   screenshot FILE               a PNG of the drawn picture
//   dump FILE                     the object tree (tree_dump.h)
//   expect TEXT / expect-not TEXT a visible label shows (or no visible label shows) TEXT
//   expect-active PATH / expect-inactive PATH
//   expect-scene NAME             the active scene
//   expect-file NAME KEY VALUE    the JSON file NAME in the data folder has member
//                                 KEY (or JSON pointer "/a/0") equal to the JSON literal VALUE
//
// Every press goes through the input state, as a player's would: the UI takes
// it first, then the collider under it. A click fails rather than press
// something else when its target is covered.

namespace tp {

class ScriptCommandSet;

void addEngineCommands(ScriptCommandSet& commands);

}  // namespace tp
