/*
 * Builds three rope scenes in code and registers them by name, together with the link, puff and
 * hose piece templates. RegisterRopeContent has to run before a scene loads, because the builders
 * make their links by template name. Each builder sets out the camera, backdrop, floor and restart
 * button, then places the anchor points and hands them to RuntimeRope components along with an
 * inactive link as their chainObject. SelectBuildOrder decides whether scene indices mean these
 * scenes or the game's own.
 */
#include "content/scenery/RopeScenes.hpp"

#include "content/field/FieldParts.hpp"
#include "engine/Anim.hpp"
#include "engine/Audio.hpp"
#include "engine/Physics.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/UICamera.hpp"
#include "scenery/rope/Breakable.hpp"
#include "scenery/rope/Drag.hpp"
#include "scenery/rope/PlayerControl.hpp"
#include "scenery/rope/RopeControl.hpp"
#include "scenery/rope/RopeCutter.hpp"
#include "scenery/rope/RuntimeRope.hpp"
#include "scenery/rope/SmallParts.hpp"

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using fieldparts::Child;
using fieldparts::Picture;
using fieldparts::Place;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottom{0.5f, 0.f};
// Positions matter: RegisterRopeContent pairs each entry with a builder by index, and
// SelectBuildOrder passes them on in this order. A new name must be added in both places as well.
const char* const kRopeScenes[] = {"rope1", "rope2", "rope3"};
constexpr int kRopeLayer = 10;
constexpr int kCandyLayer = 11;

// The rope's end lies on the candy it holds: links and candies pass through each other.
void LinksPassThroughCandy() {
    engine::RegisterLayerName(kRopeLayer, "Rope");
    engine::RegisterLayerName(kCandyLayer, "Candy");
    // The exemption goes by layer number, so it depends on RopeLink and Candy putting their
    // objects on these same two layers. The swing scene has no candy and does without this call.
    engine::Physics2D::IgnoreLayerCollision(kRopeLayer, kCandyLayer);
}

// Holds a candy the builder made kinematic (it ties the rope's end to it) and lets it hang freely
// once all its ropes are tied, so cutting them drops it.
class CandyOnRopes : public engine::Component {
public:
    // How many tied joints to wait for. It must match the number of ropes ending on this candy; a
    // higher number would leave it kinematic for good.
    int ropes = 2;

protected:
    // Counts the tied joints every frame. With ropes at 2, a count of 0 or 1 keeps the candy held
    // and 2 releases it. Cutting one rope brings the count back to 1, but released_ stays set and
    // the candy swings on the other.
    void Update() override {
        int tied = 0;
        // A joint without a connected body holds nothing, so it doesn't count as a rope.
        for (auto* j : gameObject().GetComponents<engine::DistanceJoint2D>())
            if (j->connectedBody) ++tied;
        auto* body = GetComponent<engine::Rigidbody2D>();
        if (!released_ && tied >= ropes && body) {
            body->SetKinematic(false);
            released_ = true;
        }
        // With the last rope gone the latch is cleared, so a candy tied up anew can be released
        // again. The body itself is left as it is and goes on falling.
        if (tied == 0) released_ = false;
    }

private:
    bool released_ = false;
};

GameObject& RopeLink(Scene& s, bool breakable) {
    auto& g = GameObject::Create("RopeLink", &s);
    g.SetTag("rope2D");
    g.SetLayer(kRopeLayer);
    Picture(g, "Props/rope_piece", kCentre, 5);
    g.AddComponent<engine::Rigidbody2D>().SetAngularDrag(0.5f);
    g.AddComponent<engine::BoxCollider2D>().SetSize({0.40f, 0.14f});
    // The links wait unhinged until the builder ties them; a hinge without a body would pin them to
    // the world.
    g.AddComponent<engine::HingeJoint2D>().SetEnabled(false);
    if (breakable) {
        auto& b = g.AddComponent<Breakable>();
        b.chainBreakSound = engine::AudioClip::Load("Audios/chain_break");
        // This is the template name under which Puff is registered below. The cutter's cutFX uses
        // the same string, so a rename has to change all three places.
        b.breakFX = "Rope/Puff";
    }
    return g;
}

GameObject& Puff(Scene& s) {
    auto& g = GameObject::Create("Puff", &s);
    Picture(g, "Props/dust_puff", kCentre, 20);
    return g;
}

