#pragma once
// A small JSON writer: a document written member by member, with the commas
// and the indentation as this program lays its results out. A block
// container puts each member on a line of its own, indented two spaces more
// for each block container around it; an inline one keeps its members on
// the line it opens on, apart by ", ", and wrap() starts its next member on
// a new line under its first.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A JSON string: quotes, backslashes and bytes below 0x20 escaped, bytes that
// are not UTF-8 replaced by U+FFFD, so that any text makes a valid document.
std::string json_string(std::string_view text);

class JsonWriter {
public:
    enum Layout { BLOCK, INLINE };

    // A container, as the document, an array's next element or the value of
    // the key just written; end() closes the innermost.
    JsonWriter& object(Layout layout);
    JsonWriter& array(Layout layout);
    JsonWriter& end();
    JsonWriter& key(std::string_view name);
    JsonWriter& wrap();

    // Values.
    JsonWriter& string(std::string_view text);
    JsonWriter& number(int64_t value);
    JsonWriter& number(double value, int decimals);
    JsonWriter& boolean(bool value);
    JsonWriter& null();
    // Figures that are -1 where they are not known: null then.
    JsonWriter& figure(int64_t value);
    JsonWriter& figure(double value, int decimals);
    JsonWriter& numbers(const std::vector<int64_t>& values); // an inline array

    const std::string& text() const { return out_; }

private:
    struct Level {
        Layout layout;
        char closing;
        bool empty = true;
        bool wrap = false;
        size_t column = 0; // an inline container's first member's
    };
    void before_value();
    JsonWriter& open(char bracket, Layout layout);
    std::string indent(size_t depth) const;
    size_t blocks() const;

    std::string out_;
    std::vector<Level> levels_;
    bool after_key_ = false;
};
