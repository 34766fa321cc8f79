// A component's "active and enabled" state and its frame callbacks follow its object's place in the
// hierarchy through every kind of change.
#include <gtest/gtest.h>

#include <functional>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// Tallies frame callbacks. The table cases compare differences over a known number of frames, so
// the frame run before the change does not matter.
struct Counter : Component {
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
};

struct Tree {
    GameObject* parent;
    GameObject* child;
    GameObject* other;  // a separate root, inactive from the start
    // Looks the component up on each call and gives null for an object without one, as `other` is
    // here.
    Counter* c(GameObject* g) const { return g->GetComponent<Counter>(); }
};

// One row of the table: `change` edits a tree that has already run a frame, and the two flags give
// the state expected of each Counter afterwards, both as read and as shown by its updates.
struct ActiveCase {
    const char* name;
    std::function<void(Tree&)> change;
    bool parentOn, childOn;
};

}  // namespace

TEST(ActiveFlag, CallbacksFollowActivationEnablingAndReparenting) {
    const ActiveCase cases[] = {
        {"unchanged", [](Tree&) {}, true, true},
        {"parent deactivated", [](Tree& t) { t.parent->SetActive(false); }, false, false},
        {"child deactivated", [](Tree& t) { t.child->SetActive(false); }, true, false},
        {"parent off and on again",
         [](Tree& t) {
             t.parent->SetActive(false);
             // Reactivating the parent has to bring the child back without a call on the child.
             t.parent->SetActive(true);
         },
         true, true},
        {"child off, parent off and on",
         [](Tree& t) {
             t.child->SetActive(false);
             t.parent->SetActive(false);
             // The child's own setting outlasts the parent's round trip, so it stays off under an
             // active parent.
             t.parent->SetActive(true);
         },
         true, false},
        {"parent component disabled", [](Tree& t) { t.c(t.parent)->SetEnabled(false); }, false, true},
        {"child moved under an inactive root",
         [](Tree& t) { t.child->transform().SetParent(&t.other->transform(), false); }, true, false},
        {"child moved back to the scene root",
         [](Tree& t) {
             t.child->transform().SetParent(&t.other->transform(), false);
             t.child->transform().SetParent(nullptr, false);
         },
         true, true},
        {"a component added while the parent is inactive, then activated",
         [](Tree& t) {
             t.parent->SetActive(false);
             // Only the object is made here, under the inactive parent. The loop finds it by name
             // and gives it a Counter once this change has returned.
             GameObject::Create("late").transform().SetParent(&t.parent->transform(), false);
             t.parent->SetActive(true);
         },
         true, true},
    };
    for (const ActiveCase& k : cases) {
        SCOPED_TRACE(k.name);
        TestWorld w;
        Tree t{&w.Create("parent"), &w.Create("child"), &w.Create("other")};
        t.child->transform().SetParent(&t.parent->transform(), false);
        t.other->SetActive(false);
        t.parent->AddComponent<Counter>();
        t.child->AddComponent<Counter>();
        // One frame runs before the change, so the components are already in use when their state
        // changes.
        w.Step();
        k.change(t);
        // A counter added now starts with the same state as the object it joins.
        GameObject* late = GameObject::Find("late");
        Counter* lateCounter = late ? &late->AddComponent<Counter>() : nullptr;
        EXPECT_EQ(t.c(t.parent)->isActiveAndEnabled(), k.parentOn);
        EXPECT_EQ(t.c(t.child)->isActiveAndEnabled(), k.childOn);
        // The baseline is taken after the change: a Counter standing at 1 must read 3 after two
        // more frames if it is on, and still 1 if it is off.
        const int parentBefore = t.c(t.parent)->updates, childBefore = t.c(t.child)->updates;
        w.Step(2);
        EXPECT_EQ(t.c(t.parent)->updates - parentBefore, k.parentOn ? 2 : 0);
        EXPECT_EQ(t.c(t.child)->updates - childBefore, k.childOn ? 2 : 0);
        // Totals are compared, not differences, so the change may not leave an Update without its
        // LateUpdate.
        EXPECT_EQ(t.c(t.child)->late, t.c(t.child)->updates);
        if (lateCounter) {
            EXPECT_TRUE(lateCounter->isActiveAndEnabled());
            // Joining between frames costs no frame: both steps reach the new Counter.
            EXPECT_EQ(lateCounter->updates, 2);
        }
    }
    // A component added to an inactive object reads as inactive until the object is activated.
    TestWorld w;
    GameObject& off = w.Create("off");
    off.SetActive(false);
    Counter& c = off.AddComponent<Counter>();
    EXPECT_FALSE(c.isActiveAndEnabled());
    w.Step();
    EXPECT_EQ(c.updates, 0);
    off.SetActive(true);
    // The flag turns in the SetActive call itself, before the next frame brings the first Update.
    EXPECT_TRUE(c.isActiveAndEnabled());
    w.Step();
    EXPECT_EQ(c.updates, 1);
}
