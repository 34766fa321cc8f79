/*
 * Runs web requests against real servers on the loopback address. The server answers on its own
 * threads while the test steps the world, and those steps start the transfers and collect their
 * results, so a test must go on stepping until isDone or a deadline. Options such as the owner,
 * body cap and timeouts are set between making the request and the first step. The tests then look
 * at status, error, body, callbacks and files left on disk, also after the owner or the whole
 * engine has gone.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Web.hpp"
#include "engine/io/Files.hpp"
#include "engine/io/Url.hpp"
#include "support/TestWorld.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A real HTTP server on 127.0.0.1 (port chosen by the system) with one route per case.
class LocalServer {
public:
    // The routes are registered before the listening thread starts, and the constructor returns
    // only once the server is running, so a test can send its first request at once.
    LocalServer() {
        svr_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        svr_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        svr_.Get("/boom", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        svr_.Get("/empty",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        svr_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // The size serves both cap tests: well over 10000 and exactly at 100000.
            res.set_content(std::string(100000, 'x'), "application/octet-stream");
        });
        svr_.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
            // Echoes the target as it arrived, still encoded, so the test sees what the client
            // really sent.
            res.set_content(req.target, "text/plain");
        });
        svr_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        svr_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back for up to 5 seconds but gives up as soon as the server is
            // being destroyed, so the destructor does not have to sit out the wait.
            WaitForStop(5s);
            res.set_content("late", "text/plain");
        });
        // Promises 100 bytes, sends 40 and drops the connection.
        svr_.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call has offset 0 and sends 40 bytes. The
                                         // next has offset 40, and returning false there ends the
                                         // transfer 60 bytes short.
                                         if (offset > 0) return false;
                                         sink.write(std::string(40, 'y').data(), 40);
                                         return true;
                                     });
        });
        // Sends a little every few milliseconds until the test ends.
        svr_.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 // This stream has no end of its own, so without the
                                                 // check the handler could keep the destructor
                                                 // waiting.
                                                 if (stopping_) return false;
                                                 std::this_thread::sleep_for(5ms);
                                                 return sink.write("0123456789", 10);
                                             });
        });
        svr_.Get("/redirect",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        svr_.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "file:///etc/hostname");
        });
        // Binding comes first so that the port is known before any request is made. Listening
        // blocks, which is why it gets a thread.
        port_ = svr_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { svr_.listen_after_bind(); });
        while (!svr_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // The order matters: the flag releases the stalled and dripping handlers, stop() ends the
        // listening, and join() waits for the thread, which still uses svr_. A thread left
        // unjoined would end the process.
        stopping_ = true;
        svr_.stop();
        thread_.join();
    }
    std::string Url(const std::string& route) const {
        return "http://127.0.0.1:" + std::to_string(port_) + route;
    }

private:
    void WaitForStop(std::chrono::milliseconds most) {
        auto end = std::chrono::steady_clock::now() + most;
        while (!stopping_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
    }
    httplib::Server svr_;
    int port_ = 0;
    std::thread thread_;
    // Atomic because the test's thread sets it while handlers read it on the server's threads.
    std::atomic<bool> stopping_{false};
};

class WebRequestTest : public ::testing::Test {
protected:
    // Steps frames (with a short real pause, as a running game would) until the request is done.
    bool Await(const WebRequest& r, std::chrono::milliseconds most = 5000ms) {
        auto end = std::chrono::steady_clock::now() + most;
        while (!r.isDone() && std::chrono::steady_clock::now() < end) {
            world.Step();
            std::this_thread::sleep_for(1ms);
        }
        // False means that the deadline passed first. Callers assert on it, so a request that
        // hangs fails its test instead of blocking the run.
        return r.isDone();
    }
    // Keeps stepping for the whole time whatever the requests do, for checks that something does
    // not happen or that a transfer is still running.
    void StepFor(std::chrono::milliseconds wall) {
        auto end = std::chrono::steady_clock::now() + wall;
        while (std::chrono::steady_clock::now() < end) {
            world.Step();
            std::this_thread::sleep_for(1ms);
        }
    }

    // Declared before the world so that it is destroyed after it: the engine shuts down while the
    // server still answers.
    LocalServer server;
    TestWorld world;
};

TEST_F(WebRequestTest, AnswersByStatus) {
    struct Case {
        const char* route;
        long status;
        const char* error;
        const char* body;
    };
    // An error status keeps the body that came with it, an empty body still counts as success, and
    // a followed redirect reports the status and body of its target.
    const Case cases[] = {
        {"/ok", 200, "", "hello"}, {"/missing", 404, "HTTP 404", "nope"}, {"/boom", 500, "HTTP 500", ""},
        {"/empty", 200, "", ""},   {"/redirect", 200, "", "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        auto r = WebRequest::Get(server.Url(c.route));
        ASSERT_TRUE(Await(*r));
        EXPECT_EQ(r->status(), c.status);
        EXPECT_EQ(r->error(), c.error);
        EXPECT_EQ(r->succeeded(), std::string(c.error).empty());
        EXPECT_EQ(r->body(), c.body);
    }
}

TEST_F(WebRequestTest, QueryAndFormAreUrlEncoded) {
    // The '&' inside the value must become %26, or the server would see a second parameter
    // starting with "z". Spaces become %20 and not '+'.
    auto get = WebRequest::Get(server.Url("/query"), {{"a", "1"}, {"name", "x y&z"}});
    auto post = WebRequest::PostForm(server.Url("/form"), {{"id", "7"}, {"msg", "hi there="}});
    ASSERT_TRUE(Await(*get));
    ASSERT_TRUE(Await(*post));
    EXPECT_EQ(get->body(), "/query?a=1&name=x%20y%26z");
    EXPECT_EQ(post->body(), "application/x-www-form-urlencoded|id=7&msg=hi%20there%3D");
}

TEST_F(WebRequestTest, BodyOverTheCapFails) {
    auto r = WebRequest::Get(server.Url("/big"));
    r->SetMaxBodyBytes(10000);
    ASSERT_TRUE(Await(*r));
    EXPECT_EQ(r->error(), "Body larger than 10000 bytes");
    EXPECT_FALSE(r->succeeded());
    auto fits = WebRequest::Get(server.Url("/big"));
    // A body of exactly the cap is accepted; only a larger one fails.
    fits->SetMaxBodyBytes(100000);
    ASSERT_TRUE(Await(*fits));
    EXPECT_TRUE(fits->succeeded()) << fits->error();
    EXPECT_EQ(fits->body().size(), 100000u);
}

TEST_F(WebRequestTest, StallPastTheTimeoutFails) {
    auto r = WebRequest::Get(server.Url("/stall"));
    r->SetTimeouts(1, 0.3f);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Await(*r, 3000ms));
    // The server would hold the answer for 5 seconds and Await gives up after 3, so ending within
    // 2 shows that the request's own timeout did it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, TruncatedBodyFails) {
    auto r = WebRequest::Get(server.Url("/truncated"));
    ASSERT_TRUE(Await(*r));
    // Forty of the promised 100 bytes arrived. A short body is a failure, not a smaller success.
    EXPECT_FALSE(r->succeeded());
    EXPECT_FALSE(r->error().empty());
}

TEST_F(WebRequestTest, RedirectToAFileIsRefused) {
    auto r = WebRequest::Get(server.Url("/redirect-file"));
    ASSERT_TRUE(Await(*r));
    EXPECT_FALSE(r->succeeded());
    // Had the redirect been followed, the local file's text would be here.
    EXPECT_TRUE(r->body().empty());
    EXPECT_EQ(r->status(), 302) << "the redirect itself is not followed";
    EXPECT_NE(r->error().find("\"file\" not supported"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, DestroyedOwnerCancelsAndDeliversNothing) {
    // A fast route may finish within one frame, so its owner goes before the first poll; the dripping
    // one is cut while its transfer runs.
    struct Case {
        const char* route;
        int framesBeforeDestroy;
    } cases[] = {{"/ok", 0}, {"/drip", 1}};
    for (const auto& [route, frames] : cases) {
        SCOPED_TRACE(route);
        auto& owner = world.Create("Asker");
        bool called = false;
        auto r = WebRequest::Get(server.Url(route));
        // The owner decides how long the request matters: once it is destroyed the request is
        // cancelled and the callback must not run.
        r->SetOwner(owner).OnDone([&](const WebRequest&) { called = true; });
        world.Step(frames);
        DestroyImmediate(owner);
        // Steps on after the owner has gone, to give a late answer its chance to call back by
        // mistake.
        StepFor(100ms);
        // A cancelled request counts as done, so code waiting on isDone does not wait for ever.
        EXPECT_TRUE(r->isDone());
        EXPECT_TRUE(r->cancelled());
        EXPECT_FALSE(r->succeeded());
        EXPECT_TRUE(r->body().empty());
        EXPECT_FALSE(called);
    }
}

TEST_F(WebRequestTest, CallbackAndRoutineSeeTheResult) {
    struct Fetcher : Component {
        std::string got;
        // The address is taken by value because the caller passes a temporary. A reference would
        // dangle once the routine is suspended and resumed in a later frame.
        Routine Fetch(std::string url) {
            auto r = WebRequest::Get(std::move(url));
            r->SetOwner(*this);
            co_await r->Wait();
            // Either outcome leaves text in got, so the waiting loop below ends on a failure too
            // instead of running to its deadline.
            got = r->succeeded() ? r->body() : "error: " + r->error();
        }
    };
    auto& f = world.Create("Fetcher").AddComponent<Fetcher>();
    f.StartRoutine(f.Fetch(server.Url("/ok")));
    std::string fromCallback;
    auto r = WebRequest::Get(server.Url("/ok"));
    r->OnDone([&](const WebRequest& done) { fromCallback = done.body(); });
    ASSERT_TRUE(Await(*r));
    // The routine's request is a separate transfer and may finish a few frames later.
    const auto end = std::chrono::steady_clock::now() + 5000ms;
    while (f.got.empty() && std::chrono::steady_clock::now() < end) {
        world.Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(fromCallback, "hello");
    EXPECT_EQ(f.got, "hello");
}

TEST_F(WebRequestTest, DownloadLandsOnlyOnSuccess) {
    const auto folder = world.dataDir() / "AD" / "Texture";
    // The folder does not exist yet; the download has to make it.
    auto ok = WebRequest::Download(server.Url("/big"), folder / "poster.jpg");
    auto missing = WebRequest::Download(server.Url("/missing"), folder / "missing.png");
    auto cut = WebRequest::Download(server.Url("/truncated"), folder / "cut.png");
    ASSERT_TRUE(Await(*ok));
    ASSERT_TRUE(Await(*missing));
    ASSERT_TRUE(Await(*cut));
    EXPECT_TRUE(ok->succeeded()) << ok->error();
    EXPECT_EQ(std::filesystem::file_size(folder / "poster.jpg"), 100000u);
    // The bytes went to the file, so none are held in memory as a body.
    EXPECT_TRUE(ok->body().empty());
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_FALSE(cut->succeeded());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cut.png"));

    auto& owner = world.Create("Cache");
    auto stopped = WebRequest::Download(server.Url("/drip"), folder / "drip.bin");
    stopped->SetOwner(owner);
    StepFor(50ms);
    // The dripping route does not finish by itself, so the request is certain to be cut in the
    // middle of its transfer.
    EXPECT_FALSE(stopped->isDone());
    Destroy(owner, 0);
    StepFor(50ms);
    EXPECT_TRUE(stopped->cancelled());
    EXPECT_FALSE(std::filesystem::exists(folder / "drip.bin"));

    // Lists the whole folder instead of looking for one name, so a leftover under any temporary
    // name is caught. Of the four downloads only the complete one may remain.
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"poster.jpg"}) << "no temporary files stay behind";
}

TEST_F(WebRequestTest, OwnerDestroyedByAnotherRequestsCallbackInTheSameFrameGetsNothing) {
    auto& owner = world.Create("Owner");
    // Turns false once the object is destroyed. The plain reference would dangle then, so the
    // callbacks and the later checks ask this one.
    const Ref<GameObject> alive(owner);
    // Several killers and several owned requests, all answered while the game does not step, so
    // they finish together in one poll whatever order curl reports them in.
    std::vector<std::shared_ptr<WebRequest>> killers, owned;
    int deliveredToTheDead = 0;
    for (int i = 0; i < 4; ++i) {
        killers.push_back(WebRequest::Get(server.Url("/ok")));
        // The first killer to be reported destroys the owner; the others find it gone and do
        // nothing.
        killers.back()->OnDone([alive](const WebRequest&) {
            if (alive) DestroyImmediate(*alive);
        });
        owned.push_back(WebRequest::Get(server.Url("/ok")));
        owned.back()->SetOwner(owner);
        // Only a call after the owner's end is counted. One delivered before any killer ran is
        // legitimate.
        owned.back()->OnDone([&, alive](const WebRequest&) {
            if (!alive) ++deliveredToTheDead;
        });
    }
    world.Step();  // starts every transfer
    const auto end = std::chrono::steady_clock::now() + 5000ms;
    auto allDone = [&] {
        for (auto& r : owned)
            if (!r->isDone()) return false;
        return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < end) {
        // The long sleep without a step lets the answers pile up, so that the next step finds them
        // together.
        std::this_thread::sleep_for(100ms);
        world.Step();
    }
    ASSERT_TRUE(allDone());
    EXPECT_FALSE(alive);
    EXPECT_EQ(deliveredToTheDead, 0);
    // Which one it is depends on whether the request was handled before or after the first killer.
    for (auto& r : owned)
        EXPECT_TRUE(r->succeeded() || r->cancelled());
}

TEST_F(WebRequestTest, LocalFilesAreReadFromDiskOnlyThroughAFileAddress) {
    const auto file = world.dataDir() / "AD" / "Ad Config%.json";  // a space and a '%' to encode
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(Files::WriteAtomic(file, "{\"apps\":[]}"));

    auto viaUrl = WebRequest::Get(FileUrl(file));
    auto absent = WebRequest::Get(FileUrl(world.dataDir() / "none.json"));
    auto tooBig = WebRequest::Get(FileUrl(file));
    // The file holds 11 bytes, so the body cap applies to local files as well.
    tooBig->SetMaxBodyBytes(4);
    auto copy = WebRequest::Download(FileUrl(file), world.dataDir() / "copy.json");
    // The list holds pointers to the shared pointers, hence the double dereference to reach each
    // request.
    for (auto* r : {&viaUrl, &absent, &tooBig, &copy})
        ASSERT_TRUE(Await(**r));
    EXPECT_EQ(viaUrl->body(), "{\"apps\":[]}");
    EXPECT_TRUE(viaUrl->succeeded());
    EXPECT_FALSE(absent->succeeded());
    // A missing local file is reported with the same status as a missing page, though no server
    // was asked.
    EXPECT_EQ(absent->status(), 404);
    EXPECT_EQ(tooBig->error(), "Body larger than 4 bytes");
    EXPECT_TRUE(copy->succeeded());
    EXPECT_EQ(Files::ReadAll(world.dataDir() / "copy.json"), "{\"apps\":[]}");
}

// Text that is not an explicit address never reads a file: a bare path, a relative file address, a
// file on another host, an unknown scheme.
TEST_F(WebRequestTest, TextThatIsNotAnAddressIsAnErrorNotAFile) {
    const auto file = world.dataDir() / "secret.txt";
    // The file really exists, so reading it by mistake would give a body and not just another
    // failure.
    ASSERT_TRUE(Files::WriteAtomic(file, "secret"));
    const std::string cases[] = {file.string(),
                                 "/etc/hostname",
                                 "secret.txt",
                                 "file:" + file.string(),
                                 "file://otherhost" + file.string(),
                                 "gopher://example.com/x",
                                 "https:///x"};
    for (const auto& url : cases) {
        SCOPED_TRACE(url);
        auto r = WebRequest::Get(url);
        ASSERT_TRUE(Await(*r));
        EXPECT_FALSE(r->succeeded());
        // Zero, unlike the 404 of an absent file: the address was turned down and nothing
        // answered.
        EXPECT_EQ(r->status(), 0);
        EXPECT_TRUE(r->body().empty());
        EXPECT_FALSE(r->error().empty());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WebRequestShutdownTest, EngineShutdownCancelsRunningDownloads) {
    LocalServer server;
    TempDir dir;
    // Declared outside the world's block so that the request can still be questioned after the
    // engine has shut down.
    std::shared_ptr<WebRequest> r;
    {
        TestWorld world;
        r = WebRequest::Download(server.Url("/drip"), dir.path() / "drip.bin");
        // At least 40 ms of frames let the transfer get under way before the world closes.
        for (int i = 0; i < 20; ++i) {
            world.Step();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_FALSE(r->isDone());
    }
    EXPECT_TRUE(r->cancelled());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "neither the file nor its temporary copy stays";
    // Without an engine the request still comes back as an object, already carrying its error, so
    // no stepping is needed to see it.
    EXPECT_EQ(WebRequest::Get(server.Url("/ok"))->error(), "No web module running");
}

// An https server with a freshly made self-signed certificate: the request must refuse it.
TEST(WebRequestTlsTest, SelfSignedCertificateIsRefused) {
    TestWorld world;
    const auto cert = world.dataDir() / "cert.pem", key = world.dataDir() / "key.pem";
    // The key is written without a passphrase (-nodes) so that the server can load it unattended,
    // and the tool's output is thrown away.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key.string() +
        " -out " + cert.string() + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";

    httplib::SSLServer svr(cert.c_str(), key.c_str());
    // Checked before the thread starts, as an early return with a running thread would end the
    // process.
    ASSERT_TRUE(svr.is_valid());
    svr.Get("/ok",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    const int port = svr.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { svr.listen_after_bind(); });
    while (!svr.is_running())
        std::this_thread::sleep_for(1ms);

    auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/ok");
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!r->isDone() && std::chrono::steady_clock::now() < end) {
        world.Step();
        std::this_thread::sleep_for(1ms);
    }
    // The server is stopped and the thread joined before the next ASSERT. A failed ASSERT returns
    // at once, and destroying a thread that is still joinable would terminate the whole test run.
    svr.stop();
    thread.join();
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->succeeded());
    EXPECT_TRUE(r->body().empty());
    // Asks for the reason too, so that a refused connection or a timeout does not pass for a
    // rejected certificate.
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A failed request is a warning in the log, unless the caller said it reports failures itself.
TEST_F(WebRequestTest, AQuietRequestFailsWithoutAWarning) {
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet);
        // Both rounds share one world and its list of warnings, so each compares against the count
        // at its own start.
        const std::size_t before = world.warnings().size();
        auto r = WebRequest::Get(server.Url("/missing"));
        r->SetQuiet(quiet);
        ASSERT_TRUE(Await(*r));
        EXPECT_EQ(r->error(), "HTTP 404");
        // Being quiet changes only the log: the error checked above is the same in both rounds.
        EXPECT_EQ(world.warnings().size() - before, quiet ? 0u : 1u);
    }
}

}  // namespace
}  // namespace engine
