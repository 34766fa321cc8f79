#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class AudioSource;
class TweenAlpha;
class TweenPosition;
class TweenRotation;
class UITweener;
}  // namespace engine

class SoilLand;

// The seeder attachments. A seeder rides on the yellow tractor and, between a plot's start trigger
// ("SpwanSoil") and end trigger ("StopSpwanSoil"), drops seeds onto the plot. At the first plot of a run
// it holds the tractor still (GrowSeed) and brings in the shade ("SpriteShade") so that the child can pick
// a seed; the seed buttons then start the sowing routine by its name "SowSeeds". Later plots start the
// routine again, each plot end stops it. The seeds of the n-th sown plot go under the scene's holder
// "ToolGm/LandSeedShow/Land<n>SeedShow" (the scene root when the scene has no such holder).
//
// The members differ in their exits, their dispenser (arms that swing, a funnel or a disc that drops, a
// seed wheel), the drop gate and the velocity they give a seed; the shared routine reads those from
// the member's Rules and hooks.
class CarGrowSeed : public engine::Component {
public:
    // The vehicle's caps as they were when the seeder was made (written back at each plot end).
    float savedMaxSpeed = 10;
    float savedMaxForce = 0;
    // The shade's own alpha tween, played forward at the first plot.
    engine::Ref<engine::TweenAlpha> shade;
    // Where this plot's seeds go (null: the scene root).
    engine::Ref<engine::GameObject> seedParent;
    // The seed template of the field's seed (fetched when sowing starts).
    std::string seedTemplate;
    bool started = false;
    float lastDropX = 0;
    float plotStartX = 0;
    bool onPlot = false;
    engine::Ref<engine::AudioSource> sowingLoop;
    // Number of the next plot's seed holder.
    int landIndex = 1;
    // The speed-zone flag of the members that keep it across runs.
    bool speedUp = true;

    void SlowDown();
    void RestoreSpeed();
    void CheckSpeedZone(bool& flag);
    void PlaySowingSoundOnce(bool& flag);
    void StopSowingSoundOnce(bool& flag);
    engine::Routine BrakeRoutine();
    // The sowing routine; always started and stopped by the name "SowSeeds".
    virtual engine::Routine SowSeeds() = 0;
    // Starts "SowSeeds", stopping a run that is still going first.
    void StartSowing();
    void StopSowing();
    // "Seed/" + name when such a template is registered, else "".
    static std::string LoadSeedTemplate(const std::string& name);

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Seeds dropped by this seeder so far.
    int seedsDropped() const { return dropped_; }
    // Sowing routines running now (one at most).
    int sowingRuns() const { return runs_; }

protected:
    void Awake() override;
    void Start() override;
    // A plot end, after the shared steps (routine and loop stopped, caps back, "tractor_speed_up").
    virtual void OnPlotEnd() {}
    virtual bool CheersAtPlotEnd() const { return true; }
    virtual void OnSoilEnter(engine::GameObject&) {}
    virtual void OnSoilStay(engine::GameObject& plot);
    virtual void OnSoilExit(engine::GameObject&) { onPlot = false; }

    // The shared first steps of a run: the holder, the seed template.
    void BeginRun();
    // A copy of the seed template at `at`, named as the template, under seedParent, with this sorting.
    engine::GameObject* DropSeed(engine::Vec3 at, float rotation, int order);
    static void SetSeedOrder(engine::GameObject& seed, int order);
    float x() const;
    static float VehicleVelocityX();
    static engine::Vec2 VehicleVelocity();

    // Counts a sowing routine while its frame lives (stopped routines are destroyed with their frame).
    struct RunCount {
        explicit RunCount(int& n) : n_(n) { ++n_; }
        ~RunCount() { --n_; }
        RunCount(const RunCount&) = delete;
        RunCount& operator=(const RunCount&) = delete;
        int& n_;
    };
    int runs_ = 0;

private:
    int dropped_ = 0;
};

