/*
 * Reads and writes forms as line-based UTF-8 text. The text holds a magic word with a version, a
 * form line, and one block per control with class, name, extent, optional position and typed
 * property entries closed by end; version 2 adds a final endform line. Parser walks the text once,
 * tracking which block it is in, and throws RuntimeError naming the source and line at the first
 * problem. formatSavedForm first checks everything the parser would refuse, so saving fails before
 * any file is touched. Both directions share the limits on file size, line length, controls and
 * entries.
 */
#include "quor/host/SavedForm.h"

#include "quor/AtomicFile.h"
#include "quor/RuntimeError.h"
#include "quor/host/Dispatch.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>

namespace quor::host {
namespace {

// The first word of the first line that is neither blank nor a comment, followed by 1 or 2.
constexpr std::string_view kMagic = "quorform";
// Version 2 ends with "endform", so that a file cut short is told from a whole one; version 1 files
// (which have no such line) are still read.
constexpr int kVersion = 2;
constexpr std::string_view kEndOfForm = "endform";
// The UTF-8 byte order mark, dropped once if the text starts with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kQuotedInMessage = 60; // bytes of the file quoted in an error message at most

// ASCII only, with no locale lookup, so names are judged the same everywhere.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// True for an empty name; the callers check emptiness and the first byte themselves.
bool isNameTail(std::string_view name) {
    for (char c : name)
        if (!(isLetter(c) || isDigit(c) || c == '_' || c == '.')) return false;
    return true;
}

// Names of forms, classes and controls: a letter or '_', then letters, digits, '_' and '.'.
bool validName(std::string_view name) {
    return !name.empty() && (isLetter(name.front()) || name.front() == '_') && isNameTail(name);
}

// Entry names may also start with a digit ("2D_Rows"): a line's first word is never a number.
bool validEntryName(std::string_view name) {
    return !name.empty() && (isLetter(name.front()) || isDigit(name.front()) || name.front() == '_') &&
           isNameTail(name);
}

// Words that start the file's own lines and so cannot name an entry.
bool reservedWord(std::string_view name) {
    // Compared case-sensitively, as the parser matches keywords, so Form or END may still name an
    // entry.
    for (std::string_view word : {"quorform", "form", "control", "end", "extent", "position", "endform"})
        if (name == word) return true;
    return false;
}

// The length of the well-formed UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    // Reads byte 0 unconditionally, so callers pass non-empty text.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Tightened second-byte ranges rule out the cases named above. For example, E0 80 80 is
    // refused since 80 is below A0, and ED A0 80 since A0 is above 9F.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    // C0 and C1 lead bytes would only start overlong forms; 80 to BF and F5 to FF cannot start a
    // sequence at all.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool validUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = utf8SequenceLength(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// Folds only A to Z, giving the keys of the case-insensitive name sets; other bytes are kept as
// they are.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A piece of the (valid UTF-8) file for a message: at most kQuotedInMessage bytes, cut between
// characters.
std::string excerpt(std::string_view text) {
    // For example, with 100 bytes where byte 60 continues a two-byte character that began at 59,
    // cut moves to 59, giving 59 bytes plus "...".
    if (text.size() <= kQuotedInMessage) return std::string(text);
    std::size_t cut = kQuotedInMessage;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut)) + "...";
}

// Holds views into the caller's text, which must outlive parse. line_ is consumed from the front
// as words are taken, and lineNumber_ counts every physical line, blank or not, for messages.
class Parser {
  public:
    Parser(std::string_view text, std::string_view source) : text_(text), source_(source) {}

