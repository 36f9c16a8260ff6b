// The navigation mesh's Recast build: the boxes become triangles, the
// triangles voxels, the voxels regions, contours and polygons, and the
// polygons a Detour tile.

#include "engine/nav/nav_mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/runtime/log.h"

namespace tp::detail {

namespace {

// Recast area ids are 1..kMaxAreas for our kinds 0..kMaxAreas-1; 0 is "none".
unsigned char recastArea(int kind) {
  // Kind 0 becomes id 1 and kind 2 id 3, so no kind collides with RC_NULL_AREA, which is 0.
  return static_cast<unsigned char>(kind + 1);
}

// Passes Recast's errors on to the engine's log; its progress messages and warnings are dropped.
class NavLog final : public rcContext {
 public:
  // The base class switches logging and timers on together, so the timers, which nothing reads
  // here, are switched off again.
  NavLog() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR)
      Debug::logError("Navigation mesh build: " + std::string(msg, static_cast<size_t>(len)));
  }
};

// The free function is part of the type, so the deleter holds no state. Every early return in the
// build then releases what Recast allocated so far.
template <class T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

}  // namespace

// Runs the whole build in one pass. The tile is emptied at the start and filled only after the
// last step has succeeded, so each failing return leaves it empty.
bool buildNavMeshTile(const NavMeshBuildSettings& st, const std::vector<NavMeshBox>& input, NavMeshTile& tile) {
  // Only the fields are reset: a buffer still held in the tile is not freed, so the caller must
  // have handed it on before.
  tile = {};
  NavLog log;
  rcContext* ctx = &log;

  // Walkable boxes first: where an obstacle stands on a floor, the obstacle's
  // spans must come last to win the column.
  std::vector<NavMeshBox> boxes = input;
  std::stable_partition(boxes.begin(), boxes.end(),
                        [](const NavMeshBox& b) { return b.area != NavMesh::kNotWalkableArea; });

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  // Corner numbers are bit patterns: 4 is +x, 2 is +y, 1 is +z. Each row walks round one face, -x,
  // +x, -y, +y, -z, +z, so neighbours in a row share an edge.
  static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                       {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const NavMeshBox& b : boxes) {
    // A box with a bad area is skipped and the build goes on with the rest.
    if (b.area < 0 || b.area >= NavMesh::kMaxAreas) {
      Debug::logError("Navigation mesh build: area " + std::to_string(b.area) + " is outside 0.." +
                      std::to_string(NavMesh::kMaxAreas - 1) + "; that box is left out");
      continue;
    }
    const int base = static_cast<int>(verts.size() / 3);
    glm::vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
      // Corner 5 is binary 101, so it lies on the plus side in x and z and on the minus side in y.
      const glm::vec3 sign((i & 4) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 1) ? 1.0f : -1.0f);
      corner[i] = b.center + b.rotation * (sign * b.halfExtents);
      verts.insert(verts.end(), {corner[i].x, corner[i].y, corner[i].z});
    }
    const size_t firstTri = tris.size() / 3;
    for (const auto& f : kFaces) {
      // Splits the face into a fan from its first corner: entries 0, 1, 2 and then 0, 2, 3.
      for (int k = 0; k < 2; ++k) {
        int v0 = f[0];
        int v1 = f[1 + k];
        int v2 = f[2 + k];
        // Wind every triangle so that its normal points out of the box.
        const glm::vec3 n = glm::cross(corner[v1] - corner[v0], corner[v2] - corner[v0]);
        // From the box's centre to the triangle's middle. A normal pointing against it faces
        // inwards, and the slope test below would then take a floor's top for an underside.
        const glm::vec3 out = (corner[v0] + corner[v1] + corner[v2]) / 3.0f - b.center;
        if (glm::dot(n, out) < 0.0f) std::swap(v1, v2);
        tris.insert(tris.end(), {base + v0, base + v1, base + v2});
      }
    }
    // New triangles start as unwalkable. An obstacle's stay that way: they still fill voxels but
    // offer no surface.
    areas.resize(tris.size() / 3, RC_NULL_AREA);
    if (b.area != NavMesh::kNotWalkableArea) {
      const int n = static_cast<int>(tris.size() / 3 - firstTri);
      // Only this box's triangles are tested, but with all vertices, because their indices count
      // from the start of the shared array.
      rcMarkWalkableTriangles(ctx, st.agentMaxSlope, verts.data(), static_cast<int>(verts.size() / 3),
                              tris.data() + firstTri * 3, n, areas.data() + firstTri);
      for (size_t i = firstTri; i < areas.size(); ++i) {
        // The slope test knows one walkable id, which is replaced by the box's own kind. Steep
        // sides and undersides keep the null area.
        if (areas[i] == RC_WALKABLE_AREA) areas[i] = recastArea(b.area);
      }
    }
  }
  if (tris.empty()) {
    Debug::logError("Navigation mesh build: no geometry");
    return false;
  }

  rcConfig cfg{};
  cfg.cs = st.cellSize;
  cfg.ch = st.cellHeight;
  cfg.walkableSlopeAngle = st.agentMaxSlope;
  // Rounding goes to the strict side: clearance and radius up, climb down. A radius of 0.25 with
  // cells of 0.1 takes 3 cells, a climb of 0.42 with voxels of 0.05 takes 8.
  cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(st.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(st.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = st.edgeMaxError;
  // The settings give the side of a square and Recast wants its area: 8 becomes 64 cells, 20
  // becomes 400.
  cfg.minRegionArea = static_cast<int>(st.regionMinSize * st.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(st.regionMergeSize * st.regionMergeSize);
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  // Sampling closer than 0.9 of a cell is turned into 0, which switches the extra height samples
  // off.
  cfg.detailSampleDist = st.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * st.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * st.detailSampleMaxError;
  const int nverts = static_cast<int>(verts.size() / 3);
  const int ntris = static_cast<int>(tris.size() / 3);
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  cfg.bmax[1] += st.agentHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Checked before the grid is allocated, since its memory grows with width times height. With
  // cells of 0.1, 4096 a side covers about 409 units.
  if (cfg.width > st.maxGridCells || cfg.height > st.maxGridCells) {
    Debug::logError("Navigation mesh build: the walkable area needs " + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells, more than " + std::to_string(st.maxGridCells) +
                    " a side; raise cellSize");
    return false;
  }

  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(ctx, verts.data(), nverts, tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb)) {
    Debug::logError("Navigation mesh build: rasterising the geometry failed");
    return false;
  }
  // The first filter makes low steps walkable again, so it runs before the two that take away
  // ledges and spans without headroom.
  rcFilterLowHangingWalkableObstacles(ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  ContoursPtr cset(rcAllocContourSet());
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  // Each step reads what the one before it wrote, and the first failure ends the chain. Erosion
  // comes before the regions so that their borders already keep the agent's radius.
  if (!chf || !cset || !pmesh || !dmesh ||
      !rcBuildCompactHeightfield(ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(ctx, *chf) ||
      !rcBuildRegions(ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    Debug::logError("Navigation mesh build: building regions and contours failed");
    return false;
  }
  // Recast does not count an empty contour set as a failure, so it is caught here.
  if (cset->nconts == 0) {
    Debug::logError("Navigation mesh build: no walkable surface (too small, too steep or too low?)");
    return false;
  }
  if (!rcBuildPolyMesh(ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    Debug::logError("Navigation mesh build: building polygons failed");
    return false;
  }
  // A polygon's flags carry its area bit, so that area masks filter queries.
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Id 1 sets bit 0 and id 3 sets bit 2, value 4. A polygon left with 0 matches no include mask.
    const int area = pmesh->areas[i];
    pmesh->flags[i] = (area >= 1 && area <= NavMesh::kMaxAreas) ? static_cast<unsigned short>(1u << (area - 1)) : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the voxel counts in cfg.
  params.walkableHeight = st.agentHeight;
  params.walkableRadius = st.agentRadius;
  params.walkableClimb = st.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  // Detour indexes vertices with 16 bits and refuses a mesh with too many, hence the count in the
  // message.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Debug::logError("Navigation mesh build: Detour refused the polygons (" + std::to_string(pmesh->nverts) +
                    " vertices)");
    return false;
  }
  // Detour's buffer holds copies, so the Recast meshes can go when this returns; the buffer is now
  // the caller's.
  tile.data = data;
  tile.size = dataSize;
  tile.polygons = pmesh->npolys;
  return true;
}

}  // namespace tp::detail
