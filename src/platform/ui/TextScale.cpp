/*
 * Keeps one process-local factor and applies it to font sizes; a change marks the labels' nodes
 * dirty, and the labels pick up the new size when next laid out.
 */
#include "platform/ui/TextScale.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessLocal.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

float& Current() {
    static ProcessLocal<float> factor(1.0f);
    return *factor;
}

} // namespace

float TextScale::Factor() {
    return Current();
}

void TextScale::Set(float factor) {
    factor = std::clamp(factor, 0.5f, 3.0f);
    // Compared after clamping, so asking for 5 while at 3 does nothing.
    if (factor == Current()) return;
    Current() = factor;
    for (Node* root : Engine::Get().Roots())
        for (Text* text : root->GetComponentsInChildren<Text>(true)) text->node().MarkLayoutDirty();
}

int TextScale::Scaled(int size) {
    const float factor = Current();
    if (factor == 1.0f) return size;
    // At factor 1.5, size 15 gives 22.5 and rounds to 23.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * factor)));
}

} // namespace platform
