#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/io/Files.hpp"
#include "engine/io/Settings.hpp"
#include "support/TestWorld.hpp"

using namespace engine;

namespace {

int CountWarnings(const TestWorld& w, const std::string& text) {
    int n = 0;
    for (auto& m : w.warnings())
        if (m.find(text) != std::string::npos) ++n;
    return n;
}

int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

TestWorld::Options In(const std::filesystem::path& dir) {
    TestWorld::Options o;
    o.dataDir = dir;
    return o;
}

}  // namespace

// A save that keeps failing is said once; the tries back off and the game goes on. Once the cause is
// gone a later try writes the file.
TEST(SaveFaults, AFailingSaveWarnsOnceBacksOffAndRecovers) {
    TempDir dir;
    TestWorld w(In(dir.path()));
    // A folder where the temporary file goes makes every write fail (permissions do not stop root).
    std::filesystem::create_directories(dir.path() / "settings.json.tmp");
    for (int i = 0; i < 300; ++i) {  // 5 s of frames, a change in each
        Settings::SetInt("frame", i);
        w.Step();
    }
    EXPECT_EQ(CountWarnings(w, "Cannot save settings"), 1);
    EXPECT_EQ(w.warnings().size(), 1u);
    EXPECT_FALSE(Files::Exists(dir.path() / "settings.json"));
    std::filesystem::remove(dir.path() / "settings.json.tmp");
    w.StepSeconds(static_cast<float>(Settings::kMaxRetry_sec) + 1);
    auto text = Files::ReadAll(dir.path() / "settings.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("299"), std::string::npos);
}

// A data folder that cannot be made is one warning at start; saving is then left alone.
TEST(SaveFaults, ADataFolderThatCannotBeMadeIsOneWarning) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "plain-file", "x"));
    TestWorld w(In(dir.path() / "plain-file" / "data"));
    EXPECT_EQ(CountWarnings(w, "Cannot make the data folder"), 1);
    for (int i = 0; i < 120; ++i) {
        Settings::SetInt("frame", i);
        w.Step();
    }
    EXPECT_EQ(w.warnings().size(), 1u);
    EXPECT_EQ(Settings::GetInt("frame"), 119);  // the store still works in memory
}

