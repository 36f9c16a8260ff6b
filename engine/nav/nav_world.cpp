// NavWorld on Detour and DetourCrowd; the mesh itself is cut by Recast in
// nav_mesh_builder.cpp.
//
// [SECTION] state and helpers
// [SECTION] building the mesh
// [SECTION] queries
// [SECTION] agents
// [SECTION] the crowd step

#include "engine/nav/nav_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/runtime.h"

namespace tp {

// [SECTION] state and helpers

namespace detail {

// One enabled agent as the crowd knows it.
struct NavAgentRecord {
  // Record and agent point at each other; addAgent sets both links and removeAgent clears the
  // agent's side before the record goes.
  NavMeshAgent* agent = nullptr;
  int index = -1;  // crowd slot, -1 while the agent is off the mesh
  // Outlives the crowd slot, so place() can ask for the path again after the agent was taken out
  // and put back.
  bool hasTarget = false;
  // Limits the warning to one for each stay off the mesh; place() clears it on success.
  bool warnedOffMesh = false;
  glm::vec3 target{0.0f};
  dtPolyRef targetRef = 0;
  std::uint64_t version = 0;  // transform version the agent last wrote
  // What the crowd was last given, including the braking speed; afterUpdate compares against it to
  // skip needless updates.
  dtCrowdAgentParams applied{};
};

}  // namespace detail

using detail::buildNavMeshTile;
using detail::NavAgentRecord;
using detail::NavMeshTile;

namespace {

// The least number of slots a build starts with; place() doubles the capacity when the crowd is
// full.
constexpr int kFirstCrowdCapacity = 128;
constexpr float kCrowdMaxAgentRadius = 2.0f;
constexpr int kQueryNodes = 2048;
// An agent this close to the end of its path has arrived.
constexpr float kArrivalDistance = 0.05f;
// Slower than this, an agent keeps the way it faces.
constexpr float kTurnMinSpeed = 0.1f;

// Detour reads three floats in a row, which is how glm lays out x, y and z.
const float* ptr(const glm::vec3& v) {
  return &v.x;
}

// The mask's bits are the polygon flags set by the mesh build: mask 5 accepts kinds 0 and 2. Bits
// above the sixteenth are dropped, as Detour's flags are 16 bits wide.
dtQueryFilter filterFor(int areaMask) {
  dtQueryFilter f;
  f.setIncludeFlags(areaMask == NavMesh::kAllAreas ? 0xffff : static_cast<unsigned short>(areaMask & 0xffff));
  f.setExcludeFlags(0);
  return f;
}

// Turns the agent's public fields into crowd parameters, raising negative or tiny values to a
// usable minimum. It runs every step, so a changed field takes effect at the next one.
dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::max(0.01f, a.radius);
  p.height = std::max(0.01f, a.height);
  p.maxAcceleration = std::max(0.0f, a.acceleration);
  p.maxSpeed = std::max(0.0f, a.speed);
  // Both ranges grow with the radius: 0.5 looks for neighbours within 6 units and shortens paths
  // within 15.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (a.obstacleAvoidance != ObstacleAvoidance::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // None is 0, so Low to High become 0 to 3, the avoidance slots that remakeCrowd fills.
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidance) - 1);
  }
  p.queryFilterType = 0;
  p.userData = nullptr;
  return p;
}

// The fields left out are constants or follow from the radius, so they cannot differ alone. A new
// varying field in paramsOf must be added here, or its changes never reach the crowd.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags &&
         a.obstacleAvoidanceType == b.obstacleAvoidanceType;
}

// Degrees in (-180, 180].
float wrapSigned(float degrees) {
  // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -190 gives
  // -10, then 350, and returns 170.
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

}  // namespace

// Keeps the Detour objects out of the header. Mesh, query and crowd come and go together, while
// the agent records stay through rebuilds.
struct NavWorld::State {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  int crowdCapacity = 0;
  int polygons = 0;
  // Held by pointer so that a record keeps its address when the vector grows; agents store that
  // address.
  std::vector<std::unique_ptr<NavAgentRecord>> agents;

  ~State() { release(); }

