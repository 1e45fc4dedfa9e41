// A control's dispatch members as Qt sees them: properties readable and writable through
// QObject::property/setProperty, change signals and event signals.
//
// A control declares one Q_PROPERTY per row of its property table, under the row's name, whose READ
// and WRITE go through qtPropertyGet/qtPropertySet: the value travels through the dispatch getter
// and put, so setProperty applies the same rules and conversions as a dispatch put (a string "12"
// put into an integer property is converted as dispatch converts it; a refused value is refused).
// The change signal of property "Value" is "valueChanged()" (qtChangeSignal); each event has a Qt
// signal the control names, emitted with the event's arguments by emitQtSignal.
#pragma once

#include "quor/host/Dispatch.h"

#include <span>
#include <string>
#include <string_view>

#include <QFont>
#include <QObject>
#include <QVariant>

namespace quor::host {

// A single-precision value as the double its shortest decimal form names (0.8f -> 0.8, not
// 0.800000011920929), so a designer shows and a .ui file stores the value that was set.
double widened(float value);

// A font's attributes as a QFont (family, point size, bold, italic, underline, strikeout) and back.
QFont toQFont(const FontValue& font);
FontValue fromQFont(const QFont& font);

// Bool -> bool, Int16/Int32 -> int, Float -> double (widened), Double -> double, String -> QString (UTF-8),
// a font value or a font object -> QFont; other objects have no Qt value (an invalid QVariant).
QVariant toQVariant(const Variant& value);
// The reverse: bool, the integer types (to Int32), float, double and strings; a QFont becomes a new
// font object (a font property given a QFont takes a font of its own). Anything else converts
// through its string form, as a dispatch caller passing text would.
Variant fromQVariant(const QVariant& value);

// Reads the property through the dispatch getter.
QVariant qtPropertyGet(Dispatch& object, DispId id);
// Puts the value through the dispatch put (its rules, its conversions, its error handling). A put
// that raises an error is swallowed here, as Qt's setProperty has no way to report it; the error
// still reaches the control's error state where the control records it.
void qtPropertySet(Dispatch& object, DispId id, const QVariant& value);

// "Value" -> "valueChanged", "UPC_PercentNominal" -> "uPC_PercentNominalChanged".
std::string qtChangeSignal(std::string_view propertyName);

// Emits the signal of the given name with the arguments converted to its parameter types; does
// nothing when the object has no such signal. Returns whether it was emitted.
bool emitQtSignal(QObject& object, std::string_view signalName, std::span<const Variant> args = {});

} // namespace quor::host
