/*
 * Builds sprite atlases and looks sprites up in them. Load is the cached way in: it reads a JSON
 * list through FromJson when there is one, else hands the folder to FromFolder, which decodes the
 * pictures and passes them to Pack. Pack works in pixels: it settles the sheet's shape, copies the
 * rows, then cuts one sprite per picture. Both routes fill the same shared texture and name map,
 * which Find and GetSprite read. Bad input is logged and leaves an empty or partial atlas, not a
 * null one.
 */
#include "engine/render/SpriteAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/io/Resources.hpp"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace engine {

namespace {
// Cuts at the last dot only: "icon.v2.png" becomes "icon.v2", and a name without a dot stays
// whole.
std::string Stem(const std::string& file) {
    auto dot = file.rfind('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}
bool IsPicture(const std::string& file) {
    auto dot = file.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = file.substr(dot + 1);
    // tolower is undefined for negative values, which a plain char can hold in a non-ASCII name,
    // hence the unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "svg";
}
}  // namespace

void SpriteAtlas::Add(std::shared_ptr<Sprite> s) {
    // The first sprite added to an atlas without a texture sets it; later sprites leave it alone.
    // The pointer must not be null, and a sprite already stored under the same name is replaced.
    if (!texture_) texture_ = s->texture;
    sprites_[s->name] = std::move(s);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Pack(
    const std::map<std::string, std::shared_ptr<Texture>>& pictures, float pixelsPerUnit) {
    // stb_rect_pack (skyline, best fit) into a square-ish sheet of about the pictures' area, widened
    // until everything fits; pictures stay kGap pixels apart so filtering never bleeds between them.
    constexpr int kGap = 2;
    std::vector<std::pair<std::string, std::shared_ptr<Texture>>> order(pictures.begin(), pictures.end());
    long area = 0;
    int widest = 1;
    for (auto& [n, t] : order) {
        area += static_cast<long>(t->pixelWidth() + kGap) * (t->pixelHeight() + kGap);
        widest = std::max(widest, t->pixelWidth() + kGap);
    }
    std::vector<stbrp_rect> rects(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // The id ties a rectangle to its index in `order`, so placements can be read back without
        // relying on the order of `rects`.
        rects[i].id = static_cast<int>(i);
        rects[i].w = order[i].second->pixelWidth() + kGap;
        rects[i].h = order[i].second->pixelHeight() + kGap;
    }
    // Starts from the side of a square of the padded area, but no narrower than the widest
    // picture. Three 30x30 pictures count as 32x32 each: area 3072, root 55.4, so the width is 56.
    // They stack in one column 94 high, which passes the 2:1 test below.
    int sheetWidth = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area))) + 1);
    int sheetHeight = 0;
    for (;; sheetWidth += sheetWidth / 4 + 1) {
        const int tall = 1 << 24;  // no height limit: the width decides the shape
        stbrp_context ctx;
        // One node per pixel of width lets stb_rect_pack place rectangles without rounding their
        // widths up. The context points into this vector, so both live for one attempt.
        std::vector<stbrp_node> nodes(static_cast<std::size_t>(sheetWidth));
        stbrp_init_target(&ctx, sheetWidth, tall, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) != 1) continue;
        // The height is taken anew for each attempt, without the gap under the lowest picture.
        sheetHeight = 0;
        for (auto& r : rects)
            sheetHeight = std::max(sheetHeight, r.y + r.h - kGap);
        if (sheetHeight <= 2 * sheetWidth) break;  // keep the sheet roughly square
    }
    struct Place {
        int x, y;
    };
    std::vector<Place> places(order.size());
    for (auto& r : rects)
        places[static_cast<std::size_t>(r.id)] = {r.x, r.y};
    auto atlas = std::make_shared<SpriteAtlas>();
    // A new texture starts as zeros, so the gaps stay transparent. The minimum height of 1 matters
    // when `pictures` is empty and nothing sets a height.
    auto tex = std::make_shared<Texture>(sheetWidth, std::max(1, sheetHeight));
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Texture& src = *order[i].second;
        // Copied row by row because the sheet's rows are longer than the picture's. In a sheet 56
        // wide, row 1 of a picture placed at (0, 32) starts at byte (33 * 56 + 0) * 4 = 7392.
        for (int row = 0; row < src.pixelHeight(); ++row)
            std::memcpy(
                tex->data() + (static_cast<std::size_t>(places[i].y + row) * tex->width() + places[i].x) * 4,
                src.data() + static_cast<std::size_t>(row) * src.pixelWidth() * 4,
                static_cast<std::size_t>(src.pixelWidth()) * 4);
    }
    atlas->texture_ = tex;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Texture& src = *order[i].second;
        atlas->sprites_[order[i].first] =
            Sprite::Create(tex,
                           Rect{static_cast<float>(places[i].x), static_cast<float>(places[i].y),
                                static_cast<float>(src.pixelWidth()), static_cast<float>(src.pixelHeight())},
                           {0.5f, 0.5f}, pixelsPerUnit, order[i].first);
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFolder(const std::string& folder) {
    std::map<std::string, std::shared_ptr<Texture>> pictures;
    for (const std::string& file : Resources::List(folder)) {
        if (!IsPicture(file)) continue;
        auto bytes = Resources::ReadBytes(folder + "/" + file);
        if (!bytes) continue;
        // Undecodable files are left out. Files that differ only in extension share a stem, and
        // the one listed last wins.
        if (auto t = Texture::Decode(*bytes, folder + "/" + file)) pictures[Stem(file)] = t;
    }
    if (pictures.empty()) {
        Log::Warning("No pictures in atlas folder \"" + folder + "\"");
        return std::make_shared<SpriteAtlas>();
    }
    return Pack(pictures);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(const std::string& jsonText, const std::string& what) {
    auto atlas = std::make_shared<SpriteAtlas>();
    try {
        auto j = nlohmann::json::parse(jsonText);
        std::string texPath = j.at("texture").get<std::string>();
        float ppu = j.value("pixelsPerUnit", 100.f);
        atlas->texture_ = Texture::LoadOrPlaceholder(texPath);
        // Sprites are stored as they are read, so an entry that throws ends the loop but keeps
        // those before it. A repeated name replaces the earlier sprite.
        for (auto& s : j.at("sprites")) {
            Rect r{s.at("x").get<float>(), s.at("y").get<float>(), s.at("w").get<float>(),
                   s.at("h").get<float>()};
            Vec2 pivot{0.5f, 0.5f};
            if (s.contains("pivot")) pivot = {s["pivot"].at(0).get<float>(), s["pivot"].at(1).get<float>()};
            std::string name = s.at("name").get<std::string>();
            atlas->sprites_[name] = Sprite::Create(atlas->texture_, r, pivot, ppu, name);
        }
    } catch (const std::exception& e) {
        Log::Warning("Bad sprite atlas \"" + what + "\": " + e.what());
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& path) {
    // Kept in the resource cache like any picture, so it is packed once and goes when nobody uses it.
    auto asset = Resources::LoadOrMake(typeid(SpriteAtlas), path, [&]() -> std::shared_ptr<Asset> {
        if (auto bytes = Resources::ReadBytes(path + ".json")) return FromJson(*bytes, path);
        return FromFolder(path);
    });
    // The static cast relies on both branches of the maker above returning a SpriteAtlas.
    return std::static_pointer_cast<SpriteAtlas>(asset);
}

std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    if (auto s = Find(name)) return s;
    // The set is shared by all atlases, so a name is reported once however many of them lack it.
    static std::set<std::string> warned;
    if (warned.insert(name).second) Log::Warning("No sprite \"" + name + "\" in the atlas");
    auto s = Sprite::Create(Texture::Placeholder());
    s->name = name;
    return s;
}

std::vector<std::string> SpriteAtlas::names() const {
    std::vector<std::string> out;
    for (auto& [n, s] : sprites_)
        out.push_back(n);
    return out;
}

}  // namespace engine
