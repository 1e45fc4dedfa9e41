// The stock property pages every control may name: "StandardColor" edits the colour properties of
// the selection (those typed OLE_COLOR), "StandardFont" its font properties. Each is a plain logic
// class under a thin page widget.
#pragma once

#include "quor/host/PropertyPage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QColor>

class QComboBox;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace quor::host {

// Colours are 0x00BBGGRR.
QColor colorFromValue(std::int32_t value);
std::int32_t valueFromColor(const QColor& color);

struct NamedColor {
    const char* name;
    std::int32_t value;
};
// The palette the colour page offers: the sixteen basic colours.
const std::vector<NamedColor>& standardPalette();

// The values a stock page edits: one per property of a kind (colours, fonts) of the first selected
// object, edited one at a time and written to every selected object that has the property.
template <class T> class PropertyEdits {
  public:
    using Wanted = bool (*)(const PropertyInfo&);
    using Read = T (*)(const Variant&);
    // The value to put into a property of that description.
    using Write = Variant (*)(const T&, const PropertyInfo&);

    PropertyEdits(Wanted wanted, Read read, Write write) : wanted_(wanted), read_(read), write_(write) {}

    void load(const std::vector<Dispatch*>& objects) {
        objects_ = objects;
        names_.clear();
        values_.clear();
        if (!objects.empty() && objects.front() != nullptr) {
            Dispatch& first = *objects.front();
            for (const auto& property : first.typeInfo().properties) {
                if (!wanted_(property)) continue;
                names_.push_back(property.name);
                values_.push_back(read_(first.get(property.id)));
            }
        }
        edited_.assign(names_.size(), false);
        current_ = names_.empty() ? -1 : 0;
    }
    const std::vector<std::string>& propertyNames() const noexcept { return names_; }
    int current() const noexcept { return current_; }
    void selectProperty(int index) {
        if (index >= 0 && index < static_cast<int>(names_.size())) current_ = index;
    }
    // The value of the property shown now, as edited.
    std::optional<T> value() const {
        if (current_ < 0) return std::nullopt;
        return values_[static_cast<std::size_t>(current_)];
    }
    // Edits the value of the property shown now; true when that changed anything.
    bool setValue(const T& value) {
        if (current_ < 0) return false;
        const auto i = static_cast<std::size_t>(current_);
        if (values_[i] == value) return false;
        values_[i] = value;
        edited_[i] = true;
        return true;
    }
    bool changed() const {
        for (bool e : edited_)
            if (e) return true;
        return false;
    }
    // Writes each edited value to every selected object that has the property.
    void apply() {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (!edited_[i]) continue;
            for (Dispatch* object : objects_) {
                if (object == nullptr) continue;
                const auto id = object->typeInfo().idOfName(names_[i]);
                const PropertyInfo* info = id ? object->typeInfo().property(*id) : nullptr;
                if (info != nullptr && wanted_(*info)) object->put(*id, write_(values_[i], *info));
            }
            edited_[i] = false;
        }
    }

  private:
    Wanted wanted_;
    Read read_;
    Write write_;
    std::vector<Dispatch*> objects_;
    std::vector<std::string> names_;
    std::vector<T> values_;
    std::vector<bool> edited_;
    int current_ = -1;
};

// The colour properties (typed OLE_COLOR) of the selection.
class ColorPageLogic : public PropertyEdits<std::int32_t> {
  public:
    ColorPageLogic();
    std::optional<std::int32_t> color() const { return value(); }
    bool setColor(std::int32_t color) { return setValue(color); }
};

// The font properties of the selection: font values, or font objects (type name "StdFont"), which
// get a new font object with the edited attributes.
class FontPageLogic : public PropertyEdits<FontValue> {
  public:
    FontPageLogic();
    std::optional<FontValue> font() const { return value(); }
    bool setFont(const FontValue& font) { return setValue(font); }
};

class StandardColorPage final : public PropertyPage {
    Q_OBJECT
  public:
    explicit StandardColorPage(QWidget* parent = nullptr);
    QString caption() const override { return tr("Color"); }
    QSize sizeTwips() const override { return {5925, 3495}; }
    void selectionChanged(const std::vector<Dispatch*>& objects) override;
    void applyChanges() override;
    ColorPageLogic& logic() { return logic_; }
    // Picks a palette colour, as a click on its swatch does.
    void pick(std::int32_t value);

  private:
    void refresh();
    ColorPageLogic logic_;
    QComboBox* properties_;
    QLabel* preview_;
};

class StandardFontPage final : public PropertyPage {
    Q_OBJECT
  public:
    explicit StandardFontPage(QWidget* parent = nullptr);
    QString caption() const override { return tr("Font"); }
    QSize sizeTwips() const override { return {5925, 3495}; }
    void selectionChanged(const std::vector<Dispatch*>& objects) override;
    void applyChanges() override;
    FontPageLogic& logic() { return logic_; }

  private:
    void refresh();
    void edited();
    FontPageLogic logic_;
    QComboBox* properties_;
    QComboBox* family_;
    QDoubleSpinBox* size_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QCheckBox* underline_;
    QCheckBox* strikethrough_;
    QLabel* none_;
    bool refreshing_ = false;
};

} // namespace quor::host
