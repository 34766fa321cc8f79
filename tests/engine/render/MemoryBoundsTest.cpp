#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Application.hpp"
#include "engine/render/RenderFixture.hpp"
#include "engine/render/detail/HeadlessCaches.hpp"

namespace engine::test {
namespace {

using detail::HeadlessCaches;

// An opaque picture in stripes of its own colour, so each one (and each row of it) is told apart.
std::shared_ptr<Texture> Striped(int w, int h, int seed) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y,
                        Color{((seed * 37 + y / 8) % 7) / 6.f, ((seed * 11 + x / 16) % 5) / 4.f,
                              (seed % 3) / 2.f, 1});
    return t;
}

struct Target {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    ~Target() { SDL_FreeSurface(s); }
};

SDL_Rect Whole(const Texture& t) {
    return {0, 0, t.width(), t.height()};
}

}  // namespace

TEST(HeadlessCuts, HeldBytesStayUnderTheCapButNeverDropThisFramesCuts) {
    Target target;
    HeadlessCaches caches;
    const std::size_t oneCut = 512 * 512 * 4;  // 1 MiB
    std::vector<std::shared_ptr<Texture>> pics;
    for (int i = 0; i < 20; ++i)
        pics.push_back(Striped(512, 512, i));

    // One new picture a frame: the oldest go, the held bytes stay under the cap.
    for (int i = 0; i < 20; ++i) {
        caches.NewFrame();
        ASSERT_TRUE(caches.CutFor(target.s, pics[i].get(), Whole(*pics[i]), 512, 512, false));
        EXPECT_LE(caches.cutBytes(), HeadlessCaches::kMaxCutBytes) << "frame " << i;
    }
    // The latest pictures are still cut: asking again gives the same cut-out.
    caches.NewFrame();
    SDL_Surface* latest = caches.CutFor(target.s, pics[19].get(), Whole(*pics[19]), 512, 512, false);
    EXPECT_EQ(caches.CutFor(target.s, pics[19].get(), Whole(*pics[19]), 512, 512, false), latest);

    // A frame that draws more than the cap keeps every cut it drew until it is over.
    const int many = static_cast<int>(HeadlessCaches::kMaxCutBytes / oneCut) + 4;
    caches.NewFrame();
    std::vector<SDL_Surface*> drawn;
    for (int i = 0; i < many; ++i)
        drawn.push_back(caches.CutFor(target.s, pics[i].get(), Whole(*pics[i]), 512, 512, false));
    EXPECT_GE(caches.cutBytes(), many * oneCut);
    for (int i = 0; i < many; ++i)
        EXPECT_EQ(caches.CutFor(target.s, pics[i].get(), Whole(*pics[i]), 512, 512, false), drawn[i]) << i;
    // The next frame's first new cut brings it back under the cap.
    caches.NewFrame();
    caches.CutFor(target.s, pics[19].get(), Whole(*pics[19]), 256, 256, false);
    EXPECT_LE(caches.cutBytes(), HeadlessCaches::kMaxCutBytes);
}

TEST(HeadlessCuts, ASceneChangeKeepsOnlyTheCutsOfTheLatestFrame) {
    Target target;
    HeadlessCaches caches;
    auto kept = Striped(64, 64, 1), gone = Striped(64, 64, 2);
    caches.NewFrame();
    caches.CutFor(target.s, kept.get(), Whole(*kept), 64, 64, false);
    caches.CutFor(target.s, gone.get(), Whole(*gone), 128, 128, false);
    caches.NewFrame();
    SDL_Surface* cut = caches.CutFor(target.s, kept.get(), Whole(*kept), 64, 64, false);
    caches.DropUndrawnCuts();
    EXPECT_EQ(caches.cutCount(), 1u);
    EXPECT_EQ(caches.cutBytes(), 64u * 64 * 4);
    EXPECT_EQ(caches.CutFor(target.s, kept.get(), Whole(*kept), 64, 64, false), cut);
}

// Pictures larger than the cut-out cap together, shown one a frame in turn, some tinted (drawn by
// the renderer from an uploaded copy) and some plain (blitted from a cut-out): every frame has the
// right pixels, and a picture shown again after its cut-out went looks as it did the first time.
TEST(HeadlessCuts, EvictedCutOutsAreMadeAgainPixelForPixel) {
    HeadlessWorld w(1280, 720);
    MakeCamera(w, Color{0, 0, 0, 1}, 3.6f);
    constexpr int kPics = 5;  // 5 x 1200 x 700 x 4 bytes: twice the cap
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < kPics; ++i) {
        sprites.push_back(&MakeSprite(w, Striped(1200, 700, i), {0, 0, 0}));
        sprites.back()->SetEnabled(false);
    }
    std::vector<std::shared_ptr<Texture>> firstLook(kPics);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < kPics; ++i) {
            const bool tinted = round == 1 && i % 2 == 0;
            for (int k = 0; k < kPics; ++k)
                sprites[k]->SetEnabled(k == i);
            sprites[i]->SetColor(tinted ? Color{1, 0.5f, 0.5f, 1} : Color::White());
            w.Step();
            auto shot = Screenshot::Capture();
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testing::Message() << "round " << round << " picture " << i);
            // The picture's own texels: at the centre and near its bottom-left corner (ReadPixel counts
            // rows from the bottom, the picture from the top).
            const Texture& pic = *sprites[i]->sprite()->texture;
            Color want = pic.GetPixel(600, 359 - 10);
            if (tinted) want = {want.r, want.g * 0.5f, want.b * 0.5f, 1};
            ExpectPixel(640, 360, want);
            Color corner = pic.GetPixel(10, 719 - 20 - 10);
            if (tinted) corner = {corner.r, corner.g * 0.5f, corner.b * 0.5f, 1};
            ExpectPixel(50, 20, corner);
            if (tinted) continue;
            if (!firstLook[i]) {
                firstLook[i] = shot;
                continue;
            }
            int differ = 0;
            for (std::size_t b = 0; b < std::size_t{1280} * 720 * 4; ++b)
                differ += shot->data()[b] != firstLook[i]->data()[b];
            EXPECT_EQ(differ, 0);
        }
}

