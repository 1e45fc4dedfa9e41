/*
 * Holds the General page's state apart from any widgets: two ListFields for symbology and
 * resolution, the value and size texts, the two option ticks, and the enabled states that follow
 * the chosen symbology. Each setter stores only a changed value and then reports it through
 * markChanged. Choosing a symbology also refreshes the option states and, when the choice crosses
 * into or out of the UPC/EAN family, resets size and resolution. selectionChanged loads the fields
 * from the first selected control, and apply writes them back with refreshing held off until all
 * are set.
 */
#include "GeneralPageLogic.h"

#include "quor/nemu/ZuvEzev.h"

#include "quor/RuntimeError.h"

#include <algorithm>
#include <cctype>

namespace quor::nemu {
namespace {

bool lessNoCase(const std::string& a, const std::string& b) {
    // Compares byte by byte, ignoring case; the unsigned char cast keeps tolower defined for bytes
    // above 127. For example, "code 39" and "Code 39" compare equal.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

void ListField::clear() {
    entries_.clear();
    index_ = -1;
}

void ListField::add(std::string text, std::int32_t code) {
    ListEntry entry{std::move(text), code};
    if (!sorted_) {
        entries_.push_back(std::move(entry));
        return;
    }
    // upper_bound puts a new entry after any existing entry with an equal name, so equal names
    // keep the order they were added in. For example, adding "Codabar" to ["Code 128", "Code 39"]
    // puts it at index 0.
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), entry,
                         [](const ListEntry& a, const ListEntry& b) { return lessNoCase(a.text, b.text); });
    entries_.insert(at, std::move(entry));
}

std::optional<std::int32_t> ListField::code() const {
    // A cleared list holds index -1, and setIndex does no range check, so both ends are tested
    // here.
    if (index_ < 0 || index_ >= static_cast<int>(entries_.size())) return std::nullopt;
    return entries_[static_cast<std::size_t>(index_)].code;
}

int ListField::find(std::int32_t code) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].code == code) return static_cast<int>(i);
    return -1;
}

GeneralPageLogic::GeneralPageLogic() = default;

void GeneralPageLogic::markChanged() {
    if (onChanged) onChanged();
}

void GeneralPageLogic::initialise() {
    symbologies_.clear();
    // Offers only symbologies whose fontRoad() holds, sorted by name, so a list index is not a
    // symbology code. The resolution list is unsorted, so Low, Medium and High sit at indices 0 to
    // 2 with those same codes.
    for (const auto& s : kSymbologies)
        if (s.fontRoad()) symbologies_.add(std::string(s.pageName), s.code);
    resolutions_.clear();
    resolutions_.add("Low", 0);
    resolutions_.add("Medium", 1);
    resolutions_.add("High", 2);
}

void GeneralPageLogic::updateOptionStates() {
    const auto code = symbologies_.code();
    // With no selection, or a code that findSymbology does not know, the previous enabled states
    // and caption stay as they were.
    if (!code) return;
    const SymbologyInfo* s = findSymbology(*code);
    if (s == nullptr || !s->fontRoad()) return;
    captionEnabled_ = s->caption();
    checkDigitEnabled_ = s->optionalCheck();
    resolutionEnabled_ = s->resolutions();
    checkDigitCaption_ = s->check == CheckFlag::AppendsSecond ? "2 Chec&k Digits" : "Chec&k Digit";
    if (s->id() == Symbology::PostNet) setSizeText("9"); // the one PostNet face comes in one size
}

void GeneralPageLogic::setValueText(const std::string& text) {
    if (text == valueText_) return;
    valueText_ = text;
    markChanged();
}

void GeneralPageLogic::setSizeText(const std::string& text) {
    if (text == sizeText_) return;
    sizeText_ = text;
    markChanged();
}

void GeneralPageLogic::setCheckDigit(bool ticked) {
    if (ticked == checkDigit_) return;
    checkDigit_ = ticked;
    markChanged();
}

void GeneralPageLogic::setCaption(bool ticked) {
    if (ticked == caption_) return;
    caption_ = ticked;
    markChanged();
}

