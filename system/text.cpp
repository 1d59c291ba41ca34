/*
 * Parsers built on string views, from the bottom up: trimming feeds word and number extraction,
 * and line splitting feeds the keyed map. A helper that finds nothing answers "" or -1 and does
 * not fail.
 */
#include "system/text.h"

std::string_view trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // first exists here, so find_last_not_of finds a character too. For "  ab \n", first is 2 and
    // last is 3, giving "ab".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string first_word(std::string_view text)
{
    text = trimmed(text);
    return std::string(text.substr(0, text.find_first_of(" \t\r\n")));
}

int64_t take_number(std::string_view& text)
{
    // Hex needs a character after "0x". "0x" alone is read as decimal, giving 0 with "x" left in
    // the text.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = hex ? "0123456789abcdef" : "0123456789";
    const int64_t base = hex ? 16 : 10;
    size_t i = hex ? 2 : 0;
    int64_t n = 0;
    // OR-ing 0x20 lowercases A-F, so one digit table serves both cases.
    for (size_t d; i < text.size() && (d = digits.find(static_cast<char>(text[i] | (hex ? 0x20 : 0)))) != digits.npos;
         ++i) {
        // This stops before n * base + d can reach 2^63, so a real number is never negative and -1
        // stays distinct.
        if (n > (int64_t{1} << 62) / base)
            return -1;
        n = n * base + static_cast<int64_t>(d);
    }
    // No digit was read, so the text is left untouched, prefix included.
    if (i == (hex ? 2u : 0u))
        return -1;
    text.remove_prefix(i);
    return n;
}

int64_t number_of(std::string_view text)
{
    text = trimmed(text);
    return take_number(text);
}

std::vector<std::pair<std::string, std::string>> lines_of(std::string_view text, char separator)
{
    std::vector<std::pair<std::string, std::string>> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline; npos then empties the text and ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t at = line.find(separator);
        // Only the key is trimmed; the value keeps its blanks and any \r.
        if (at != std::string_view::npos)
            lines.emplace_back(std::string(trimmed(line.substr(0, at))), std::string(line.substr(at + 1)));
    }
    return lines;
}

std::map<std::string, std::string> fields_of(std::string_view text, char separator)
{
    std::map<std::string, std::string> fields;
    // emplace keeps the first value of a repeated key.
    for (auto& [key, value] : lines_of(text, separator))
        fields.emplace(std::move(key), std::move(value));
    return fields;
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& key)
{
    const auto it = fields.find(key);
    // A missing key and an empty value give the same "".
    return it == fields.end() ? "" : it->second;
}