// A temporary file whose sync fails (here: a link to /dev/null, which cannot be synced) leaves no
// descriptor open behind.
TEST(SaveFaults, AFailedSyncClosesTheFile) {
    TempDir dir;
    std::filesystem::create_symlink("/dev/null", dir.path() / "land.txt.tmp");
    const int before = OpenDescriptors();
    for (int i = 0; i < 20; ++i) {
        std::string why;
        std::filesystem::remove(dir.path() / "land.txt.tmp");
        std::filesystem::create_symlink("/dev/null", dir.path() / "land.txt.tmp");
        EXPECT_FALSE(Files::WriteAtomic(dir.path() / "land.txt", "Waste", why));
        EXPECT_NE(why.find("Cannot sync"), std::string::npos) << why;
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// A settings file that is not a regular file, or is far too large, is set aside without reading it
// whole: the game starts with defaults.
TEST(SaveFaults, ReadsAreCappedAndOnlyFromRegularFiles) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"link to an endless device",
         [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
        {"a pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); }},
        {"larger than the cap",
         [](const std::filesystem::path& f) {
             std::string big = "{\"k\": \"" + std::string(Settings::kMaxFileBytes, 'x') + "\"}";
             ASSERT_TRUE(Files::WriteAtomic(f, big));
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TempDir dir;
        k.make(dir.path() / "settings.json");
        TestWorld w(In(dir.path()));
        EXPECT_TRUE(w.SawWarning("Settings file was damaged"));
        EXPECT_FALSE(Settings::HasKey("k"));
        Settings::SetString("k", "fresh");
        w.Step();
        auto text = Files::ReadAll(dir.path() / "settings.json");
        ASSERT_TRUE(text);
        EXPECT_NE(text->find("fresh"), std::string::npos);
    }
    TempDir dir;
    std::filesystem::create_symlink("/dev/zero", dir.path() / "endless");
    TestWorld w;
    EXPECT_FALSE(Files::ReadAll(dir.path() / "endless"));
    EXPECT_TRUE(w.SawWarning("not a regular file"));
}

// A float that JSON cannot hold is refused with a warning, keeps the old value and dirties nothing.
TEST(SaveFaults, ANonFiniteFloatIsRefused) {
    TempDir dir;
    TestWorld w(In(dir.path()));
    Settings::SetFloat("Volume", 0.5f);
    w.Step();
    const auto saved = Files::ReadAll(dir.path() / "settings.json");
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        const auto warned = w.warnings().size();
        Settings::SetFloat("Volume", bad);
        EXPECT_EQ(w.warnings().size(), warned + 1);
        EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.5f);
        std::filesystem::remove(dir.path() / "settings.json");
        EXPECT_TRUE(Settings::Save());  // nothing to write
        EXPECT_FALSE(Files::Exists(dir.path() / "settings.json"));
        ASSERT_TRUE(Files::WriteAtomic(dir.path() / "settings.json", *saved));
    }
}

// A second damaged file is kept beside the first one, which stays as it was.
TEST(SaveFaults, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    for (const char* damage : {"{\"first\": ", "{\"second\": ", "[\"third\"]"}) {
        ASSERT_TRUE(Files::WriteAtomic(file, damage));
        TestWorld w(In(dir.path()));
        EXPECT_TRUE(w.SawWarning("Settings file was damaged"));
    }
    EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.damaged"), "{\"first\": ");
    EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.damaged.1"), "{\"second\": ");
    EXPECT_EQ(Files::ReadAll(dir.path() / "settings.json.damaged.2"), "[\"third\"]");
}

// A child saves the settings and the land record over and over and is killed at random moments; each
// time both files read back whole, as one of the versions it wrote, never damaged, empty or missing.
TEST(SaveFaults, KilledMidSaveBothFilesReadBackWhole) {
    TempDir dir;
    const auto land = dir.path() / "LandState.txt";
    const auto settings = dir.path() / "settings.json";
    auto landText = [](int v) {
        static const char* words[] = {"Waste", "Already", "Pesticide", "harvest"};
        std::string t;
        for (int i = 0; i < 4; ++i)
            t += std::string(i ? "\n" : "") + words[(v + i) % 4];
        return t;
    };
    // First versions, written by this process.
    Settings::Open(dir.path());
    Settings::SetInt("version", 0);
    Settings::SetString("pad", std::string(3000, 'p'));  // a body that takes more than one write call
    ASSERT_TRUE(Settings::Save());
    ASSERT_TRUE(Files::WriteAtomic(land, landText(0)));
    Settings::Close();

    std::mt19937 rng(20261230);
    std::uniform_int_distribution<int> delay_us(0, 1500);
    constexpr int kKills = 1000;
    int killedMidRun = 0;
    for (int k = 0; k < kKills; ++k) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Settings::Open(dir.path());
            for (int v = 1;; ++v) {
                Settings::SetInt("version", v);
                Settings::Save();
                Files::WriteAtomic(land, landText(v));
            }
        }
        ::usleep(static_cast<useconds_t>(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++killedMidRun;

        auto text = Files::ReadAll(settings);
        ASSERT_TRUE(text) << "kill " << k;
        auto j = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "kill " << k << ": " << *text;
        ASSERT_TRUE(j.contains("version") && j["version"].is_number_integer()) << *text;
        ASSERT_EQ(j["pad"], std::string(3000, 'p'));
        auto lines = Files::ReadAll(land);
        ASSERT_TRUE(lines) << "kill " << k;
        bool known = false;
        for (int v = 0; v < 4 && !known; ++v)
            known = *lines == landText(v);
        ASSERT_TRUE(known) << "kill " << k << ": " << *lines;
    }
    EXPECT_EQ(killedMidRun, kKills);
}

// Numbers a hand-edited file may hold that do not fit the type asked for read as the default.
TEST(SaveFaults, NumbersThatDoNotFitReadAsTheDefault) {
    TempDir dir;
    ASSERT_TRUE(Files::WriteAtomic(dir.path() / "settings.json",
                                   R"({"big": 1e300, "tiny": -1e300, "huge": 18446744073709551615,
                                       "low": -9223372036854775808, "wide": 3000000000, "ok": 7, "f": 0.25})"));
    TestWorld w(In(dir.path()));
    EXPECT_FLOAT_EQ(Settings::GetFloat("big", -1), -1);
    EXPECT_FLOAT_EQ(Settings::GetFloat("tiny", -1), -1);
    EXPECT_EQ(Settings::GetInt("huge", -1), -1);
    EXPECT_EQ(Settings::GetInt("low", -1), -1);
    EXPECT_EQ(Settings::GetInt("wide", -1), -1);
    EXPECT_EQ(Settings::GetInt("ok", -1), 7);
    EXPECT_FLOAT_EQ(Settings::GetFloat("f", -1), 0.25f);
}
