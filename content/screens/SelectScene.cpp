/*
 * Builds the field selection screen: a backdrop, a row of four field cards and the controls around
 * them. Each card carries a land state and a weather component, and the builder hands both of them
 * the picture objects they work on. The crop pictures start hidden and reach the land state in two
 * parallel lists, one small and one large. The cards are created in one loop that ties a farm
 * scene's name to a line number and a place in the row.
 */
#include "content/screens/CornerButtons.hpp"
#include "content/screens/ScreenLayout.hpp"
#include "content/screens/ScreenScenes.hpp"
#include "engine/Render.hpp"
#include "engine/UI.hpp"
#include "field/SceneData.hpp"
#include "screens/MgSelect.hpp"
#include "screens/RandomWheater.hpp"
#include "screens/SeleceLandState.hpp"

using namespace screens_layout;

namespace {

constexpr const char* kCrops[] = {"Corn",  "Wheat",  "Soybean",   "Carrot",
                                  "Chili", "Cotton", "Sunflower", "Saccharum"};

// A crop picture named after its seed: a row of plants, small while they wait for the spray.
engine::GameObject& Crop(engine::GameObject& card, const char* seed, float scale, int depth) {
    engine::GameObject& crop = Node(card, seed, {0, -30, 0});
    for (int i = -1; i <= 1; ++i) {
        // The plants stand 70 apart, at -70, 0 and 70 around the crop node.
        engine::UITexture& plant =
            Picture(crop, "Plant", std::string("crop_") + seed, {i * 70.f, 0, 0}, depth);
        plant.width *= scale;
        plant.height *= scale;
        // The scaled height is needed here, so this follows the resizing. With a centred picture
        // the foot stays at y = -30 at either scale: a plant 100 high at 0.5 becomes 50 high and
        // sits at 25 - 30 = -5.
        plant.transform().SetLocalPosition({i * 70.f, plant.height * 0.5f - 30, 0});
    }
    crop.SetActive(false);
    return crop;
}

// One field card, named after the field's farm scene.
void Card(engine::GameObject& parent, const std::string& scene, int line, float x) {
    engine::GameObject& card = Node(parent, scene, {x, -30, 0});
    Picture(card, "Card", "card", {}, 1);
    TapArea(card, {300, 380});

    SeleceLandState& land = card.AddComponent<SeleceLandState>();
    land.LineNumber = line;
    land.Waste = Picture(card, "Waste", "land_Waste", {0, -100, 0}, 2).gameObject();
    land.Already = Picture(card, "Already", "land_Already", {0, -100, 0}, 2).gameObject();
    land.Pesticide = Picture(card, "Pesticide", "land_Pesticide", {0, -100, 0}, 2).gameObject();
    land.harvest = Picture(card, "harvest", "land_harvest", {0, -100, 0}, 2).gameObject();
    // Waste is the one land picture left active, so a new card starts out showing it.
    land.Already->SetActive(false);
    land.Pesticide->SetActive(false);
    land.harvest->SetActive(false);
    for (const char* seed : kCrops) {
        // Both lists follow the order of kCrops, so one index means the same crop in each. The
        // card ends up with two child nodes of each seed name, which makes a lookup by name
        // ambiguous.
        land.PesticidePlant.emplace_back(Crop(card, seed, 0.5f, 3));
        land.harvestPlant.emplace_back(Crop(card, seed, 0.85f, 3));
    }

    RandomWheater& weather = card.AddComponent<RandomWheater>();
    weather.SunGm = Picture(card, "Sun", "weather_Sun", {0, 100, 0}, 2).gameObject();
    weather.WindGm = Picture(card, "Wind", "weather_Wind", {0, 100, 0}, 2).gameObject();
    weather.RainGm = Picture(card, "Rain", "weather_Rain", {0, 100, 0}, 2).gameObject();
    // The weather refers to the land state of its own card, so that component has to be added
    // first.
    weather.SceneLandState = land;

    engine::GameObject& badge = Node(card, "Number", {-110, 150, 0});
    Fill(badge, "Disc", {}, 4, {56, 56}, engine::Color::Hex(0xFFC83DFF));
    Text(badge, "Digit", std::to_string(line), {0, 2, 0}, 40, engine::Color::Hex(0x3A2A1EFF), 5);
}

}  // namespace

// The four field cards, each with its land state, crop and a weather drawn anew at every visit.
void BuildSelectScene(engine::Scene& scene) {
    MainCamera(scene, engine::Color::Hex(0xA6E063FF)).AddComponent<SceneData>();
    engine::GameObject& ui = Ui(scene);
    const engine::Vec2 half = HalfScreen();
    Picture(ui, "Background", "select_bg", {}, -10, {half.x * 2, half.y * 2});
    Picture(ui, "Hills", "hill", {0, -half.y + 150, 0}, -9, {half.x * 2, 300});

    engine::GameObject& cards = Node(ui, "Cards");
    const char* scenes[] = {"car01", "car02", "car03", "car04"};
    // The centres come out at -465, -155, 155 and 465, symmetric about the middle. A step of 310
    // leaves 10 between tap areas that are 300 wide.
    for (int i = 0; i < 4; ++i)
        Card(cards, scenes[i], i + 1, -465.f + 310 * i);

    engine::GameObject::Create("MgSelect", &scene).AddComponent<MgSelect>();
    HomeButton(scene, "title");
    // The top-right corner is free of cards and buttons a child taps.
    PageButtons(scene);
    RatePrompt(scene);
    TestPanel(scene, "carassembly");
    BackKey(scene, BackType::EXP, "title");
}
