/*
 * Connects the static calls game code makes to the runtime that is current at that moment. Apart
 * from the memory housekeeping call, each function looks the runtime up afresh and keeps no state
 * of its own, so a result belongs to whichever runtime is current when the call is made. The few
 * decisions taken here are rejecting a null original, choosing the frame or fixed step, clamping
 * the time scale and logging a resolution request.
 */
#include "engine/runtime/game_api.h"

#include <stdexcept>

#include "engine/runtime/runtime.h"

namespace tp {

// [SECTION] copying, destroying and finding objects

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) throw std::invalid_argument("Instantiate: the object to copy is empty");
  // The two nulls mean that no position or rotation was given; the overload below passes the
  // addresses of its arguments instead.
  return Runtime::current().instantiate(*original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  // Checked before the dereference below, since the runtime takes the original by reference.
  if (!original) throw std::invalid_argument("Instantiate: the object to copy is empty");
  return Runtime::current().instantiate(*original, parent, &position, &rotation);
}

void Destroy(GameObject* object, float delaySeconds) {
  Runtime::current().destroy(object, delaySeconds);
}
void Destroy(Component* component) {
  Runtime::current().destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
  Runtime::current().dontDestroyOnLoad(object);
}

// Hands out the runtime's own list, holes included, so a caller must test each entry for null, as
// findable does for the find templates.
const std::vector<Component*>& detail::componentsInCreationOrder() {
  return Runtime::current().components();
}

// [SECTION] the game clock

float Time::deltaTime() {
  const TimeState& t = Runtime::current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Runtime::current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
  return Runtime::current().time().fixedDeltaTime;
}
float Time::timeScale() {
  return Runtime::current().time().timeScale;
}
void Time::setTimeScale(float scale) {
  // A negative scale becomes 0, so -0.5 stops game time instead of running it backwards. With 0.0f
  // as the first argument, a NaN also ends up as 0.
  Runtime::current().time().timeScale = std::max(0.0f, scale);
}
float Time::time() {
  // A float loses fine steps as the total grows: from 131072 seconds on, neighbouring values are
  // 1/64 second apart.
  return static_cast<float>(Runtime::current().time().time);
}
float Time::unscaledTime() {
  return static_cast<float>(Runtime::current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Runtime::current().time().realtime);
}
std::uint64_t Time::frameCount() {
  return Runtime::current().time().frameCount;
}

// [SECTION] scenes, input, screen, application

void Scenes::LoadScene(const std::string& name) {
  Runtime::current().loadScene(name);
}
void Scenes::LoadScene(BuildIndex buildIndex) {
  Runtime::current().loadScene(buildIndex);
}
const std::string& Scenes::activeSceneName() {
  return Runtime::current().activeSceneName();
}
BuildIndex Scenes::activeSceneBuildIndex() {
  return Runtime::current().activeSceneBuildIndex();
}

const std::string& Application::persistentDataPath() {
  return Runtime::current().persistentDataPath();
}
void Application::Quit() {
  Runtime::current().quit();
}
void Application::QuietMoment() {
  Runtime::giveBackFreedMemory();
}

bool Input::GetKeyDown(Key key) {
  return Runtime::current().input().keyDown(key);
}
glm::vec2 Input::pointerPosition() {
  return Runtime::current().input().pointerPosition();
}
bool Input::pointerHeld() {
  return Runtime::current().input().pointerHeld();
}
bool Input::pointerPressedThisFrame() {
  return Runtime::current().input().pointerPressedThisFrame();
}
bool Input::pointerReleasedThisFrame() {
  return Runtime::current().input().pointerReleasedThisFrame();
}

int Screen::width() {
  return Runtime::current().screenWidth();
}
int Screen::height() {
  return Runtime::current().screenHeight();
}
float Screen::dpi() {
  return Runtime::current().screenDpi();
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
  Runtime::current().requestResolution({width, height, fullScreen});
  Debug::log("Rendering resolution " + std::to_string(width) + " x " + std::to_string(height) +
             (fullScreen ? " full screen" : " windowed") + " requested; the window keeps its size");
}

std::shared_ptr<MainThreadQueue> MainThread::queue() {
  // Shared ownership lets a worker keep the queue after the runtime has ended; post then returns
  // false instead of touching a dead object.
  return Runtime::current().mainThreadQueue();
}

}  // namespace tp
