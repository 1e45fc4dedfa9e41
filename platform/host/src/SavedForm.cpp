#include "quor/host/SavedForm.h"

#include "quor/RuntimeError.h"
#include "quor/host/Dispatch.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace quor::host {
namespace {

constexpr std::string_view kMagic = "quorform";
constexpr int kVersion = 1;

// Names of forms, classes, controls and entries: a letter or '_', then letters, digits, '_' and '.'.
bool validName(std::string_view name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name.front())) || name.front() == '_'))
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    return true;
}

// Entry names may also begin with a digit ("2D_Rows"): an entry line starts inside a control,
// where no number is expected first.
bool validEntryName(std::string_view name) {
    return validName(name) || (!name.empty() && std::isdigit(static_cast<unsigned char>(name.front())) &&
                               validName("_" + std::string(name.substr(1))));
}

// Words that start the file's own lines and so cannot name an entry.
bool reservedWord(std::string_view name) {
    for (std::string_view word : {"quorform", "form", "control", "end", "extent", "position"})
        if (name == word) return true;
    return false;
}

class Parser {
  public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    SavedForm parse() {
        SavedForm form;
        bool haveHeader = false;
        bool haveForm = false;
        SavedControl* current = nullptr;
        bool haveExtent = false;
        std::size_t pos = 0;
        while (pos <= text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            line_ = text_.substr(pos, end - pos);
            if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
            ++lineNumber_;
            pos = end + 1;
            skipBlanks();
            if (line_.empty() || line_.front() == '#') {
                if (end == text_.size()) break;
                continue;
            }
            const std::string word = takeWord();
            if (!haveHeader) {
                if (word != kMagic) fail("not a saved form (expected \"quorform 1\" first)");
                const std::string version = takeWord();
                if (version != std::to_string(kVersion))
                    fail("unsupported saved-form version '" + version + "'");
                haveHeader = true;
            } else if (word == "form") {
                if (haveForm) fail("a second 'form' line");
                if (current) fail("'form' inside a control");
                form.name = takeName("form name");
                haveForm = true;
            } else if (word == "control") {
                if (!haveForm) fail("'control' before the 'form' line");
                if (current) fail("'control' before the 'end' of control '" + current->name + "'");
                SavedControl control;
                control.className = takeName("class name");
                control.name = takeName("control name");
                for (const auto& other : form.controls)
                    if (equalNoCase(other.name, control.name))
                        fail("a second control named '" + control.name + "'");
                form.controls.push_back(std::move(control));
                current = &form.controls.back();
                haveExtent = false;
            } else if (word == "end") {
                if (!current) fail("'end' without a control");
                if (!haveExtent) fail("control '" + current->name + "' has no extent");
                current = nullptr;
            } else if (word == "extent") {
                if (!current) fail("'extent' outside a control");
                if (haveExtent) fail("a second extent");
                current->extentX = takeInteger<std::int32_t>();
                current->extentY = takeInteger<std::int32_t>();
                if (current->extentX < 0 || current->extentY < 0) fail("negative extent");
                haveExtent = true;
            } else if (word == "position") {
                if (!current) fail("'position' outside a control");
                current->left = takeInteger<std::int32_t>();
                current->top = takeInteger<std::int32_t>();
            } else {
                if (!current) fail("unexpected '" + word + "' outside a control");
                if (!validEntryName(word)) fail("bad entry name '" + word + "'");
                if (current->bag.contains(word)) fail("a second entry named '" + word + "'");
                current->bag.write(word, takeValue());
            }
            expectEnd();
            if (end == text_.size()) break;
        }
        if (!haveHeader) fail("empty file");
        if (!haveForm) fail("no 'form' line");
        if (current) fail("control '" + current->name + "' has no 'end'");
        return form;
    }

