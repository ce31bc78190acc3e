#pragma once

#include <QWidget>

// The corner cell (0, 0) of a string grid, where the fixed row meets the fixed column. The table
// view's own corner button cannot show text, so this widget covers it.
class GridCorner : public QWidget {
    Q_OBJECT

public:
    explicit GridCorner(QWidget* parent = nullptr);

    void SetText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};
