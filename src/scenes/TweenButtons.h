#pragma once
// Scene-building helpers that give a button element the game's press animation: it sinks while
// held and springs back, and its action runs in step with that (MyTweenButton).

#include <functional>

namespace platform {
class Node;
}

namespace pellamo {

class MyTweenButton;

/// Turns the element `node` into a tween button running `onClick`: adds the press tween (the
/// element's own scale to 90 %) and a MyTweenButton with the "Button" press sound. A plain
/// Button and ClickAction already on the element are removed so the press runs once; when
/// `onClick` is empty the ClickAction's action is taken over. The element needs a graphic that
/// takes hits (its background image). Its scale at the time of the call is the rest pose, so an
/// element whose scale other code drives (an AspectScaler) keeps that on a parent. Usable while
/// building a scene or later.
MyTweenButton& MakeTweenButton(platform::Node& node, std::function<void()> onClick = nullptr);

} // namespace pellamo
