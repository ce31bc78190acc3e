#include "text_encoding.h"

#include "text_lines.h"

#include <cstdint>
#include <optional>

namespace {

bool IsAllowedControl(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsForbiddenControl(unsigned char c) {
    return (c < 0x20 && !IsAllowedControl(c)) || c == 0x7F;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

namespace {

// The line of the first control character that text has no place for, or 0.
int FirstControlLine(std::string_view bytes) {
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (IsForbiddenControl(c)) {
            return line;
        }
        if (c == '\n' || (c == '\r' && LineEndLength(bytes.substr(i)) == 1)) {
            ++line;
        }
    }
    return 0;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes.substr(i));
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& text, std::uint32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 of the given byte order as UTF-8; nothing when it breaks off or a surrogate is unpaired.
std::optional<std::string> FromUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        return static_cast<std::uint32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        std::uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(++i) - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(text, c);
    }
    return text;
}

std::string FromLatin1(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        AppendUtf8(text, static_cast<unsigned char>(c));
    }
    return text;
}

bool IsAsciiText(unsigned char c) {
    return c != 0 && c < 0x80 && !IsForbiddenControl(c);
}

DecodedText Checked(std::string text) {
    if (const int line = FirstControlLine(text); line != 0) {
        return {{}, {line, "это не текст, а двоичные данные"}};
    }
    return {std::move(text), {}};
}

} // namespace

DecodedText DecodeText(std::string_view bytes) {
    const auto at = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u;
    };
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return {{}, {0, "текст в кодировке UTF-32: сохраните файл в UTF-8"}};
    }
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        const bool bigEndian = at(0) == 0xFE;
        std::optional<std::string> text = FromUtf16(bytes.substr(2), bigEndian);
        if (!text) {
            return {{}, {0, "текст в UTF-16 испорчен или оборван: сохраните файл в UTF-8"}};
        }
        return Checked(std::move(*text));
    }
    // UTF-16 without a mark: an ASCII character and a zero byte, in one order or the other.
    const bool littleGuess = at(1) == 0 && IsAsciiText(at(0));
    const bool bigGuess = at(0) == 0 && IsAsciiText(at(1));
    if (littleGuess || bigGuess) {
        if (std::optional<std::string> text = FromUtf16(bytes, bigGuess); text) {
            if (DecodedText decoded = Checked(std::move(*text)); decoded.Error.What.empty()) {
                return decoded;
            }
        }
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (const int line = FirstControlLine(bytes); line != 0) {
        return {{}, {line, "это не текст, а двоичные данные"}};
    }
    return {IsUtf8(bytes) ? std::string(bytes) : FromLatin1(bytes), {}};
}
