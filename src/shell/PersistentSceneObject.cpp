#include "shell/PersistentSceneObject.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"

namespace pellamo {
namespace {
// The ids of kept instances; a kept object that later goes away still holds its id, as the
// list never shrinks.
std::vector<std::string>& Kept() {
    static platform::ProcessLocal<std::vector<std::string>> kept;
    return *kept;
}
} // namespace

int PersistentSceneObject::KeptCount() {
    return static_cast<int>(Kept().size());
}

void PersistentSceneObject::Start() {
    auto& kept = Kept();
    if (std::find(kept.begin(), kept.end(), objectId) != kept.end()) {
        platform::Node::Destroy(&node());
        return;
    }
    kept.push_back(objectId);
    node().DontDestroyOnLoad();
}

} // namespace pellamo