    SavedForm parse() {
        // The size limit is checked on the whole text, byte order mark included.
        if (text_.size() > kMaxSavedFormBytes)
            fail("the file is larger than " + std::to_string(kMaxSavedFormBytes) + " bytes");
        if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
        SavedForm form;
        int version = 0;
        bool haveForm = false;
        bool ended = false;
        // State of the walk: the version once read, whether form and endform have been seen, the
        // open control, and whether it has an extent.
        SavedControl* current = nullptr;
        bool haveExtent = false;
        std::unordered_set<std::string> controlNames; // lower case
        std::unordered_set<std::string> entryNames;   // of the current control, lower case
        std::size_t pos = 0;
        while (pos < text_.size()) {
            // Lines end with LF, CR LF or a lone CR.
            const std::size_t end = std::min(text_.find_first_of("\r\n", pos), text_.size());
            line_ = text_.substr(pos, end - pos);
            pos = end + 1;
            // CR LF counts as one line end: for a CR LF b, the line is a and pos then skips the
            // LF.
            if (end < text_.size() && text_[end] == '\r' && pos < text_.size() && text_[pos] == '\n') ++pos;
            ++lineNumber_;
            // Length and UTF-8 are checked on the raw line, leading blanks included, before
            // comments are skipped.
            if (line_.size() > kMaxSavedFormLine)
                fail("the line is longer than " + std::to_string(kMaxSavedFormLine) + " bytes");
            if (!validUtf8(line_)) fail("the line is not valid UTF-8");
            skipBlanks();
            // A # starts a comment only as the line's first non-blank character.
            if (line_.empty() || line_.front() == '#') continue;
            const std::string word = takeWord();
            // After endform, only blank and comment lines may follow.
            if (ended) fail("'" + excerpt(word) + "' after 'endform'");
            if (version == 0) {
                if (word != kMagic)
                    fail("not a saved form (expected \"quorform " + std::to_string(kVersion) + "\" first)");
                const std::string number = takeWord();
                // Only the exact words 1 and 2 are accepted; 02 or 3 fail.
                if (number == "1" || number == "2")
                    version = number[0] - '0';
                else
                    fail("unsupported saved-form version '" + excerpt(number) + "'");
            } else if (word == "form") {
                if (haveForm) fail("a second 'form' line");
                if (current) fail("'form' inside a control");
                form.name = takeName("form name");
                haveForm = true;
            } else if (word == "control") {
                if (!haveForm) fail("'control' before the 'form' line");
                if (current) fail("'control' before the 'end' of control '" + current->name + "'");
                if (form.controls.size() >= kMaxSavedFormControls)
                    fail("more than " + std::to_string(kMaxSavedFormControls) + " controls");
                SavedControl control;
                control.className = takeName("class name");
                control.name = takeName("control name");
                // Duplicates are found ignoring ASCII case, so Btn and btn clash.
                if (!controlNames.insert(lowerAscii(control.name)).second)
                    fail("a second control named '" + control.name + "'");
                form.controls.push_back(std::move(control));
                // current points into form.controls. A control line is accepted only when current
                // is null, so the push_back that may move the vector never leaves it dangling.
                current = &form.controls.back();
                entryNames.clear();
                haveExtent = false;
            } else if (word == "end") {
                if (!current) fail("'end' without a control");
                if (!haveExtent) fail("control '" + current->name + "' has no extent");
                // An end needs an extent, so every parsed control has one.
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
                // Position is optional, may be negative, and is not checked for repeats, so a
                // later line overwrites an earlier one.
                current->left = takeInteger<std::int32_t>();
                current->top = takeInteger<std::int32_t>();
            } else if (word == kEndOfForm && version >= 2) {
                if (!haveForm) fail("'endform' before the 'form' line");
                if (current) fail("'endform' before the 'end' of control '" + current->name + "'");
                ended = true;
            } else {
                if (!current) fail("unexpected '" + excerpt(word) + "' outside a control");
                if (!validEntryName(word)) fail("bad entry name '" + excerpt(word) + "'");
                // The limit is tested before the insert, so exactly kMaxSavedFormEntries entries
                // are allowed.
                if (entryNames.size() >= kMaxSavedFormEntries)
                    fail("control '" + current->name + "' has more than " +
                         std::to_string(kMaxSavedFormEntries) + " entries");
                if (!entryNames.insert(lowerAscii(word)).second) fail("a second entry named '" + word + "'");
                current->bag.append(word, takeValue());
            }
            // Every branch must consume its whole line; trailing words fail here.
            expectEnd();
        }
        // What is missing at the end is missing on the line after the last line end.
        if (!text_.empty() && (text_.back() == '\n' || text_.back() == '\r')) ++lineNumber_;
        if (version == 0) fail("empty file");
        if (!haveForm) fail("no 'form' line");
        if (current) fail("control '" + current->name + "' has no 'end'");
        // Version 1 files need no endform.
        if (version >= 2 && !ended) fail("the file ends before its 'endform' line (cut short?)");
        return form;
    }