// Unlike RopeLink, a piece has no collider, so it bumps into nothing, and its hinge is enabled
// from the start.
GameObject& HosePiece(Scene& s) {
    auto& g = GameObject::Create("HosePiece", &s);
    Picture(g, "Props/hose_link", {0.5f, 0.5f}, 4);
    g.AddComponent<engine::Rigidbody2D>().SetAngularDrag(1);
    g.AddComponent<engine::HingeJoint2D>();
    return g;
}

// The pivot is at the bottom centre, so the feet stay on the object's origin when the animator
// swaps pictures.
std::shared_ptr<engine::Sprite> KidSprite(const char* picture) {
    return engine::Sprite::Create(
        engine::Texture::LoadOrPlaceholder(std::string("Textures/Props/") + picture), kBottom);
}

// The character's animator: stands, walks while "Speed" is up, jumps on the trigger "Jump".
std::shared_ptr<engine::AnimatorController> KidController() {
    using engine::AnimatorConditionMode;
    auto clip = [](const char* name, const char* picture, float length, bool loop) {
        auto c = std::make_shared<engine::AnimationClip>(name);
        // Each clip is a single picture shown from time 0; only its length and looping differ.
        c->AddSpriteFrame(0, KidSprite(picture));
        c->length = length;
        c->loop = loop;
        return c;
    };
    auto ctl = std::make_shared<engine::AnimatorController>("Kid");
    ctl->AddParameter("Speed", engine::AnimatorParameterType::Float);
    ctl->AddParameter("Jump", engine::AnimatorParameterType::Trigger);
    ctl->AddState("Stand", clip("Stand", "kid_stand", 1, true));
    ctl->AddState("Walk", clip("Walk", "kid_walk", 1, true));
    ctl->AddState("Jump", clip("Jump", "kid_jump", 0.6f, false));
    // Starting from any state, this one rule covers a jump both from standing and from walking.
    ctl->AddAnyStateTransition("Jump").When("Jump");
    // The two conditions share the limit 0.1. A Speed of 0.5 starts the walk and 0.05 ends it,
    // while exactly 0.1 meets neither and keeps the current state.
    ctl->AddTransition("Stand", "Walk").When("Speed", AnimatorConditionMode::Greater, 0.1f);
    ctl->AddTransition("Walk", "Stand").When("Speed", AnimatorConditionMode::Less, 0.1f);
    // Speed plays no part in leaving the jump. A child still moving when it ends passes through
    // Stand and goes on to Walk.
    ctl->AddTransition("Jump", "Stand").ExitAt(1);
    return ctl;
}

GameObject& Camera(Scene& s) {
    auto& cam = Place(s, "Main Camera", {0, 0, -10});
    cam.SetTag("MainCamera");
    auto& c = cam.AddComponent<engine::Camera>();
    c.orthographic = true;
    // This is half the height of the view, so the scenes show y from -5 to 5. The backdrop's
    // bottom, the floors and the top tacks are all placed to fit.
    c.orthographicSize = 5;
    c.backgroundColor = Color::Hex(0x8ED6FFFF);
    cam.AddComponent<engine::UICamera>();
    cam.AddComponent<Menu>();
    return cam;
}

void Backdrop(Scene& s) {
    auto& bg = Place(s, "BG", {0, -5, 12});
    fieldparts::Tiles(bg, "Field/hills", -19, 19, 12.7f, 0, kBottom, -50);
}

// The y passed in is the height of the surface stood on, since the collider path runs along local
// y 0.
GameObject& Floor(Scene& s, float y) {
    auto& g = Place(s, "Ground", {0, y, 0});
    g.SetLayer("Ground");
    engine::BuildGroundFromPath(g, {{-12, 0}, {12, 0}});
    fieldparts::Tiles(g, "Field/grass_strip", -12, 12, 2, 0.1f, {0.5f, 1.f}, 2);
    return g;
}

GameObject& RestartButton(Scene& s) {
    auto& g = Place(s, "Restart", {-8, 4.2f, 0});
    Picture(g, "Props/restart_button", kCentre, 30);
    g.AddComponent<engine::CircleCollider2D>().SetRadius(0.45f);
    g.AddComponent<Restart>();
    return g;
}

GameObject& Tack(Scene& s, const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    // The position is given in world units either way. For a child the parent's position is taken
    // off first: at (3, 3) under a parent at (1, 0) gives the offset (2, 3). This holds as long as
    // the parent is neither turned nor scaled.
    auto& g = parent ? Child(*parent, name, Vec3(at - parent->transform().position().xy(), 0))
                     : Place(s, name, Vec3(at, 0));
    g.SetTag("tack");
    Picture(g, "Props/tack", {0.5f, 0.05f}, 10);
    // Kinematic, so the pull of a rope can't drag the tack from its place.
    g.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    g.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    return g;
}