  private:
    [[noreturn]] void fail(const std::string& what) const {
        throw RuntimeError(kInvalidFileFormat, "Invalid file format",
                           std::string(source_) + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    void skipBlanks() {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t'))
            line_.remove_prefix(1);
    }

    std::string takeWord() {
        skipBlanks();
        std::size_t n = 0;
        while (n < line_.size() && line_[n] != ' ' && line_[n] != '\t')
            ++n;
        std::string word(line_.substr(0, n));
        line_.remove_prefix(n);
        return word;
    }

    std::string takeName(const char* what) {
        std::string word = takeWord();
        if (word.empty()) fail(std::string("missing ") + what);
        if (!validName(word)) fail(std::string("bad ") + what + " '" + word + "'");
        return word;
    }

    template <class T> T takeInteger() {
        const std::string word = takeWord();
        T value{};
        const auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc{} || ptr != word.data() + word.size())
            fail("'" + word + "' is not a whole number in range");
        return value;
    }

    template <class T> T takeFloating() {
        const std::string word = takeWord();
        double value = 0;
        const auto [ptr, error] =
            std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
        if (word.empty() || error != std::errc{} || ptr != word.data() + word.size() || !std::isfinite(value))
            fail("'" + word + "' is not a number");
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            fail("'" + word + "' is out of range");
        return static_cast<T>(value);
    }

    std::string takeQuoted() {
        skipBlanks();
        if (line_.empty() || line_.front() != '"') fail("expected a quoted string");
        line_.remove_prefix(1);
        std::string out;
        while (true) {
            if (line_.empty()) fail("unterminated string");
            const char c = line_.front();
            line_.remove_prefix(1);
            if (c == '"') break;
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (line_.empty()) fail("unterminated string");
            const char e = line_.front();
            line_.remove_prefix(1);
            switch (e) {
            case '"':
                out.push_back('"');
                break;
            case '\\':
                out.push_back('\\');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'x': {
                unsigned value = 0;
                if (line_.size() < 2) fail("bad \\x escape");
                const auto [ptr, error] = std::from_chars(line_.data(), line_.data() + 2, value, 16);
                if (error != std::errc{} || ptr != line_.data() + 2) fail("bad \\x escape");
                out.push_back(static_cast<char>(value));
                line_.remove_prefix(2);
                break;
            }
            default:
                fail(std::string("unknown escape \\") + e);
            }
        }
        return out;
    }

    Variant takeValue() {
        const std::string type = takeWord();
        if (type == "string") return Variant(takeQuoted());
        if (type == "i2") return Variant(takeInteger<std::int16_t>());
        if (type == "i4") return Variant(takeInteger<std::int32_t>());
        if (type == "r4") return Variant(takeFloating<float>());
        if (type == "r8") return Variant(takeFloating<double>());
        if (type == "empty") return Variant();
        if (type == "bool") {
            const std::string word = takeWord();
            if (word == "true") return Variant(true);
            if (word == "false") return Variant(false);
            fail("'" + word + "' is not true or false");
        }
        if (type == "font") {
            FontValue font;
            font.name = takeQuoted();
            font.size = takeFloating<double>();
            if (font.size <= 0) fail("font size must be positive");
            while (true) {
                const std::string flag = takeWord();
                if (flag.empty()) break;
                if (flag == "bold")
                    font.bold = true;
                else if (flag == "italic")
                    font.italic = true;
                else if (flag == "underline")
                    font.underline = true;
                else if (flag == "strikethrough")
                    font.strikethrough = true;
                else
                    fail("unknown font style '" + flag + "'");
            }
            return Variant(font);
        }
        if (type.empty()) fail("missing type and value");
        fail("unknown type '" + type + "'");
    }

    void expectEnd() {
        skipBlanks();
        if (!line_.empty()) fail("unexpected '" + std::string(line_) + "' at the end of the line");
    }

    std::string_view text_;
    std::string_view source_;
    std::string_view line_;
    int lineNumber_ = 0;
};

std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20 || byte == 0x7F) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
                out += buffer;
            } else {
                out.push_back(c);
            }
        }
    }
    return out + "\"";
}

std::string number(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

std::string formatValue(const Variant& value) {
    std::string out(varTypeName(value.type()));
    switch (value.type()) {
    case VarType::Empty:
        return out;
    case VarType::Bool:
        return out + (value.toBool() ? " true" : " false");
    case VarType::Int16:
    case VarType::Int32:
        return out + " " + value.toString();
    case VarType::Float:
        return out + " " + number(static_cast<double>(value.toFloat()), 9);
    case VarType::Double:
        return out + " " + number(value.toDouble(), 17);
    case VarType::String:
        return out + " " + quoteText(value.toString());
    case VarType::Font: {
        const FontValue font = value.toFont();
        out += " " + quoteText(font.name) + " " + number(font.size, 17);
        if (font.bold) out += " bold";
        if (font.italic) out += " italic";
        if (font.underline) out += " underline";
        if (font.strikethrough) out += " strikethrough";
        return out;
    }
    case VarType::Object:
        break;
    }
    throw RuntimeError(RuntimeErrorNumber::TypeMismatch, "an object reference cannot be saved");
}

} // namespace

bool isSavableName(std::string_view name) {
    return validName(name);
}

SavedForm parseSavedForm(std::string_view text, std::string_view sourceName) {
    return Parser(text, sourceName).parse();
}

std::string formatSavedForm(const SavedForm& form) {
    // Refuse what could not be read back, before anything is written.
    const auto check = [](bool ok, const std::string& what) {
        if (!ok) throw RuntimeError(RuntimeErrorNumber::InvalidPropertyValue, what + " cannot be saved");
    };
    check(validName(form.name), "form name '" + form.name + "'");
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const auto& control = form.controls[i];
        check(validName(control.className), "class name '" + control.className + "'");
        check(validName(control.name), "control name '" + control.name + "'");
        check(control.extentX >= 0 && control.extentY >= 0, "the negative extent of '" + control.name + "'");
        for (std::size_t j = 0; j < i; ++j)
            check(!equalNoCase(form.controls[j].name, control.name),
                  "a second control named '" + control.name + "'");
        for (const auto& entry : control.bag.entries())
            check(validEntryName(entry.name) && !reservedWord(entry.name), "entry name '" + entry.name + "'");
    }
    std::ostringstream out;
    out << "# Saved form: controls with their class, name, extent in HIMETRIC and saved properties.\n";
    out << kMagic << ' ' << kVersion << '\n';
    out << "form " << form.name << '\n';
    for (const auto& control : form.controls) {
        out << "control " << control.className << ' ' << control.name << '\n';
        out << "    extent " << control.extentX << ' ' << control.extentY << '\n';
        if (control.left != 0 || control.top != 0)
            out << "    position " << control.left << ' ' << control.top << '\n';
        for (const auto& entry : control.bag.entries())
            out << "    " << entry.name << ' ' << formatValue(entry.value) << '\n';
        out << "end\n";
    }
    return out.str();
}

SavedForm loadSavedForm(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw RuntimeError(RuntimeErrorNumber::FileNotFound, file.string());
    if (!std::filesystem::is_regular_file(file, error))
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, file.string() + " is not a file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    if (!in || in.bad()) throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, file.string());
    return parseSavedForm(content.str(), file.string());
}

void saveSavedForm(const SavedForm& form, const std::filesystem::path& file) {
    const std::string text = formatSavedForm(form); // fails before the file is touched
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, file.string());
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw RuntimeError(RuntimeErrorNumber::PathFileAccessError, file.string() + ": " + error.message());
    }
}

} // namespace quor::host
