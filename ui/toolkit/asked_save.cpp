/*
 * Saves bytes atomically, asking first before a read-only file is replaced and afterwards telling
 * the user what of the old file was not kept.
 */
#include "asked_save.h"

#include "prompts.h"

#include "core/files/atomic_file.h"
#include "core/files/map_file_messages.h"

AskedSave SaveAsked(QWidget* parent, const std::string& path, std::string_view bytes) {
    const QString shown = QString::fromStdString(ShownPath(path));
    SaveOptions options;
    if (IsReadOnlyFile(path)) {
        if (!UserPrompts.ReplaceReadOnly(parent, "Файл «" + shown +
                                                     "» только для чтения. Заменить его новым?")) {
            // A refusal returns Saved false with an empty Error, which tells it apart from a
            // failed write.
            return {};
        }
        options.ReplaceReadOnly = true;
    }
    const SaveResult result = WriteFileAtomically(path, bytes, options);
    if (!result.Ok()) {
        return {false, result.Error};
    }
    // A save can succeed yet report NotKept; the notice is shown and the save still counts.
    if (!result.NotKept.empty()) {
        UserPrompts.ShowNotice(parent, "Файл «" + shown + "» сохранён, но " +
                                           QString::fromStdString(result.NotKept) + ".");
    }
    return {true, {}};
}
