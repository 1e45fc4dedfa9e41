// The drawn control in saved forms: the 28 keys in order with their types, the defaults of missing
// keys, loading through the puts with their rules, stopping at the first entry that cannot be read,
// and the demonstration window's saved form.
#include "KirpHost.h"

#include "quor/host/FontObject.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kirptest;

namespace {

SavedForm formWith(PropertyBag bag) {
    SavedForm form;
    form.name = "frmTest";
    // One control with its saved property bag; the numbers are the control's saved placement
    // fields.
    form.controls.push_back({"KIRP32.BarCode", "BarCode1", 7620, 2540, 0, 0, std::move(bag)});
    return form;
}

std::filesystem::path demoForm() {
    // QUOR_KIRP_FORMS is a build-time definition naming the folder of saved forms.
    return std::filesystem::path(QUOR_KIRP_FORMS) / "frmKIRPDemo.qform";
}

} // namespace

TEST(BarCodePersistence, SavesTheKeysInOrderWithTheirTypesAndOmitsOnlyDefaultTexts) {
    // A fresh control at run time, with default Value and CaptionValue.
    KirpHost host;
    const SavedForm saved = host.form.save();
    std::vector<std::string> keys;
    // Each entry is read as name:type, so the check covers both the order and the stored type of
    // every key.
    for (const auto& e : saved.controls[0].bag.entries())
        keys.push_back(e.name + ":" + std::string(varTypeName(e.value.type())));
    // The 26 keys saved when both texts keep their defaults.
    EXPECT_EQ(keys, (std::vector<std::string>{"Alignment:i4",
                                              "Symbology:i4",
                                              "Rotation:i4",
                                              "CheckDigit:bool",
                                              "2D_Rows:i4",
                                              "2D_Cols:i4",
                                              "2D_ErrLvl:i4",
                                              "2D_Truncate:bool",
                                              "MaxiCode_Mode:i4",
                                              "MaxiCode_PostalCode:string",
                                              "MaxiCode_CountryCode:string",
                                              "MaxiCode_ClassOfService:string",
                                              "AutoSize:bool",
                                              "CaptionSameAsBC:bool",
                                              "UPC_OverrideHeight:bool",
                                              "BarColor:i4",
                                              "BackgroundColor:i4",
                                              "CaptionColor:i4",
                                              "CaptionFont:font",
                                              "UPC_PercentNominal:i2",
                                              "DrawnWidth:r4",
                                              "DrawnHeight:r4",
                                              "BarWidth:r8",
                                              "BarHeight:r4",
                                              "UPC_BarHeight:r4",
                                              "Ratio:r4"}));
    Control& c = host.control();
    c.put(kValue, Variant("HELLO"));
    c.put(kCaptionValue, Variant("caption"));
    // With both texts changed, they are saved first and the count rises from 26 to 28.
    const SavedForm withTexts = host.form.save();
    const auto& entries = withTexts.controls[0].bag.entries();
    EXPECT_EQ(entries[0].name, "Value");
    EXPECT_EQ(entries[1].name, "CaptionValue");
    EXPECT_EQ(entries.size(), 28u);
}

TEST(BarCodePersistence, ARoundTripThroughTheFileKeepsEveryProperty) {
    KirpHost host(true);
    Control& c = host.control();
    // Drawing is switched off while the 24 properties are set one by one.
    c.call(kRefreshOff);
    const std::pair<DispId, Variant> values[] = {
        {kValue, Variant("ROUND TRIP")},
        {kCaptionValue, Variant("Caption")},
        {kAlignment, Variant(std::int32_t{5})},
        {kSymbology, Variant(std::int32_t{12})},
        {kRotation, Variant(std::int32_t{1})},
        {kCheckDigit, Variant(true)},
        {kPDF417Rows, Variant(std::int32_t{7})},
        {kPDF417Cols, Variant(std::int32_t{4})},
        {kPDF417ErrLvl, Variant(std::int32_t{3})},
        {kPDF417Truncate, Variant(true)},
        {kMaxiCodeMode, Variant(std::int32_t{3})},
        {kMaxiCodePostalCode, Variant("B1050")},
        {kMaxiCodeCountryCode, Variant("056")},
        {kMaxiCodeClassOfService, Variant("999")},
        {kCaptionSameAsBC, Variant(false)},
        {kUPCOverrideHeight, Variant(true)},
        {kBarColor, Variant(std::int32_t{0x102030})},
        {kBackgroundColor, Variant(std::int32_t{0xF0F0F0})},
        {kCaptionColor, Variant(std::int32_t{0x0000FF})},
        {kUPCPercentNominal, Variant(std::int16_t{150})},
        {kBarWidth, Variant(17.25)},
        {kBarHeight, Variant(0.75f)},
        {kUPCBarHeight, Variant(0.8f)},
        {kRatio, Variant(2.8f)},
    };
    for (const auto& [id, v] : values)
        c.put(id, v);
    FontValue font;
    font.name = "DejaVu Serif";
    font.size = 14.5;
    font.bold = true;
    font.italic = true;
    // The caption font is stored as a font object, not as a plain value, and is checked separately
    // below.
    c.put(kCaptionFont, Variant(std::shared_ptr<Dispatch>(FontObject::create(font))));
    const std::string text = formatSavedForm(host.form.save());
    // Checks the written text itself: an indented line holding the key, its type and its value.
    EXPECT_NE(text.find("    2D_Rows i4 7\n"), std::string::npos) << text;
    // No control is placed, so the loaded form creates it from the text.
    KirpHost again(true, false);
    again.form.load(parseSavedForm(text));
    Control& d = again.control();
    for (const auto& [id, v] : values)
        EXPECT_EQ(d.get(id), v) << dispIdText(id);
    EXPECT_EQ(d.get(kCaptionFont).toFont(), font);
    EXPECT_EQ(again.errNum(), 0);
}

