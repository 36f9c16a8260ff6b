#pragma once
// How Recast turns the walkable geometry into a navigation mesh. Lengths are
// world units; the agent values are the ones the mesh is cut for (edges are
// pulled in by agentRadius).

namespace tp {

struct NavMeshBuildSettings {
  float cellSize = 0.1f;        // voxel width and depth
  float cellHeight = 0.05f;     // voxel height
  float agentHeight = 2.0f;     // clearance under ceilings
  float agentRadius = 0.3f;     // distance kept from edges and obstacles
  float agentMaxClimb = 0.4f;   // steps that may be walked up
  float agentMaxSlope = 45.0f;  // degrees
  float regionMinSize = 8.0f;   // cells; smaller islands are dropped
  float regionMergeSize = 20.0f;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cell heights
  int maxGridCells = 4096;            // per side; a larger floor is refused
};

}  // namespace tp
