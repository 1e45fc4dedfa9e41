// What the General property page does, apart from its widgets: the fields, the two lists with the
// codes of their entries, the option states per symbology, the change handlers, Defaults and Apply.
// Every change of a field runs its change handler, whether the user or the page itself made it.
#pragma once

#include "quor/host/Dispatch.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quor::nemu {

struct ListEntry {
    std::string text;
    std::int32_t code;
};

class ListField {
  public:
    ListField(bool sorted) : sorted_(sorted) {}
    void clear();
    void add(std::string text, std::int32_t code);
    const std::vector<ListEntry>& entries() const noexcept { return entries_; }
    int index() const noexcept { return index_; }
    // The code of the selected entry, if one is selected.
    std::optional<std::int32_t> code() const;
    // The first entry with the code; -1 when none has it.
    int find(std::int32_t code) const;
    void setIndex(int index) { index_ = index; }

  private:
    bool sorted_;
    std::vector<ListEntry> entries_;
    int index_ = -1;
};

class GeneralPageLogic {
  public:
    GeneralPageLogic();

    // Called whenever the page marks itself changed.
    std::function<void()> onChanged;

    // The three notifications of the page protocol.
    void initialise();
    void selectionChanged(const std::vector<host::Dispatch*>& objects);
    // Writes the fields to the first selected control. Raises the control's error when an
    // assignment fails (a size that is not a number or does not fit 16 bits).
    void apply(const std::vector<host::Dispatch*>& objects);

    // Edits, by the user or by the page; each runs its change handler.
    void setValueText(const std::string& text);
    void setSizeText(const std::string& text);
    void selectSymbology(int index);
    void selectResolution(int index);
    void setCheckDigit(bool ticked);
    void setCaption(bool ticked);
    void defaults();

    // Selects the first entry with the code; leaves the selection alone when no entry has it.
    void selectSymbologyByCode(std::int32_t code);
    void selectResolutionByCode(std::int32_t code);

    const std::string& valueText() const { return valueText_; }
    const std::string& sizeText() const { return sizeText_; }
    const ListField& symbologies() const { return symbologies_; }
    const ListField& resolutions() const { return resolutions_; }
    bool checkDigit() const { return checkDigit_; }
    bool caption() const { return caption_; }
    bool checkDigitEnabled() const { return checkDigitEnabled_; }
    bool captionEnabled() const { return captionEnabled_; }
    bool resolutionEnabled() const { return resolutionEnabled_; }
    const std::string& checkDigitCaption() const { return checkDigitCaption_; }
    std::int32_t previousSymbology() const { return previousSymbology_; }

  private:
    void markChanged();
    void updateOptionStates();
    void symbologyClicked();

    std::string valueText_;
    std::string sizeText_;
    ListField symbologies_{true};
    ListField resolutions_{false};
    bool checkDigit_ = false;
    bool caption_ = false;
    bool checkDigitEnabled_ = true;
    bool captionEnabled_ = true;
    bool resolutionEnabled_ = true;
    std::string checkDigitCaption_ = "Chec&k Digit";
    std::int32_t previousSymbology_ = 0;
};

} // namespace quor::nemu
