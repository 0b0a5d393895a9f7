#pragma once
// A component that records every pointer event it receives as "element:Event" in a shared
// journal, so tests can check which element got what, in which order.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/ui/PointerEvents.h"

namespace uitest {

using Journal = std::vector<std::string>;

/// Which handler interfaces a recorder answers to.
struct Handles {
    bool press = true; ///< down, up, click
    bool drag = true;  ///< initialize, begin, drag, end
    bool drop = false;
};

class PressRecorder : public platform::Component,
                      public platform::IPointerDownHandler,
                      public platform::IPointerUpHandler,
                      public platform::IPointerClickHandler {
public:
    explicit PressRecorder(Journal& journal) : journal_(journal) {}
    void OnPointerDown(platform::PointerEventData&) override { Note("Down"); }
    void OnPointerUp(platform::PointerEventData&) override { Note("Up"); }
    void OnPointerClick(platform::PointerEventData&) override { Note("Click"); }

protected:
    void Note(const char* what) { journal_.push_back(node().name() + ":" + what); }
    Journal& journal_;
};

class DragRecorder : public PressRecorder,
                     public platform::IBeginDragHandler,
                     public platform::IDragHandler,
                     public platform::IEndDragHandler {
public:
    using PressRecorder::PressRecorder;
    void OnBeginDrag(platform::PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(platform::PointerEventData& e) override {
        lastDragPosition = e.position;
        ++drags;
    }
    void OnEndDrag(platform::PointerEventData&) override { Note("EndDrag"); }
    platform::Vector2 lastDragPosition;
    int drags = 0;
};

class DropRecorder : public platform::Component, public platform::IDropHandler {
public:
    explicit DropRecorder(Journal& journal) : journal_(journal) {}
    void OnDrop(platform::PointerEventData&) override { journal_.push_back(node().name() + ":Drop"); }

private:
    Journal& journal_;
};

/// True when `journal` contains `entry`.
inline bool Has(const Journal& journal, const std::string& entry) {
    for (const auto& e : journal)
        if (e == entry) return true;
    return false;
}

/// Index of `entry` in `journal`, or -1.
inline int IndexOf(const Journal& journal, const std::string& entry) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry) return static_cast<int>(i);
    return -1;
}

} // namespace uitest
