// The font object: a dispatch object with a font's attributes (Name, Size, Bold, Italic, Underline,
// Strikethrough), shared by reference between whoever holds it. A control that keeps the object it
// was given sees later changes made through any other reference; a property bag stores its
// attributes as a font value.
#pragma once

#include "quor/host/Dispatch.h"

#include <memory>

namespace quor::host {

class FontObject final : public Dispatch {
  public:
    explicit FontObject(FontValue value = {});
    static std::shared_ptr<FontObject> create(FontValue value = {}) {
        return std::make_shared<FontObject>(std::move(value));
    }

    const FontValue& value() const noexcept { return value_; }
    void setValue(const FontValue& value) { value_ = value; }

    // Dispatch identifiers of the members.
    static constexpr DispId kName = 0;
    static constexpr DispId kSize = 2;
    static constexpr DispId kBold = 3;
    static constexpr DispId kItalic = 4;
    static constexpr DispId kUnderline = 5;
    static constexpr DispId kStrikethrough = 6;

    const TypeInfo& typeInfo() const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

  private:
    FontValue value_;
    DispatchTable table_;
};

// The type name with which a property declares that it holds a font object.
inline constexpr const char* kFontObjectTypeName = "StdFont";

} // namespace quor::host