GameObject& Candy(Scene& s, const std::string& name, Vec2 at, GameObject* parent = nullptr) {
    auto& g = parent ? Child(*parent, name, Vec3(at - parent->transform().position().xy(), 0))
                     : Place(s, name, Vec3(at, 0));
    g.SetTag("candy");
    g.SetLayer(kCandyLayer);
    Picture(g, "Props/candy", kCentre, 12);
    g.transform().SetLocalScale({1.5f, 1.5f, 1});
    // Held still while the ropes are being tied. In the cutting scene CandyOnRopes lets it go
    // afterwards.
    g.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    g.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.34f});
    return g;
}

// An inactive link kept in the scene as the rope makers' chain object.
GameObject& ChainObject(Scene& s, const char* templ) {
    // The result is used without a check, so the template must already be registered. One such
    // object can serve several rope makers, as in the cutting and swinging scenes.
    GameObject* g = engine::Templates::Instantiate(templ, &s);
    g->transform().SetPosition(Vec3{0, -20, 0});
    g->SetActive(false);
    return *g;
}

std::shared_ptr<engine::Material> RopeMaterial(float tiles) {
    auto m = std::make_shared<engine::Material>();
    m->mainTexture = engine::Texture::LoadOrPlaceholder("Textures/Props/rope_line");
    m->mainTextureScale = {tiles, 1};
    return m;
}

// Sets only the link to use. The caller still has to name the ends, either with pointA and pointB
// or with a pointsHolder.
RuntimeRope& RopeMaker(Scene& s, const std::string& name, GameObject& chain) {
    auto& g = Place(s, name);
    auto& r = g.AddComponent<RuntimeRope>();
    r.chainObject = &chain;
    return r;
}

// Cutting: two ropes hold a candy; a swipe cuts them and it falls.
void BuildCutScene(Scene& s) {
    LinksPassThroughCandy();
    Camera(s);
    Backdrop(s);
    Floor(s, -4.5f);
    RestartButton(s);
    auto& chain = ChainObject(s, kBreakableRopeLinkTemplate);
    auto& left = Tack(s, "Tack L", {-3, 3.5f});
    auto& right = Tack(s, "Tack R", {3, 3.5f});
    auto& candy = Candy(s, "Candy", {0, 0});
    // Must equal the number of rope makers in the loop below, as each of them ends on this candy.
    candy.AddComponent<CandyOnRopes>().ropes = 2;
    for (auto [name, tack] : {std::pair{"Rope Maker L", &left}, std::pair{"Rope Maker R", &right}}) {
        auto& r = RopeMaker(s, name, chain);
        r.pointA = tack;
        r.pointB = &candy;
        r.useLineRenderer = true;
        r.ropeMat = RopeMaterial(12);
        r.ropeWidth = 0.14f;
    }
    // Parked at y -20, well below the view's lower edge at -5, so it touches nothing before it is
    // moved.
    auto& cutter = Place(s, "Cutter", {0, -20, -1});
    cutter.AddComponent<engine::Rigidbody2D>().SetKinematic(true);
    cutter.AddComponent<engine::CircleCollider2D>().SetRadius(0.12f);
    // A trigger notices the links it passes without pushing them aside.
    cutter.GetComponent<engine::CircleCollider2D>()->SetTrigger(true);
    cutter.AddComponent<engine::AudioSource>();
    auto& trail = cutter.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 0.18f;
    trail.startColor = Color::Hex(0xFFFFFFE0);
    trail.endColor = Color::Hex(0xD4F1FF00);
    trail.sortingOrder = 40;
    auto& rc = cutter.AddComponent<RopeCutter>();
    rc.cutSound = engine::AudioClip::Load("Audios/rope_cut");
    rc.cutFX = "Rope/Puff";
}

