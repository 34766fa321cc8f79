#pragma once
#include <string>

#include "engine/Core.hpp"

// The tags the game's objects carry. Components compare with the same words directly; these names
// are for code that prefers a symbol. The vehicle's physics objects lie on layer 9.
class TagManager : public engine::Component {
public:
    static inline const std::string LinkSign = "LinkSign";
    static inline const std::string PinjieTool = "PinjieTool";
    static inline const std::string Car = "Car";
    static inline const std::string Wheel = "Wheel";
    static inline const std::string rope2D = "rope2D";
    static inline const std::string AirFan = "AirFan";
    static inline const std::string ToughCar = "ToughCar";
    static inline const std::string SpwanSoil = "SpwanSoil";
    static inline const std::string StopSpwanSoil = "StopSpwanSoil";
    static inline const std::string SoilGround = "SoilGround";
    static inline const std::string LidiTool = "LidiTool";
    static inline const std::string UnderGroundTool = "UnderGroundTool";
    static inline const std::string SoilRange = "SoilRange";
    static inline const std::string SeedTexture = "SeedTexture";
    static inline const std::string Grow = "Grow";
    static inline const std::string PlaneLoading = "PlaneLoading";
    static inline const std::string Star = "Star";
    static inline const std::string GetSeed = "GetSeed";
    static inline const std::string OldSeed = "OldSeed";
    static inline const std::string DownSoil = "DownSoil";
    static inline const std::string Animal = "Animal";
    static inline const std::string plane = "Plane";

    static constexpr int kCarLayer = 9;
};