TEST(HeadlessCuts, APictureDroppedAtASceneChangeLoadsAgainForALaterScene) {
    TempDir assets;
    std::filesystem::create_directories(assets.path() / "Textures");
    std::ofstream(assets.path() / "Textures" / "barn.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'>"
           "<rect x='0' y='0' width='50' height='60' fill='#c03020'/>"
           "<rect x='50' y='0' width='50' height='60' fill='#f0e0b0'/></svg>";
    HeadlessWorld w;
    ASSERT_TRUE(Resources::Mount(assets.path()));
    auto camera = [](Scene& s, Color bg) {
        GameObject& g = GameObject::Create("Main Camera", &s);
        g.SetTag("MainCamera");
        g.transform().SetPosition({0, 0, -10});
        Camera& c = g.AddComponent<Camera>();
        c.orthographicSize = 0.9f;
        c.backgroundColor = bg;
    };
    auto barnyard = [camera](Scene& s) {
        camera(s, Color::Black());
        GameObject::Create("Barn", &s)
            .AddComponent<SpriteRenderer>()
            .SetSprite(Sprite::Load("Textures/barn"));
    };
    SceneManager::RegisterScene("barnyard", barnyard);
    SceneManager::RegisterScene("meadow", [camera](Scene& s) { camera(s, Color{0, 0.5f, 0, 1}); });
    SceneManager::RegisterScene("barnyard2", barnyard);

    ASSERT_TRUE(SceneManager::LoadScene("barnyard"));
    w.Step();
    ExpectPixel(135, 90, {0xc0 / 255.f, 0x30 / 255.f, 0x20 / 255.f});
    ExpectPixel(185, 90, {0xf0 / 255.f, 0xe0 / 255.f, 0xb0 / 255.f});

    ASSERT_TRUE(SceneManager::LoadScene("meadow"));
    w.Step();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u);  // nothing holds the barn now
    ExpectPixel(135, 90, {0, 0.5f, 0});

    ASSERT_TRUE(SceneManager::LoadScene("barnyard2"));
    w.Step();
    w.Step();
    ExpectPixel(135, 90, {0xc0 / 255.f, 0x30 / 255.f, 0x20 / 255.f});
    ExpectPixel(185, 90, {0xf0 / 255.f, 0xe0 / 255.f, 0xb0 / 255.f});
    Resources::Mount(Application::assetsPath());
}

// A decoded picture keeps the decoder's own pixels: reading, writing and uploading them again works
// for pictures that came in the texture's layout (PNG with alpha, SVG) and those converted (JPEG).
TEST(Texture, DecodedPicturesOwnTheirPixels) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(src);
    SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 10, 200, 30, 255));
    SDL_Rect half{4, 0, 4, 4};
    SDL_FillRect(src, &half, SDL_MapRGBA(src->format, 250, 20, 90, 128));
    std::vector<char> png(4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    ASSERT_EQ(IMG_SavePNG_RW(src, rw, 0), 0);
    png.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(src);

    HeadlessWorld w;
    MakeCamera(w);
    auto t = Texture::Decode(std::string(png.begin(), png.end()), "test.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 8);
    EXPECT_EQ(t->GetPixel(1, 1), (Color{10 / 255.f, 200 / 255.f, 30 / 255.f, 1}));
    EXPECT_EQ(t->GetPixel(6, 2), (Color{250 / 255.f, 20 / 255.f, 90 / 255.f, 128 / 255.f}));
    // A JPEG comes as RGB and is converted: still its own pixels, near the colour saved.
    std::vector<char> jpg(16384);
    rw = SDL_RWFromMem(jpg.data(), static_cast<int>(jpg.size()));
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, 40, 120, 220));
    ASSERT_EQ(IMG_SaveJPG_RW(flat, rw, 0, 100), 0);
    jpg.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(flat);
    auto j = Texture::Decode(std::string(jpg.begin(), jpg.end()), "test.jpg");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->width(), 16);
    EXPECT_NEAR(j->GetPixel(8, 8).b, 220 / 255.f, 0.03f);
    EXPECT_EQ(j->GetPixel(8, 8).a, 1.f);
    // Changed and drawn again: the new pixels show.
    auto& s = MakeSprite(w, t, {0, 0, 0});
    s.transform().SetLocalScale({10, 10, 1});
    w.Step();
    ExpectPixel(150, 90, {10 / 255.f, 200 / 255.f, 30 / 255.f});
    t->Fill(Color{0, 0, 1, 1});
    t->Apply();
    w.Step();
    ExpectPixel(150, 90, {0, 0, 1});
}

}  // namespace engine::test
