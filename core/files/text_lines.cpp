#include "text_lines.h"

bool TextLines::Next(std::string_view& line) {
    if (done_) {
        return false;
    }
    ++number_;
    const std::size_t end = rest_.find_first_of("\r\n");
    if (end == std::string_view::npos) {
        line = rest_;
        done_ = true;
    } else {
        line = rest_.substr(0, end);
        rest_.remove_prefix(end + LineEndLength(rest_.substr(end)));
    }
    return true;
}

bool TextLines::NextWithWords(std::string_view& line, std::vector<std::string_view>& words) {
    while (Next(line)) {
        words = Words(line);
        if (!words.empty() && words[0].front() != 'c') {
            return true;
        }
    }
    return false;
}

std::size_t LineEndLength(std::string_view text) {
    if (text.starts_with("\r\n")) {
        return 2;
    }
    return text.starts_with('\r') || text.starts_with('\n') ? 1 : 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool ParseInteger(std::string_view word, std::int64_t& value) {
    constexpr std::int64_t Limit = 1'000'000'000'000;
    bool negative = false;
    if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    if (word.empty()) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (const char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude >= Limit ? Limit : magnitude * 10 + (c - '0');
    }
    if (magnitude > Limit) {
        magnitude = Limit;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

std::string Shown(std::string_view word) {
    constexpr std::size_t Longest = 40;
    if (word.size() <= Longest) {
        return std::string(word);
    }
    std::size_t cut = Longest;
    // Continuation bytes of UTF-8 are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(word.substr(0, cut)) + "…";
}

std::string Quoted(std::string_view word) {
    return "«" + Shown(word) + "»";
}

std::string Counted(std::int64_t n, const char* one, const char* few, const char* many) {
    const std::int64_t tens = (n < 0 ? -n : n) % 100;
    const std::int64_t units = tens % 10;
    const char* noun = tens >= 11 && tens <= 14   ? many
                       : units == 1               ? one
                       : units >= 2 && units <= 4 ? few
                                                  : many;
    return std::to_string(n) + " " + noun;
}
