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

class ColorPageLogic {
public:
    void load(const std::vector<Dispatch*>& objects);
    const std::vector<std::string>& propertyNames() const noexcept { return names_; }
    int current() const noexcept { return current_; }
    void selectProperty(int index);
    // The colour of the property shown now (as edited, before it is applied).
    std::optional<std::int32_t> color() const;
    // Edits the colour of the property shown now; true when that changed anything.
    bool setColor(std::int32_t value);
    bool changed() const;
    // Writes each edited colour to every selected object.
    void apply();

private:
    std::vector<Dispatch*> objects_;
    std::vector<std::string> names_;
    std::vector<std::int32_t> values_;
    std::vector<bool> edited_;
    int current_ = -1;
};

class FontPageLogic {
public:
    void load(const std::vector<Dispatch*>& objects);
    const std::vector<std::string>& propertyNames() const noexcept { return names_; }
    int current() const noexcept { return current_; }
    void selectProperty(int index);
    std::optional<FontValue> font() const;
    bool setFont(const FontValue& font);
    bool changed() const;
    void apply();

private:
    std::vector<Dispatch*> objects_;
    std::vector<std::string> names_;
    std::vector<FontValue> values_;
    std::vector<bool> edited_;
    int current_ = -1;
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
