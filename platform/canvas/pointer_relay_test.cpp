/*
 * Calls the relay's event methods directly, without the input path, and checks which handlers ran,
 * in what order and with which positions. The return values matter as much as the handlers: they
 * say whether the relay took the event. One test journals a whole drag, one sets and clears a
 * single handler, and one lets handlers replace themselves or throw.
 */
#include "platform/canvas/pointer_relay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas/canvas_test_scene.h"
#include "platform/runtime/scene_object.h"

namespace velmora::canvas {
namespace {

using testing::CanvasScene;

struct Seen {
  std::string phase;
  Vec2 position;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets GoogleTest print a journal entry as, for example, down@(300,480) when the lists differ.
void PrintTo(const Seen& s, std::ostream* os) { *os << s.phase << "@(" << s.position.x << "," << s.position.y << ")"; }

// A 200 x 100 strip centred on the screen, with a relay that journals every phase.
struct RelayScene : CanvasScene {
  RelayScene() {
    area = AddBox("Strip", {0.5f, 0.5f}, {0, 0}, {200, 100});
    relay = area->Object().AddComponent<PointerRelay>();
  }
  void JournalAll() {
    const std::pair<PointerPhase, const char*> phases[] = {
        {PointerPhase::Down, "down"}, {PointerPhase::Up, "up"}, {PointerPhase::Click, "click"},
        {PointerPhase::Enter, "enter"}, {PointerPhase::Exit, "exit"}, {PointerPhase::DragBegin, "begin"}, {PointerPhase::Drag, "drag"},
        {PointerPhase::DragEnd, "end"}};
    for (auto [phase, name] : phases) {
      // The handlers append through a pointer to this scene, so the scene must stay where it is
      // while they are set.
      relay->SetHandler(phase, [this, name = std::string(name)](const PointerEvent& e) { seen.push_back({name, e.position}); });
    }
  }
  static PointerEvent At(Vec2 p) {
    PointerEvent e;
    e.position = p;
    return e;
  }
  RectArea* area;
  PointerRelay* relay;
  std::vector<Seen> seen;
};

TEST(PointerRelayEvents, ForwardedInOrderWithTheirPositions) {
  RelayScene s;
  s.JournalAll();
  PointerEvent down = RelayScene::At({300, 480}), b = RelayScene::At({310, 482}), m1 = RelayScene::At({330, 485}),
               m2 = RelayScene::At({360, 490}), up = RelayScene::At({360, 490});
  EXPECT_TRUE(s.relay->OnPointerDown(down));
  EXPECT_TRUE(s.relay->OnDragBegin(b));
  EXPECT_TRUE(s.relay->OnDrag(m1));
  EXPECT_TRUE(s.relay->OnDrag(m2));
  EXPECT_TRUE(s.relay->OnDragEnd(up));
  EXPECT_TRUE(s.relay->OnPointerUp(up));
  EXPECT_EQ(s.seen, (std::vector<Seen>{{"down", {300, 480}},
                                       {"begin", {310, 482}},
                                       {"drag", {330, 485}},
                                       {"drag", {360, 490}},
                                       {"end", {360, 490}},
                                       {"up", {360, 490}}}));
  // The strip's centre is at screen (320, 480) and is its local origin, so (360, 490) becomes (40,
  // 10).
  std::optional<Vec2> local = s.relay->ToLocal(m2.position);
  ASSERT_TRUE(local);
  EXPECT_EQ(*local, (Vec2{40, 10}));
}

TEST(PointerRelayEvents, TakesThePressOnlyWithSomeHandlerAndEventsOnlyWithTheirs) {
  RelayScene s;
  PointerEvent e = RelayScene::At({320, 480});
  EXPECT_FALSE(s.relay->OnPointerDown(e)) << "no handler: the press goes on to whatever is behind";
  s.relay->SetHandler(PointerPhase::Drag, [](const PointerEvent&) {});
  EXPECT_TRUE(s.relay->OnPointerDown(e)) << "a drag handler needs the press";
  EXPECT_FALSE(s.relay->OnPointerUp(e));
  EXPECT_TRUE(s.relay->OnDragBegin(e)) << "takes the drag for its moves";
  EXPECT_TRUE(s.relay->OnDrag(e));
  // A null pointer makes an empty std::function, which clears the phase; it was the last handler,
  // so the press is refused again.
  s.relay->SetHandler(PointerPhase::Drag, nullptr);
  EXPECT_FALSE(s.relay->HasHandler(PointerPhase::Drag));
  EXPECT_FALSE(s.relay->OnPointerDown(e));
}

TEST(PointerRelayEvents, HandlersMayReplaceThemselvesAndThrowsAreLogged) {
  RelayScene s;
  std::vector<std::string> ran;
  s.relay->SetHandler(PointerPhase::Drag, [&](const PointerEvent&) {
    ran.push_back("first");
    // Overwrites the slot while the first handler is still running. Forward runs a copy, so the
    // running lambda is not destroyed under itself; the second OnDrag picks up the new one.
    s.relay->SetHandler(PointerPhase::Drag, [&](const PointerEvent&) { ran.push_back("second"); });
  });
  s.relay->SetHandler(PointerPhase::Up, [](const PointerEvent&) { throw std::runtime_error("lost grip"); });
  PointerEvent e = RelayScene::At({320, 480});
  s.relay->OnDrag(e);
  s.relay->OnDrag(e);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  // The throw does not reach the caller, and the event still counts as taken.
  EXPECT_TRUE(s.relay->OnPointerUp(e));
  EXPECT_TRUE(s.t().log().Contains("lost grip"));
}

}  // namespace
}  // namespace velmora::canvas
