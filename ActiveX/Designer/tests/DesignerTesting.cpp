#include "DesignerTesting.h"

#include "quor/testing/ZxingHints.h"

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPainter>
#include <QPluginLoader>
#include <QWidget>

#include <gtest/gtest.h>

namespace designertest {

QDesignerCustomWidgetCollectionInterface* plugin() {
    static QPluginLoader loader(QStringLiteral(QUOR_DESIGNER_PLUGIN));
    QObject* instance = loader.instance();
    EXPECT_NE(instance, nullptr) << loader.errorString().toStdString();
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(instance);
    EXPECT_NE(collection, nullptr) << "not a widget collection";
    return collection;
}

QDesignerCustomWidgetInterface* entry(const QString& className) {
    if (QDesignerCustomWidgetCollectionInterface* collection = plugin())
        for (QDesignerCustomWidgetInterface* w : collection->customWidgets())
            if (w->name() == className) return w;
    return nullptr;
}

void setAsEditor(QObject* object, const char* name, const QVariant& value) {
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    ASSERT_GE(index, 0) << name;
    const QMetaProperty p = meta->property(index);
    ASSERT_TRUE(p.isDesignable() && p.isWritable()) << name << " is not in the property editor";
    QVariant written = value;
    if (p.isEnumType() && value.typeId() == QMetaType::QString) {
        bool ok = false;
        written = p.enumerator().keyToValue(value.toString().toLatin1().constData(), &ok);
        ASSERT_TRUE(ok) << value.toString().toStdString() << " is not a key of " << p.enumerator().name();
    }
    ASSERT_TRUE(p.write(object, written)) << name;
}

std::vector<std::pair<QByteArray, QVariant>> savedProperties(const QObject& object) {
    std::vector<std::pair<QByteArray, QVariant>> values;
    const QMetaObject* meta = object.metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.isWritable() && p.isDesignable() && p.isStored())
            values.emplace_back(p.name(), p.read(&object));
    }
    return values;
}

QImage shot(QWidget* widget, int scale) {
    QImage drawn(widget->size() * scale, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(scale);
    drawn.fill(Qt::white);
    widget->render(&drawn);
    drawn.setDevicePixelRatio(1);
    const int margin = 40 * scale;
    QImage image(drawn.width() + 2 * margin, drawn.height() + 2 * margin, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(margin, margin, drawn);
    return image;
}

std::vector<std::string> symbolsIn(const QImage& image) {
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    quor::readers::ReadOptions options;
    options.eanAddOn = ZXing::EanAddOnSymbol::Ignore;
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    std::vector<std::string> texts;
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, quor::readers::zxingHints(options)))
        if (r.isValid()) texts.push_back(r.text());
    return texts;
}

} // namespace designertest