  private:
    // Every failure is a kInvalidFileFormat RuntimeError whose detail reads source:line: what.
    [[noreturn]] void fail(const std::string& what) const {
        throw RuntimeError(kInvalidFileFormat, "Invalid file format",
                           std::string(source_) + ":" + std::to_string(lineNumber_) + ": " + what);
    }

    // Only space and tab count as blanks.
    void skipBlanks() {
        while (!line_.empty() && (line_.front() == ' ' || line_.front() == '\t'))
            line_.remove_prefix(1);
    }

    // Returns an empty word at the end of the line; callers treat that as missing.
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
        if (!validName(word)) fail(std::string("bad ") + what + " '" + excerpt(word) + "'");
        return word;
    }

    // from_chars accepts an optional minus but no plus or blanks, and flags values beyond T. For
    // example, 40000 as an i2 fails as out of range.
    template <class T> T takeInteger() {
        const std::string word = takeWord();
        T value{};
        const auto [ptr, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc{} || ptr != word.data() + word.size())
            fail("'" + excerpt(word) + "' is not a whole number in range");
        return value;
    }

    // Parsed as double, then range-checked against T. For example, 1e39 as r4 fails since it
    // exceeds the largest float; inf and nan parse but are refused as not finite.
    template <class T> T takeFloating() {
        const std::string word = takeWord();
        double value = 0;
        const auto [ptr, error] =
            std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
        if (word.empty() || error != std::errc{} || ptr != word.data() + word.size() || !std::isfinite(value))
            fail("'" + excerpt(word) + "' is not a number");
        if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            fail("'" + excerpt(word) + "' is out of range");
        return static_cast<T>(value);
    }

    // Blanks and # inside the quotes are kept. The string must close on the same line, since line
    // ends are only written as escapes.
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
                // Exactly two hex digits in either case must follow, giving one byte; for example,
                // \x0A yields byte 10.
                const auto [ptr, error] = std::from_chars(line_.data(), line_.data() + 2, value, 16);
                if (error != std::errc{} || ptr != line_.data() + 2) fail("bad \\x escape");
                out.push_back(static_cast<char>(value));
                line_.remove_prefix(2);
                break;
            }
            default:
                // Control and non-ASCII escape characters are not echoed in the message; printable
                // ones are.
                if (static_cast<unsigned char>(e) < 0x20 || static_cast<unsigned char>(e) >= 0x7F)
                    fail("unknown escape: a backslash before a character other than \" \\ n r t x");
                fail(std::string("unknown escape \\") + e);
            }
        }
        return out;
    }

    // The first word names the type, and the rest of the line holds its value.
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
            fail("'" + excerpt(word) + "' is not true or false");
        }
        if (type == "font") {
            FontValue font;
            font.name = takeQuoted();
            font.size = takeFloating<double>();
            // Style flags follow in any order and may repeat; the line's end closes the list.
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
                    fail("unknown font style '" + excerpt(flag) + "'");
            }
            return Variant(font);
        }
        if (type.empty()) fail("missing type and value");
        fail("unknown type '" + excerpt(type) + "'");
    }

    void expectEnd() {
        skipBlanks();
        if (!line_.empty()) fail("unexpected '" + excerpt(line_) + "' at the end of the line");
    }

    // Once parse starts, text_ no longer includes a leading byte order mark.
    std::string_view text_;
    std::string_view source_;
    std::string_view line_;
    int lineNumber_ = 0;
};

