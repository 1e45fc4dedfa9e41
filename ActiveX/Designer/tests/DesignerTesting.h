// What the Designer tests share: the plugin as Qt loads it, properties written the way Designer's
// property editor writes them, and the symbols a widget shows, read back by zxing-cpp.
#pragma once

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <ZXing/BarcodeFormat.h>

#include <QByteArray>
#include <QVariant>

#include <string>
#include <utility>
#include <vector>

class QImage;
class QWidget;

namespace designertest {

// The plugin built in this tree, loaded through QPluginLoader; fails the test when it does not load.
QDesignerCustomWidgetCollectionInterface* plugin();
// The plugin's entry for a class name; nullptr when it has none.
QDesignerCustomWidgetInterface* entry(const QString& className);

// A value as the property editor hands it over: an enumeration given by its key ("symCode128")
// becomes the key's value.
QVariant editorValue(const QObject& object, const char* name, const QVariant& value);
// Writes a property as the property editor does.
void setAsEditor(QObject* object, const char* name, const QVariant& value);

// Values other than a new control's, of every kind a form saves (text, enumerations, a bool, numbers,
// a font), for the form that Designer saves and QUiLoader loads.
using PropertyValues = std::vector<std::pair<const char*, QVariant>>;
const PropertyValues& savedBarCodeValues();
const PropertyValues& savedZuvEzevValues();

// The control's own properties that a form saves (designable, stored, writable), by name.
std::vector<std::pair<QByteArray, QVariant>> savedProperties(const QObject& object);

// The widget (and its children) drawn at `scale` device pixels per pixel on white, with a quiet zone.
QImage shot(QWidget* widget, int scale = 2);
// The text of the symbol of one format that zxing-cpp finds in an image; "<none>" when there is none.
std::string symbolIn(const QImage& image, ZXing::BarcodeFormat format);

} // namespace designertest
