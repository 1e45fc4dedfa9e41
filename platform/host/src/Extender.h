// What every host shares about the objects it gives a control: the extender (the host-side
// properties of one control: Name, Visible, Left, Top, Width, Height, Container) and the container
// (ScaleMode, Name, Refresh), with lengths in the container's scale mode.
#pragma once

#include "quor/host/Dispatch.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace quor::host::detail {

enum ContainerId : DispId { kScaleMode = 1, kRefresh, kFormName };
const TypeInfo& containerInfo();

// Refuses a scale mode other than twips, pixels and inches (error 380).
void checkScaleMode(std::int16_t mode);
// A length in pixels in the scale mode, and back (lengths out of range are error 380).
double toScale(std::int16_t mode, int pixels, double dpi);
int fromScale(std::int16_t mode, double length, double dpi);

// Binds the container's members to its owner: the scale mode field, the name and what Refresh does.
void bindContainer(DispatchTable& table, std::int16_t& scaleMode, std::function<std::string()> name,
                   std::function<void()> refresh);

// What an extender reads from the host that made it.
struct ExtenderBinding {
    std::function<std::string()> name;
    std::function<QWidget*()> widget;
    std::function<Dispatch*()> container;
    std::function<double(int pixels, bool horizontal)> toScale;
    std::function<int(double length, bool horizontal)> fromScale;
};

class Extender final : public Dispatch {
  public:
    explicit Extender(ExtenderBinding binding);
    const TypeInfo& typeInfo() const override;
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override;

  private:
    Variant scaled(int pixels, bool horizontal) const;
    int nonNegative(const Variant& v, bool horizontal) const;
    ExtenderBinding binding_;
    DispatchTable table_;
};

} // namespace quor::host::detail
