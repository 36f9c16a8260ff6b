/*
 * Ends what a press in Items began: full scale and navigation return, the collider turns solid,
 * and itemEffect keeps the match zone from taking the character.
 */
#include "stage/item_re_size.h"

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "stage/items.h"

namespace tp {

void ItemReSize::OnTriggerEnter(Collider& other) {
  GameObject* entering = other.gameObject();
  entering->transform().setLocalScale(glm::vec3(1.0f));
  entering->getComponent<NavMeshAgent>()->setEnabled(true);
  entering->getComponent<BoxCollider>()->isTrigger = false;
  entering->getComponent<Items>()->itemEffect = true;
}

}  // namespace tp
