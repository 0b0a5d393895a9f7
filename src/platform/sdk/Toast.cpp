#include "platform/sdk/Toast.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/ProcessState.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
struct Shared {
    Ref<ToastView> view;
    int shown = 0;
};

Shared& State() {
    static Shared shared;
    static const bool registered = [] {
        RegisterProcessStateReset([] { shared = Shared{}; });
        return true;
    }();
    (void)registered;
    return shared;
}
} // namespace

void Toast::Show(const std::string& text) {
    if (auto old = State().view) Node::Destroy(&old->node());
    Node& root = Node::CreateRoot("Toast");
    root.SetSizeDelta({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    root.DontDestroyOnLoad();
    auto& view = root.AddComponent<ToastView>();
    view.text = text;
    view.hideAt = Time::realtimeSinceStartup() + kDuration;
    State().view = view;
    ++State().shown;
    Log::Info("Toast: " + text);
}

std::string Toast::CurrentText() {
    auto view = State().view;
    return view && !view->node().destroyRequested() ? view->text : std::string();
}

int Toast::ShownCount() { return State().shown; }

void ToastView::Update() {
    if (Time::realtimeSinceStartup() >= hideAt) Node::Destroy(&node());
}

} // namespace platform
