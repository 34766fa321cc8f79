#include <gtest/gtest.h>

#include <map>

#include "support/TestWorld.hpp"

using namespace engine;

namespace {

// Counts OnDestroy per object name; on its own OnDestroy it may destroy another object at once.
std::map<std::string, int>* g_told = nullptr;

class Teller : public Component {
public:
    Ref<GameObject> victim;
    void OnDestroy() override {
        ++(*g_told)[gameObject().name()];
        if (GameObject* v = victim.get()) DestroyImmediate(*v);
    }
};

struct Tree {
    GameObject *a, *b, *c;
};

// A > B > C, each with two tellers (a handler may free its own object's second component).
Tree MakeTree(TestWorld& w) {
    Tree t{&w.Create("A"), &w.Create("B"), &w.Create("C")};
    t.b->transform().SetParent(&t.a->transform());
    t.c->transform().SetParent(&t.b->transform());
    for (GameObject* g : {t.a, t.b, t.c}) {
        g->AddComponent<Teller>();
        g->AddComponent<Teller>();
    }
    return t;
}

GameObject* Pick(const Tree& t, char which) {
    return which == 'A' ? t.a : which == 'B' ? t.b : t.c;
}

struct Case {
    const char* name;
    char handlerOn;    // whose first component destroys...
    char victim;       // ...this object from its OnDestroy
    char destroyed;    // the object destroyed to start it
    bool sceneUnload;  // start with a scene load instead
};

}  // namespace

// Destroying part of a tree from an OnDestroy handler frees nothing twice and tells every component
// exactly once, whatever the handler destroys (run under ASan this also catches a read of freed memory).
TEST(DestroyFromHandler, EveryComponentIsToldOnceWhateverTheHandlerDestroys) {
    const Case cases[] = {
        {"parent destroys child", 'A', 'B', 'A', false},
        {"parent destroys grandchild", 'A', 'C', 'A', false},
        {"child destroys parent", 'B', 'A', 'A', false},
        {"grandchild destroys its parent", 'C', 'B', 'A', false},
        {"destroying the middle, it destroys the root", 'B', 'A', 'B', false},
        {"scene unload, parent destroys child", 'A', 'B', 'A', true},
        {"scene unload, grandchild destroys root", 'C', 'A', 'A', true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::map<std::string, int> told;
        g_told = &told;
        {
            TestWorld w;
            Tree t = MakeTree(w);
            Pick(t, k.handlerOn)->GetComponent<Teller>()->victim = Ref<GameObject>(Pick(t, k.victim));
            Ref<GameObject> ra(t.a), rb(t.b), rc(t.c);
            if (k.sceneUnload) {
                SceneManager::LoadScene("Test");
                w.Step();
            } else {
                DestroyImmediate(*Pick(t, k.destroyed));
            }
            EXPECT_FALSE(rb) << "B must be gone";
            EXPECT_FALSE(rc) << "C must be gone";
            if (k.destroyed == 'A' || k.victim == 'A') {
                EXPECT_FALSE(ra) << "A must be gone";
            }
            std::map<std::string, int> want = {{"B", 2}, {"C", 2}};
            if (!ra) want["A"] = 2;
            EXPECT_EQ(told, want);
        }
        g_told = nullptr;
    }
}
