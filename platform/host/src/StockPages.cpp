/*
 * Builds the two stock property pages, one for colour properties and one for font properties, and
 * maps a stock page name to a new page. Each page owns a logic object constructed with a property
 * predicate, a reader and a writer defined here. The Qt widgets only show that logic's current
 * value and pass user edits back to it. A page is driven first by selectionChanged, which loads
 * the objects and rebuilds the property list, then by edits that mark the page changed, and last
 * by applyChanges, which hands the pending values to the logic.
 */
#include "quor/host/StockPages.h"

#include "quor/host/FontObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor::host {

// Unpacks a value whose low byte is red, the next green and the next blue; the top byte is
// ignored. For example 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
QColor colorFromValue(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

// Inverse of colorFromValue: red goes into bits 0-7, green into 8-15 and blue into 16-23, with the
// top byte left zero, so a colour value survives a round trip through the two functions.
std::int32_t valueFromColor(const QColor& color) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(color.red()) |
                                     (static_cast<std::uint32_t>(color.green()) << 8) |
                                     (static_cast<std::uint32_t>(color.blue()) << 16));
}

// Sixteen entries in the same byte order that colorFromValue reads, built once on the first call;
// the colour page lays its swatches out in this order.
const std::vector<NamedColor>& standardPalette() {
    static const std::vector<NamedColor> palette{
        {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
    };
    return palette;
}

namespace {

// Only writable properties whose type name is OLE_COLOR qualify, whatever their variant type.
bool isColor(const PropertyInfo& p) {
    return p.typeName == "OLE_COLOR" && !p.readOnly;
}
// A writable property qualifies either as a plain font value or as an object property carrying
// FontObject's type name.
bool isFont(const PropertyInfo& p) {
    return !p.readOnly &&
           (p.type == VarType::Font || (p.type == VarType::Object && p.typeName == kFontObjectTypeName));
}
std::int32_t readColor(const Variant& v) {
    return v.toInt32();
}
FontValue readFont(const Variant& v) {
    return v.toFont();
}
Variant writeColor(const std::int32_t& value, const PropertyInfo&) {
    return Variant(value);
}
// Writes back in the property's own form: an object-typed font property gets a new FontObject
// wrapping the value, and a plain font property gets the value itself.
Variant writeFont(const FontValue& value, const PropertyInfo& property) {
    if (property.type == VarType::Object)
        return Variant(std::shared_ptr<Dispatch>(FontObject::create(value)));
    return Variant(value);
}

// Lists the properties a stock page can edit, without reporting the rebuild as a selection.
void showPropertyNames(QComboBox* box, const std::vector<std::string>& names, int current) {
    // Without the blocker, clear() and the refill would emit currentIndexChanged, and its handler
    // would call selectProperty with a passing index such as -1.
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& name : names)
        box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(current);
}

} // namespace

ColorPageLogic::ColorPageLogic() : PropertyEdits<std::int32_t>(isColor, readColor, writeColor) {}
FontPageLogic::FontPageLogic() : PropertyEdits<FontValue>(isFont, readFont, writeFont) {}

StandardColorPage::StandardColorPage(QWidget* parent) : PropertyPage(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(tr("&Property Name:"), this);
    layout->addWidget(name);
    properties_ = new QComboBox(this);
    properties_->setObjectName("cboProperty");
    name->setBuddy(properties_);
    layout->addWidget(properties_);
    auto* grid = new QGridLayout;
    const auto& palette = standardPalette();
    // Swatches fill rows of eight: entry i sits at row i / 8 and column i % 8, so the ninth colour
    // (i = 8) starts row 1 at column 0.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        auto* swatch = new QPushButton(this);
        swatch->setObjectName(QString("swatch") + palette[i].name);
        swatch->setToolTip(tr(palette[i].name));
        swatch->setFixedSize(24, 24);
        swatch->setStyleSheet("background-color: " + colorFromValue(palette[i].value).name());
        // The value is copied into the lambda, so each button keeps its own colour after the loop
        // moves on.
        const std::int32_t value = palette[i].value;
        connect(swatch, &QPushButton::clicked, this, [this, value] { pick(value); });
        grid->addWidget(swatch, static_cast<int>(i / 8), static_cast<int>(i % 8));
    }
    layout->addLayout(grid);
    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setMinimumHeight(24);
    preview_->setAutoFillBackground(true);
    layout->addWidget(preview_);
    layout->addStretch();
    // Choosing another property switches the logic's current property first, so that refresh then
    // shows that property's colour.
    connect(properties_, &QComboBox::currentIndexChanged, this, [this](int index) {
        logic_.selectProperty(index);
        refresh();
    });
}

