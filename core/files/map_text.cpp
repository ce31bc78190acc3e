#include "map_text.h"

#include "dimacs_format.h"
#include "matrix_format.h"
#include "text_encoding.h"
#include "text_lines.h"

MapReadResult ReadMapText(std::string_view bytes) {
    const DecodedText decoded = DecodeText(bytes);
    if (!decoded.Error.What.empty()) {
        return {{}, decoded.Error};
    }
    const std::string_view text = decoded.Text;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == 'c') {
            continue;
        }
        const char first = words[0].front();
        return first >= '0' && first <= '9' ? ReadMatrix(text) : ReadDimacs(text);
    }
    if (text.find_first_not_of(" \t\f\v\r\n") == std::string_view::npos) {
        return ReadFailure(0, "файл пуст");
    }
    return ReadFailure(0, "в файле одни комментарии, нет строки «p edge N M»");
}
