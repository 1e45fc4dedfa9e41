/*
 * Converts values between the host's Variant and FontValue types and Qt's QVariant and QFont. This
 * lets dispatch properties be exposed through Qt's property system and host events be raised as Qt
 * signals. Property reads and writes go through Dispatch::invoke and swallow any std::exception,
 * giving an invalid QVariant or leaving the property unchanged. emitQtSignal finds a signal by
 * name and argument count and invokes it with converted arguments.
 */
#include "quor/host/QtBridge.h"

#include "quor/host/FontObject.h"

#include <QMetaMethod>

#include <array>
#include <cctype>
#include <charconv>
#include <exception>

namespace quor::host {

// Widens through the float's shortest decimal text, so 0.1f becomes the double 0.1 rather than
// 0.100000001490116. If formatting fails, the plain cast stays.
double widened(float value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double out = static_cast<double>(value);
    if (written.ec == std::errc()) std::from_chars(text.data(), written.ptr, out);
    return out;
}

QFont toQFont(const FontValue& font) {
    QFont out(QString::fromStdString(font.name));
    // A size of zero or less leaves Qt's default point size in place.
    if (font.size > 0) out.setPointSizeF(font.size);
    out.setBold(font.bold);
    out.setItalic(font.italic);
    out.setUnderline(font.underline);
    out.setStrikeOut(font.strikethrough);
    return out;
}

FontValue fromQFont(const QFont& font) {
    FontValue out;
    out.name = font.family().toStdString();
    // pointSizeF is not positive for a font sized in pixels; then size is left as FontValue
    // constructs it.
    if (font.pointSizeF() > 0) out.size = font.pointSizeF();
    out.bold = font.bold();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikethrough = font.strikeOut();
    return out;
}

QVariant toQVariant(const Variant& value) {
    switch (value.type()) {
    case VarType::Bool:
        return QVariant(value.toBool());
    case VarType::Int16:
    case VarType::Int32:
        return QVariant(static_cast<int>(value.toInt32()));
    case VarType::Float:
        return QVariant(widened(value.toFloat()));
    case VarType::Double:
        return QVariant(value.toDouble());
    case VarType::String:
        return QVariant(QString::fromStdString(value.toString()));
    case VarType::Font:
        return QVariant(toQFont(value.toFont()));
    // Only font objects convert; any other object, like Empty, gives an invalid QVariant.
    case VarType::Object:
        if (const auto font = std::dynamic_pointer_cast<FontObject>(value.toObjectReference()))
            return QVariant(toQFont(font->value()));
        break;
    case VarType::Empty:
        break;
    }
    return {};
}

Variant fromQVariant(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Variant(static_cast<std::int32_t>(value.toInt()));
    case QMetaType::Float:
        return Variant(value.toFloat());
    case QMetaType::QFont:
        return Variant(std::shared_ptr<Dispatch>(FontObject::create(fromQFont(value.value<QFont>()))));
    // Wider or unsigned integer types become Double, since they may not fit in Int32. Types not
    // listed fall back to their text.
    case QMetaType::Double:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Variant(value.toDouble());
    default:
        return Variant(value.toString().toStdString());
    }
}

QVariant qtPropertyGet(Dispatch& object, DispId id) {
    try {
        return toQVariant(object.invoke(id, InvokeKind::PropertyGet, {}));
    } catch (const std::exception&) {
        return {};
    }
}

void qtPropertySet(Dispatch& object, DispId id, const QVariant& value) {
    std::array<Variant, 1> args{fromQVariant(value)};
    try {
        object.invoke(id, InvokeKind::PropertyPut, args);
    } catch (const std::exception&) {
        // A conversion the dispatch put refuses (text into a number, an overflow): the property
        // keeps its value, as it does for a dispatch caller.
    }
}

// Lowercases the first ASCII letter and appends Changed. For example, BackColor gives
// backColorChanged, and an empty name gives Changed.
std::string qtChangeSignal(std::string_view propertyName) {
    std::string out(propertyName);
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out + "Changed";
}

bool emitQtSignal(QObject& object, std::string_view signalName, std::span<const Variant> args) {
    const QMetaObject* meta = object.metaObject();
    // Scanning from the highest index checks a subclass's signals before same-named ones it
    // inherits. Overloads whose parameter count differs are skipped, and more than ten arguments
    // never match, since QMetaMethod::invoke takes ten.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        if (method.name() != QByteArrayView(signalName.data(), static_cast<qsizetype>(signalName.size())))
            continue;
        if (method.parameterCount() != static_cast<int>(args.size()) || args.size() > 10) continue;
        std::array<QVariant, 10> values;
        std::array<QByteArray, 10> names;
        std::array<QGenericArgument, 10> generic;
        for (int p = 0; p < method.parameterCount(); ++p) {
            const auto at = static_cast<std::size_t>(p);
            values[at] = toQVariant(args[at]);
            // A failed conversion to the parameter's type returns false at once, without trying
            // other overloads.
            if (!values[at].convert(method.parameterMetaType(p))) return false;
            // Type names and values live in arrays until invoke returns, because QGenericArgument
            // holds only pointers to them.
            names[at] = method.parameterTypeName(p);
            generic[at] = QGenericArgument(names[at].constData(), values[at].constData());
        }
        // Unused slots stay default QGenericArguments; the direct connection calls the signal
        // method immediately in the calling thread.
        return method.invoke(&object, Qt::DirectConnection, generic[0], generic[1], generic[2], generic[3],
                             generic[4], generic[5], generic[6], generic[7], generic[8], generic[9]);
    }
    return false;
}

} // namespace quor::host
