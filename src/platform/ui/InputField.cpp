/*
 * Edits one line of text held as code points, so caret position and length limit count characters
 * rather than bytes; UTF-8 appears only where text enters or leaves. A click takes the focus and
 * picks a caret place, OnFrame applies touches and then keyboard events to the stored text, and
 * OnLateFrame pushes the result into the text, placeholder and caret objects through Arrange.
 * Edits keep the caret index between 0 and the text's length, which the insert and erase calls
 * rely on. Actions run in the middle of this work, so state is brought up to date before they are
 * called.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace turnery::ui {

namespace {

// Picks one to four bytes by the size of the code point. U+00E9 takes the two-byte branch: 0xC0 |
// 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Covers 0x00 to 0x1F and 0x7F to 0x9F. Line breaks and tabs fall in the first range, so typing
// cannot add a second line.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

void RunAll(const std::vector<InputField::TextAction>& actions, const std::string& text) {
    // Growing the vector during the loop would invalidate its iterators. An action added now first
    // runs at the next event.
    const std::vector<InputField::TextAction> copy = actions;  // an action may add more
    for (const InputField::TextAction& action : copy) {
        if (action) action(text);
    }
}

float CanvasScaleOf(const RectTransform& rect) {
    const Canvas* canvas = rect.RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

}  // namespace

// The references are assigned after AddComponent returns, and OnStart throws without
// textComponent, so they must be in place before the field starts. "Text" and "Caret" get no
// placement here because Arrange sets it.
InputField& InputField::Build(GameObject& parent, std::string name, Vector2 size, float fontSize) {
    RectTransform& own = RectTransform::CreateChild(parent, std::move(name));
    own.sizeDelta = size;
    own.gameObject().AddComponent<Image>().color = Color(0.95f, 0.93f, 0.88f, 1.0f);
    RectTransform& area = RectTransform::CreateChild(own.gameObject(), "TextArea");
    area.Stretch(20.0f);
    area.gameObject().AddComponent<RectMask>();

    RectTransform& hintRect = RectTransform::CreateChild(area.gameObject(), "Placeholder");
    hintRect.Stretch();
    auto& hint = hintRect.gameObject().AddComponent<Text>();
    hint.fontSize = fontSize;
    hint.alignment = Alignment::MiddleLeft;
    hint.color = Color(0.45f, 0.42f, 0.38f, 1.0f);

    RectTransform& textRect = RectTransform::CreateChild(area.gameObject(), "Text");
    auto& shown = textRect.gameObject().AddComponent<Text>();
    shown.fontSize = fontSize;
    shown.alignment = Alignment::MiddleLeft;
    shown.color = Color(0.12f, 0.10f, 0.08f, 1.0f);

    RectTransform& caretRect = RectTransform::CreateChild(area.gameObject(), "Caret");
    auto& mark = caretRect.gameObject().AddComponent<Image>();
    mark.color = shown.color;
    mark.raycastTarget = false;
    mark.SetEnabled(false);

    auto& field = own.gameObject().AddComponent<InputField>();
    field.textComponent = &shown;
    field.placeholder = &hint;
    field.caret = &mark;
    return field;
}

// For callers that cannot go on without the text object; Arrange returns quietly instead.
Text& InputField::Shown() const {
    Text* text = textComponent.Get();
    if (!text) {
        throw std::logic_error("InputField on '" + gameObject().Name() +
                               "': no textComponent is set");
    }
    return *text;
}

std::string InputField::GetText() const { return EncodeUtf8(chars_); }

void InputField::SetText(const std::string& text) {
    chars_ = DecodeUtf8(text);
    // A limit of zero or below means none, and the test also keeps a negative value from turning
    // into a huge unsigned one.
    if (characterLimit > 0 && chars_.size() > static_cast<std::size_t>(characterLimit)) {
        chars_.resize(static_cast<std::size_t>(characterLimit));
    }
    caretIndex_ = chars_.size();
    Arrange();
}

void InputField::SetCaretIndex(std::size_t index) {
    caretIndex_ = std::min(index, chars_.size());
    // Restarting the blink makes the caret visible at once at its new place.
    blinkTime_ = 0.0f;
}

void InputField::Focus() {
    if (focused_) return;
    // The others let go first because Unfocus switches text input off; done after the
    // SetWantsText(true) below, it would leave this field focused without a keyboard. Their
    // onEndEdit actions therefore run before this field counts as focused.
    for (InputField* other : engine().FindObjectsOfType<InputField>()) {
        if (other != this) other->Unfocus();
    }
    focused_ = true;
    caretIndex_ = chars_.size();
    blinkTime_ = 0.0f;
    engine().GetInput().SetWantsText(true);
}

void InputField::Unfocus() {
    if (!focused_) return;
    // Both the flag and the text input are cleared before the actions run. An action may then call
    // Unfocus again without looping, or focus another field without having its keyboard switched
    // off afterwards.
    focused_ = false;
    engine().GetInput().SetWantsText(false);
    RunAll(onEndEdit, GetText());
}

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    // A period of zero or less gives a steady caret and keeps fmod from dividing by zero. With a
    // period of 1, time 1.2 leaves 0.2 and shows the caret, while 0.7 hides it.
    if (!(caretBlinkPeriod > 0.0f)) return true;
    return std::fmod(blinkTime_, caretBlinkPeriod) < caretBlinkPeriod * 0.5f;
}

bool InputField::OnPointerDown(const PointerEvent&) { return IsActiveAndEnabled(); }

void InputField::OnPointerClick(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    Focus();
    // The caret goes to the character boundary nearest the finger.
    Text& text = Shown();
    const auto* rect = text.gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    const float scale = CanvasScaleOf(*rect);
    // The stops are measured on the text component, so it must hold the current characters for a
    // stop's index to be a valid caret index.
    text.text = GetText();
    const std::vector<float> stops = text.CaretStops(scale);
    // The text's rectangle is already shifted by the scroll, so no scroll is added. With scale 2,
    // left edge 100 and a touch at 180, x is 40; among stops 0, 25 and 50 the last is nearest,
    // giving index 2. On a tie the earlier stop wins.
    const float x = (event.position.x - rect->Rect().min.x) / scale;
    std::size_t best = 0;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (std::abs(stops[i] - x) < std::abs(stops[best] - x)) best = i;
    }
    SetCaretIndex(best);
    Arrange();
}

void InputField::OnStart() {
    if (!textComponent.Get()) {
        Log::Error("InputField on '" + gameObject().Name() + "': no textComponent is set");
        throw std::logic_error("InputField on '" + gameObject().Name() +
                               "': no textComponent is set");
    }
    Arrange();
}

// Control characters are skipped one by one, but reaching the limit ends the insertion. With a
// limit of 5, "abcd" and the caret at 2, typing "xy" gives "abxcd" with the caret at 3, and "y" is
// dropped. The result is false when nothing went in, so no change is reported.
bool InputField::Insert(const std::u32string& typed) {
    bool changed = false;
    for (char32_t cp : typed) {
        if (IsControl(cp)) continue;
        if (characterLimit > 0 && chars_.size() >= static_cast<std::size_t>(characterLimit)) break;
        chars_.insert(chars_.begin() + static_cast<std::ptrdiff_t>(caretIndex_), cp);
        ++caretIndex_;
        changed = true;
    }
    return changed;
}

// Call this after the text and caret are updated, since actions receive the new text and may
// replace it through SetText.
void InputField::Changed() {
    blinkTime_ = 0.0f;
    RunAll(onValueChanged, GetText());
}

void InputField::OnFrame() {
    if (!focused_) return;
    Input& input = engine().GetInput();
    const auto* own = gameObject().GetComponent<RectTransform>();
    // Touches come before keys, so a touch outside ends the edit and this frame's remaining typing
    // is not applied.
    for (const Touch& touch : input.Touches()) {
        if (touch.phase == TouchPhase::Began && own && !own->Rect().Contains(touch.position)) {
            Unfocus();
            return;
        }
    }
    blinkTime_ += engine().Time().unscaledDeltaTime;
    for (const KeyboardInput& event : input.Keyboard()) {
        if (!focused_) break;  // an action below took the keyboard away
        if (!event.key) {
            if (Insert(DecodeUtf8(event.text))) Changed();
            continue;
        }
        switch (*event.key) {
            case EditKey::Backspace:
                if (caretIndex_ > 0) {
                    // The caret steps back first, then the character now under it goes: "abc" with
                    // the caret at 2 becomes "ac" with the caret at 1.
                    chars_.erase(--caretIndex_, 1);
                    Changed();
                }
                break;
            case EditKey::Delete:
                if (caretIndex_ < chars_.size()) {
                    chars_.erase(caretIndex_, 1);
                    Changed();
                }
                break;
            case EditKey::Left:
                // The index is unsigned, so subtracting from 0 would wrap to a huge value that
                // SetCaretIndex clamps to the end of the text.
                SetCaretIndex(caretIndex_ > 0 ? caretIndex_ - 1 : 0);
                break;
            case EditKey::Right:
                SetCaretIndex(caretIndex_ + 1);
                break;
            case EditKey::Home:
                SetCaretIndex(0);
                break;
            case EditKey::End:
                SetCaretIndex(chars_.size());
                break;
            case EditKey::Enter:
                // Submit actions run while the field is still focused, and onEndEdit follows from
                // Unfocus. If a submit action already took the focus away, the second call does
                // nothing.
                RunAll(onSubmit, GetText());
                Unfocus();
                break;
            case EditKey::Escape:
                Unfocus();
                break;
        }
    }
}

void InputField::OnLateFrame() { Arrange(); }

void InputField::OnDisable() { Unfocus(); }

void InputField::Arrange() {
    Text* text = textComponent.Get();
    if (!text) return;
    text->text = GetText();
    if (Text* hint = placeholder.Get()) hint->SetEnabled(chars_.empty() && !focused_);
    auto* textRect = text->gameObject().GetComponent<RectTransform>();
    if (!textRect) return;
    const RectTransform* area = textRect->ParentRect();
    // Dividing by the accumulated scale gives the area's width in its own units, the ones
    // sizeDelta and the caret stops use.
    const float areaWidth = area ? area->ReferenceRect().size.x / area->AccumulatedScale().x
                                 : textRect->ReferenceRect().size.x;
    const std::vector<float> stops = text->CaretStops(CanvasScaleOf(*textRect));
    // CaretStops has to return at least one stop, even for an empty text, because the last one is
    // read here and below.
    const float caretAt = stops[std::min(caretIndex_, stops.size() - 1)];
    const float needed = stops.back() + caretWidth;
    if (needed <= areaWidth) {
        scroll_ = 0.0f;
    } else {
        // Scrolls only as far as the caret requires. With an area of 200, a caret 4 wide and text
        // 300 long, a caret at 300 sets the scroll to 104; moving it to 250 changes nothing, and
        // moving it to 50 sets 50. The clamp then pulls the text back after deletions, so no gap
        // opens at its right end.
        if (caretAt + caretWidth - scroll_ > areaWidth) scroll_ = caretAt + caretWidth - areaWidth;
        if (caretAt - scroll_ < 0.0f) scroll_ = caretAt;
        scroll_ = std::clamp(scroll_, 0.0f, needed - areaWidth);
    }
    // The text runs from the area's left edge as wide as it needs, shifted by the scroll.
    textRect->anchorMin = {0.0f, 0.0f};
    textRect->anchorMax = {0.0f, 1.0f};
    textRect->pivot = {0.0f, 0.5f};
    textRect->sizeDelta = {std::max(areaWidth, needed), 0.0f};
    textRect->anchoredPosition = {-scroll_, 0.0f};
    if (Image* mark = caret.Get()) {
        if (auto* caretRect = mark->gameObject().GetComponent<RectTransform>()) {
            caretRect->anchorMin = caretRect->anchorMax = {0.0f, 0.5f};
            caretRect->pivot = {0.0f, 0.5f};
            caretRect->sizeDelta = {caretWidth, text->fontSize * 1.2f};
            // Stops count from the text's left edge, which lies at -scroll_, so the caret takes
            // the same shift: 250 with a scroll of 104 lands at 146.
            caretRect->anchoredPosition = {caretAt - scroll_, 0.0f};
        }
        mark->SetEnabled(CaretVisible());
    }
}

}  // namespace turnery::ui
