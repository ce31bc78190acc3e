#pragma once

#include <QWidget>

class Edit;
class QToolButton;

// Two arrow buttons that step a position by one between a minimum and a maximum, stopping at
// them, and write it as decimal text into the edit field they are attached to; the Up and Down
// keys in that field step it too. Not a tab stop.
class UpDown : public QWidget {
    Q_OBJECT
    // The object name of the edit field, a sibling; attached by Attach().
    Q_PROPERTY(QString Associate READ Associate WRITE setAssociate)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Position READ Position WRITE setPosition)

public:
    explicit UpDown(QWidget* parent = nullptr);

    QString Associate() const { return associate_; }
    void setAssociate(const QString& name) { associate_ = name; }
    int Min() const { return min_; }
    void setMin(int min) { min_ = min; }
    int Max() const { return max_; }
    void setMax(int max) { max_ = max; }
    int Position() const { return position_; }
    // Sets the position, kept within the limits, without writing it into the field.
    void setPosition(int position);

    // Finds the associated field among the siblings and writes the position into it, which
    // raises its OnChange; the window does this once its controls exist.
    void Attach();

    // Moves the position by steps, as the arrows do.
    void Step(int steps);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void WritePosition();

    QString associate_;
    Edit* edit_ = nullptr;
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
