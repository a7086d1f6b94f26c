/*
 * Checks who is called when an Event is raised, and in which order, while handlers come and go.
 * Handlers are removed either by the same object and method or function they were added with, or
 * by the id that AddListener returns. The later tests change the list from inside a handler, where
 * removal counts at once but an added handler waits for the next raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/event.h"

namespace rs {
namespace {

struct Listener {
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  // The negated value shows in the same list which of the two methods was called.
  void OnOther(int v) { got.push_back(-v); }
};

// A plain function cannot capture a local, so its calls go to a shared list that the test clears
// first.
std::vector<int> freeCalls;
void FreeHandler(int v) { freeCalls.push_back(v); }

TEST(EventTest, AddAndRemoveByHandlerIdentity) {
  Event<int> event;
  Listener a, b;
  event.Add(&a, &Listener::OnValue);
  event.Add(&b, &Listener::OnValue);
  event.Add(&a, &Listener::OnOther);
  event(1);
  event.Remove(&a, &Listener::OnValue);  // only this pair goes
  event(2);
  EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
  EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
  event.Remove(&b, &Listener::OnOther);  // never added: nothing happens
  // Three handlers were added and one removed; the removal that matched nothing leaves two.
  EXPECT_EQ(event.Count(), 2u);
}

TEST(EventTest, FreeFunctionsAndListenerIds) {
  Event<int> event;
  freeCalls.clear();
  event.Add(&FreeHandler);
  int sum = 0;
  ListenerId id = event.AddListener([&](int v) { sum += v; });
  event(5);
  event.Remove(&FreeHandler);
  event.RemoveListener(id);
  event(7);
  EXPECT_EQ(freeCalls, (std::vector<int>{5}));
  EXPECT_EQ(sum, 5);
  EXPECT_TRUE(event.Empty());
}

TEST(EventTest, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
  Event<> event;
  std::vector<char> calls;
  // The first handler reads this by reference when it runs, so the id may be filled in after that
  // handler is registered.
  ListenerId second = 0;
  event.AddListener([&] {
    calls.push_back('a');
    event.RemoveListener(second);
  });
  second = event.AddListener([&] { calls.push_back('b'); });
  event();
  event();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'a'}));
}

TEST(EventTest, HandlerAddedDuringRaiseWaitsForTheNextRaise) {
  Event<> event;
  int late = 0;
  bool added = false;
  event.AddListener([&] {
    if (!added) {
      added = true;
      event.AddListener([&] { ++late; });
    }
  });
  event();
  EXPECT_EQ(late, 0);
  event();
  EXPECT_EQ(late, 1);
}

TEST(EventTest, HandlerRemovingItselfAndRaisingAgainIsSafe) {
  Event<int> event;
  std::vector<int> seen;
  ListenerId self = 0;
  self = event.AddListener([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) {
      event.RemoveListener(self);
      event(1);  // nested raise after removing itself: not called again
    }
  });
  event.AddListener([&](int depth) { seen.push_back(10 + depth); });
  event(0);
  // The outer raise records 0, the nested one reaches only the second handler and gives 10 + 1 =
  // 11, then the outer one goes on with 10 + 0 = 10.
  EXPECT_EQ(seen, (std::vector<int>{0, 11, 10}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, SameHandlerTwiceIsCalledTwiceAndRemovedOneAtATime) {
  Event<int> event;
  Listener a;
  event.Add(&a, &Listener::OnValue);
  event.Add(&a, &Listener::OnValue);
  event(1);
  event.Remove(&a, &Listener::OnValue);
  event(2);
  EXPECT_EQ(a.got, (std::vector<int>{1, 1, 2}));
}

}  // namespace
}  // namespace rs
