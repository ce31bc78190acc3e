#pragma once

// Answers a modal dialog the window opens from within its own event loop, as a user would.

#include <QApplication>
#include <QTimer>
#include <functional>

// The first modal widget of the kind, once it shows, is handed to answer.
template <typename Dialog> void WhenShown(std::function<void(Dialog&)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start();
}
