#pragma once

#include <QLineEdit>

// A one-line edit field whose OnChange is raised by every write of its text, also one that
// leaves the text as it was, as the field's own writers (the up-down) expect.
class Edit : public QLineEdit {
    Q_OBJECT

public:
    explicit Edit(QWidget* parent = nullptr);

    void SetText(const QString& text);

signals:
    void OnChange();
};