  // The crowd and the query point into the mesh, so the mesh goes last. Nulling each pointer makes
  // a second call harmless.
  void release() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    crowdCapacity = 0;
    dtFreeNavMeshQuery(query);
    query = nullptr;
    dtFreeNavMesh(mesh);
    mesh = nullptr;
    polygons = 0;
  }

  // The one test for being on the mesh: null means no slot, no crowd or an inactive slot, and the
  // queries below answer from that.
  const dtCrowdAgent* crowdAgent(const NavAgentRecord* rec) const {
    if (!rec || rec->index < 0 || !crowd) return nullptr;
    const dtCrowdAgent* ag = crowd->getAgent(rec->index);
    return (ag && ag->active) ? ag : nullptr;
  }
};

NavWorld::NavWorld(Runtime& runtime) : runtime_(runtime), s_(std::make_unique<State>()) {}

NavWorld::~NavWorld() {
  // An agent that outlives the world would otherwise keep pointers to a freed world and record.
  for (auto& rec : s_->agents) {
    rec->agent->world_.value = nullptr;
    rec->agent->record_.value = nullptr;
  }
}

// [SECTION] building the mesh

void NavWorld::sceneBuilt() {
  // A scene load rebuilds whatever the flag says, unlike ensureBuilt.
  needsBuild_ = false;
  buildFromScene();
}

void NavWorld::ensureBuilt() {
  if (!needsBuild_) return;
  // Cleared before the outcome is known, so a scene without geometry is not searched again every
  // frame.
  needsBuild_ = false;
  buildFromScene();
}

bool NavWorld::buildFromScene() {
  needsBuild_ = false;
  std::vector<NavMeshBox> boxes;
  for (NavMeshSource* source : runtime_.findObjectsOfType<NavMeshSource>()) {
    if (!source->enabled()) continue;
    const Transform& t = source->transform();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::quat rotation = t.rotation();
    for (BoxCollider* box : source->gameObject()->getComponents<BoxCollider>()) {
      if (!box->enabled()) continue;
      NavMeshBox b;
      // The collider's offset is scaled, then rotated, then moved: offset (0, 1, 0) at scale 2 on
      // an unrotated object at (5, 0, 0) gives (5, 2, 0).
      b.center = t.position() + rotation * (box->center * scale);
      b.rotation = rotation;
      // A size is a full length: 4 at scale 0.5 gives a half extent of 1.
      b.halfExtents = glm::abs(box->size * scale) * 0.5f;
      b.area = source->area;
      boxes.push_back(b);
    }
  }
  // No geometry is no error here: the old mesh is dropped without a message, though the result is
  // still false.
  if (boxes.empty()) {
    clear();
    return false;
  }
  return build(boxes);
}

void NavWorld::clear() {
  // The slots die with the crowd. The records stay, so the next build can place the agents again.
  for (auto& rec : s_->agents) rec->index = -1;
  s_->release();
}

bool NavWorld::build(const std::vector<NavMeshBox>& input) {
  needsBuild_ = false;
  // The old mesh goes first, so after a failed build there is none and the agents wait off the
  // mesh.
  clear();
  NavMeshTile tile;
  if (!buildNavMeshTile(settings, input, tile)) return false;
  s_->mesh = dtAllocNavMesh();
  if (!s_->mesh || dtStatusFailed(s_->mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
    // Detour takes the buffer over only when init succeeds; until then it must be freed by hand.
    dtFree(tile.data);
    s_->release();
    Debug::logError("Navigation mesh build: Detour could not load the mesh");
    return false;
  }
  s_->query = dtAllocNavMeshQuery();
  if (!s_->query || dtStatusFailed(s_->query->init(s_->mesh, kQueryNodes))) {
    s_->release();
    Debug::logError("Navigation mesh build: Detour could not start its queries");
    return false;
  }
  s_->polygons = tile.polygons;
  // Last, because placing agents needs both the mesh and the query. 100 agents give room for 200,
  // 10 give the minimum of 128.
  remakeCrowd(std::max(kFirstCrowdCapacity, static_cast<int>(s_->agents.size()) * 2));
  return true;
}

bool NavWorld::hasMesh() const {
  return s_->mesh != nullptr;
}
int NavWorld::polygonCount() const {
  return s_->polygons;
}

// [SECTION] queries

bool NavWorld::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) {
  ensureBuilt();
  hit = {};
  // The comparison is negated so that a NaN distance is refused too. One NaN or infinite
  // coordinate makes the sum non-finite, so one test covers all three.
  if (!s_->query || !(maxDistance > 0.0f) || !std::isfinite(point.x + point.y + point.z)) return false;
  const dtQueryFilter filter = filterFor(areaMask);
  if (filter.getIncludeFlags() == 0) return false;
  // Detour searches a box; the box that holds the sphere of maxDistance.
  const float reach = std::min(maxDistance, 1e5f);
  const glm::vec3 extents(reach);
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  // Detour reports success even when it finds nothing, so the reference has to be tested as well.
  if (dtStatusFailed(s_->query->findNearestPoly(ptr(point), ptr(extents), &filter, &ref, &nearest.x)) || !ref) {
    return false;
  }
  const float distance = glm::length(nearest - point);
  // The box's corners lie outside the sphere: a point 3 away in both x and z passes a box of 4 but
  // is 4.24 away.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  s_->mesh->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.distance = distance;
  // Undoes the shift of the build, so area id 3 reports mask 4, as a caller would pass it in.
  hit.mask = area >= 1 ? 1 << (area - 1) : 0;
  hit.hit = true;
  return true;
}

