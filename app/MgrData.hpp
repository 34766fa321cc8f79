#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core.hpp"
#include "engine/io/WebRequest.hpp"

// Land state of a field; stored as these same words.
enum class LandState { Waste = 1, Already = 2, Pesticide = 3, harvest = 4 };
enum class Weather { Sun = 0, Wind = 1, Rain = 2 };
// The crops; the member names are also the crop words stored in the land records.
enum class SeedKind {
    Corn = 0,
    Wheat = 1,
    Soybean = 2,
    Carrot = 3,
    Chili = 4,
    Cotton = 5,
    Sunflower = 6,
    Saccharum = 7
};

// Which promotion document a cache run keeps: the promotion list or the icon panel.
enum class AdCacheKind { AD = 0, AIAD = 1 };

// The child's choices carried from screen to screen (on the child "MgrData" of the "App" template).
// Kept for the whole run, never stored between runs.
//
// It also keeps the promotion cache: a run per document downloads the server copy, fetches the
// pictures that are new, changed or missing into the data folder ("AD/AdConfig.json" with
// "AD/Texture/", "AIAD/AdTopConfig.json" with "AIAD/Texture/"), then stores the server copy. The
// promotion views read only the cache. Offline, or with the server failing in any way, a run ends
// quietly and the cache stays as it was.
class MgrData : public engine::Component {
public:
    LandState landState = LandState::Waste;  // of the chosen field
    std::string SeedName;                    // crop chosen at sowing
    std::string PlaneName = "yellowplane";   // template of the chosen plane
    Weather wheater = Weather::Sun;          // of the chosen field
    std::string SceneName = "car01";         // farm scene loaded after the factory or the plane choice
    std::string ToolName;                    // object name of the chosen vehicle part

    bool isCachaAD = false;        // the promotion cache runs only when set
    std::string LocalCachaUrl;     // the data folder + "/"
    std::string LocalDownloadUrl;  // "file://" + the data folder + "/"
    // Seconds a promotion request may take in all (its connection gets a third of it); shorter than
    // the engine's defaults so a slow server never holds a screen.
    float AdRequestTimeout_sec = 15;

    // Server bases of "AdConfig.json" ("/ad2/") and "AdTopConfig.json" ("/adtop/") for this edition,
    // from the game's address file "Jsons/Links".
    std::string GetAdServerUrl() const;
    std::string GetAdTopServerUrl() const;
    // Replaces the address file's promotion host (tests point it at a local server); empty: none.
    static void SetAdHostOverride(std::string host) { adHostOverride_ = std::move(host); }

    // Start (or restart: one run per document at a time) CacheAdTextures / CacheAiAdTextures on this
    // manager when isCachaAD is set.
    void StartCacheAd();
    void StartCacheAiAd();
    engine::Routine CacheAdTextures();
    engine::Routine CacheAiAdTextures();
    // Fetches one picture of a server document into localFolder; a name that is not one we keep
    // (promo::CacheFileName) is skipped with a warning.
    engine::Routine DownloadTexture(AdCacheKind kind, std::string serverFolder, std::string localFolder,
                                    std::string name);

    // The settings keys "ADMissingTexturePathCollection" / "AIADMissingTexturePathCollection": picture
    // names that failed, each followed by "|". Entries are whole names.
    static void AddMissingTexture(AdCacheKind kind, std::string_view name);
    static void RemoveMissingTexture(AdCacheKind kind, std::string_view name);
    static std::vector<std::string> GetMissingTextures(AdCacheKind kind);
    // "AD/" or "AIAD/": the kind's folder under the data folder.
    static std::string CacheFolder(AdCacheKind kind);

protected:
    void Awake() override;
    void Start() override;

private:
    std::string ServerBase(std::string_view path) const;
    std::shared_ptr<engine::WebRequest> AdRequest(const std::string& url, std::size_t maxBytes) const;
    engine::Routine FetchDocument(std::string url, std::size_t maxBytes, std::string* out) const;

    static inline std::string adHostOverride_;
};
