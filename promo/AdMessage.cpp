/*
 * Parses the two promotion documents into plain structs. Root checks the size, the syntax and the
 * outer shape, and a failure there refuses the whole text. After that, Fields copies values key by
 * key into structs that already hold their defaults, so a bad value costs only its own field.
 * Records applies ReadItem or ReadUnit to each list entry.
 */
#include "promo/AdMessage.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace promo {
namespace {

using nlohmann::json;

// Reads one record's fields; each read leaves the field alone unless the key holds the right type.
class Fields {
public:
    // Keeps only a reference, so the JSON value must outlive this object; the parse functions hold
    // the document in a local for that reason.
    explicit Fields(const json& obj) : obj_(obj) {}

    void Int(const char* key, int& out) const {
        if (const json* v = Find(key)) ToInt(*v, out);
    }
    void Bool(const char* key, bool& out) const {
        if (const json* v = Find(key); v && v->is_boolean()) out = v->get<bool>();
    }
    void String(const char* key, std::string& out) const {
        if (const json* v = Find(key); v && v->is_string()) out = v->get<std::string>();
    }
    // A list keeps its whole-number entries; anything else in it is dropped.
    void Ints(const char* key, std::vector<int>& out) const {
        const json* v = Find(key);
        if (!v || !v->is_array()) return;
        // Only a real array replaces the old content. [1, "x", 2.5, 4] gives {1, 4}, while a
        // string in place of the array leaves out alone.
        out.clear();
        for (const json& e : *v) {
            int n = 0;
            if (ToInt(e, n)) out.push_back(n);
        }
    }
    // Four 8-bit channels {"r", "g", "b", "a"}; a missing channel stays as it was.
    void Colour(const char* key, engine::Color& out) const {
        const json* v = Find(key);
        if (!v || !v->is_object()) return;
        Fields c(*v);
        // Starts from the current colour in 8-bit steps, so channels without a usable value come
        // back unchanged: white with {"r": 0} becomes 0, 1, 1, 1.
        int r = Byte(out.r), g = Byte(out.g), b = Byte(out.b), a = Byte(out.a);
        c.Int("r", r);
        c.Int("g", g);
        c.Int("b", b);
        c.Int("a", a);
        // Values out of range are clamped rather than refused: 300 gives 1.0 and -5 gives 0.
        auto unit = [](int x) { return static_cast<float>(std::clamp(x, 0, 255)) / 255.f; };
        out = {unit(r), unit(g), unit(b), unit(a)};
    }
    // Appends one default Record per entry and lets read fill it. It does not check for an array
    // of objects itself; Root has done so for the same key.
    template <class Record>
    void Records(const char* key, std::vector<Record>& out, void (*read)(const Fields&, Record&)) const {
        const json* v = Find(key);
        if (!v) return;
        for (const json& e : *v) {
            Record rec;
            read(Fields(e), rec);
            out.push_back(std::move(rec));
        }
    }

private:
    // The pointer leads into the document and is valid only as long as that is. Null means the key
    // is absent.
    const json* Find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    // Leaves out untouched when it returns false. Fractional numbers are refused, even 3.0,
    // because the parser stores them as floats.
    static bool ToInt(const json& v, int& out) {
        // Has to come first, because is_number_integer is also true for unsigned values, and the
        // largest of them would turn negative as int64.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            // 3000000000 is above 2147483647, so it is refused instead of wrapping to a negative
            // number.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        if (v.is_number_integer()) {
            auto i = v.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(i);
            return true;
        }
        return false;
    }
    // Adding a half rounds to the nearest step, so 128 / 255 comes back as 128 and not 127.
    static int Byte(float unit) { return static_cast<int>(unit * 255.f + 0.5f); }

    const json& obj_;
};

// Each key is spelled like its field. A link that is absent or not a string stays empty, and
// ChooseApp then keeps the app off that store's icon list.
void ReadItem(const Fields& f, AdItemMessage& m) {
    f.Int("AppID", m.AppID);
    f.Int("SortID", m.SortID);
    f.Int("Version", m.Version);
    f.Bool("RandomAd", m.RandomAd);
    f.Bool("RandomAdPoster", m.RandomAdPoster);
    f.String("IconChineseName", m.IconChineseName);
    f.String("IconEnglishName", m.IconEnglishName);
    f.String("AppleAdd", m.AppleAdd);
    f.String("GoogleAdd", m.GoogleAdd);
    f.String("AmazonAdd", m.AmazonAdd);
    f.String("HuaWeiAdd", m.HuaWeiAdd);
    f.String("OthersAdd", m.OthersAdd);
    f.String("TitleButtonTexNameEn", m.TitleButtonTexNameEn);
    f.String("TitleButtonTexNameCn", m.TitleButtonTexNameCn);
    f.String("BigAdTexName", m.BigAdTexName);
    f.String("IconAdTexName", m.IconAdTexName);
    f.Int("BigAdTexHeightEn", m.BigAdTexHeightEn);
    f.Int("BigAdTexHeightCn", m.BigAdTexHeightCn);
    f.Int("IconAdTexHeightEn", m.IconAdTexHeightEn);
    f.Int("IconAdTexHeightCn", m.IconAdTexHeightCn);
}