// [SECTION] agents

void NavWorld::remakeCrowd(int capacity) {
  // Agents keep their place and destination; the new crowd takes them over.
  std::vector<glm::vec3> positions(s_->agents.size());
  // The positions are read before the old crowd is freed, since they live in it. An agent without
  // a slot is taken from its object, less the base offset.
  for (size_t i = 0; i < s_->agents.size(); ++i) {
    NavAgentRecord& rec = *s_->agents[i];
    const dtCrowdAgent* ag = s_->crowdAgent(&rec);
    positions[i] = ag ? glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2])
                      : rec.agent->transform().position() - glm::vec3(0.0f, rec.agent->baseOffset, 0.0f);
    rec.index = -1;
  }
  dtFreeCrowd(s_->crowd);
  s_->crowd = dtAllocCrowd();
  s_->crowdCapacity = capacity;
  // On failure all agents are left without a slot and the world without a crowd, which the other
  // methods check for.
  if (!s_->crowd || !s_->crowd->init(capacity, kCrowdMaxAgentRadius, s_->mesh)) {
    dtFreeCrowd(s_->crowd);
    s_->crowd = nullptr;
    s_->crowdCapacity = 0;
    Debug::logError("Navigation: the crowd could not be set up");
    return;
  }
  // Avoidance settings for Low, Medium, Good and High.
  static constexpr unsigned char kDivs[4] = {5, 5, 7, 7};
  static constexpr unsigned char kRings[4] = {2, 2, 2, 3};
  static constexpr unsigned char kDepth[4] = {1, 2, 3, 3};
  for (int i = 0; i < 4; ++i) {
    // Starts from the crowd's defaults and changes only the four fields below.
    dtObstacleAvoidanceParams p = *s_->crowd->getObstacleAvoidanceParams(i);
    p.velBias = 0.5f;
    p.adaptiveDivs = kDivs[i];
    p.adaptiveRings = kRings[i];
    p.adaptiveDepth = kDepth[i];
    s_->crowd->setObstacleAvoidanceParams(i, &p);
  }
  for (size_t i = 0; i < s_->agents.size(); ++i) place(*s_->agents[i], positions[i]);
}

// Puts an agent into the crowd at the mesh point nearest to position, which is meant without the
// base offset, and moves its object there. An agent that still has a slot must go through unplace
// first, since the index is simply overwritten.
bool NavWorld::place(NavAgentRecord& rec, const glm::vec3& position) {
  rec.index = -1;
  NavMeshAgent& agent = *rec.agent;
  if (!s_->query || !s_->crowd) {
    if (!rec.warnedOffMesh)
      Debug::logWarning("NavMeshAgent on " + agent.name() + " waits: there is no navigation mesh");
    rec.warnedOffMesh = true;
    return false;
  }
  const dtQueryFilter* filter = s_->crowd->getFilter(0);
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  // The status is not needed: the reference stays 0 when nothing is found.
  s_->query->findNearestPoly(ptr(position), ptr(snapExtents), filter, &ref, &nearest.x);
  if (!ref) {
    if (!rec.warnedOffMesh) {
      Debug::logWarning("NavMeshAgent on " + agent.name() + " is not close enough to the navigation mesh");
    }
    rec.warnedOffMesh = true;
    return false;
  }
  rec.applied = paramsOf(agent);
  int index = s_->crowd->addAgent(&nearest.x, &rec.applied);
  if (index < 0) {
    remakeCrowd(s_->crowdCapacity * 2);  // places this agent as well
    // The nested call has already set this record's slot, so adding the agent again would give it
    // two.
    return rec.index >= 0;
  }
  rec.index = index;
  rec.warnedOffMesh = false;
  // A path does not survive the loss of a slot, so a kept target is requested again.
  if (rec.hasTarget) s_->crowd->requestMoveTarget(index, rec.targetRef, &rec.target.x);
  Transform& t = agent.transform();
  t.setPosition(nearest + glm::vec3(0.0f, agent.baseOffset, 0.0f));
  // Read after the write, so that afterUpdate does not take the agent's own move for one made by
  // other code.
  rec.version = t.version();
  return true;
}