void GeneralPageLogic::selectResolution(int index) {
    // Ignores out-of-range indices without marking a change.
    if (index < 0 || index >= static_cast<int>(resolutions_.entries().size())) return;
    resolutions_.setIndex(index);
    markChanged();
}

void GeneralPageLogic::selectSymbology(int index) {
    if (index < 0 || index >= static_cast<int>(symbologies_.entries().size())) return;
    symbologies_.setIndex(index);
    symbologyClicked();
}

void GeneralPageLogic::symbologyClicked() {
    markChanged();
    updateOptionStates();
    // selectSymbology has just set an index in range, so code() holds a value.
    const std::int32_t now = *symbologies_.code();
    const std::int32_t old = previousSymbology_;
    // Moving out of the UPC/EAN family sets size 36 and Medium; moving into it sets size 72 and
    // High. Staying on either side changes neither.
    if (isUpcEanFamily(old) && !isUpcEanFamily(now)) {
        setSizeText("36");
        selectResolutionByCode(1);
    } else if (!isUpcEanFamily(old) && isUpcEanFamily(now)) {
        setSizeText("72");
        selectResolutionByCode(2);
    }
    // Code 8 is symPostNet in SymbologyConstants. This runs after the family switch, so its size
    // of 9 wins.
    if (now == 8) setSizeText("9");
    previousSymbology_ = now;
}

void GeneralPageLogic::selectSymbologyByCode(std::int32_t code) {
    const int index = symbologies_.find(code);
    if (index >= 0) selectSymbology(index);
}

void GeneralPageLogic::selectResolutionByCode(std::int32_t code) {
    const int index = resolutions_.find(code);
    if (index >= 0) selectResolution(index);
}

void GeneralPageLogic::selectionChanged(const std::vector<host::Dispatch*>& objects) {
    // With no objects, or a null first object, every field keeps its current value.
    if (objects.empty() || objects.front() == nullptr) return;
    host::Dispatch& control = *objects.front();
    setCheckDigit(control.get("CheckDigit").toBool());
    setCaption(control.get("Caption").toInt32() == 1);
    setSizeText(control.get("Size").toString());
    setValueText(control.get("Value").toString());
    const std::int32_t symbology = control.get("Symbology").toInt32();
    // Set before selecting, so symbologyClicked sees no family change and leaves the size just
    // read and the resolution read next untouched. The selection still calls markChanged.
    previousSymbology_ = symbology;
    selectSymbologyByCode(symbology);
    selectResolutionByCode(control.get("Resolution").toInt32());
    updateOptionStates();
}

void GeneralPageLogic::defaults() {
    setValueText("123");
    // Symbology goes first, so the resolution and size set below overwrite whatever its family
    // switch chose.
    selectSymbologyByCode(1);
    selectResolutionByCode(1);
    setSizeText("36");
    setCheckDigit(false);
    setCaption(true);
}

void GeneralPageLogic::apply(const std::vector<host::Dispatch*>& objects) {
    if (objects.empty() || objects.front() == nullptr) return;
    host::Dispatch& control = *objects.front();
    // While AllowRefresh is false, ZuvEzev's InternalRefresh returns at once, so the puts below do
    // not redraw one by one. A single RefreshNow redraws with every value in place.
    control.put("AllowRefresh", host::Variant(false));
    try {
        control.put("CheckDigit", host::Variant(checkDigit_));
        control.put("Size", host::Variant(sizeText_));
        control.put("Value", host::Variant(valueText_));
        // A list without a selection (the control held a code the list does not have) leaves the
        // control's value as it is.
        if (const auto code = symbologies_.code()) control.put("Symbology", host::Variant(*code));
        if (const auto code = resolutions_.code()) control.put("Resolution", host::Variant(*code));
        control.put("Caption", host::Variant(std::int32_t{caption_ ? 1 : 0}));
    } catch (const RuntimeError&) {
        // The assignments made so far stay; the control shows them rather than staying frozen.
        control.put("AllowRefresh", host::Variant(true));
        control.call("RefreshNow");
        throw;
    }
    control.put("AllowRefresh", host::Variant(true));
    control.call("RefreshNow");
}

} // namespace quor::nemu
