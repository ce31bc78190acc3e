/*
 * Turns a command-line usage mistake into its Russian sentence, and that sentence into the full
 * standard-error message.
 */
#include "usage_mistakes.h"

#include "core/files/map_file_messages.h"

std::string UsageMistakeText(UsageMistake mistake, const std::string& argument) {
    // Escaped once for every case, even the ones whose text does not show the argument.
    const std::string shown = ShownPath(argument);
    switch (mistake) {
    case UsageMistake::UnknownOption:
        return "неизвестный ключ «" + shown + "»";
    case UsageMistake::NoFile:
        return "после " + shown + " нужно имя файла";
    case UsageMistake::BothActions:
        return "--colour и --minimum нельзя указать вместе";
    case UsageMistake::TwoFiles:
        return "можно указать только один файл";
    case UsageMistake::LimitWithoutMinimum:
        return "--time-limit указывают только вместе с --minimum";
    case UsageMistake::NoSeconds:
        return "после --time-limit нужно число секунд";
    case UsageMistake::BadSeconds:
        return "после --time-limit нужно число секунд больше нуля, как 10 или 2.5, а не «" + shown +
               "»";
    // None has no text; control leaves the switch and an empty string is returned.
    case UsageMistake::None:
        break;
    }
    return {};
}

std::string UsageMistakeMessage(UsageMistake mistake, const std::string& argument) {
    // Prefixes the program name and ends with a pointer to --help, so the message ends in a
    // newline.
    return "map-colouring: " + UsageMistakeText(mistake, argument) +
           "\nСправка: map-colouring --help\n";
}