// The family of seeders with exits that all drop at once behind a dispenser that is tested before the
// drop. One routine; the members differ by their Rules and three hooks.
class ExitSeeder : public CarGrowSeed {
public:
    engine::Routine SowSeeds() override;

protected:
    struct Rules {
        float movedThreshold = 0.5f;  // x - lastDropX beyond which the routine counts as moved
        float waitAfterDrop = 0.1f;
        engine::Vec2 velocityOffset{};
        bool ownSpeedFlag = true;  // the speed-zone flag starts afresh with each run
    };
    virtual Rules rules() const = 0;
    // Whether the gate lets a drop through at this distance from the last drop.
    virtual bool Gate(float ahead) = 0;
    virtual bool DispenserOpen(float ahead) const = 0;
    virtual std::vector<engine::Transform*> Exits() const = 0;
    virtual void ArmsOn() = 0;
    virtual void ArmsOff() = 0;
    // Whether the arms may work now (the vehicle moving and on the plot).
    virtual bool Working(bool moved) const;
    virtual void OnDrop() {}
    virtual void OnRunStart() {}
};

// Two exits on rotating arms; drops while arm 0 has swung below 0 degrees.
class PurpleCarGrowSeed : public ExitSeeder {
public:
    std::vector<engine::Ref<engine::TweenRotation>> Tps;
    engine::Ref<engine::GameObject> OutSeed1, OutSeed2;

protected:
    Rules rules() const override;
    bool Gate(float ahead) override;
    bool DispenserOpen(float ahead) const override;
    std::vector<engine::Transform*> Exits() const override;
    void ArmsOn() override;
    void ArmsOff() override;
    void OnPlotEnd() override;
};

// Two exits on rotating arms; drops while arm 0 has swung past 6 degrees, a unit apart.
class GreenCarGrowSeed : public PurpleCarGrowSeed {
protected:
    Rules rules() const override;
    bool Gate(float ahead) override;
    bool DispenserOpen(float ahead) const override;
};

// A funnel that lowers (one position tween) over any number of exits; drops 1.5 apart.
class LightBlueCarGrowSeed : public ExitSeeder {
public:
    engine::Ref<engine::TweenPosition> Tp;
    std::vector<engine::Ref<engine::GameObject>> OutPOss;

protected:
    Rules rules() const override;
    bool Gate(float ahead) override;
    bool DispenserOpen(float ahead) const override;
    std::vector<engine::Transform*> Exits() const override;
    void ArmsOn() override;
    void ArmsOff() override;
    void OnDrop() override { spacing_ = 1.5f; }
    // The first drop of a run needs no spacing.
    void OnRunStart() override { spacing_ = 0; }
    void OnPlotEnd() override;

private:
    float spacing_ = 0;
};

// A spreader disc lowered by position tweens; takes plots only forwards and, over a plot it has
// already sown, lowers the disc while driving on without dropping.
class YellowGrowSeedCar : public ExitSeeder {
public:
    std::vector<engine::Ref<engine::TweenPosition>> Tps;
    engine::Ref<engine::GameObject> OutSeed1, OutSeed2;
    engine::Ref<engine::GameObject> NowSoilLand;

    void UpdateSowerOverGrownLand();

protected:
    Rules rules() const override;
    bool Gate(float ahead) override;
    bool DispenserOpen(float ahead) const override;
    std::vector<engine::Transform*> Exits() const override;
    void ArmsOn() override;
    void ArmsOff() override;
    void OnPlotEnd() override;
    void OnSoilEnter(engine::GameObject& plot) override;
    void OnSoilStay(engine::GameObject& plot) override;
    void OnSoilExit(engine::GameObject& plot) override;

private:
    void ResetTweens();
    SoilLand* nowLand() const;
    bool armed_ = true;  // the over-grown play may start
};

// A seed wheel: pockets turn past the exits and drop a seed where one meets an exit below the seeder.
class BlueCarGrowSeed : public CarGrowSeed {
public:
    std::vector<engine::Ref<engine::GameObject>> GrowPos;
    std::vector<engine::Ref<engine::GameObject>> OutPOss;
    float DisTance = 0.5f;
    // Parent of the seeds shown in the hopper.
    engine::Ref<engine::GameObject> CilunSeedParent;

    engine::Routine SowSeeds() override;
    // Colours the hopper seeds as the chosen seed and lets them fall.
    void ColorAndDropSeeds();

protected:
    bool CheersAtPlotEnd() const override { return false; }
    void OnSoilStay(engine::GameObject&) override {}
    void OnSoilExit(engine::GameObject&) override {}
};
