/*
 * Drives coroutine sequences on a component frame by frame and pins when they resume, stop and
 * free their locals. The coroutines log to the same step list as the host's hooks, so one list
 * shows the order within a frame: Update, sequence step, LateUpdate, render, end-of-frame step. A
 * live-instance counter, zeroed before each test, shows when a coroutine frame is destroyed.
 * Expected frame numbers rest on a frame step of 1/60 second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"
#include "support/TestWorld.h"

using platform::Component;
using platform::Node;
using platform::Sequence;
using platform::SequenceHandle;

namespace {
// Counts live instances so a test sees locals of a stopped sequence destroyed.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    // Copies count too; otherwise the destructor of a copy would push the total below the real
    // number.
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

struct Host : Component {
    std::vector<std::string> steps;
    void Update() override { steps.push_back("update"); }
    void LateUpdate() override { steps.push_back("late"); }
};

// With count 2 the log gets step0, step1, then done on the third resume. The local lives in the
// coroutine frame across every suspension, so it is released when the flow ends or is stopped.
Sequence Steps(Host* host, int count) {
    Tracked local;
    for (int i = 0; i < count; ++i) {
        host->steps.push_back("step" + std::to_string(i));
        co_await platform::NextFrame();
    }
    host->steps.push_back("done");
}

// The tag is taken by value so the coroutine frame owns it while suspended; the list is a pointer
// and has to outlive the wait. The frame number in the entry lets a test check the exact frame of
// resumption.
Sequence Wait(std::vector<std::string>* out, std::string tag, double seconds, bool real) {
    if (real) co_await platform::RealSeconds(seconds);
    else co_await platform::Seconds(seconds);
    out->push_back(tag + "@" + std::to_string(platform::Time::frameCount()));
}

class SequenceTest : public WorldTest {
protected:
    Host* host = nullptr;
    // One frame is run so the host is already started, then its hook entries are cleared. Without
    // that frame, the host itself would still be waiting to start and would hold the engine's idle
    // time at zero.
    void SetUp() override {
        Tracked::alive = 0;
        world.BuildScene([this](platform::Scene& s) { host = &s.CreateRoot("Host").AddComponent<Host>(); });
        world.RunFrames(1); // started
        host->steps.clear();
    }
};
} // namespace

TEST_F(SequenceTest, FirstStepRunsInsideStartAndLaterStepsAfterUpdate) {
    const SequenceHandle h = host->StartSequence(Steps(host, 2));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"step0"}));
    EXPECT_TRUE(host->IsSequenceRunning(h));
    world.RunFrames(2);
    // step0 was logged inside StartSequence. Frame one resumes the flow between Update and
    // LateUpdate for step1; frame two leaves the loop, logs done and ends it.
    EXPECT_EQ(host->steps, (std::vector<std::string>{"step0", "update", "step1", "late", "update", "done", "late"}));
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SequenceTest, StopEndsTheFlowAndDestroysItsLocals) {
    const SequenceHandle h = host->StartSequence(Steps(host, 100));
    host->StartSequence(Steps(host, 100));
    EXPECT_EQ(Tracked::alive, 2);
    host->StopSequence(h);
    // Checked with no frame in between: stopping destroys the coroutine frame at once, and the
    // second flow on the same host is untouched.
    EXPECT_EQ(Tracked::alive, 1);
    host->StopSequence(h); // already gone: ignored
    host->StopAllSequences();
    EXPECT_EQ(Tracked::alive, 0);
    host->steps.clear();
    world.RunFrames(2);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"update", "late", "update", "late"}));
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequences) {
    Node& child = host->node().AddChild("Child");
    auto& other = child.AddComponent<Host>();
    other.StartSequence(Steps(&other, 100));
    host->StartSequence(Steps(host, 100));
    EXPECT_EQ(Tracked::alive, 2);
    host->node().SetActive(false); // the child goes inactive with it
    EXPECT_EQ(Tracked::alive, 0);
    // Turning the node back on does not revive flows that ended when it went off, hence the count
    // of zero after a frame.
    host->node().SetActive(true);
    world.RunFrames(1);
    EXPECT_EQ(other.RunningSequenceCount(), 0);

    other.StartSequence(Steps(&other, 100));
    host->SetEnabled(false); // disabling a component does not stop its flows
    // The component is disabled but its node is active, and it is the node that decides whether a
    // start is accepted.
    host->StartSequence(Steps(host, 100));
    world.RunFrames(1);
    EXPECT_EQ(host->RunningSequenceCount(), 1);
    Node::Destroy(&host->node());
    EXPECT_EQ(Tracked::alive, 2); // until the destruction step
    world.RunFrames(1);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SequenceTest, StartingOnAnInactiveNodeIsRefused) {
    host->node().SetActive(false);
    // The refused start yields a handle that tests false, and the sequence handed over is
    // destroyed with nothing left alive.
    EXPECT_FALSE(host->StartSequence(Steps(host, 3)));
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(world.LogContains("StartSequence: the node is inactive: Host"));
}

TEST_F(SequenceTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
    std::vector<std::string> out;
    platform::Time::SetTimeScale(0.5f);
    const auto start = platform::Time::frameCount();
    host->StartSequence(Wait(&out, "scaled", 0.5, false));
    host->StartSequence(Wait(&out, "real", 0.5, true));
    world.RunFrames(30);
    // Real time gains 1/60 s a frame, so 0.5 s is due after 30 frames. At half scale the other
    // wait gains 1/120 s a frame and needs 60.
    EXPECT_EQ(out, (std::vector<std::string>{"real@" + std::to_string(start + 30)}));
    world.RunFrames(30);
    EXPECT_EQ(out.back(), "scaled@" + std::to_string(start + 60));

    platform::Time::SetTimeScale(0);
    out.clear();
    host->StartSequence(Wait(&out, "scaled", 0.1, false));
    host->StartSequence(Wait(&out, "real", 0.1, true));
    // Ten times the requested wait passes, yet at scale zero the scaled flow gains nothing, so the
    // real one is the sole entry.
    world.RunFor(1.0);
    EXPECT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].rfind("real@", 0), 0u);
}

TEST_F(SequenceTest, EndOfFrameWaitUntilAndNesting) {
    std::vector<std::string>& s = host->steps;
    bool flag = false;
    world.engine().SetRenderPhase([&] { s.push_back("render"); });
    auto inner = [](Host* h) -> Sequence {
        h->steps.push_back("inner0");
        co_await platform::EndOfFrame();
        h->steps.push_back("inner1");
    };
    // The closure is not copied into the coroutine frame, and inner is reached through it, so both
    // lambdas must outlive the flow. The host and flag travel as parameters, which the frame does
    // copy.
    auto outer = [&](Host* h, bool* f) -> Sequence {
        co_await inner(h);
        h->steps.push_back("outer after inner");
        co_await platform::WaitUntil([f] { return *f; });
        h->steps.push_back("until");
        co_await platform::EndOfFrame();
        h->steps.push_back("eof");
    };
    host->StartSequence(outer(host, &flag));
    world.RunFrames(1);
    // inner0 runs inside StartSequence, through the nested call. After render, inner finishes and
    // outer carries on in the same step, without losing a frame, until it parks on the false flag.
    EXPECT_EQ(s, (std::vector<std::string>{"inner0", "update", "late", "render", "inner1", "outer after inner"}));
    s.clear();
    world.RunFrames(2);
    EXPECT_EQ(std::count(s.begin(), s.end(), "until"), 0);
    flag = true;
    s.clear();
    world.RunFrames(1);
    // The flag is seen in the sequence step after Update, and the end-of-frame wait begun there is
    // still met in the same frame, after render.
    EXPECT_EQ(s, (std::vector<std::string>{"update", "until", "late", "render", "eof"}));
}

TEST_F(SequenceTest, StoppingANestedFlowDestroysBothFrames) {
    auto inner = [](Host* h) -> Sequence {
        Tracked t;
        co_await platform::Seconds(100);
        h->steps.push_back("never");
    };
    auto outer = [&](Host* h) -> Sequence {
        Tracked t;
        co_await inner(h);
        h->steps.push_back("never");
    };
    // The handle names the outer flow, which is suspended on the inner one; each holds a Tracked,
    // so stopping through this handle has to bring the count from 2 to 0.
    const SequenceHandle handle = host->StartSequence(outer(host));
    EXPECT_EQ(Tracked::alive, 2);
    host->StopSequence(handle);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SequenceTest, SequenceMayStopItselfOrDeactivateItsNode) {
    auto selfStop = [](Host* h, SequenceHandle* mine) -> Sequence {
        Tracked t;
        co_await platform::NextFrame();
        h->StopSequence(*mine);
        h->steps.push_back("after stop"); // the current step still finishes
        co_await platform::NextFrame();
        h->steps.push_back("never");
    };
    SequenceHandle mine;
    // The handle exists only once StartSequence returns, so the coroutine gets its address and
    // reads it after its first suspension. Reading it in the first step would see an empty handle.
    mine = host->StartSequence(selfStop(host, &mine));
    auto deactivate = [](Host* h) -> Sequence {
        Tracked t;
        co_await platform::NextFrame();
        // This runs inside the flow that the deactivation ends: the step goes on to its next
        // co_await and is not resumed after that.
        h->node().SetActive(false);
        co_await platform::NextFrame();
        h->steps.push_back("never");
    };
    Node& other = host->node().AddChild("Other");
    auto& otherHost = other.AddComponent<Host>();
    otherHost.StartSequence(deactivate(&otherHost));
    world.RunFrames(3);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "after stop"), 1);
    EXPECT_EQ(std::count(host->steps.begin(), host->steps.end(), "never"), 0);
    EXPECT_EQ(std::count(otherHost.steps.begin(), otherHost.steps.end(), "never"), 0);
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(SequenceTest, InvokeCallsOnceAfterTheDelay) {
    int calls = 0;
    host->Invoke([&] { ++calls; }, 0.25);
    // 14 frames make about 0.233 s, short of the 0.25 s delay; the 15th reaches it. The 30 further
    // frames show that the call does not repeat.
    world.RunFrames(14);
    EXPECT_EQ(calls, 0);
    world.RunFrames(1);
    EXPECT_EQ(calls, 1);
    world.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ExceptionEndsOnlyThatSequence) {
    auto failing = [](Host* h) -> Sequence {
        h->steps.push_back("before");
        co_await platform::NextFrame();
        throw std::runtime_error("bad step");
    };
    host->StartSequence(failing(host));
    // The throw happens in the first frame's sequence step and does not escape RunFrames; the loop
    // goes on to a second frame.
    world.RunFrames(2);
    EXPECT_TRUE(world.LogContains("Sequence stopped by an exception: bad step"));
    EXPECT_EQ(host->RunningSequenceCount(), 0);
}

// The windowed loop sleeps as long as this says: a wrong answer either freezes a timer or keeps
// a still screen awake.
TEST_F(SequenceTest, TheEngineKnowsHowLongNothingNeedsAFrame) {
    auto& engine = platform::Engine::Get();
    // The host has an Update hook, yet that alone does not ask for a frame; timers, posted jobs,
    // next-frame waits and pending starts do.
    EXPECT_TRUE(std::isinf(engine.SecondsUntilFrameNeeded())) << "nothing waits";
    std::vector<std::string> out;
    const SequenceHandle scaled = host->StartSequence(Wait(&out, "scaled", 2.0, false));
    EXPECT_NEAR(engine.SecondsUntilFrameNeeded(), 2.0, 1e-6);
    platform::Time::SetTimeScale(0.5f);
    EXPECT_NEAR(engine.SecondsUntilFrameNeeded(), 4.0, 1e-6) << "half speed: twice the real time";
    platform::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilFrameNeeded())) << "paused time never comes";
    const SequenceHandle real = host->StartSequence(Wait(&out, "real", 0.5, true));
    EXPECT_NEAR(engine.SecondsUntilFrameNeeded(), 0.5, 1e-6) << "real time runs while paused";
    platform::Time::SetTimeScale(1.0f);
    platform::MainThread::Post([] {});
    EXPECT_EQ(engine.SecondsUntilFrameNeeded(), 0.0) << "a posted job";
    // Runs the posted job. Left in the queue, it would keep the answer at zero and hide whether
    // the next-frame wait does so by itself.
    world.RunFrames(1);
    const SequenceHandle frames = host->StartSequence(Steps(host, 3));
    EXPECT_EQ(engine.SecondsUntilFrameNeeded(), 0.0) << "a sequence waiting for the next frame";
    host->StopSequence(frames);
    host->StopSequence(real);
    // With all three flows stopped nothing is pending again, so the zero after the next
    // AddComponent can come only from the new component.
    host->StopSequence(scaled);
    EXPECT_TRUE(std::isinf(engine.SecondsUntilFrameNeeded()));
    host->node().AddComponent<Host>();
    EXPECT_EQ(engine.SecondsUntilFrameNeeded(), 0.0) << "a component waiting to start";
}
