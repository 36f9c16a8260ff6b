#pragma once
// Object paths, as scripts and the object tree write them.
//
// A path is the chain of object names from a root of the loaded scenes down:
// "Canvas/AdPanel/NoThankButton". When siblings (or roots) share a name,
// "Name#k" is the k-th of them, counting from 1 ("People/Person03(Clone)#2");
// a plain name is the first. A bare name without any "/" is the first object
// of that name that is active in the hierarchy, in creation order, and
// "Name#k" then the k-th such object.

#include <string>
#include <string_view>

namespace tp {

class GameObject;
class Runtime;

class ObjectPath {
 public:
  // The object, or null.
  static GameObject* find(const Runtime& runtime, std::string_view path);
  // Why find() gives null, naming what is there instead.
  static std::string whyNotFound(const Runtime& runtime, std::string_view path);
  // The path that finds this object again (with "#k" where siblings share its name).
  static std::string of(const GameObject& object);
  // Empty when the path is well formed, else the reason.
  static std::string checkSyntax(std::string_view path);
};

}  // namespace tp