void StandardColorPage::selectionChanged(const std::vector<Dispatch*>& objects) {
    logic_.load(objects);
    showPropertyNames(properties_, logic_.propertyNames(), logic_.current());
    // refresh runs explicitly here because the combo box's signals were blocked while the list was
    // rebuilt.
    refresh();
}

void StandardColorPage::pick(std::int32_t value) {
    // The page is marked changed only when setColor reports a change; the preview refreshes either
    // way.
    if (logic_.setColor(value)) setChanged(true);
    refresh();
}

void StandardColorPage::applyChanges() {
    logic_.apply();
}

void StandardColorPage::refresh() {
    const auto value = logic_.color();
    preview_->setText(value ? colorFromValue(*value).name() : tr("(no colour properties)"));
    QPalette palette = preview_->palette();
    palette.setColor(QPalette::Window, value ? colorFromValue(*value) : QColor(Qt::transparent));
    preview_->setPalette(palette);
    // With no colour property in the selection, the whole page is disabled, including the property
    // list, and the preview turns transparent.
    setEnabled(value.has_value());
}

StandardFontPage::StandardFontPage(QWidget* parent) : PropertyPage(parent) {
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(tr("&Property Name:"), this);
    layout->addWidget(name);
    properties_ = new QComboBox(this);
    name->setBuddy(properties_);
    layout->addWidget(properties_);
    family_ = new QComboBox(this);
    family_->addItems(QFontDatabase::families());
    family_->setEditable(true);
    layout->addWidget(family_);
    size_ = new QDoubleSpinBox(this);
    // Sizes are limited to 1-2048 in hundredths; setValue in refresh clamps any font size outside
    // that range.
    size_->setRange(1, 2048);
    size_->setDecimals(2);
    layout->addWidget(size_);
    bold_ = new QCheckBox(tr("&Bold"), this);
    italic_ = new QCheckBox(tr("&Italic"), this);
    underline_ = new QCheckBox(tr("&Underline"), this);
    strikethrough_ = new QCheckBox(tr("&Strikeout"), this);
    // Each style box reports through edited, so a single toggle writes a whole font assembled from
    // every control.
    for (QCheckBox* box : {bold_, italic_, underline_, strikethrough_}) {
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { edited(); });
    }
    none_ = new QLabel(tr("(no font properties)"), this);
    layout->addWidget(none_);
    layout->addStretch();
    connect(family_, &QComboBox::currentTextChanged, this, [this] { edited(); });
    connect(size_, &QDoubleSpinBox::valueChanged, this, [this] { edited(); });
    connect(properties_, &QComboBox::currentIndexChanged, this, [this](int index) {
        logic_.selectProperty(index);
        refresh();
    });
}

void StandardFontPage::selectionChanged(const std::vector<Dispatch*>& objects) {
    logic_.load(objects);
    showPropertyNames(properties_, logic_.propertyNames(), logic_.current());
    refresh();
}

void StandardFontPage::applyChanges() {
    logic_.apply();
}

void StandardFontPage::refresh() {
    // The flag keeps the signals raised by the setters below from reaching edited. Otherwise each
    // setter would write a font mixing old and new control values back to the logic and mark the
    // page changed.
    refreshing_ = true;
    const auto font = logic_.font();
    none_->setVisible(!font);
    // Controls are disabled one by one rather than the page as a whole, so the none_ label stays
    // enabled while it is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{properties_, family_, size_, bold_, italic_, underline_,
                                                      strikethrough_})
        w->setEnabled(font.has_value());
    if (font) {
        family_->setCurrentText(QString::fromStdString(font->name));
        size_->setValue(font->size);
        bold_->setChecked(font->bold);
        italic_->setChecked(font->italic);
        underline_->setChecked(font->underline);
        strikethrough_->setChecked(font->strikethrough);
    }
    refreshing_ = false;
}

void StandardFontPage::edited() {
    if (refreshing_) return;
    FontValue font;
    // The font is rebuilt from every control, so each edit writes all fields, including the ones
    // the user left alone. The editable family box also accepts names the font database does not
    // list.
    font.name = family_->currentText().toStdString();
    font.size = size_->value();
    font.bold = bold_->isChecked();
    font.italic = italic_->isChecked();
    font.underline = underline_->isChecked();
    font.strikethrough = strikethrough_->isChecked();
    if (logic_.setFont(font)) setChanged(true);
}

PropertyPage* createStockPage(std::string_view name, QWidget* parent) {
    // Names match without regard to case; any other name yields nullptr.
    if (equalNoCase(name, "StandardColor")) return new StandardColorPage(parent);
    if (equalNoCase(name, "StandardFont")) return new StandardFontPage(parent);
    return nullptr;
}

} // namespace quor::host
