/*
 * Loads the built plugin once and looks up its entries by class name, then writes properties the
 * way the property editor would. Enumeration keys given as strings become typed enum values before
 * QMetaProperty writes them. It also holds the fixed value sets that the save and reload tests
 * write and compare, and collects the properties a form would save. Finally it draws a widget into
 * a grayscale image with a white margin and decodes one symbol format from that image with
 * zxing-cpp.
 */
#include "DesignerTesting.h"

#include "quor/testing/ZxingHints.h"

#include <ZXing/ReadBarcode.h>

#include <QFont>
#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPluginLoader>
#include <QWidget>

#include <gtest/gtest.h>

namespace designertest {

QDesignerCustomWidgetCollectionInterface* plugin() {
    // The static loader lives for the whole process, so every call gets the same plugin instance;
    // instance() loads the library on the first call only.
    static QPluginLoader loader(QStringLiteral(QUOR_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    // EXPECT rather than ASSERT: the test is marked failed but goes on, and the function returns
    // nullptr, which callers check.
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    EXPECT_NE(collection, nullptr) << "not a widget collection";
    return collection;
}

// Returns the first entry whose name matches; it also returns nullptr when the plugin did not
// load.
QDesignerCustomWidgetInterface* entry(const QString& className) {
    if (QDesignerCustomWidgetCollectionInterface* collection = plugin())
        for (QDesignerCustomWidgetInterface* w : collection->customWidgets())
            if (w->name() == className) return w;
    return nullptr;
}

QVariant editorValue(const QObject& object, const char* name, const QVariant& value) {
    const QMetaObject* meta = object.metaObject();
    const QMetaProperty p = meta->property(meta->indexOfProperty(name));
    // Only an enumeration property given a string is converted; numbers, bools, fonts and enum
    // values that are already numbers pass through unchanged.
    if (!p.isEnumType() || value.typeId() != QMetaType::QString) return value;
    bool ok = false;
    // An unknown key sets ok to false; the expectation then fails and names the enumeration.
    const int key = p.enumerator().keyToValue(value.toString().toLatin1().constData(), &ok);
    EXPECT_TRUE(ok) << value.toString().toStdString() << " is not a key of " << p.enumerator().name();
    QVariant typed(key); // of the property's own type, as reading the property gives it
    // Converting to the property's meta type makes the result compare equal with property(name),
    // which a plain int QVariant would not.
    typed.convert(p.metaType());
    return typed;
}

void setAsEditor(QObject* object, const char* name, const QVariant& value) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    // ASSERT in a void helper only leaves the helper, so callers keep running after a failed
    // write.
    ASSERT_GE(index, 0) << name;
    const QMetaProperty p = meta->property(index);
    ASSERT_TRUE(p.isDesignable() && p.isWritable()) << name << " is not in the property editor";
    ASSERT_TRUE(p.write(object, editorValue(*object, name, value))) << name;
}

const PropertyValues& savedBarCodeValues() {
    // Built in a lambda because the caption font needs setBold before it goes into the list; the
    // static makes it once.
    static const PropertyValues values = [] {
        QFont caption("DejaVu Sans", 15);
        caption.setBold(true);
        return PropertyValues{
            {"Symbology", "symCode128"}, {"Value", "Saved form 128"}, {"Alignment", "caCaptionAboveCenter"},
            {"CheckDigit", true},        {"BarWidth", 30.0},          {"CaptionFont", caption}};
    }();
    return values;
}

const PropertyValues& savedZuvEzevValues() {
    static const PropertyValues values{
        {"Symbology", "symCode39Standard"}, {"Size", 40}, {"Value", "SAVED 39"}, {"Resolution", "resLow"}};
    return values;
}

std::vector<std::pair<QByteArray, QVariant>> savedProperties(const QObject& object) {
    std::vector<std::pair<QByteArray, QVariant>> values;
    const QMetaObject* meta = object.metaObject();
    // Meta-object indices list inherited properties first, so starting at QWidget's count skips
    // the QObject and QWidget ones and keeps only those the control class adds.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable() && p.isDesignable() && p.isStored())
            values.emplace_back(p.name(), p.read(&object));
    }
    return values;
}

QImage shot(QWidget* widget, int scale) {
    // The image is widget size times scale; at scale 2 a 900 by 420 form gives 1800 by 840 pixels,
    // and the device pixel ratio makes render() fill all of them.
    QImage drawn(widget->size() * scale, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::white);
    widget->render(&drawn);
    // With the ratio back at 1, drawImage copies the pixels one to one instead of shrinking them
    // by the scale.
    drawn.setDevicePixelRatio(1);
    // A white quiet zone of 40 pixels per widget pixel on every side, for example 160 at scale 4,
    // so symbols touching the widget edge still decode.
    const int margin = 40 * scale;
    QImage image(drawn.width() + 2 * margin, drawn.height() + 2 * margin, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(margin, margin, drawn);
    return image;
}

std::string symbolIn(const QImage& image, ZXing::BarcodeFormat format) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    quor::readers::ReadOptions options;
    // Only the one format is searched for, so a second symbol of another kind in the same shot
    // cannot answer.
    options.formats = format;
    options.eanAddOn = ZXing::EanAddOnSymbol::Ignore;
    // The row stride comes from bytesPerLine because QImage pads each row to four bytes.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, quor::readers::zxingHints(options));
    return result.isValid() ? result.text() : "<none>";
}

} // namespace designertest
