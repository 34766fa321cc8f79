/*
 * Runs MgrTool's web routines against a local HTTP server and checks which text or error comes
 * back. WebWorld sets up the server's routes, the simulated world and the tool, and its StepUntil
 * alternates frames with short real pauses because answers arrive in real time. The tests for
 * building an address and reading a file need no server and call the static functions directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "AppTestSupport.hpp"
#include "app/MgrTool.hpp"
#include "engine/Web.hpp"
#include "support/HttpServer.hpp"
#include "support/TestWorld.hpp"

using engine::HttpServer;
using engine::TestWorld;
using namespace std::chrono_literals;

namespace {

// Members are destroyed in reverse order, so the world goes before the server that its requests
// talk to. The stall route captures this, so the object must stay where it was built while the
// server runs.
struct WebWorld {
    HttpServer http;
    TestWorld world;
    MgrTool* tool = nullptr;
    WebWorld() {
        auto& s = http.server();
        // Echoes the raw body, so a test sees exactly how the form was encoded.
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("got " + req.body, "text/plain");
        });
        s.Post("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        s.Post("/boom", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        s.Post("/empty",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            // Returns the request target as received, with its query still encoded.
            res.set_content(req.target, "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the server stops or 3 s pass, which keeps a request in
            // progress long enough to be cancelled.
            http.WaitForStop(3s);
            res.set_content("late", "text/plain");
        });
        http.Start();
        RegisterTestApp();
        tool = App::Tool();
    }
    // Steps frames with a short real pause until done() or a few seconds passed.
    template <class Pred>
    bool StepUntil(Pred done, std::chrono::milliseconds most = 5000ms) {
        auto end = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < end) {
            world.Step();
            std::this_thread::sleep_for(1ms);
        }
        // Asks once more, so a condition met by the very last frame still counts even though the
        // time has run out.
        return done();
    }
};

}  // namespace

TEST(MgrToolWeb, PostFormRoutesEachAnswerToOneCallback) {
    struct Case {
        const char* route;
        const char* success;  // expected onSuccess text, or null
        const char* failure;  // expected onFailure text, or null
    };
    // Each row expects exactly one of the two callbacks. The space in "Ann Lee" travels as %20,
    // and a successful answer without text counts as a failure with kEmptyAnswer.
    const Case cases[] = {
        {"/form", "got name=Ann%20Lee&n=1", nullptr},
        {"/missing", nullptr, "HTTP 404"},
        {"/boom", nullptr, "HTTP 500"},
        {"/empty", nullptr, MgrTool::kEmptyAnswer},
    };
    WebWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        if (!c.success) w.world.ExpectError("HTTP");
        std::vector<std::string> successes, failures;
        w.tool->PostForm(
            w.http.Url(c.route), {{"name", "Ann Lee"}, {"n", "1"}},
            [&](const std::string& t) { successes.push_back(t); },
            [&](const std::string& t) { failures.push_back(t); });
        ASSERT_TRUE(w.StepUntil([&] { return !successes.empty() || !failures.empty(); }));
        // A few frames after the first answer give a second callback time to appear; the exact
        // vector comparisons below would catch it.
        w.world.Step(3);
        if (c.success) {
            EXPECT_EQ(successes, std::vector<std::string>{c.success});
            EXPECT_TRUE(failures.empty());
        } else {
            EXPECT_TRUE(successes.empty());
            EXPECT_EQ(failures, std::vector<std::string>{c.failure});
        }
    }
}

TEST(MgrToolWeb, QueryAddressKeepsTheCallersOrderEncodesAndEndsWithAmpersand) {
    struct Case {
        // Optional because no query and an empty query differ: the empty one still adds "?", while
        // nullopt leaves the address untouched.
        std::optional<MgrTool::Fields> query;
        const char* address;
    };
    // Fields stay in the order given and are not sorted. "&" and "=" inside a value have to be
    // encoded, or "x&y=z" would be read as two fields.
    const Case cases[] = {
        {MgrTool::Fields{{"a", "1"}, {"b", "2"}}, "http://promo.example/q?a=1&b=2&"},
        {MgrTool::Fields{{"b", "2"}, {"a", "1"}}, "http://promo.example/q?b=2&a=1&"},
        {MgrTool::Fields{{"k y", "x&y=z"}}, "http://promo.example/q?k%20y=x%26y%3Dz&"},
        {MgrTool::Fields{}, "http://promo.example/q?"},
        {std::nullopt, "http://promo.example/q"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MgrTool::QueryAddress("http://promo.example/q", c.query), c.address);
}

TEST(MgrToolWeb, GetWithQueryReachesTheServerAndReportsTextOrError) {
    WebWorld w;
    std::optional<std::string> error, text;
    bool called = false;
    w.tool->StartRoutine(
        "q", MgrTool::GetWithQueryRoutine(w.http.Url("/query"), MgrTool::Fields{{"a", "1"}, {"b", "x y"}},
                                          [&](auto e, auto t) {
                                              called = true;
                                              error = e;
                                              text = t;
                                          }));
    ASSERT_TRUE(w.StepUntil([&] { return called; }));
    EXPECT_FALSE(error);
    EXPECT_EQ(text.value_or(""), "/query?a=1&b=x%20y&");

    // Without a callback the request still goes out; its failure is logged.
    w.world.ExpectError("HTTP 404");
    // Forgets the earlier query, so the request list compared below holds only the next one.
    w.http.ClearRequests();
    w.tool->StartRoutine("q", MgrTool::PostFormRoutine(w.http.Url("/missing"), {{"a", "1"}}));
    // With no callback to wait for, the logged error is the sign that the request has finished.
    ASSERT_TRUE(w.StepUntil([&] { return w.world.SawError("HTTP 404"); }));
    EXPECT_EQ(w.http.Requests(), std::vector<std::string>{"/missing"});

    // The text routine only logs an error and hands text on.
    std::vector<std::string> texts;
    w.tool->StartRoutine("t",
                         MgrTool::PostFormTextRoutine(w.http.Url("/form"), {{"x", "1"}},
                                                      [&](const std::string& t) { texts.push_back(t); }));
    ASSERT_TRUE(w.StepUntil([&] { return !texts.empty(); }));
    EXPECT_EQ(texts, std::vector<std::string>{"got x=1"});
}

TEST(MgrToolWeb, AStoppedRoutineCallsNothingBackAndLeavesNoRequestRunning) {
    WebWorld w;
    bool called = false;
    w.tool->StartRoutine("slow", MgrTool::GetWithQueryRoutine(w.http.Url("/stall"), std::nullopt,
                                                              [&](auto, auto) { called = true; }));
    auto* web = engine::WebModule::Current();
    // Waits until the server has seen the request, so the stop hits one that is really under way
    // and not one still to be sent.
    ASSERT_TRUE(w.StepUntil([&] { return !w.http.Requests().empty(); }));
    EXPECT_EQ(web->activeCount(), 1u);
    w.tool->StopAllEffects();
    // The routine's request must be gone within two frames, well before the server would answer by
    // itself.
    w.world.Step(2);
    EXPECT_EQ(web->activeCount(), 0u);
    // Further frames in which a callback that slipped through would still show.
    w.world.Step(10);
    EXPECT_FALSE(called);
}

TEST(MgrToolWeb, ReadFileBytesReadsTheWholeFileOrNothing) {
    TestWorld world;
    auto file = world.dataDir() / "pic.bytes";
    // The length is given because the data contains a zero byte; built from the literal alone, the
    // string would end after 4 of its 7 bytes.
    std::string bytes("\x89PNG\0\x01\x02", 7);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // they are read.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(MgrTool::ReadFileBytes(file.string()), bytes);

    world.ExpectError("Cannot read");
    // A missing file gives nullopt, which a caller can tell apart from an empty file, and logs the
    // error announced above.
    EXPECT_EQ(MgrTool::ReadFileBytes((world.dataDir() / "none.bytes").string()), std::nullopt);
}
