#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Core.hpp"

// The kinds of message the console tells apart (the engine log has no assertions or exceptions of
// its own; they exist for callers that report them).
enum class LogKind { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The test build's on-screen log console: every engine log message, coloured by kind, in a list that
// its drawing part MyDebug shows and hides. The engine log carries no stack traces, so the second
// half of each entry stays empty. The console stops listening to the log when it is destroyed.
class TestConsole : public engine::Component {
public:
    std::string output, stack;  // the last message and its (empty) stack trace, coloured
    bool isError = true, isLog = true, isWarning = true, isException = true;  // the kinds shown

    // Colours a message and its stack trace by kind and adds them; disabled kinds and assertions
    // are dropped.
    void OnLogMessage(const std::string& message, const std::string& stackTrace, LogKind kind);

    static void AddEntry(const std::string& name, const std::string& message);
    static void ClearEntries();

    // The drawing part, added beside the console when it is created: the Clear and Show/Hide
    // buttons and the scrolling list, all scaled by the whole number of times 720 fits the screen
    // width (0 on narrower screens). Only the entries inside the list's window are laid out and
    // drawn; each entry's height is measured once and kept.
    class MyDebug : public engine::Component {
    public:
        // Shared by every console, index-aligned: one entry is names[i] + messages[i].
        static inline std::vector<std::string> names, messages;

        float scale = 0;  // floor(width / 720), fixed when it starts
        engine::Vec2 scrollPosition;
        bool shown = false;
        std::string showCaption = "Show";

        struct Entry {
            std::size_t index;
            engine::Rect rect;  // in the list's content coordinates
            std::string text;
        };
        // What one GUI pass draws, in GUI pixels (top-left origin).
        struct Layout {
            engine::Rect clear, show;
            int buttonFontSize = 0;
            engine::Rect list, content;
            int entryFontSize = 0;
            std::vector<Entry> entries;  // the visible ones only
        };
        Layout MakeLayout();
        // The text of entry i: " <i+1> name : message".
        static std::string EntryText(std::size_t i);
        // Entries measured so far (for checking that the heights are kept).
        std::size_t measuredCount() const { return tops_.size(); }

        // Seam for tests: measures an entry's height instead of the text engine (pixels for a text,
        // width and font size).
        using Measure = float (*)(const std::string&, float, int);
        static inline Measure measure = nullptr;

    protected:
        void Start() override;
        void OnGUI() override;

    private:
        void Remeasure(float width, int fontSize);
        std::vector<float> tops_, heights_;  // per entry, from the content's top (before the 50s margin)
        float measuredWidth_ = -1;
        int measuredFont_ = -1;
        std::uint64_t measuredGeneration_ = 0;
    };

    // Bumped by ClearEntries so every console's measurements start again.
    static inline std::uint64_t generation = 1;

    static const char* ColorTag(LogKind kind);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
};