// Swinging: the child runs, jumps onto a hanging rope, climbs and lets go.
void BuildSwingScene(Scene& s) {
    Camera(s);
    Backdrop(s);
    Floor(s, -4);
    RestartButton(s);
    auto& chain = ChainObject(s, kRopeLinkTemplate);
    const float xs[] = {-1.5f, 3.5f};
    for (int i = 0; i < 2; ++i) {
        auto& tack = Tack(s, "Tack " + std::to_string(i + 1), {xs[i], 4.2f});
        // Nothing to drag here, and a child jumping off the top must not land on the pin.
        tack.GetComponent<engine::Collider2D>()->SetTrigger(true);
        // The rope ends at y -2.3. The child's box reaches up to -4 + 0.62 + 0.6 = -2.78, so from
        // the floor the rope is just out of reach without a jump.
        auto& end = Place(s, "Rope End " + std::to_string(i + 1), {xs[i], -2.3f, 0});
        auto& r = RopeMaker(s, "Rope Maker " + std::to_string(i + 1), chain);
        r.pointA = &tack;
        r.pointB = &end;
        // The end object has no body to tie to; it only marks how far down the rope hangs, and the
        // lower end stays free to swing.
        r.connectToB = false;
    }
    auto& kid = Place(s, "Kid", {-6, -4, 0});
    auto& sr = kid.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(KidSprite("kid_stand"));
    sr.sortingOrder = 15;
    auto& body = kid.AddComponent<engine::Rigidbody2D>();
    // Keeps the child upright when it bumps into links or lands on an edge.
    body.SetFixedRotation(true);
    // Auto mass has to be off, or the mass would be worked out from the collider instead of being
    // the 3 set next.
    body.SetUseAutoMass(false);
    body.SetMass(3);
    auto& box = kid.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 1.2f});
    box.SetOffset({0, 0.62f});
    kid.AddComponent<engine::Animator>().SetController(KidController());
    // The box's bottom is at 0.62 - 0.6 = 0.02, so this point lies 0.1 below it and is under the
    // floor's surface while the child stands.
    Child(kid, "groundCheck", {0, -0.08f, 0});
    auto& player = kid.AddComponent<PlayerControl>();
    player.jumpClips = {engine::AudioClip::Load("Audios/character_jump"),
                        engine::AudioClip::Load("Audios/item_jump")};
    kid.AddComponent<RopeControl>();
}

// Dragging: three tacks and a candy tied in a ring of ropes; drag them about with the right button.
void BuildDragScene(Scene& s) {
    LinksPassThroughCandy();
    auto& cam = Camera(s);
    auto& drag = cam.AddComponent<Drag>();
    drag.forTouchScreen = false;
    Backdrop(s);
    Floor(s, -4.5f);
    RestartButton(s);
    auto& chain = ChainObject(s, kRopeLinkTemplate);
    auto& points = Place(s, "Points");
    // The points are created in their order round the rectangle. Joined one to the next they form
    // its sides; swapping the last two would turn two sides into diagonals.
    Tack(s, "Tack 1", {-3, 3}, &points);
    Tack(s, "Tack 2", {3, 3}, &points);
    Candy(s, "Candy", {3, -1.5f}, &points);
    Tack(s, "Tack 3", {-3, -1.5f}, &points);
    auto& r = RopeMaker(s, "Rope Maker", chain);
    r.pointsHolder = &points;
}

}  // namespace

bool IsRopeScene(std::string_view name) {
    for (const char* n : kRopeScenes)
        if (name == n) return true;
    return false;
}

void SelectBuildOrder(std::string_view firstScene) {
    if (IsRopeScene(firstScene))
        engine::SceneManager::SetBuildOrder({kRopeScenes[0], kRopeScenes[1], kRopeScenes[2]});
    else
        engine::SceneManager::SetBuildOrder({"splash", "logo", "title", "selectscene", "planeselect",
                                             "carassembly", "car01", "car02", "car03", "car04"});
}

void RegisterRopeContent() {
    // RopeLink takes an extra flag, so a lambda fixes it for each of the two names; Puff and
    // HosePiece already fit and are passed directly.
    engine::Templates::Register(kRopeLinkTemplate,
                                [](Scene& s) -> GameObject& { return RopeLink(s, false); });
    engine::Templates::Register(kBreakableRopeLinkTemplate,
                                [](Scene& s) -> GameObject& { return RopeLink(s, true); });
    engine::Templates::Register("Rope/Puff", Puff);
    engine::Templates::Register(kHosePieceTemplate, HosePiece);
    engine::SceneManager::RegisterScene(kRopeScenes[0], BuildCutScene);
    engine::SceneManager::RegisterScene(kRopeScenes[1], BuildSwingScene);
    engine::SceneManager::RegisterScene(kRopeScenes[2], BuildDragScene);
}
