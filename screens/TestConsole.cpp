#include "screens/TestConsole.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Render.hpp"
#include "engine/UI.hpp"

namespace {

const char* Word(bool b) {
    return b ? "True" : "False";
}

LogKind KindOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Error:
            return LogKind::Error;
        case engine::LogLevel::Warning:
            return LogKind::Warning;
        case engine::LogLevel::Info:
            break;
    }
    return LogKind::Log;
}

}  // namespace

void TestConsole::Awake() {
    const engine::Ref<TestConsole> self(this);
    subscription_ = engine::Log::Subscribe([self](engine::LogLevel level, const std::string& msg) {
        if (self) self->OnLogMessage(msg, "", KindOf(level));
    });
    gameObject().AddComponent<MyDebug>();
    AddEntry("调试测试程序", std::string("已启动！") + "isLog : " + Word(isLog) +
                                 "; isWarning : " + Word(isWarning) + "; isError : " + Word(isError) +
                                 "; isException : " + Word(isException));
}

void TestConsole::OnDestroy() {
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

const char* TestConsole::ColorTag(LogKind kind) {
    switch (kind) {
        case LogKind::Error:
        case LogKind::Exception:
            return "<color=#A90404FF>";
        case LogKind::Warning:
            return "<color=#0002FFFF>";
        case LogKind::Log:
            return "<color=#000000FF>";
        case LogKind::Assert:
            break;
    }
    return nullptr;
}

void TestConsole::OnLogMessage(const std::string& message, const std::string& stackTrace, LogKind kind) {
    const bool wanted = (kind == LogKind::Error && isError) || (kind == LogKind::Warning && isWarning) ||
                        (kind == LogKind::Log && isLog) || (kind == LogKind::Exception && isException);
    const char* tag = ColorTag(kind);
    if (!wanted || !tag) return;
    output = std::string(tag) + message + "</color>";
    stack = std::string(tag) + stackTrace + "</color>";
    AddEntry(output, stack);
}

void TestConsole::AddEntry(const std::string& name, const std::string& message) {
    MyDebug::names.push_back(name);
    MyDebug::messages.push_back(message);
}

void TestConsole::ClearEntries() {
    MyDebug::names.clear();
    MyDebug::messages.clear();
    ++generation;
}

void TestConsole::MyDebug::Start() {
    scale = std::floor(static_cast<float>(engine::Screen::width()) / 720.f);
}

std::string TestConsole::MyDebug::EntryText(std::size_t i) {
    return " <" + std::to_string(i + 1) + "> " + names[i] + " : " + messages[i];
}

void TestConsole::MyDebug::Remeasure(float width, int fontSize) {
    if (width != measuredWidth_ || fontSize != measuredFont_ || measuredGeneration_ != generation ||
        tops_.size() > names.size()) {
        tops_.clear();
        heights_.clear();
        measuredWidth_ = width;
        measuredFont_ = fontSize;
        measuredGeneration_ = generation;
    }
    const std::size_t count = std::min(names.size(), messages.size());
    for (std::size_t i = tops_.size(); i < count; ++i) {
        const float top = i == 0 ? 0.f : tops_[i - 1] + heights_[i - 1];
        const std::string text = EntryText(i);
        const float h =
            measure ? measure(text, width, fontSize) : engine::GUI::CalcHeight(text, width, fontSize);
        tops_.push_back(top);
        heights_.push_back(h);
    }
}

TestConsole::MyDebug::Layout TestConsole::MyDebug::MakeLayout() {
    const float s = scale;
    const auto W = static_cast<float>(engine::Screen::width());
    const auto H = static_cast<float>(engine::Screen::height());
    Layout out;
    out.clear = {W - 140 * s, H - 70 * s, 50 * s, 50 * s};
    out.show = {W - 70 * s, H - 70 * s, 50 * s, 50 * s};
    out.buttonFontSize = static_cast<int>(20 * s);
    out.list = {25 * s, 10 * s, 0.8f * W, 0.5f * H};
    out.content = {0, 0, 0.8f * W, 300 * s + 75000};
    out.entryFontSize = static_cast<int>(10 * s);
    if (!shown) return out;

    Remeasure(W, out.entryFontSize);
    // Only what falls inside the list's window, found by the kept tops.
    const float margin = 50 * s;
    const float from = scrollPosition.y - margin, to = scrollPosition.y + out.list.h - margin;
    auto first = std::upper_bound(tops_.begin(), tops_.end(), from) - tops_.begin();
    if (first > 0) --first;
    for (auto i = static_cast<std::size_t>(first); i < tops_.size() && tops_[i] < to; ++i) {
        if (tops_[i] + heights_[i] <= from) continue;
        out.entries.push_back({i, {0, margin + tops_[i], W, heights_[i]}, EntryText(i)});
    }
    return out;
}

void TestConsole::MyDebug::OnGUI() {
    const Layout layout = MakeLayout();
    engine::GUIStyle buttons = engine::GUI::buttonStyle();
    buttons.fontSize = layout.buttonFontSize;
    if (engine::GUI::Button(layout.clear, "Clear", buttons)) ClearEntries();
    if (engine::GUI::Button(layout.show, showCaption, buttons)) {
        shown = !shown;
        showCaption = shown ? "Hide" : "Show";
    }
    if (!shown) return;
    scrollPosition = engine::GUI::BeginScrollView(layout.list, scrollPosition, layout.content);
    engine::GUIStyle text;
    text.fontSize = layout.entryFontSize;
    text.wordWrap = true;
    for (const Entry& e : layout.entries)
        engine::GUI::Label(e.rect, e.text, text);
    engine::GUI::EndScrollView();
}