// Gives up the slot only; the record and its target stay for a later place().
void NavWorld::unplace(NavAgentRecord& rec) {
  if (rec.index >= 0 && s_->crowd) s_->crowd->removeAgent(rec.index);
  rec.index = -1;
}

void NavWorld::addAgent(NavMeshAgent* agent) {
  // Enabling twice must not create a second record.
  if (agent->world_.value) return;
  // Must come before the record is added: a build places every recorded agent, and the place()
  // below would then take a second slot.
  ensureBuilt();
  auto rec = std::make_unique<NavAgentRecord>();
  rec->agent = agent;
  agent->world_.value = this;
  agent->record_.value = rec.get();
  NavAgentRecord& r = *rec;
  s_->agents.push_back(std::move(rec));
  // If this fails the agent stays recorded without a slot, and a later build or a warp tries
  // again.
  place(r, agent->transform().position() - glm::vec3(0.0f, agent->baseOffset, 0.0f));
}

void NavWorld::removeAgent(NavMeshAgent* agent) {
  if (agent->world_.value != this) return;
  NavAgentRecord* rec = agent->record_.value;
  agent->world_.value = nullptr;
  agent->record_.value = nullptr;
  if (!rec) return;
  // The slot is given back while the record still exists; the erase below destroys it.
  unplace(*rec);
  s_->agents.erase(std::find_if(s_->agents.begin(), s_->agents.end(), [rec](auto& p) { return p.get() == rec; }));
}

bool NavWorld::setDestination(NavMeshAgent* agent, const glm::vec3& target) {
  NavAgentRecord* rec = agent->record_.value;
  if (!rec || rec->index < 0 || !s_->query) return false;
  dtPolyRef ref = 0;
  glm::vec3 nearest(0.0f);
  s_->query->findNearestPoly(ptr(target), ptr(snapExtents), s_->crowd->getFilter(0), &ref, &nearest.x);
  if (!ref) return false;
  // The record changes only after the crowd has accepted, so a refused request keeps the former
  // target.
  if (!s_->crowd->requestMoveTarget(rec->index, ref, &nearest.x)) return false;
  rec->hasTarget = true;
  rec->target = nearest;
  rec->targetRef = ref;
  // Callers read back the snapped point, not the one they asked for.
  agent->destination_.value = nearest;
  return true;
}

void NavWorld::resetPath(NavMeshAgent* agent) {
  NavAgentRecord* rec = agent->record_.value;
  if (!rec) return;
  rec->hasTarget = false;
  if (rec->index >= 0) s_->crowd->resetMoveTarget(rec->index);
}

bool NavWorld::warp(NavMeshAgent* agent, const glm::vec3& position) {
  NavAgentRecord* rec = agent->record_.value;
  if (!rec) return false;
  unplace(*rec);
  // Cleared before place(), which would otherwise request the old target again.
  rec->hasTarget = false;
  return place(*rec, position);
}

float NavWorld::remainingDistance(const NavMeshAgent* agent) const {
  const NavAgentRecord* rec = agent->record_.value;
  const dtCrowdAgent* ag = s_->crowdAgent(rec);
  if (!ag || !rec->hasTarget) return 0.0f;
  const glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
  // Until a path is ready the straight line has to do.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0) return glm::length(rec->target - pos);
  float d = 0.0f;
  glm::vec3 prev = pos;
  // Adds up the legs: from (0, 0, 0) by (3, 0, 0) to (3, 0, 4) is 3 + 4 = 7.
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
    d += glm::length(c - prev);
    prev = c;
  }
  // The crowd keeps only the next few corners. If the last one is not the path's end, a straight
  // line stands in for the rest, so a winding path can be longer than reported.
  if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::length(rec->target - prev);
  return d;
}

