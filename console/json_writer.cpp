/*
 * Builds JSON text incrementally into one string. The caller opens containers with object() or
 * array(), writes each member as key() plus one value, and closes with end(), in the order the
 * text reads. A stack of levels records each open container's layout, closing bracket, emptiness,
 * pending wrap, and the column just after its bracket. before_value reads the top level to choose
 * the separator and the indentation, and after_key_ suppresses the separator once, between a key
 * and its value. Strings pass through json_string, which escapes quotes, backslashes and control
 * bytes and replaces each byte that does not begin a valid UTF-8 sequence.
 */
#include "console/json_writer.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not
// one: a lead byte, its continuation bytes, no overlong form, no surrogate,
// nothing above U+10FFFF.
size_t utf8_length(std::string_view text)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length;
    // Most second bytes lie in 0x80 to 0xbf. Four lead bytes narrow that range to rule out
    // overlong forms, surrogates, and code points past U+10FFFF.
    unsigned low = 0x80, high = 0xbf; // the bounds of the second byte
    if (lead < 0x80)
        return 1;
    // 0xc0 and 0xc1 could only start overlong forms, so two-byte leads start at 0xc2. Bare
    // continuation bytes and leads above 0xf4 return 0.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // 0xe0 needs a second byte of at least 0xa0, or the form is overlong. 0xed allows at most
        // 0x9f, or the sequence is a surrogate.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // 0xf0 needs at least 0x90, or the form is overlong. 0xf4 allows at most 0x8f, or the code
        // point is past U+10FFFF.
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else
        return 0;
    // A sequence cut short by the end of the text is invalid too. For example, c3 a9 returns 2,
    // but c3 alone returns 0.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xbf)
            return 0;
    return length;
}

} // namespace

std::string json_string(std::string_view text)
{
    std::string out = "\"";
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        const size_t length = utf8_length(text);
        // Only the one bad byte is skipped, so the scan resumes on the next byte. The pair c0 80
        // therefore gives two replacements.
        if (length == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out + "\"";
}

JsonWriter& JsonWriter::object(Layout layout)
{
    return open('{', layout);
}

JsonWriter& JsonWriter::array(Layout layout)
{
    return open('[', layout);
}

JsonWriter& JsonWriter::open(char bracket, Layout layout)
{
    before_value();
    out_ += bracket;
    // The new level starts empty. Its column is the current line's length so far, counted from the
    // last newline; with no newline, npos + 1 wraps to 0. Wrapped members then align just after
    // the bracket.
    levels_.push_back({layout, bracket == '{' ? '}' : ']', true, false, out_.size() - (out_.rfind('\n') + 1)});
    return *this;
}

JsonWriter& JsonWriter::end()
{
    const Level level = levels_.back();
    levels_.pop_back();
    // A block that got any member closes on its own line, indented two spaces per block still open
    // after the pop. An empty block closes right after its bracket, as {}.
    if (level.layout == BLOCK && !level.empty)
        out_.append("\n").append(indent(blocks()));
    out_ += level.closing;
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name)
{
    before_value();
    out_ += json_string(name) + ": ";
    after_key_ = true;
    return *this;
}

JsonWriter& JsonWriter::wrap()
{
    // Affects only the next separator in the innermost container, because before_value clears wrap
    // after any value.
    levels_.back().wrap = true;
    return *this;
}

JsonWriter& JsonWriter::string(std::string_view text)
{
    before_value();
    out_ += json_string(text);
    return *this;
}

JsonWriter& JsonWriter::number(int64_t value)
{
    before_value();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(double value, int decimals)
{
    before_value();
    char text[32];
    // %.*f rounds to the given decimals and never uses an exponent; 0.12345 with 3 decimals gives
    // 0.123.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value)
{
    before_value();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null()
{
    before_value();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::figure(int64_t value)
{
    // Negative stands for unknown, so it becomes null; zero is still written as a number.
    return value < 0 ? null() : number(value);
}

JsonWriter& JsonWriter::figure(double value, int decimals)
{
    return value < 0 ? null() : number(value, decimals);
}

JsonWriter& JsonWriter::numbers(const std::vector<int64_t>& values)
{
    // The values always form one inline array, [] when there are none.
    array(INLINE);
    for (const int64_t value : values)
        number(value);
    return end();
}

// The separator before a member or an element: none after its key, a line
// of its own in a block, ", " or a wrapped line in an inline container.
void JsonWriter::before_value()
{
    // A value right after its key takes no separator.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    // In a block every member gets its own indented line, with a comma before all but the first.
    // In an inline container a wrap puts the comma-separated member on a new line at the level's
    // column.
    if (level.layout == BLOCK)
        out_.append(level.empty ? "\n" : ",\n").append(indent(blocks()));
    else if (!level.empty && level.wrap)
        out_.append(",\n").append(level.column, ' ');
    else if (!level.empty)
        out_ += ", ";
    // After any value the container is no longer empty, and a wrap request is spent.
    level.empty = level.wrap = false;
}

std::string JsonWriter::indent(size_t depth) const
{
    return std::string(2 * depth, ' ');
}

size_t JsonWriter::blocks() const
{
    size_t n = 0;
    for (const Level& level : levels_)
        n += level.layout == BLOCK;
    return n;
}
