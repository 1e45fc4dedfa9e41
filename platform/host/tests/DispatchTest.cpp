/*
 * Tests the dispatch layer and the control factory. A small Counter object, built on a
 * DispatchTable and a type description, checks property conversion, read-only and missing members,
 * and by-reference method arguments. The factory tests point QUOR_CONTROL_PATH at missing or fake
 * directories. They check search paths, plugin file names and class-name validation, and confirm
 * that a class is checked before any library is loaded.
 */
#include "quor/host/Dispatch.h"
#include "quor/host/ControlFactory.h"

#include "quor/RuntimeError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <cstdlib>

using namespace quor::host;

namespace {

// A tiny object with a typed property, a read-only one and a method with a by-reference argument.
class Counter final : public Dispatch {
  public:
    // The Count setter converts with toInt16 itself. Property 2 gets no setter and is marked
    // read-only in info(), and method 3 writes its doubled argument back into args[0].
    Counter() : table_(info()) {
        table_.property(
            1, [this] { return Variant(count_); }, [this](const Variant& v) { count_ = v.toInt16(); });
        table_.property(
            2, [] { return Variant("fixed"); }, nullptr);
        table_.method(3, [](std::span<Variant> args) {
            args[0] = Variant(args[0].toInt32() * 2);
            return Variant();
        });
    }
    static const TypeInfo& info() {
        // Built once by an immediately invoked lambda, so every Counter shares one TypeInfo, whose
        // ids match the ones registered in the constructor.
        static const TypeInfo t = [] {
            TypeInfo i;
            i.progId = "TEST.Counter";
            i.properties = {{1, "Count", VarType::Int16, "", "the count", kNoFlags, false},
                            {2, "Label", VarType::String, "", "", kNoFlags, true}};
            i.methods = {{3, "Double", VarType::Empty, {{"n", VarType::Int32, ""}}, "", kNoFlags}};
            return i;
        }();
        return t;
    }
    const TypeInfo& typeInfo() const override { return info(); }
    Variant invoke(DispId id, InvokeKind kind, std::span<Variant> args) override {
        return table_.invoke(id, kind, args);
    }
    std::int16_t count_ = 0;

  private:
    DispatchTable table_;
};

// Returns the RuntimeError number a call throws, or 0 when it throws nothing; exceptions of other
// types propagate.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const quor::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(Dispatch, PutConvertsToTheDeclaredTypeBeforeTheSetterAndNamesIgnoreCase) {
    Counter c;
    // "41.5" parses to 41.5 and rounds half to even into 42. Below, "many" is rejected by
    // parseNumber and 70000 by the Int16 range check, and the count stays 42.
    c.put("count", Variant("41.5"));
    EXPECT_EQ(c.count_, 42);
    EXPECT_EQ(c.get("COUNT"), Variant(std::int16_t{42}));
    EXPECT_EQ(errorOf([&] { c.put("Count", Variant("many")); }), 13);
    EXPECT_EQ(errorOf([&] { c.put("Count", Variant(70000)); }), 6);
    EXPECT_EQ(c.count_, 42); // the setter never saw the bad values
    EXPECT_EQ(errorOf([&] { c.put("Label", Variant("x")); }), DispatchErrors::kReadOnly);
    EXPECT_EQ(errorOf([&] { c.get("Missing"); }), DispatchErrors::kNotSupported);
    EXPECT_EQ(errorOf([&] { c.get(99); }), DispatchErrors::kNotSupported);
    // A call to Double without its one argument is refused before the method body could index
    // args[0].
    EXPECT_EQ(errorOf([&] { c.call("Double"); }), DispatchErrors::kWrongArguments);
    Variant args[1] = {Variant(21)};
    c.call("double", args);
    EXPECT_EQ(args[0], Variant(42)); // by reference
}

TEST(ControlFactory, MissingLibraryOrMalformedNameIsAClearError) {
    // Replaces the variable for this process; the colon-separated list becomes the search path, in
    // order.
    setenv("QUOR_CONTROL_PATH", "/nonexistent-a:/nonexistent-b", 1);
    EXPECT_EQ(pluginFileName("NEMU32"), "libnemu32.so");
    const auto path = controlSearchPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], "/nonexistent-a");
    EXPECT_EQ(path[1], "/nonexistent-b");
    try {
        (void)controlClasses("NOSUCH99");
        FAIL() << "expected an error";
    } catch (const quor::RuntimeError& e) {
        EXPECT_EQ(e.number(), kCannotCreateObject);
        EXPECT_NE(e.detail().find("libnosuch99.so"), std::string::npos) << e.detail();
        EXPECT_NE(e.detail().find("/nonexistent-a"), std::string::npos) << e.detail();
    }
    // Names without exactly one dot, or with a slash, are refused.
    EXPECT_EQ(errorOf([] { (void)splitClassName("NoDot"); }), kCannotCreateObject);
    EXPECT_EQ(errorOf([] { (void)splitClassName("A.B.C"); }), kCannotCreateObject);
    EXPECT_EQ(errorOf([] { (void)splitClassName("../lib.X"); }), kCannotCreateObject);
    EXPECT_EQ(errorOf([] { (void)splitClassName("a/b.X"); }), kCannotCreateObject);
    unsetenv("QUOR_CONTROL_PATH");
}

TEST(ControlFactory, AClassIsCheckedBeforeAnyLibraryIsLoaded) {
    // A "plugin" that is no library at all: loading it would fail with the loader's message, so an
    // error without that message shows nothing was loaded.
    const auto dir = std::filesystem::temp_directory_path() / ("quor_factory_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"libz.so", "libplugged.so", "libnemu32.so"})
        std::ofstream(dir / name) << "not a library";
    setenv("QUOR_CONTROL_PATH", dir.c_str(), 1);
    const auto detailOf = [](const char* className) {
        try {
            checkClassName(className);
        } catch (const quor::RuntimeError& e) {
            EXPECT_EQ(e.number(), kCannotCreateObject);
            return e.detail();
        }
        return std::string("accepted");
    };
    EXPECT_NE(detailOf("z.X").find("is not a control class of this toolkit"), std::string::npos);
    EXPECT_NE(detailOf("NEMU32.Other").find("has no control class 'Other'"), std::string::npos);
    EXPECT_NE(detailOf("KIRP32.Nope").find("has no control class 'Nope'"), std::string::npos);
    // Library names match without regard to case.
    EXPECT_EQ(detailOf("nemu32.zuvezev"), "accepted");
    EXPECT_EQ(detailOf("KIRP32.BarCode"), "accepted");
    // A library of another maker is loaded once it declares the class beside its plugin.
    EXPECT_NE(detailOf("Plugged.Gauge").find("libplugged.controls"), std::string::npos);
    std::ofstream(dir / "libplugged.controls") << "# classes of libplugged.so\nGauge\n";
    EXPECT_EQ(detailOf("Plugged.Gauge"), "accepted");
    EXPECT_NE(detailOf("Plugged.Dial").find("not a control class"), std::string::npos);
    try {
        (void)controlClasses("Plugged"); // declared, so it is loaded: and fails as the loader says
        ADD_FAILURE();
    } catch (const quor::RuntimeError& e) {
        EXPECT_NE(e.detail().find("cannot be loaded"), std::string::npos) << e.detail();
    }
    unsetenv("QUOR_CONTROL_PATH");
    std::filesystem::remove_all(dir);
}