// The smart and fixed lists are separate for each store; a list that is absent stays empty.
void ReadUnit(const Fields& f, AdUnitMessage& m) {
    f.Int("AppID", m.AppID);
    f.Int("SortID", m.SortID);
    f.Int("Version", m.Version);
    f.String("ChineseName", m.ChineseName);
    f.String("EnglishName", m.EnglishName);
    f.String("AppleAdd", m.AppleAdd);
    f.String("GoogleAdd", m.GoogleAdd);
    f.String("AmazonAdd", m.AmazonAdd);
    f.String("HuaWeiAdd", m.HuaWeiAdd);
    f.String("iconName", m.iconName);
    f.Ints("AppleSmartAdList", m.AppleSmartAdList);
    f.Ints("AppleFixedAdList", m.AppleFixedAdList);
    f.Ints("GoogleSmartAdList", m.GoogleSmartAdList);
    f.Ints("GoogleFixedAdList", m.GoogleFixedAdList);
    f.Ints("AmazonSmartAdList", m.AmazonSmartAdList);
    f.Ints("AmazonFixedAdList", m.AmazonFixedAdList);
    f.Ints("HuaWeiSmartAdList", m.HuaWeiSmartAdList);
    f.Ints("HuaWeiFixedAdList", m.HuaWeiFixedAdList);
}

// The parsed root when the text is a JSON object whose `list` key holds a list of objects.
std::optional<json> Root(std::string_view text, const char* list) {
    // Checked before parsing, so an oversized text is never built into a tree. Exactly 262144
    // bytes still passes.
    if (text.size() > kMaxDocumentBytes) return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value, which is not an object and
    // fails the next test.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) return std::nullopt;
    // One entry of another type refuses the whole document, which lets Records treat every entry
    // as an object. An empty list passes.
    if (!std::all_of(it->begin(), it->end(), [](const json& e) { return e.is_object(); }))
        return std::nullopt;
    return doc;
}

}  // namespace

// Without a usable "Type" the value stays 0, which ChooseApp reads as the fixed PosterList mode.
std::optional<AdMessage> ParseAdMessage(std::string_view text) {
    auto doc = Root(text, "ADItemMessages");
    if (!doc) return std::nullopt;
    Fields f(*doc);
    AdMessage m;
    f.Int("Type", m.Type);
    f.Colour("BGColor", m.BGColor);
    f.Int("PosterNum", m.PosterNum);
    f.Int("AppMaxNum", m.AppMaxNum);
    f.Int("GoogleMaxNum", m.GoogleMaxNum);
    f.Int("AmazonMaxNum", m.AmazonMaxNum);
    f.Int("HuaWeiMaxNum", m.HuaWeiMaxNum);
    f.Int("OthersMaxNum", m.OthersMaxNum);
    f.Ints("PosterList", m.PosterList);
    f.Ints("GoogleList", m.GoogleList);
    f.Ints("AppleList", m.AppleList);
    f.Ints("AmazonList", m.AmazonList);
    f.Ints("HuaWeiList", m.HuaWeiList);
    f.Ints("OthersList", m.OthersList);
    f.Records("ADItemMessages", m.ADItemMessages, &ReadItem);
    return m;
}

// Works like ParseAdMessage, with "ADUnitMessages" as the one required key; all others may be
// absent.
std::optional<AiAdMessage> ParseAiAdMessage(std::string_view text) {
    auto doc = Root(text, "ADUnitMessages");
    if (!doc) return std::nullopt;
    Fields f(*doc);
    AiAdMessage m;
    f.Int("Type", m.Type);
    f.Colour("BGColor", m.BGColor);
    f.Int("MaxNum", m.MaxNum);
    f.Bool("_GeneralMode", m._GeneralMode);
    f.Int("_GeneralAdType", m._GeneralAdType);
    f.Ints("_GeneralFixedAdList", m._GeneralFixedAdList);
    f.Ints("_GeneralSmartAdList", m._GeneralSmartAdList);
    f.Records("ADUnitMessages", m.ADUnitMessages, &ReadUnit);
    return m;
}

}  // namespace promo
