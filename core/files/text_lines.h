#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces of a text file that the map formats are written in.

// The lines of a text, each without its line end: LF, CR LF or a CR alone ends a line, so files
// written on Windows and on old Macs read the same. Numbered from 1.
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    // False once every line has been given.
    bool Next(std::string_view& line);
    // The same, passing over lines of blanks and comment lines (a first word starting with 'c'),
    // with the words of the line given.
    bool NextWithWords(std::string_view& line, std::vector<std::string_view>& words);
    int Number() const { return number_; }

private:
    std::string_view rest_;
    int number_ = 0;
    bool done_ = false;
};

// The line end at the start of text: its length, 0 when there is none.
std::size_t LineEndLength(std::string_view text);

// Blanks: space, tab, form feed and vertical tab.
bool IsBlank(char c);

// The words of a line: the runs of characters between blanks.
std::vector<std::string_view> Words(std::string_view line);

// A decimal integer with an optional sign; values beyond a trillion are held at a trillion, which
// is out of every range a map has. False for anything else.
bool ParseInteger(std::string_view word, std::int64_t& value);

// A word as a message shows it: cut short, at a character's start, when it is long, so that a
// huge one never makes a huge message.
std::string Shown(std::string_view word);
// The same in quotes.
std::string Quoted(std::string_view word);

// A count with the noun in its Russian form for it: Counted(1, "строка", "строки", "строк") is
// "1 строка", then "2 строки", "5 строк", "21 строка", "111 строк".
std::string Counted(std::int64_t n, const char* one, const char* few, const char* many);