glm::vec3 NavWorld::velocity(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = s_->crowdAgent(agent->record_.value);
  return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

bool NavWorld::pathPending(const NavMeshAgent* agent) const {
  const dtCrowdAgent* ag = s_->crowdAgent(agent->record_.value);
  // From the request until the path is found; setDestination returns before that.
  return ag && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

bool NavWorld::hasPath(const NavMeshAgent* agent) const {
  const NavAgentRecord* rec = agent->record_.value;
  const dtCrowdAgent* ag = s_->crowdAgent(rec);
  // Turns false on arrival, when afterUpdate drops the target.
  return ag && rec->hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavWorld::isOnNavMesh(const NavMeshAgent* agent) const {
  return s_->crowdAgent(agent->record_.value) != nullptr;
}

size_t NavWorld::agentCount() const {
  return s_->agents.size();
}

// [SECTION] the crowd step

void NavWorld::afterUpdate(float dt) {
  ensureBuilt();
  // Nothing is read at a zero step, so an object moved while time stands still is picked up at the
  // next running step.
  if (!s_->crowd || !(dt > 0.0f)) return;
  for (auto& r : s_->agents) {
    NavAgentRecord& rec = *r;
    if (rec.index < 0) continue;
    const NavMeshAgent& agent = *rec.agent;
    // Code moved the object: the agent goes along to the nearest mesh point.
    if (agent.transform().version() != rec.version) {
      const glm::vec3 p = agent.transform().position() - glm::vec3(0.0f, agent.baseOffset, 0.0f);
      // The target stays set, so place() asks for a new path from the new position.
      unplace(rec);
      place(rec, p);
      if (rec.index < 0) continue;
    }
    dtCrowdAgentParams params = paramsOf(agent);
    // Braking: never faster than what still stops the agent at its stopping distance.
    if (rec.hasTarget) {
      const float room = std::max(0.0f, remainingDistance(&agent) - std::max(0.0f, agent.stoppingDistance));
      // From v = sqrt(2 * a * d): at acceleration 8, a room of 1 allows 4, above the default speed
      // of 3.5, and 0.25 allows 2. No room means a stop.
      params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2.0f * params.maxAcceleration * room));
    }
    if (!sameParams(params, rec.applied)) {
      rec.applied = params;
      s_->crowd->updateAgentParameters(rec.index, &rec.applied);
    }
  }

  // Moves all agents at once, which is why every agent's parameters are set in the loop before and
  // the results read in the loop after.
  s_->crowd->update(dt, nullptr);

  for (auto& r : s_->agents) {
    NavAgentRecord& rec = *r;
    const dtCrowdAgent* ag = s_->crowdAgent(&rec);
    if (!ag) continue;
    NavMeshAgent& agent = *rec.agent;
    // Only a finished path counts: before that the distance is a straight line, and a target just
    // behind a wall would look reached.
    if (rec.hasTarget && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
        remainingDistance(&agent) <= std::max(agent.stoppingDistance, kArrivalDistance)) {
      s_->crowd->resetMoveTarget(rec.index);
      rec.hasTarget = false;
    }
    Transform& t = agent.transform();
    const glm::vec3 target = glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]) + glm::vec3(0.0f, agent.baseOffset, 0.0f);
    // An agent that stands still leaves its transform untouched.
    if (target != t.position()) t.setPosition(target);
    const glm::vec2 flat(ag->vel[0], ag->vel[2]);
    if (agent.updateRotation && glm::length(flat) > kTurnMinSpeed) {
      const glm::vec3 f = t.forward();
      const float current = glm::degrees(std::atan2(f.x, f.z));
      // flat.y holds z. Yaw 0 looks along +z and 90 along +x, hence x as the first argument.
      const float wanted = glm::degrees(std::atan2(flat.x, flat.y));
      const float turn = std::max(0.0f, agent.angularSpeed) * dt;
      // The wrap picks the shorter way: from 170 to -170 the difference of -340 becomes 20. At 120
      // degrees per second a step of 0.02 turns at most 2.4 of them.
      const float yaw = current + std::clamp(wrapSigned(wanted - current), -turn, turn);
      // Pitch and roll are set to zero, so a turning agent stands upright.
      t.setRotation(Transform::fromEuler({0.0f, yaw, 0.0f}));
    }
    // Taken after both writes; any later change by other code then shows as a different version at
    // the next step.
    rec.version = t.version();
  }
}

}  // namespace tp