TEST(BarCodePersistence, MissingKeysTakeTheirLoadDefaultsAndTheRatioRuleApplies) {
    KirpHost host(false, false);
    PropertyBag bag;
    // 2.05 is not on a 0.1 step, so the put refuses it with a message box and the ratio keeps 2.5.
    bag.write("Ratio", Variant(2.05f));
    bag.write("DrawnWidth", Variant(12345.0f));
    bag.write("AutoSize", Variant(true));
    host.form.load(formWith(bag));
    Control& c = host.control();
    // A key missing from the bag takes its load default, which here differs from the value a new
    // control starts with.
    EXPECT_EQ(c.get(kAlignment), Variant(std::int32_t{1})); // not the creation value 2
    EXPECT_EQ(c.get(kRatio), Variant(2.5f));
    ASSERT_FALSE(host.boxes.shown.empty());
    EXPECT_EQ(host.boxes.shown.front().text,
              "Error, valid range for 'Ratio' is 2.0 to 3.0, specified in 0.1 increments");
    // Each of these keys is absent from the bag, so each shows its load default.
    EXPECT_EQ(c.get(kValue), Variant("123"));
    EXPECT_EQ(c.get(kMaxiCodeClassOfService), Variant("000"));
    EXPECT_EQ(c.get(kCaptionFont).toFont().name, "QUOR OCR B");
    // The form passes the probe (the first drawing ran it): AutoSize stays on.
    EXPECT_EQ(c.get(kAutoSize), Variant(true));
    // A stored drawn size does not survive the next drawing.
    c.call(kRefreshNow);
    // The stored 12345 lasts only until a drawing recomputes the size.
    EXPECT_NE(c.get(kDrawnWidth), Variant(12345.0f));
}

TEST(BarCodePersistence, AnEntryThatCannotBeReadStopsTheRest) {
    KirpHost host(true, false);
    PropertyBag bag;
    bag.write("Value", Variant("LOADED"));
    // A string where a number is expected cannot be read; Value, before it, is loaded, and
    // Rotation, after it, is not.
    bag.write("Symbology", Variant("not a number"));
    bag.write("Rotation", Variant(std::int32_t{2}));
    host.form.load(formWith(bag));
    Control& c = host.control();
    EXPECT_EQ(c.get(kValue), Variant("LOADED"));
    EXPECT_EQ(c.get(kRotation), Variant(std::int32_t{0}));
    // The failure is recorded on the control as error 13 with its description, not thrown to the
    // host.
    EXPECT_EQ(host.errNum(), 13);
    EXPECT_EQ(host.errDesc(), "Type mismatch [Details: UserControl_ReadProperties]");
}

TEST(BarCodePersistence, TheDemonstrationFormLoadsTheWindowsInitialValues) {
    KirpHost host(true, false);
    host.form.load(demoForm());
    Control& c = host.control("BarCode1");
    // 4 x 1.5 inches at 96 dpi is 384 x 144 pixels.
    EXPECT_EQ(host.widget()->size(), QSize(384, 144)); // its saved extent, 4 x 1.5 inches at 96 dpi
    EXPECT_EQ(c.get(kValue), Variant("1234"));
    EXPECT_EQ(c.get(kCaptionValue), Variant("123"));
    EXPECT_EQ(c.get(kCaptionSameAsBC), Variant(false));
    EXPECT_EQ(c.get(kAlignment), Variant(std::int32_t{2}));
    // The error level is loaded as -1 exactly as saved.
    EXPECT_EQ(c.get(kPDF417ErrLvl), Variant(std::int32_t{-1}));
    const FontValue font = c.get(kCaptionFont).toFont();
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 18.0);
    EXPECT_FALSE(font.bold);
    EXPECT_EQ(host.errNum(), 0) << host.errDesc();
    // The loaded form is drawn, and the Code 39 reader finds its value in the cropped grab.
    EXPECT_EQ(decode(shownSymbol(c), ZXing::BarcodeFormat::Code39), "1234");
    // Saved again, the file reads the same (the drawn size aside, which the drawing refreshed).
    SavedForm again = host.form.save();
    SavedForm original = loadSavedForm(demoForm());
    for (auto* form : {&again, &original})
        for (const char* key : {"DrawnWidth", "DrawnHeight"})
            form->controls[0].bag.write(key, Variant(0.0f));
    EXPECT_EQ(formatSavedForm(again), formatSavedForm(original));
}
