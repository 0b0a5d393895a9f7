#pragma once
// PersistentSceneObject: keeps its object across scene switches. The first object with a given
// id lives for the whole run; later copies (a scene entered again) remove themselves.

#include <string>

#include "platform/core/Component.h"

namespace pellamo {

class PersistentSceneObject : public platform::Component {
public:
    /// Scene data: instances with equal ids are duplicates.
    std::string objectId = "Unique Obj Id";

    /// How many instances were kept since the last process-state reset (the list never shrinks).
    static int KeptCount();

protected:
    void Start() override;
};

} // namespace pellamo