// Quotes a string value. Bytes that are not part of well-formed UTF-8 are written as \xHH, so the
// file stays valid UTF-8 and the value comes back byte for byte.
std::string quoteText(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 80 up that begin a well-formed sequence are copied whole. A stray one, such
        // as a lone FF, falls to the \xHH form below.
        if (byte >= 0x80) {
            if (const std::size_t n = utf8SequenceLength(text.substr(i)); n > 0) {
                out.append(text.substr(i, n));
                i += n - 1;
                continue;
            }
        }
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
            // Other control characters and DEL become \xHH, which takeQuoted reads back.
            if (byte < 0x20 || byte >= 0x7F) {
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

// With 9 significant digits for float and 17 for double, the %g text parses back to the same
// value.
std::string number(double value, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Object values throw TypeMismatch, so formatting stops at a bag holding one.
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

// The rule for form, class and control names, without the reserved-word check that entries get.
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
    // These checks mirror what the parser rejects, including its case-insensitive test for
    // duplicate control names.
    check(validName(form.name), "form name '" + form.name + "'");
    check(form.controls.size() <= kMaxSavedFormControls,
          "a form of more than " + std::to_string(kMaxSavedFormControls) + " controls");
    std::unordered_set<std::string> controlNames;
    for (const auto& control : form.controls) {
        check(validName(control.className), "class name '" + control.className + "'");
        check(validName(control.name), "control name '" + control.name + "'");
        check(control.extentX >= 0 && control.extentY >= 0, "the negative extent of '" + control.name + "'");
        check(controlNames.insert(lowerAscii(control.name)).second,
              "a second control named '" + control.name + "'");
        check(control.bag.entries().size() <= kMaxSavedFormEntries,
              "control '" + control.name + "' with more than " + std::to_string(kMaxSavedFormEntries) +
                  " entries");
        // Reserved words are barred only here, since an entry so named would be read back as a
        // keyword line.
        for (const auto& entry : control.bag.entries())
            check(validEntryName(entry.name) && !reservedWord(entry.name), "entry name '" + entry.name + "'");
    }
    std::string out;
    // Each line is checked without its LF, as the parser measures it.
    const auto line = [&](const std::string& text) {
        check(text.size() <= kMaxSavedFormLine, "a line of more than " + std::to_string(kMaxSavedFormLine) +
                                                    " bytes ('" + text.substr(0, kQuotedInMessage) + "...')");
        out += text;
        out += '\n';
    };
    // Starts with a comment line, which the parser skips.
    line("# Saved form: controls with their class, name, extent in HIMETRIC and saved properties.");
    line(std::string(kMagic) + ' ' + std::to_string(kVersion));
    line("form " + form.name);
    for (const auto& control : form.controls) {
        line("control " + control.className + ' ' + control.name);
        line("    extent " + std::to_string(control.extentX) + ' ' + std::to_string(control.extentY));
        // Position is omitted at 0,0.
        if (control.left != 0 || control.top != 0)
            line("    position " + std::to_string(control.left) + ' ' + std::to_string(control.top));
        for (const auto& entry : control.bag.entries())
            line("    " + entry.name + ' ' + formatValue(entry.value));
        line("end");
    }
    line(std::string(kEndOfForm));
    // The byte limit is checked on the finished text, trailing LF included.
    check(out.size() <= kMaxSavedFormBytes,
          "a form of more than " + std::to_string(kMaxSavedFormBytes) + " bytes");
    return out;
}

// The path's text becomes the source in parse error messages.
SavedForm loadSavedForm(const std::filesystem::path& file) {
    // 53 for a missing file, 75 with the system's reason for one that cannot be read (or is not a
    // regular file, or is larger than the format allows).
    return parseSavedForm(readFileLimited(file, kMaxSavedFormBytes), file.string());
}

void saveSavedForm(const SavedForm& form, const std::filesystem::path& file) {
    writeFileAtomically(file, formatSavedForm(form)); // formatting fails before the file is touched
}

} // namespace quor::host
